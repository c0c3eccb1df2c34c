//===- app/ConstructRoof.h - The roof plan of the selected outline -*- C++
//-*-===//
//
// "/C21": the selected lines, in any order and either direction, joined
// into one closed outline; every side a roof plane at its slope, or a
// gable; the ridges, hips and valleys of the whole roof (RoofSkeleton.h).
// Apart from any window, like Construct.h.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <optional>
#include <string>
#include <string_view>

namespace k726 {

/// The most sides an outline may have.
inline constexpr size_t kMaxRoofSides = 2000;

/// Why "/C21" refuses: the row the reason is about (0 the slopes, 1 the
/// overhang) or -1 for the selection, and the reason in Japanese.
struct RoofRefusal {
  int row;
  std::u16string reason;
};

/// "/C21": the slopes are the text as typed, one for every side or one per
/// side in the sides' order (blanks, "," "，" "、" between), each a slope of
/// Measure.h above 0 or "G" / "Ｇ" for a gable; the overhang (軒の出) a
/// length, 0 or more. Nothing when the roof can be built, else why not.
std::optional<RoofRefusal> CheckC21(const TJGdata &jg,
                                    std::u16string_view slopes,
                                    std::u16string_view overhang);
/// Draws the eaves outline when the overhang is above 0, then every ridge,
/// hip and valley (and a gable's wall inside the outline) as S_Line.
void DrawC21(TJGdata &jg, std::u16string_view slopes,
             std::u16string_view overhang);

} // namespace k726
