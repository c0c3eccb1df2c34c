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

#include <cmath>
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

/// deg within one turn, its sign kept: the bounded reduction for each angle
/// that goes into an auxiliary line (the axis angle, a typed angle, k times
/// an increment). Exact, and the identity below a whole turn, so ordinary
/// angles keep every digit; a huge one (1E16 degrees has no digits left
/// below a turn) no longer turns phi + pi into another direction, which
/// made the line miss its base point or vanish. NaN stays NaN.
inline double WithinTurn(double deg) { return std::fmod(deg, 360.0); }

} // namespace k726
