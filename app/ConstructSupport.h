//===- app/ConstructSupport.h - Small geometry the modes share -*- C++ -*-===//
//
// The points and directions every construction file reads the same way:
// an indicated point that the host did not supply is (0, 0), a line's
// direction is folded below 180 degrees, and degrees become radians with
// the 15-digit pi in the host's order of operations. Internal to app/.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"

#include <cstddef>

namespace k726 {

struct Point {
  double x;
  double y;
};

inline Point IndicatedPoint(const TJGdata &jg, size_t k) {
  if (k >= jg.IPoints.size())
    return {0, 0};
  return {jg.IPoints[k].x, jg.IPoints[k].y};
}

/// Direction of a selected line in degrees, folded below 180 so that it
/// does not depend on which way the line runs.
inline double FoldedLineAngleDeg(const TJwwEntLine &l) {
  double a = LineAngleDeg(l.x2 - l.x1, l.y2 - l.y1);
  if (a >= 180)
    a -= 180;
  return a;
}

inline double DegToRad(double deg) { return deg / 180 * kPi15; }

} // namespace k726
