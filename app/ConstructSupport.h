//===- app/ConstructSupport.h - Small geometry the modes share -*- C++ -*-===//
//
// The points, directions and lines every construction file reads and sends
// the same way: an indicated point that the host did not supply is (0, 0),
// a line's direction is folded below 180 degrees, degrees become radians
// with the 15-digit pi in the host's order of operations, and an auxiliary
// line is sent from its base point both ways. Each construction file
// includes this header and no other construction file's; the mode tables
// (ImmediateModes.cpp, DialogModes.cpp) include the construction headers.
// Internal to app/; SendAuxLine, the angle ranges and PositiveLengthOf
// are defined in ConstructSupport.cpp.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/CrMath.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "exchange/ListCount.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace k726 {

/// One whole turn in degrees.
inline constexpr double kFullCircleDeg = 360.0;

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

/// The most points, lines or parts one construction sends.
constexpr int32_t kMaxCount = 10000;

/// A count of parts to divide into: at least 2, at most kMaxCount.
inline bool ValidDivisionCount(int32_t n) { return n >= 2 && n <= kMaxCount; }

/// A typed length above 1E-10 (a spacing, a radius, a pitch, a size), read
/// as a row of kind LengthRow(Bound::Positive) reads it.
std::optional<double> PositiveLengthOf(std::u16string_view text);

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

/// A selected line with its unit direction u and left normal n.
struct UnitLine {
  Point a, e; // start and end
  Point u, n;
};

/// Selected line i, or nothing when it is missing or too short (1E-10 or
/// less) to have a direction.
inline std::optional<UnitLine> SelectedLine(const TJGdata &jg, size_t i) {
  if (CountedSize(jg.EntLineN, jg.EntLine) <= i)
    return std::nullopt;
  const TJwwEntLine &l = jg.EntLine[i];
  const double len = PointDistance(l.x1, l.y1, l.x2, l.y2);
  if (len <= kEqualEps)
    return std::nullopt;
  const Point u{(l.x2 - l.x1) / len, (l.y2 - l.y1) / len};
  return UnitLine{{l.x1, l.y1}, {l.x2, l.y2}, u, {-u.y, u.x}};
}

/// Which side of the line p lies on: +1 left, -1 right, 0 on it.
inline int Side(const UnitLine &l, Point p) {
  const double d = l.n.x * (p.x - l.a.x) + l.n.y * (p.y - l.a.y);
  if (std::fabs(d) <= kEqualEps)
    return 0;
  return d > 0 ? 1 : -1;
}

inline double DegToRad(double deg) { return deg / 180 * kPi15; }

inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

/// The bounding box of the entities and indicated points a mode uses.
struct Extent {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  void Add(Point p) {
    minX = std::fmin(minX, p.x);
    minY = std::fmin(minY, p.y);
    maxX = std::fmax(maxX, p.x);
    maxY = std::fmax(maxY, p.y);
  }
  void Add(const UnitLine &l) {
    Add(l.a);
    Add(l.e);
  }
  /// The middle of the box: the selection's centre.
  Point Centre() const { return {minX / 2 + maxX / 2, minY / 2 + maxY / 2}; }
};

/// An auxiliary line reaches kAuxHalfLength (5E7) each way from its base.
/// A base point a construction derives (a crossing of nearly parallel
/// lines, the point of a line nearest the origin) may lie farther than
/// that from the drawing; beyond this distance from the selection's centre
/// the line is based at the foot of the perpendicular from the centre
/// instead. Nearer, the derived point stays, so the answers of every
/// drawing near its base point keep their digits.
inline constexpr double kFarFromSelection = 1E7;

/// True when the derived base point x lies farther than kFarFromSelection
/// from the selection's centre c, or is not a number.
inline bool FarFromSelection(Point x, Point c) {
  return !(PointDistance(x.x, x.y, c.x, c.y) <= kFarFromSelection);
}

/// The base point of the auxiliary line through x with unit direction u,
/// as every construction that derives one takes it: x itself, or when x is
/// far from the selection's centre c (FarFromSelection), the foot of the
/// perpendicular from c, x + ((c - x).u) u: the same line, through the
/// drawing. A construction whose x is far because two lines nearly meet
/// computes that foot from its own terms instead, where x's rounding
/// would move the line (see "/C2" and "/C8").
inline Point BaseNearSelection(Point x, Point u, Point c) {
  if (!FarFromSelection(x, c))
    return x;
  const double s = (c.x - x.x) * u.x + (c.y - x.y) * u.y;
  return {x.x + s * u.x, x.y + s * u.y};
}

/// The foot of the perpendicular from c onto the line of direction w
/// (a unit vector at angle phi) whose signed distance from a, along the
/// left normal of w, is -off: a + ((c - a).w) w - off n. Exact terms near
/// the drawing, for lines whose other point lies far away.
inline Point FootNear(Point a, Point c, Point w, double off) {
  const Point n{-w.y, w.x};
  const double s = (c.x - a.x) * w.x + (c.y - a.y) * w.y;
  return {a.x + s * w.x - off * n.x, a.y + s * w.y - off * n.y};
}

/// deg within one turn, its sign kept: the bounded reduction for each angle
/// that goes into an auxiliary line (the axis angle, a typed angle, k times
/// an increment). Exact, and the identity below a whole turn, so ordinary
/// angles keep every digit; a huge one (1E16 degrees has no digits left
/// below a turn) no longer turns phi + pi into another direction, which
/// made the line miss its base point or vanish. NaN stays NaN.
inline double WithinTurn(double deg) { return std::fmod(deg, 360.0); }

/// The unit directions of the X and Y axes of a grid at deg degrees: ex at
/// deg, ey a quarter turn further, exactly perpendicular (its components
/// are ex's, swapped and one negated). At 0, 90, 180 and 270 degrees both
/// are exact, so axes at whole spans land on whole coordinates.
struct AxisDirs {
  Point ex, ey;
};
inline AxisDirs AxisFrame(double deg) {
  const SinCos d = SinCosDeg(deg);
  return {{d.cos, d.sin}, {-d.sin, d.cos}};
}

/// 0 and the running sums of the spans: the places of the axes of a grid.
inline std::vector<double> AxisPlaces(const std::vector<double> &spans) {
  std::vector<double> at;
  at.reserve(spans.size() + 1);
  double sum = 0;
  at.push_back(sum);
  for (double d : spans) {
    sum = sum + d;
    at.push_back(sum);
  }
  return at;
}

/// Sends the point of parameter t (radians) of the ellipse or elliptical
/// arc a: the circle of radius cr flattened by he, turned by ka, moved to
/// the centre.
inline void SendEllipsePoint(TJGdata &jg, const TJwwEntArc &a, double t) {
  const SinCos u = CrSinCos(t);
  const double px = a.cr * u.cos;
  const double py = a.cr * a.he * u.sin;
  double rx = 0;
  double ry = 0;
  RotatePoint(px, py, 0, 0, a.ka, rx, ry);
  jg.S_Ten(a.cx + rx, a.cy + ry);
}

} // namespace k726
