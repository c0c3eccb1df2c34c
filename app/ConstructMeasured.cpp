//===- app/ConstructMeasured.cpp - Constructions from typed measures ------===//
//
// The dialog modes "/C6" to "/C10", which take their measures as drafters
// write them (Measure.h): offsets at the spans of a list, slope lines of a
// 寸勾配, lines dividing the space between two lines, an axis grid from two
// span lists, and the line where two roof planes meet. Each Check* parses
// the typed texts and tells whether they are valid; each Draw* parses them
// again and draws nothing from texts that do not parse.
//
// A selected line of length 1E-10 or less has no direction and counts as
// not selected. Typed lengths may be as long as a double holds: a sum that
// overflows has no place in the drawing, and what it would place is
// dropped rather than sent as an infinite coordinate.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructMeasured.h"

#include "app/ConstructSupport.h"
#include "app/Measure.h"
#include "common/CrMath.h"
#include "common/MyFunc.h"
#include "exchange/ListCount.h"

#include <cmath>
#include <optional>

namespace k726 {
namespace {

double FoldedAngleDeg(const TJGdata &jg, size_t i) {
  return FoldedLineAngleDeg(jg.EntLine[i]);
}

/// The angle of a slope above the horizontal, in radians.
double SlopeAngle(const Slope &g) { return CrAtan2(g.rise, g.run); }

/// The ray from p in direction phi, as far as an auxiliary line reaches.
void SendRay(TJGdata &jg, Point p, double phi) {
  jg.S_Line(p.x, p.y, p.x + kAuxHalfLength * CrCos(phi),
            p.y + kAuxHalfLength * CrSin(phi));
}

/// "/C8" where the lines cross far from the selection's centre c: each
/// division line based at the foot from c (BaseNearSelection), in terms
/// that stay exact near the drawing. The lines of folded directions deg1,
/// deg2 cross at the first start plus t u1, t = num / sin(theta); a line at
/// psi from u1 through the crossing passes that start at t sin(psi) along
/// its normal. The rays run from the crossing towards the drawn lines,
/// against u1 or u2 where back1 or back2. Both sines come from the angle
/// between the rays, so the lines tend to the parallel case's as it goes
/// to 0.
void SendFarDivisions(TJGdata &jg, const UnitLine &l1, Point c, double num,
                      double deg1, double deg2, bool back1, bool back2,
                      int32_t n) {
  // The angle from ray 1 to ray 2 in degrees, within half a turn.
  double delta = deg2 - deg1;
  if (back1 != back2)
    delta += delta > 0 ? -180 : 180;
  // sin(theta) = sin(delta), or -sin(delta) a half turn away.
  const double sinTheta = (back1 != back2 ? -1 : 1) * SinCosDeg(delta).sin;
  const double alpha = DegToRad(deg1) + (back1 ? kPi15 : 0);
  const double sign = back1 ? -1 : 1; // sin(psi) = sign sin(turn)
  for (int32_t k = 1; k < n; ++k) {
    const double turn = k * delta / n;
    const double phi = alpha + DegToRad(turn);
    const SinCos w = CrSinCos(phi);
    const double off = num * (sign * SinCosDeg(turn).sin / sinTheta);
    const Point f = FootNear(l1.a, c, {w.cos, w.sin}, off);
    SendAuxLine(jg, f.x, f.y, phi);
  }
}

} // namespace

bool CheckC6(const TJGdata &jg, std::u16string_view spans, int32_t both,
             int32_t segments) {
  return ParseSpanList(spans) && (both == 0 || both == 1) &&
         (segments == 0 || segments == 1) && SelectedLine(jg, 0);
}

void DrawC6(TJGdata &jg, std::u16string_view spans, int32_t both,
            int32_t segments) {
  const std::optional<std::vector<double>> list = ParseSpanList(spans);
  const std::optional<UnitLine> l = SelectedLine(jg, 0);
  if (!list || !l)
    return;
  int s = Side(*l, IndicatedPoint(jg, 2));
  if (s == 0) {
    if (both != 1)
      return; // no side was shown
    s = 1;
  }
  const double phi = DegToRad(FoldedAngleDeg(jg, 0));
  // The offset by off: the auxiliary line, or the copy of the selected line
  // over its own extent, its start's foot first.
  const auto send = [&](double off) {
    const Point v{off * l->n.x, off * l->n.y};
    if (segments == 1)
      jg.S_Line(l->a.x + v.x, l->a.y + v.y, l->e.x + v.x, l->e.y + v.y);
    else
      SendAuxLine(jg, l->a.x + v.x, l->a.y + v.y, phi);
  };
  double sum = 0;
  for (double d : *list) {
    sum = sum + d;
    if (!std::isfinite(sum))
      return;
    const double off = s * sum;
    send(off);
    if (both == 1)
      send(-off);
  }
}

bool CheckC7(std::u16string_view slope, int32_t dir, int32_t ray) {
  return ParseSlope(slope) && dir >= 1 && dir <= 3 && ray >= 0 && ray <= 2;
}

void DrawC7(TJGdata &jg, std::u16string_view slope, int32_t dir, int32_t ray) {
  const std::optional<Slope> g = ParseSlope(slope);
  if (!g)
    return;
  const double base = DegToRad(SelectedLine(jg, 0) ? FoldedAngleDeg(jg, 0)
                                                   : WithinTurn(jg.Jikukaku));
  const double theta = SlopeAngle(*g);
  const Point p1 = IndicatedPoint(jg, 1);
  // Rising towards the base direction, then rising against it.
  const double phis[] = {base + theta, base + kPi15 - theta};
  for (int k = 0; k < 2; ++k) {
    if ((dir & (1 << k)) == 0)
      continue;
    if (ray == 1)
      SendRay(jg, p1, phis[k]);
    else if (ray == 2) // falling from P1: dir 3 is a ridge's two slopes (Λ)
      SendRay(jg, p1, phis[k] + kPi15);
    else
      SendAuxLine(jg, p1.x, p1.y, phis[k]);
  }
}

bool CheckC8(int32_t n) { return ValidDivisionCount(n); }

void DrawC8(TJGdata &jg, int32_t n) {
  const std::optional<UnitLine> l1 = SelectedLine(jg, 0);
  const std::optional<UnitLine> l2 = SelectedLine(jg, 1);
  if (!l1 || !l2 || !CheckC8(n))
    return;
  // The folded directions, as "/C2" takes them: the test of parallel lines
  // and the intersection do not depend on which way a line was drawn.
  const double a1 = DegToRad(FoldedAngleDeg(jg, 0));
  const double a2 = DegToRad(FoldedAngleDeg(jg, 1));
  const Point u1{CrCos(a1), CrSin(a1)};
  const Point u2{CrCos(a2), CrSin(a2)};
  const double cross = u1.x * u2.y - u1.y * u2.x;
  if (std::fabs(cross) <= kEqualEps) {
    // Parallel: the space between them, measured across from A1.
    const double along =
        (l1->a.x - l2->a.x) * u2.x + (l1->a.y - l2->a.y) * u2.y;
    const Point f{l2->a.x + along * u2.x, l2->a.y + along * u2.y};
    if (PointDistance(l1->a.x, l1->a.y, f.x, f.y) <= kEqualEps)
      return; // one line on the other: no space to divide
    for (int32_t k = 1; k < n; ++k) {
      const double t = static_cast<double>(k) / n;
      SendAuxLine(jg, l1->a.x + t * (f.x - l1->a.x),
                  l1->a.y + t * (f.y - l1->a.y), a1);
    }
    return;
  }
  const double num = (l2->a.x - l1->a.x) * u2.y - (l2->a.y - l1->a.y) * u2.x;
  const double t = num / cross;
  const Point x{l1->a.x + t * u1.x, l1->a.y + t * u1.y};
  // Each line is taken on the side of the crossing where it was drawn: its
  // midpoint, or its end when the midpoint is the crossing itself.
  auto away = [&x](const UnitLine &l) {
    const Point mid{(l.a.x + l.e.x) / 2, (l.a.y + l.e.y) / 2};
    if (PointDistance(mid.x, mid.y, x.x, x.y) <= kEqualEps)
      return Point{l.e.x - x.x, l.e.y - x.y};
    return Point{mid.x - x.x, mid.y - x.y};
  };
  const Point v1 = away(*l1);
  const Point v2 = away(*l2);
  Extent box;
  box.Add(*l1);
  box.Add(*l2);
  const Point c = box.Centre();
  if (FarFromSelection(x, c)) {
    SendFarDivisions(jg, *l1, c, num, FoldedAngleDeg(jg, 0),
                     FoldedAngleDeg(jg, 1), Dot(v1, u1) < 0, Dot(v2, u2) < 0,
                     n);
    return;
  }
  const double alpha = LineAngleRad(v1.x, v1.y);
  double delta = LineAngleRad(v2.x, v2.y) - alpha;
  if (delta > kPi15)
    delta -= kFullTurn15;
  else if (delta <= -kPi15)
    delta += kFullTurn15;
  for (int32_t k = 1; k < n; ++k)
    SendAuxLine(jg, x.x, x.y, alpha + k * delta / n);
}

bool CheckC9(std::u16string_view xSpans, std::u16string_view ySpans,
             std::u16string_view overhang) {
  return ParseSpanList(xSpans) && ParseSpanList(ySpans) &&
         ParseLength(overhang);
}

void DrawC9(TJGdata &jg, std::u16string_view xSpans, std::u16string_view ySpans,
            std::u16string_view overhang) {
  const std::optional<std::vector<double>> xs = ParseSpanList(xSpans);
  const std::optional<std::vector<double>> ys = ParseSpanList(ySpans);
  const std::optional<double> e = ParseLength(overhang);
  if (!xs || !ys || !e)
    return;
  const Point p = IndicatedPoint(jg, 1);
  const auto [ex, ey] = AxisFrame(jg.Jikukaku);
  const std::vector<double> x = AxisPlaces(*xs);
  const std::vector<double> y = AxisPlaces(*ys);
  const double w = x.back();
  const double h = y.back();
  if (!std::isfinite(w + *e) || !std::isfinite(h + *e))
    return;
  // The Y axes (along ey) at each X place, then the X axes at each Y place,
  // each running the overhang beyond the outermost axes.
  for (double xi : x)
    jg.S_Line(p.x + xi * ex.x - *e * ey.x, p.y + xi * ex.y - *e * ey.y,
              p.x + xi * ex.x + (h + *e) * ey.x,
              p.y + xi * ex.y + (h + *e) * ey.y);
  for (double yj : y)
    jg.S_Line(p.x - *e * ex.x + yj * ey.x, p.y - *e * ex.y + yj * ey.y,
              p.x + (w + *e) * ex.x + yj * ey.x,
              p.y + (w + *e) * ex.y + yj * ey.y);
}

bool CheckC10(std::u16string_view slope1, std::u16string_view slope2) {
  return ParseSlope(slope1) && ParseSlope(slope2);
}

void DrawC10(TJGdata &jg, std::u16string_view slope1,
             std::u16string_view slope2) {
  const std::optional<Slope> g1 = ParseSlope(slope1);
  const std::optional<Slope> g2 = ParseSlope(slope2);
  const std::optional<UnitLine> l1 = SelectedLine(jg, 0);
  const std::optional<UnitLine> l2 = SelectedLine(jg, 1);
  if (!g1 || !g2 || !l1 || !l2)
    return;
  const Point p2 = IndicatedPoint(jg, 2);
  const int s1 = Side(*l1, p2);
  const int s2 = Side(*l2, p2);
  if (s1 == 0 || s2 == 0)
    return; // P2 on an eave shows no inside
  const double t1 = g1->rise / g1->run;
  const double t2 = g2->rise / g2->run;
  if (t1 == 0 || t2 == 0)
    return; // a flat plane meets a sloped one along its eave, or nowhere
  // Plane i rises as t_i N_i . (X - A_i) with the inward normal N_i; the
  // planes meet where m . X = c.
  const Point n1{s1 * l1->n.x, s1 * l1->n.y};
  const Point n2{s2 * l2->n.x, s2 * l2->n.y};
  Point m{};
  double c = 0;
  double mm = 0;
  auto meet = [&](double r1, double r2) {
    m = {r1 * n1.x - r2 * n2.x, r1 * n1.y - r2 * n2.y};
    c = r1 * (n1.x * l1->a.x + n1.y * l1->a.y) -
        r2 * (n2.x * l2->a.x + n2.y * l2->a.y);
    mm = m.x * m.x + m.y * m.y;
  };
  meet(t1, t2);
  if (!std::isfinite(mm) || !std::isfinite(c)) {
    // Slopes so steep that m . m overflows (about 1.3E154): scaling both
    // by one power of two, as PointDistance scales, is exact and leaves
    // the line where it is.
    const int e = std::ilogb(std::fmax(std::fabs(t1), std::fabs(t2)));
    meet(std::ldexp(t1, -e), std::ldexp(t2, -e));
    if (!std::isfinite(mm) || !std::isfinite(c))
      return; // a slope beyond every double: nothing rather than a guess
  }
  if (std::sqrt(mm) <= kEqualEps)
    return; // parallel planes of one pitch: they never meet
  const double k = c / mm;
  if (!std::isfinite(k * m.x) || !std::isfinite(k * m.y))
    return;
  // The point of the line nearest the origin, unless that lies far from
  // the eaves and P2 (a site plan in survey coordinates).
  Extent box;
  box.Add(*l1);
  box.Add(*l2);
  box.Add(p2);
  const double phi = LineAngleRad(m.x, m.y) + kHalfPi15;
  const SinCos u = CrSinCos(phi);
  const Point b =
      BaseNearSelection({k * m.x, k * m.y}, {u.cos, u.sin}, box.Centre());
  SendAuxLine(jg, b.x, b.y, phi);
}

} // namespace k726
