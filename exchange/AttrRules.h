//===- exchange/AttrRules.h - Limits of commands and store ------*- C++ -*-===//
//
// The attribute commands (S_Wid, S_Mbs, S_Font, S_SCol, S_Attr ...) and
// the entity store's setters (A_Wid, A_Mbs, A_Attr ...) normalise the same
// values the same way; the rules live here once so the two cannot drift.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <string>

namespace k726::detail {

inline constexpr int32_t kMaxWidth = 30000;
inline constexpr int32_t kMaxMjs = 10; // text types 1..10, 0 the free size
inline constexpr int32_t kMaxMbs = 8;  // "cc" codes 0..8
inline constexpr int32_t kMaxRGB = 0xFFFFFF;
inline constexpr int32_t kRGBColour = 10;    // the colour number of a free RGB
inline constexpr int32_t kCurrentWidth = -1; // a width that means the host's

/// A line width: kCurrentWidth becomes the host's current one, then
/// anything outside 0..30000 becomes 0.
inline int32_t NormalWidth(int32_t wid, int32_t curWid) {
  if (wid == kCurrentWidth)
    wid = curWid;
  return wid < 0 || wid > kMaxWidth ? 0 : wid;
}

/// A "cc" code outside 0..8 becomes 0.
inline int32_t NormalMbs(int32_t mbs) {
  return mbs < 0 || mbs > kMaxMbs ? 0 : mbs;
}

/// An RGB value outside 0..FFFFFF becomes 0.
inline int32_t NormalRGB(int32_t rgb) {
  return rgb < 0 || rgb > kMaxRGB ? 0 : rgb;
}

/// An RGB component outside 0..255 becomes 0, each on its own.
inline int32_t NormalComponent(int32_t c) { return c < 0 || c > 255 ? 0 : c; }

/// Attribute bits of an entity (1 z1, 2 z2, 4 z3, 8 z4, 16 z5): any other
/// bit is dropped, and z4 and z5 exclude each other, z5 winning.
inline int32_t NormalAttr(int32_t att) {
  att &= 1 | 2 | 4 | 8 | 16;
  return (att & 16) != 0 ? att & ~8 : att;
}

/// A font name: empty or "<>" means the host's current font.
inline const std::u16string &NormalFont(const std::u16string &fnt,
                                        const std::u16string &curFont) {
  return fnt.empty() || fnt == u"<>" ? curFont : fnt;
}

} // namespace k726::detail
