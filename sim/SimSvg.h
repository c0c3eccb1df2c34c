//===- sim/SimSvg.h - A picture of a host file and its answer --*- C++ -*-===//
//
// Draws what the host handed over and what the program answered as one SVG
// 1.1 document. Both sides are models loaded by the exchange reader (an
// answer's command lines are records the reader understands), so the
// picture shows what the host would import, not what the program meant.
//
// The host's selection is grey, with its indicated points as numbered
// crosses; the answer takes the host's pen colours and line types; a legend
// under the drawing says so. The view fits every finite entity and
// indicated point with a margin, and every auxiliary line (a segment at
// least kAuxiliaryLength long) over a stretch of the picture's size about
// its base point (the middle of a line, the start of a ray), so that a whole
// family shows; the lines are clipped to it. y points up. The same models always give the same bytes.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <string>
#include <string_view>

namespace k726::sim {

/// Segments at least this long are auxiliary lines for the picture.
inline constexpr double kAuxiliaryLength = 5E7;

/// The SVG document. host or answer may be null (not drawn); caption is
/// the line of text below the drawing.
std::string DrawPicture(const TJGdata *host, const TJGdata *answer,
                        std::u16string_view caption);

} // namespace k726::sim
