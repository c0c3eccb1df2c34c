//===- app/Construct.h - Constructions of the dialog modes on numbers -*- C++
//-*-===//
//
// The checks and constructions of the dialog modes on numbers: circles and
// ellipses, divisions, concentric circles, parallel and radial lines and
// points at a spacing. Apart from any window: everything reaches the answer
// through the exchange object's commands; the dialog-mode table
// (DialogModes.cpp) supplies the inputs, the form the attribute frame.
//
// Formulas keep the order of operations of the host's arithmetic (angle /
// 180 * pi with the 15-digit pi, the far end from theta + pi): the last
// printed digit of an answer depends on it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <cstdint>

namespace k726 {

// Dialog modes. Each Check* takes the fields as converted from the page,
// brings its angle into range where the mode does (writing it back), and
// tells whether the inputs are valid; each Draw* carries out the
// construction of valid inputs.

bool CheckR10(double r, double h, double &a);
void DrawR10(TJGdata &jg, double r, double h, double a);

bool CheckR11(int32_t n);
void DrawR11(TJGdata &jg, int32_t n);

bool CheckR12(double r, double d, int32_t n);
void DrawR12(TJGdata &jg, double r, double d, int32_t n);

bool CheckR13(double &a, double d, int32_t n);
void DrawR13(TJGdata &jg, double a, double d, int32_t n);

bool CheckR14(const TJGdata &jg, double &a, double d, int32_t n);
void DrawR14(TJGdata &jg, double a, double d, int32_t n);

bool CheckR15(double d, int32_t n);
/// ltp: the line type chosen on the settings page (mapped numbering).
void DrawR15(TJGdata &jg, double d, int32_t n, int32_t ltp);

/// "/C4": points at the spacing d along every selected line, circle and
/// circular arc, after "bz" and the point colour.
bool CheckC4(double d);
void DrawC4(TJGdata &jg, double d);

/// "/C5": n auxiliary lines through P1 from the axis angle plus a, each d
/// degrees further.
bool CheckC5(double &a, double d, int32_t n);
void DrawC5(TJGdata &jg, double a, double d, int32_t n);

} // namespace k726
