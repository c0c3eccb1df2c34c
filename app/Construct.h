//===- app/Construct.h - Construction geometry of every mode ----*- C++ -*-===//
//
// What each mode draws, apart from any window: the immediate modes, and the
// checks and constructions of the dialog modes (those along curves and
// chains in ConstructCurves.h). Everything reaches the answer through
// the exchange object's commands; the form supplies the inputs and the
// attribute frame around.
//
// Formulas keep the order of operations of the host's arithmetic (angle /
// 180 * pi with the 15-digit pi, the far end from theta + pi): the last
// printed digit of an answer depends on it. The axis grids take their
// directions from the sine and cosine of degrees (SinCosDeg), exact at
// quarter turns.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace k726 {

/// Half length of an auxiliary line, in drawing units.
inline constexpr double kAuxHalfLength = 5E7;

/// Sends the auxiliary line through (bx, by) at phi radians: the end in
/// direction phi first, the other from phi + pi.
void SendAuxLine(TJGdata &jg, double bx, double by, double phi);

/// Brings a finite angle in degrees into [0, 360). Agrees with repeated
/// whole turns for ordinary values and ends for every finite one; NaN for a
/// NaN or infinite angle.
double NormalizeAngle360(double deg);

/// Brings the sweep of an arc (end minus start angle, degrees) into
/// (0, 360]: 0 and whole turns give 360, the whole ellipse. Same agreement
/// with repeated whole turns as NormalizeAngle360; NaN for non-finite input.
double NormalizeSweep360(double deg);

enum class ImmediateResult {
  NoMode,   // the switch names no immediate mode: nothing drawn
  Drawn,    // the mode ran (it may still have drawn nothing, e.g. radius 0)
  EndEarly, // a line mode without a selected line: the run ends at once
};

/// Compares sw exactly with the switch of each immediate mode, in the order
/// of the table (ConstructCurves.h adds its own), and carries out the first
/// that matches; arg2 is the second command-line argument.
/// "/C1": the perpendicular bisector of P1 and P2. "/C2": the bisectors of
/// the angle between the first two selected lines (the centre line between
/// parallel ones). "/C3": the tangents from P1 to each selected circle and
/// circular arc.
ImmediateResult RunImmediateMode(TJGdata &jg, const std::u16string &sw,
                                 const std::u16string &arg2);
/// Whether RunImmediateMode carries out sw.
bool IsImmediateSwitch(std::u16string_view sw);
/// The switches RunImmediateMode compares, in that order.
std::vector<std::u16string> ImmediateSwitches();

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

// Dialog modes of typed measures (ConstructMeasured.cpp). They take the
// texts as typed; the check parses them (Measure.h).

/// "/C6": auxiliary lines parallel to the first selected line at the
/// running sums of the span list, on the side of P2 (both: on both sides);
/// segments 1 draws each as the segment over the selected line's extent.
bool CheckC6(const TJGdata &jg, std::u16string_view spans, int32_t both,
             int32_t segments);
void DrawC6(TJGdata &jg, std::u16string_view spans, int32_t both,
            int32_t segments);

/// "/C7": lines through P1 at the slope's angle to the folded direction of
/// the first selected line (the axis angle without one): dir 1 rising
/// towards that direction, 2 against it, 3 both; ray 1 draws rays from P1.
bool CheckC7(std::u16string_view slope, int32_t dir, int32_t ray);
void DrawC7(TJGdata &jg, std::u16string_view slope, int32_t dir, int32_t ray);

/// "/C8": the n - 1 lines dividing the space between the first two selected
/// lines into n: parallel ones across, crossing ones by angle.
bool CheckC8(int32_t n);
void DrawC8(TJGdata &jg, int32_t n);

/// "/C9": an axis grid from P1 along the axis angle: segments at the running
/// sums of both span lists, running the overhang beyond the outer axes.
bool CheckC9(std::u16string_view xSpans, std::u16string_view ySpans,
             std::u16string_view overhang);
void DrawC9(TJGdata &jg, std::u16string_view xSpans, std::u16string_view ySpans,
            std::u16string_view overhang);

/// "/C10": the line where the roof planes over the first two selected lines
/// (eaves) meet, both rising towards P2 at their slopes: hip, valley or
/// ridge.
bool CheckC10(std::u16string_view slope1, std::u16string_view slope2);
void DrawC10(TJGdata &jg, std::u16string_view slope1,
             std::u16string_view slope2);

} // namespace k726
