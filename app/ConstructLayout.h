//===- app/ConstructLayout.h - Layout by a largest pitch -------*- C++ -*-===//
//
// The modes that lay out by a rule rather than a chosen count: points along
// chains no farther apart than a pitch, with a point at every corner
// ("/C19": fence posts, 控壁), and segments across from one line to another
// no farther apart than a pitch ("/C20": 根太, 垂木, 手すり子). Each side or
// overlap gets the fewest equal pieces that keep within the pitch. Apart
// from any window, like Construct.h.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <cstdint>
#include <string_view>

namespace k726 {

/// The most points ("/C19") or segments ("/C20") one run lays out; a
/// layout that would need more is refused by the check.
inline constexpr int64_t kMaxLayoutCount = 1000000;

/// The number of equal pieces no longer than the pitch p that a length l
/// takes: ceil(l / p - 1E-9), so that a length of p or a hair more is one
/// piece; at least 1. As a double, for lengths whose count overflows.
double PiecesAtPitch(double l, double p);

// The pitch is the text as typed (Measure.h): a length above 1E-10. The
// checks also refuse a layout of more than kMaxLayoutCount.

/// "/C19": after "bz" and the point colour, along every chain of the
/// selected lines (the chains of "/C11"): a point at every corner, the
/// points dividing each side into equal pieces no longer than the pitch,
/// and with ends 1 the two ends of an open chain. A side is a line or a
/// run of consecutive collinear lines.
bool CheckC19(const TJGdata &jg, std::u16string_view pitch, int32_t ends);
void DrawC19(TJGdata &jg, std::u16string_view pitch, int32_t ends);

/// "/C20": the segments square to the first selected line L1 from it to
/// the second L2, over the range of L1 where they reach L2, dividing that
/// range into equal pieces no longer than the pitch; with ends 1 also the
/// segments at both ends of the range.
bool CheckC20(const TJGdata &jg, std::u16string_view pitch, int32_t ends);
void DrawC20(TJGdata &jg, std::u16string_view pitch, int32_t ends);

} // namespace k726
