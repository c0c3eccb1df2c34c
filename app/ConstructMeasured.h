//===- app/ConstructMeasured.h - Constructions of typed measures -*- C++
//-*-===//
//
// The dialog modes whose inputs drafters type as measures: span lists,
// slopes, an overhang. They take the texts as typed; the check parses them
// (Measure.h), and Draw* draws nothing from a text that does not. Apart
// from any window, like Construct.h. The axis grids take their directions
// from the sine and cosine of degrees (SinCosDeg), exact at quarter turns.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <cstdint>
#include <string_view>

namespace k726 {

/// "/C6": auxiliary lines parallel to the first selected line at the
/// running sums of the span list, on the side of P2 (both: on both sides);
/// segments 1 draws each as the segment over the selected line's extent.
bool CheckC6(const TJGdata &jg, std::u16string_view spans, int32_t both,
             int32_t segments);
void DrawC6(TJGdata &jg, std::u16string_view spans, int32_t both,
            int32_t segments);

/// "/C7": lines through P1 at the slope's angle to the folded direction of
/// the first selected line (the axis angle without one): dir 1 rising
/// towards that direction, 2 against it, 3 both; ray 1 draws the rays rising
/// from P1, ray 2 the rays falling from it (the other halves of the lines).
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
