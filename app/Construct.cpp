//===- app/Construct.cpp - Constructions of the dialog modes on numbers ---===//
//
// Each mode turns the indicated points, the selected entities and the typed
// numbers into entity commands of the exchange object. The formulas keep
// the host's order of operations (degrees / 180 * pi with the 15-digit pi,
// the far end of a line from theta + pi, each division point reached from
// the previous one), because the last printed digit of the answer depends
// on it.
//
//===----------------------------------------------------------------------===//
#include "app/Construct.h"

#include "app/ConstructSupport.h"
#include "common/CrMath.h"
#include "common/MyFunc.h"
#include "exchange/ListCount.h"

#include <algorithm>
#include <cmath>

namespace k726 {
namespace {

bool ValidCount(int32_t n) { return n >= 1 && n <= kMaxCount; }

/// Sends count parallel auxiliary lines at phi, the first through b, each
/// next one step further along dir(phi + half pi).
void SendParallelFamily(TJGdata &jg, Point b, double phi, double step,
                        int32_t count) {
  const SinCos o = CrSinCos(phi + kHalfPi15);
  const double ox = step * o.cos;
  const double oy = step * o.sin;
  for (int32_t i = 0; i < count; ++i) {
    SendAuxLine(jg, b.x, b.y, phi);
    b.x = b.x + ox;
    b.y = b.y + oy;
  }
}

/// Visits the selected lines, then circles, then arcs, each in list order:
/// the walk of every mode that marks points along the selection.
template <typename OnLine, typename OnCircle, typename OnArc>
void ForEachSelected(const TJGdata &jg, OnLine onLine, OnCircle onCircle,
                     OnArc onArc) {
  for (size_t i = 0, e = CountedSize(jg.EntLineN, jg.EntLine); i < e; ++i)
    onLine(jg.EntLine[i]);
  for (size_t i = 0, e = CountedSize(jg.EntCircN, jg.EntCirc); i < e; ++i)
    onCircle(jg.EntCirc[i]);
  for (size_t i = 0, e = CountedSize(jg.EntArcN, jg.EntArc); i < e; ++i)
    onArc(jg.EntArc[i]);
}

void SendLineDivisions(TJGdata &jg, const TJwwEntLine &l, int32_t n) {
  const double step = PointDistance(l.x1, l.y1, l.x2, l.y2) / n;
  const double phi = LineAngleRad(l.x2 - l.x1, l.y2 - l.y1);
  const SinCos u = CrSinCos(phi);
  const double dx = step * u.cos;
  const double dy = step * u.sin;
  double px = l.x1;
  double py = l.y1;
  for (int32_t i = 1; i < n; ++i) {
    px = px + dx;
    py = py + dy;
    jg.S_Ten(px, py);
  }
}

void SendCircleDivisions(TJGdata &jg, const TJwwEntCircle &c, int32_t n) {
  const double step = kFullTurn15 / n;
  double t = 0;
  for (int32_t i = 0; i < n; ++i) {
    const SinCos u = CrSinCos(t);
    jg.S_Ten(c.cx + c.cr * u.cos, c.cy + c.cr * u.sin);
    t = t + step;
  }
}

void SendArcDivisions(TJGdata &jg, const TJwwEntArc &a, int32_t n) {
  const double sweep = NormalizeSweep360(a.ea - a.sa);
  // An end angle so far from the start that the difference overflows has
  // no sweep to divide; the arc is dropped like other degenerate geometry.
  if (!std::isfinite(sweep))
    return;
  double s = DegToRad(a.sa);
  int32_t count = n - 1;
  if (SameValueEps(sweep, kFullCircleDeg)) {
    count = n;
    s = 0;
  }
  const double step = sweep / n / 180 * kPi15;
  for (int32_t i = 0; i < count; ++i) {
    s = s + step;
    SendEllipsePoint(jg, a, s);
  }
}

/// One family of the grid: 2n + 1 segments of length 2 * half at psi,
/// spaced d apart across psi, every fifth from the middle one in the chosen
/// line type.
void SendGridFamily(TJGdata &jg, Point p1, double psi, double d, int32_t n,
                    double half, int32_t ltp) {
  double bx = p1.x + half * CrCos(psi - kHalfPi15);
  double by = p1.y + half * CrSin(psi - kHalfPi15);
  const double ex = half * CrCos(psi);
  const double ey = half * CrSin(psi);
  const double fx = half * CrCos(psi + kPi15);
  const double fy = half * CrSin(psi + kPi15);
  const double ox = d * CrCos(psi + kHalfPi15);
  const double oy = d * CrSin(psi + kHalfPi15);
  for (int32_t k = -n; k <= n; ++k) {
    if (k % 5 == 0)
      jg.S_Ltp(ltp, 1);
    else
      jg.S_Ltp(9, 0);
    jg.S_Line(bx + ex, by + ey, bx + fx, by + fy);
    bx = bx + ox;
    by = by + oy;
  }
}

/// Sends the points at k * d along one entity for k = first, first + 1, ...
/// while k * d stays below length by more than the tolerance, at most
/// kMaxCount of them; at(kd) gives the point at the distance kd. Each point
/// comes from k itself, so the spacing does not drift.
template <typename PointAt>
void SendSpacedPoints(TJGdata &jg, double d, double length, int32_t first,
                      PointAt at) {
  int32_t sent = 0;
  for (int32_t k = first; sent < kMaxCount; ++k, ++sent) {
    const double kd = k * d;
    if (!(kd < length - kEqualEps))
      break;
    const Point p = at(kd);
    jg.S_Ten(p.x, p.y);
  }
}

void SendLineSpacing(TJGdata &jg, const TJwwEntLine &l, double d) {
  const double len = PointDistance(l.x1, l.y1, l.x2, l.y2);
  const double phi = LineAngleRad(l.x2 - l.x1, l.y2 - l.y1);
  const SinCos u = CrSinCos(phi);
  const double c = u.cos;
  const double s = u.sin;
  // Neither end: k runs from 1 and stops short of the length.
  SendSpacedPoints(jg, d, len, 1, [&](double kd) {
    return Point{l.x1 + kd * c, l.y1 + kd * s};
  });
}

void SendCircleSpacing(TJGdata &jg, const TJwwEntCircle &c, double d) {
  if (c.cr <= kEqualEps)
    return;
  SendSpacedPoints(jg, d, kFullTurn15 * c.cr, 0, [&](double kd) {
    const double t = kd / c.cr;
    const SinCos u = CrSinCos(t);
    return Point{c.cx + c.cr * u.cos, c.cy + c.cr * u.sin};
  });
}

void SendArcSpacing(TJGdata &jg, const TJwwEntArc &a, double d) {
  if (a.cr <= kEqualEps || !SameValueEps(a.he, 1))
    return; // elliptical arcs have no even spacing by angle
  const double sweep = NormalizeSweep360(a.ea - a.sa);
  if (!std::isfinite(sweep))
    return; // as in SendArcDivisions
  const double length = DegToRad(sweep) * a.cr;
  const double s0 = DegToRad(a.sa);
  // An open arc leaves out its start point; a whole circle begins there.
  const int32_t first = SameValueEps(sweep, kFullCircleDeg) ? 0 : 1;
  SendSpacedPoints(jg, d, length, first, [&](double kd) {
    const double s = s0 + kd / a.cr;
    double rx = 0;
    double ry = 0;
    const SinCos u = CrSinCos(s);
    RotatePoint(a.cr * u.cos, a.cr * u.sin, 0, 0, a.ka, rx, ry);
    return Point{a.cx + rx, a.cy + ry};
  });
}

} // namespace

// A typed angle that is not finite cannot be brought into range and would
// put NaN coordinates into the answer: such an angle fails the check and the
// field keeps it unchanged. (Text read by StrToFloatSafe is always finite.)

bool CheckR10(double r, double h, double &a) {
  if (!(r > kEqualEps && h > kEqualEps))
    return false;
  if (!std::isfinite(a))
    return false;
  a = NormalizeAngle360(a);
  return true;
}

void DrawR10(TJGdata &jg, double r, double h, double a) {
  const Point p1 = IndicatedPoint(jg, 1);
  if (SameValueEps(h, 1)) {
    jg.S_Circle(p1.x, p1.y, r);
    return;
  }
  jg.S_Arc(p1.x, p1.y, r, 0, 0, h, jg.Jikukaku + a);
}

bool CheckR11(int32_t n) { return ValidDivisionCount(n); }

void DrawR11(TJGdata &jg, int32_t n) {
  jg.SendMem(u"bz");
  jg.S_PCol(9, 0);
  // A count below 1 has no division points; dividing by it is avoided.
  if (n < 1)
    return;
  ForEachSelected(
      jg, [&](const TJwwEntLine &l) { SendLineDivisions(jg, l, n); },
      [&](const TJwwEntCircle &c) { SendCircleDivisions(jg, c, n); },
      [&](const TJwwEntArc &a) { SendArcDivisions(jg, a, n); });
}

bool CheckR12(double r, double d, int32_t n) {
  return r > kEqualEps && std::fabs(d) > kEqualEps && ValidCount(n);
}

void DrawR12(TJGdata &jg, double r, double d, int32_t n) {
  const Point p1 = IndicatedPoint(jg, 1);
  for (int32_t i = 0; i < n; ++i) {
    jg.S_Circle(p1.x, p1.y, r);
    r = r + d;
    if (r <= kEqualEps)
      break;
  }
}

bool CheckR13(double &a, double d, int32_t n) {
  if (!std::isfinite(a))
    return false;
  a = NormalizeAngle360(a);
  return std::fabs(d) > kEqualEps && ValidCount(n);
}

void DrawR13(TJGdata &jg, double a, double d, int32_t n) {
  SendParallelFamily(jg, IndicatedPoint(jg, 1),
                     DegToRad(WithinTurn(jg.Jikukaku) + a), d, n);
}

bool CheckR14(const TJGdata &jg, double &a, double d, int32_t n) {
  if (!std::isfinite(a))
    return false;
  a = NormalizeAngle360(a);
  return std::fabs(d) > kEqualEps && ValidCount(n) &&
         CountedSize(jg.EntLineN, jg.EntLine) > 0;
}

void DrawR14(TJGdata &jg, double a, double d, int32_t n) {
  if (CountedSize(jg.EntLineN, jg.EntLine) == 0)
    return;
  const double phi = DegToRad(FoldedLineAngleDeg(jg.EntLine[0]) + a);
  SendParallelFamily(jg, IndicatedPoint(jg, 2), phi, d, n);
}

bool CheckR15(double d, int32_t n) {
  return std::fabs(d) > kEqualEps && ValidCount(n);
}

void DrawR15(TJGdata &jg, double d, int32_t n, int32_t ltp) {
  const Point p1 = IndicatedPoint(jg, 1);
  const double half = n * d;
  const double phi = DegToRad(WithinTurn(jg.Jikukaku));
  SendGridFamily(jg, p1, phi, d, n, half, ltp);
  SendGridFamily(jg, p1, phi + kHalfPi15, d, n, half, ltp);
}

bool CheckC4(double d) { return d > kEqualEps && std::isfinite(d); }

void DrawC4(TJGdata &jg, double d) {
  jg.SendMem(u"bz");
  jg.S_PCol(9, 0);
  if (!CheckC4(d))
    return; // no spacing to step by
  ForEachSelected(
      jg, [&](const TJwwEntLine &l) { SendLineSpacing(jg, l, d); },
      [&](const TJwwEntCircle &c) { SendCircleSpacing(jg, c, d); },
      [&](const TJwwEntArc &a) { SendArcSpacing(jg, a, d); });
}

bool CheckC5(double &a, double d, int32_t n) {
  if (!std::isfinite(a))
    return false;
  a = NormalizeAngle360(a);
  return std::fabs(d) > kEqualEps && std::isfinite(d) && ValidCount(n);
}

void DrawC5(TJGdata &jg, double a, double d, int32_t n) {
  const Point p1 = IndicatedPoint(jg, 1);
  for (int32_t k = 0; k < n; ++k) {
    // k * d from d within a turn: the same angle modulo a turn as the
    // product, without the product's rounding at huge increments.
    const double deg =
        WithinTurn(jg.Jikukaku) + a + WithinTurn(k * WithinTurn(d));
    // A typed or host angle that is not finite has no direction.
    if (std::isfinite(deg))
      SendAuxLine(jg, p1.x, p1.y, DegToRad(deg));
  }
}

} // namespace k726
