//===- exchange/EntityRules.h - What send and store accept ------*- C++ -*-===//
//
// The entity commands and the entity store accept exactly the same geometry,
// so their tests live here once. Every test uses the one absolute tolerance
// kEqualEps: points coincide when both differences are strictly below it; a
// radius is missing, and a flattening, vector component or scale is zero,
// when it is at or below it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/MyFunc.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace k726::detail {

inline bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) < kEqualEps && std::fabs(y2 - y1) < kEqualEps;
}

inline bool NoRadius(double r) { return !(r > kEqualEps); }

/// The host cannot read "INF" or "NAN" where a number belongs, nor a
/// number whose text rounds past the largest double: an entity with any
/// such value is dropped like degenerate geometry.
template <typename... T> bool AllFinite(T... v) {
  return ((std::fabs(static_cast<double>(v)) <= kLargestWritten) && ...);
}

inline bool IsZero(double v) { return std::fabs(v) <= kEqualEps; }

inline bool ZeroVector(double x, double y) { return IsZero(x) && IsZero(y); }

inline bool HasVisibleChar(const std::u16string &m) {
  return !RemoveSpaces(m).empty();
}

/// The length of a dimension's line rounded to a multiple of the tolerance.
/// trunc keeps huge or non-finite lengths out of an integer conversion.
inline double RoundedLength(double lx1, double ly1, double lx2, double ly2) {
  const double d = PointDistance(lx1, ly1, lx2, ly2);
  return std::trunc(d / kEqualEps + 0.5) * kEqualEps;
}

/// A dimension's text when the caller gives none: its rounded length.
inline std::u16string MeasuredLength(double lx1, double ly1, double lx2,
                                     double ly2) {
  return FloatToText(RoundedLength(lx1, ly1, lx2, ly2));
}

/// A marker code outside -7..11 becomes -3; a zero scale becomes 1.
inline int32_t MarkCode(int32_t cod) { return cod < -7 || cod > 11 ? -3 : cod; }
inline double MarkScale(double bai) { return IsZero(bai) ? 1.0 : bai; }

/// Codes accepted for "sc" and for "se" solids.
inline bool ValidSolidCCode(int32_t cod) {
  return cod == 100 || cod == 5 || cod == 0 || cod == -1;
}
inline bool ValidSolidDCode(int32_t cod) { return cod == 100 || cod == 0; }

/// A round solid needs a radius and a flattening.
inline bool BadRound(double r, double h) { return NoRadius(r) || IsZero(h); }

/// An annular solid needs both radii and an inner one clearly inside.
inline bool BadRing(double r, double h, double ri) {
  return BadRound(r, h) || NoRadius(ri) || !(ri < r - kEqualEps);
}

/// A three-corner solid needs three distinct corners (collinear ones pass).
inline bool BadTriangle(double x1, double y1, double x2, double y2, double x3,
                        double y3) {
  return Coincide(x1, y1, x2, y2) || Coincide(x2, y2, x3, y3) ||
         Coincide(x3, y3, x1, y1);
}

/// What a four-corner solid becomes: the first rule that applies decides.
/// A collapsed side leaves the triangle of `keep` (corner indices 0..3), a
/// collapsed diagonal (P1 = P3 or P2 = P4) leaves nothing.
struct Solid4Reduction {
  int corners;             // 0, 3 or 4
  std::array<int, 3> keep; // the triangle's corners when corners == 3
};

inline Solid4Reduction ReduceSolid4(const std::array<double, 4> &x,
                                    const std::array<double, 4> &y) {
  auto same = [&](int a, int b) { return Coincide(x[a], y[a], x[b], y[b]); };
  if (same(0, 1))
    return {3, {0, 2, 3}};
  if (same(0, 2))
    return {0, {}};
  if (same(0, 3))
    return {3, {0, 1, 2}};
  if (same(1, 2))
    return {3, {0, 1, 3}};
  if (same(1, 3))
    return {0, {}};
  if (same(2, 3))
    return {3, {0, 1, 2}};
  return {4, {}};
}

} // namespace k726::detail
