//===- app/Construct.cpp - The construction geometry of every mode --------===//
//
// Each mode turns the indicated points, the selected entities and the typed
// numbers into entity commands of the exchange object. The formulas keep
// the host's order of operations (degrees / 180 * pi with the 15-digit pi,
// the far end of a line from theta + pi, each division point reached from
// the previous one), because the last printed digit of the answer depends
// on it.
//
// Angles are brought into range by one std::fmod and one correction instead
// of repeated whole turns: std::fmod is exact, and so is every whole-turn
// step of the repeated rule while 360 is a multiple of the value's ulp, so
// both give the same double for every ordinary value; the bounded form also
// ends for magnitudes where adding 360 no longer changes the value.
//
//===----------------------------------------------------------------------===//
#include "app/Construct.h"

#include "common/MyFunc.h"

#include <algorithm>
#include <cmath>

namespace k726 {
namespace {

constexpr double kFullCircleDeg = 360.0;
constexpr int32_t kMaxCount = 10000;

struct Point {
  double x;
  double y;
};

Point IndicatedPoint(const TJGdata &jg, size_t k) {
  if (k >= jg.IPoints.size())
    return {0, 0};
  return {jg.IPoints[k].x, jg.IPoints[k].y};
}

/// The number of usable elements of an entity list: its count, never more
/// than the list holds.
template <typename T> size_t ListCount(int32_t n, const std::vector<T> &list) {
  if (n <= 0)
    return 0;
  return std::min(static_cast<size_t>(n), list.size());
}

/// Direction of the first selected line in degrees, folded below 180 so that
/// it does not depend on which way the line runs.
double FoldedLineAngleDeg(const TJwwEntLine &l) {
  double a = LineAngleDeg(l.x2 - l.x1, l.y2 - l.y1);
  if (a >= 180)
    a -= 180;
  return a;
}

double DegToRad(double deg) { return deg / 180 * kPi15; }

bool ValidCount(int32_t n) { return n >= 1 && n <= kMaxCount; }

/// Sends count parallel auxiliary lines at phi, the first through b, each
/// next one step further along dir(phi + half pi).
void SendParallelFamily(TJGdata &jg, Point b, double phi, double step,
                        int32_t count) {
  const double ox = step * std::cos(phi + kHalfPi15);
  const double oy = step * std::sin(phi + kHalfPi15);
  for (int32_t i = 0; i < count; ++i) {
    SendAuxLine(jg, b.x, b.y, phi);
    b.x = b.x + ox;
    b.y = b.y + oy;
  }
}

void SendLineDivisions(TJGdata &jg, const TJwwEntLine &l, int32_t n) {
  const double step = PointDistance(l.x1, l.y1, l.x2, l.y2) / n;
  const double phi = LineAngleRad(l.x2 - l.x1, l.y2 - l.y1);
  const double dx = step * std::cos(phi);
  const double dy = step * std::sin(phi);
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
    jg.S_Ten(c.cx + c.cr * std::cos(t), c.cy + c.cr * std::sin(t));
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
    const double px = a.cr * std::cos(s);
    const double py = a.cr * a.he * std::sin(s);
    double rx = 0;
    double ry = 0;
    RotatePoint(px, py, 0, 0, a.ka, rx, ry);
    jg.S_Ten(a.cx + rx, a.cy + ry);
  }
}

/// One family of the grid: 2n + 1 segments of length 2 * half at psi,
/// spaced d apart across psi, every fifth from the middle one in the chosen
/// line type.
void SendGridFamily(TJGdata &jg, Point p1, double psi, double d, int32_t n,
                    double half, int32_t ltp) {
  double bx = p1.x + half * std::cos(psi - kHalfPi15);
  double by = p1.y + half * std::sin(psi - kHalfPi15);
  const double ex = half * std::cos(psi);
  const double ey = half * std::sin(psi);
  const double fx = half * std::cos(psi + kPi15);
  const double fy = half * std::sin(psi + kPi15);
  const double ox = d * std::cos(psi + kHalfPi15);
  const double oy = d * std::sin(psi + kHalfPi15);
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

} // namespace

void SendAuxLine(TJGdata &jg, double bx, double by, double phi) {
  const double back = phi + kPi15;
  jg.S_Line(bx + kAuxHalfLength * std::cos(phi),
            by + kAuxHalfLength * std::sin(phi),
            bx + kAuxHalfLength * std::cos(back),
            by + kAuxHalfLength * std::sin(back));
}

double NormalizeAngle360(double deg) {
  double r = std::fmod(deg, kFullCircleDeg); // exact; NaN for NaN and +-inf
  if (r < 0)
    r += kFullCircleDeg; // a tiny negative value rounds up to 360 here
  if (r >= kFullCircleDeg)
    r -= kFullCircleDeg;
  return r + 0.0; // -0 (from a negative multiple of 360) becomes 0
}

double NormalizeSweep360(double deg) {
  double r = std::fmod(deg, kFullCircleDeg); // exact, in (-360, 360)
  if (r <= 0)
    r += kFullCircleDeg; // 0 and whole turns are a whole ellipse: 360
  return r;
}

ImmediateResult RunImmediateMode(TJGdata &jg, const std::u16string &sw,
                                 const std::u16string &arg2) {
  const Point p1 = IndicatedPoint(jg, 1);
  const Point p2 = IndicatedPoint(jg, 2);

  if (sw == u"/R1") {
    SendAuxLine(jg, (p1.x + p2.x) / 2, (p1.y + p2.y) / 2,
                LineAngleRad(p2.x - p1.x, p2.y - p1.y));
    return ImmediateResult::Drawn;
  }
  if (sw == u"/R2") {
    SendAuxLine(jg, p1.x, p1.y, DegToRad(jg.Jikukaku));
    return ImmediateResult::Drawn;
  }
  if (sw == u"/R3") {
    SendAuxLine(jg, p1.x, p1.y, DegToRad(jg.Jikukaku + 90));
    return ImmediateResult::Drawn;
  }
  if (sw == u"/R4") {
    SendAuxLine(jg, p1.x, p1.y, DegToRad(jg.Jikukaku + StrToFloatSafe(arg2)));
    return ImmediateResult::Drawn;
  }
  if (sw == u"/R5" || sw == u"/R6" || sw == u"/R7") {
    if (ListCount(jg.EntLineN, jg.EntLine) == 0)
      return ImmediateResult::EndEarly;
    double a = FoldedLineAngleDeg(jg.EntLine[0]);
    if (sw == u"/R6")
      a = a + 90;
    else if (sw == u"/R7")
      a = a + StrToFloatSafe(arg2);
    SendAuxLine(jg, p2.x, p2.y, DegToRad(a));
    return ImmediateResult::Drawn;
  }
  if (sw == u"/R8") {
    jg.S_PCol(9, 0);
    jg.S_Ten(p1.x, p1.y);
    return ImmediateResult::Drawn;
  }
  if (sw == u"/R9") {
    jg.S_Circle(p1.x, p1.y, PointDistance(p1.x, p1.y, p2.x, p2.y));
    return ImmediateResult::Drawn;
  }
  return ImmediateResult::NoMode;
}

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

bool CheckR11(int32_t n) { return n >= 2 && n <= kMaxCount; }

void DrawR11(TJGdata &jg, int32_t n) {
  jg.SendMem(u"bz");
  jg.S_PCol(9, 0);
  // A count below 1 has no division points; dividing by it is avoided.
  if (n < 1)
    return;
  for (size_t i = 0, e = ListCount(jg.EntLineN, jg.EntLine); i < e; ++i)
    SendLineDivisions(jg, jg.EntLine[i], n);
  for (size_t i = 0, e = ListCount(jg.EntCircN, jg.EntCirc); i < e; ++i)
    SendCircleDivisions(jg, jg.EntCirc[i], n);
  for (size_t i = 0, e = ListCount(jg.EntArcN, jg.EntArc); i < e; ++i)
    SendArcDivisions(jg, jg.EntArc[i], n);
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
  SendParallelFamily(jg, IndicatedPoint(jg, 1), DegToRad(jg.Jikukaku + a), d,
                     n);
}

bool CheckR14(const TJGdata &jg, double &a, double d, int32_t n) {
  if (!std::isfinite(a))
    return false;
  a = NormalizeAngle360(a);
  return std::fabs(d) > kEqualEps && ValidCount(n) &&
         ListCount(jg.EntLineN, jg.EntLine) > 0;
}

void DrawR14(TJGdata &jg, double a, double d, int32_t n) {
  if (ListCount(jg.EntLineN, jg.EntLine) == 0)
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
  const double phi = DegToRad(jg.Jikukaku);
  SendGridFamily(jg, p1, phi, d, n, half, ltp);
  SendGridFamily(jg, p1, phi + kHalfPi15, d, n, half, ltp);
}

} // namespace k726
