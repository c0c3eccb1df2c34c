//===- app/ConstructCurves.h - Constructions along curves ------*- C++ -*-===//
//
// The modes that follow a curve rather than a straight line: points that
// divide a chain of lines (a host polyline) by count or by spacing, an arc
// from its chord and rise, a circle tangent to two lines, the common
// tangents of two circles and the division of an ellipse into pieces of
// equal length. Apart from any window, like Construct.h.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <cstdint>
#include <string_view>

namespace k726 {

/// "/C15": the tangents common to the first two circles of the selection
/// (circles, then circular arcs): the outer ones first, then the inner.
void SendCommonTangents(TJGdata &jg);

/// "/C11": after "bz" and the point colour, the points that divide every
/// chain of the selected lines into n pieces of equal length (an open
/// chain leaves out its ends, a closed one begins at its start).
bool CheckC11(int32_t n);
void DrawC11(TJGdata &jg, int32_t n);

// The lengths of "/C12" to "/C14" are the texts as typed (Measure.h): the
// check parses them, and Draw* draws nothing from a text that does not.

/// "/C12": the points at every multiple of the length d along every chain,
/// at most 10000 per chain; an open chain leaves out its ends.
bool CheckC12(std::u16string_view d);
void DrawC12(TJGdata &jg, std::u16string_view d);

/// "/C13": the arc through P1 and P2 whose rise above the chord is the
/// signed length h, on the left of P1 -> P2 for h > 0, on its right for
/// h < 0.
bool CheckC13(std::u16string_view h);
void DrawC13(TJGdata &jg, std::u16string_view h);

/// "/C14": the circle of radius r tangent to the first two selected lines
/// (taken as unbounded), in the corner that holds P2.
bool CheckC14(std::u16string_view r);
void DrawC14(TJGdata &jg, std::u16string_view r);

/// "/C16": after "bz" and the point colour, the points that divide every
/// selected ellipse and elliptical arc into n pieces of equal length.
bool CheckC16(int32_t n);
void DrawC16(TJGdata &jg, int32_t n);

} // namespace k726
