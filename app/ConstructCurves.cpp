//===- app/ConstructCurves.cpp - Constructions along curves ---------------===//
//
// Divisions: chains, then ellipses.
//   The selected lines become chains (a host polyline is one chain as long
//   as its lines meet end to end), each with the running length S_i at the
//   end of its i-th line; a point at the length s lies on the first line
//   whose S_i exceeds s. The points of a chain ascend, so one cursor walks
//   its lines once.
//   An ellipse has no closed form for its length. The length from the
//   start of the range is a table of panels, each integrated by a
//   16-point Gauss-Legendre rule and split until halving it changes its
//   length by less than 1E-14 relative; the parameter of a length comes
//   from Newton's method inside its panel, guarded by bisection.
// Arcs and circles: the arc from chord and rise, the circle tangent to two
//   lines, the common tangents of two circles.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructCurves.h"

#include "app/ConstructChains.h"
#include "app/ConstructSupport.h"
#include "app/Measure.h"
#include "common/CrMath.h"
#include "common/MyFunc.h"
#include "exchange/ListCount.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace k726 {
namespace {

void SendDivisionHeader(TJGdata &jg) {
  jg.SendMem(u"bz");
  jg.S_PCol(9, 0);
}

//===-- Ellipses ----------------------------------------------------------===//

// The 16-point Gauss-Legendre rule on [-1, 1]: the positive nodes with
// their weights (the rule is symmetric).
constexpr std::array<std::array<double, 2>, 8> kGauss16 = {{
    {0.9894009349916499, 0.027152459411754096},
    {0.9445750230732326, 0.062253523938647894},
    {0.8656312023878318, 0.09515851168249279},
    {0.755404408355003, 0.12462897125553388},
    {0.6178762444026438, 0.14959598881657674},
    {0.45801677765722737, 0.16915651939500254},
    {0.2816035507792589, 0.18260341504492358},
    {0.09501250983763744, 0.1894506104550685},
}};

// A panel is accepted when its halves change its length by no more than
// this, relative; the halves are then far more accurate still. Above the
// rounding noise of a 16-term sum, so the splitting always ends.
constexpr double kPanelTolerance = 1E-14;
constexpr int kMaxPanelDepth = 60;

/// The length along the ellipse of semi-axes 1 and he, by its parameter t:
/// the integral of |(-sin t, he cos t)|. The arc's own radius scales every
/// length alike and is left out.
class EllipseLength {
public:
  /// Builds the panels of [t0, t1]; false when the length is not finite.
  bool Build(double he, double t0, double t1) {
    he_ = he;
    panels_.clear();
    // Quarter turns keep the flat ends of a thin ellipse at panel ends.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil((t1 - t0) / kHalfPi15)));
    double a = t0;
    for (int i = 1; i <= pieces; ++i) {
      const double b = i == pieces ? t1 : t0 + (t1 - t0) * i / pieces;
      Refine(a, b, Rule(a, b), 0);
      a = b;
    }
    // Neumaier's compensated sum: the running lengths are differences of
    // nearly equal totals at the far end of a long range.
    double sum = 0;
    double carry = 0;
    for (Panel &p : panels_) {
      p.before = sum + carry;
      const double t = sum + p.length;
      carry += std::fabs(sum) >= std::fabs(p.length) ? (sum - t) + p.length
                                                     : (p.length - t) + sum;
      sum = t;
    }
    total_ = sum + carry;
    return std::isfinite(total_);
  }

  double Total() const { return total_; }

  /// The parameter at the length s (0 <= s <= Total()) from the start. The
  /// lengths asked for must ascend: the panel cursor only moves on.
  double ParameterAt(double s) {
    while (cursor_ + 1 < panels_.size() && !(s < panels_[cursor_ + 1].before))
      ++cursor_;
    const Panel &p = panels_[cursor_];
    const double want = s - p.before;
    double lo = p.a;
    double hi = p.b;
    double t = p.length > 0 ? p.a + (p.b - p.a) * (want / p.length) : p.a;
    t = std::clamp(t, lo, hi);
    // Newton's step shrinks quadratically; once it is a few units in the
    // last place the root is found. Where it would leave the bracket of
    // the panel (near a flat end of a thin ellipse), bisection takes over.
    const double close = 4 * std::numeric_limits<double>::epsilon() *
                         std::max({std::fabs(p.a), std::fabs(p.b), 1.0});
    for (int i = 0; i < 100; ++i) {
      const double g = Rule(p.a, t) - want;
      if (g == 0)
        break;
      if (g < 0)
        lo = t;
      else
        hi = t;
      const double step = g / Speed(t);
      if (std::fabs(step) <= close)
        return std::clamp(t - step, p.a, p.b);
      t -= step;
      if (!(t > lo && t < hi))
        t = lo + (hi - lo) / 2;
      if (hi - lo <= close)
        break;
    }
    return t;
  }

  void Rewind() { cursor_ = 0; }

private:
  struct Panel {
    double a, b;
    double length;
    double before; // length from the start of the range to a
  };

  double Speed(double t) const {
    const SinCos u = CrSinCos(t);
    const double c = he_ * u.cos;
    return std::sqrt(u.sin * u.sin + c * c);
  }

  double Rule(double a, double b) const {
    const double mid = (a + b) / 2;
    const double half = (b - a) / 2;
    double sum = 0;
    for (const auto &[x, w] : kGauss16)
      sum += w * (Speed(mid - half * x) + Speed(mid + half * x));
    return sum * half;
  }

  /// Splits [a, b] (of length q by one rule) until halving changes little,
  /// appending the accepted halves in order.
  void Refine(double a, double b, double q, int depth) {
    const double m = (a + b) / 2;
    const double ql = Rule(a, m);
    const double qr = Rule(m, b);
    const bool accept =
        std::fabs(ql + qr - q) <= kPanelTolerance * std::fabs(ql + qr) ||
        depth >= kMaxPanelDepth || !(m > a && m < b);
    if (accept || !std::isfinite(ql + qr)) {
      panels_.push_back({a, m, ql, 0});
      panels_.push_back({m, b, qr, 0});
      return;
    }
    Refine(a, m, ql, depth + 1);
    Refine(m, b, qr, depth + 1);
  }

  double he_ = 1;
  std::vector<Panel> panels_;
  size_t cursor_ = 0;
  double total_ = 0;
};

void SendEqualLengthDivisions(TJGdata &jg, EllipseLength &length,
                              const TJwwEntArc &a, int32_t n) {
  if (!(a.cr > kEqualEps) || !(std::fabs(a.cr * a.he) > kEqualEps))
    return;
  const double sweep = NormalizeSweep360(a.ea - a.sa);
  if (!std::isfinite(sweep))
    return; // no range to divide, as for "/R11"
  double t0 = DegToRad(a.sa);
  int32_t first = 1;
  if (SameValueEps(sweep, kFullCircleDeg)) {
    t0 = 0;
    first = 0;
  }
  const double t1 = t0 + DegToRad(sweep);
  if (!length.Build(a.he, t0, t1))
    return;
  length.Rewind();
  const double total = length.Total();
  for (int32_t k = first; k < n; ++k) {
    SendEllipsePoint(jg, a, length.ParameterAt(k * total / n));
  }
}

//===-- Arcs and circles --------------------------------------------------===//

struct Circle {
  Point c;
  double r;
};

/// The first two circles of the selection: circles, then circular arcs;
/// radii of 1E-10 or less do not count. Returns how many were found.
int FirstTwoCircles(const TJGdata &jg, Circle (&out)[2]) {
  int found = 0;
  for (size_t i = 0, e = CountedSize(jg.EntCircN, jg.EntCirc);
       i < e && found < 2; ++i) {
    const TJwwEntCircle &c = jg.EntCirc[i];
    if (c.cr > kEqualEps)
      out[found++] = {{c.cx, c.cy}, c.cr};
  }
  for (size_t i = 0, e = CountedSize(jg.EntArcN, jg.EntArc); i < e && found < 2;
       ++i) {
    const TJwwEntArc &a = jg.EntArc[i];
    if (SameValueEps(a.he, 1) && a.cr > kEqualEps)
      out[found++] = {{a.cx, a.cy}, a.cr};
  }
  return found;
}

/// The tangent of circle k at the direction psi from its centre.
void SendTangentAt(TJGdata &jg, const Circle &k, double psi) {
  const SinCos u = CrSinCos(psi);
  SendAuxLine(jg, k.c.x + k.r * u.cos, k.c.y + k.r * u.sin, psi + kHalfPi15);
}

/// One family of common tangents: two where the circles lie apart from the
/// family's touching distance, one where they touch at it.
void SendTangentPair(TJGdata &jg, const Circle &c1, double gamma, double d,
                     double reach, double touchPsi) {
  if (d > std::fabs(reach) + kEqualEps) {
    const double beta = CrAcos(reach / d);
    SendTangentAt(jg, c1, gamma + beta);
    SendTangentAt(jg, c1, gamma - beta);
    return;
  }
  if (SameValueEps(d, std::fabs(reach)))
    SendTangentAt(jg, c1, touchPsi);
}

/// A typed signed length whose size is above 1E-10.
std::optional<double> RiseOf(std::u16string_view text) {
  const std::optional<double> h = ParseSignedLength(text);
  if (!h || !(std::fabs(*h) > kEqualEps))
    return std::nullopt;
  return h;
}

} // namespace

void SendCommonTangents(TJGdata &jg) {
  Circle k[2];
  if (FirstTwoCircles(jg, k) < 2)
    return;
  const double d = PointDistance(k[0].c.x, k[0].c.y, k[1].c.x, k[1].c.y);
  if (d <= kEqualEps)
    return;
  const double gamma = LineAngleRad(k[1].c.x - k[0].c.x, k[1].c.y - k[0].c.y);
  // Outer tangents: the touching point inside lies towards the smaller
  // circle from the larger one.
  SendTangentPair(jg, k[0], gamma, d, k[0].r - k[1].r,
                  k[0].r >= k[1].r ? gamma : gamma + kPi15);
  SendTangentPair(jg, k[0], gamma, d, k[0].r + k[1].r, gamma);
}

bool CheckC11(int32_t n) { return ValidDivisionCount(n); }

void DrawC11(TJGdata &jg, int32_t n) {
  SendDivisionHeader(jg);
  if (!CheckC11(n))
    return;
  const Chains chains(jg);
  for (const Chain &c : chains.All()) {
    const double length = chains.Length(c);
    chains.SendPoints(jg, c, c.closed ? 0 : 1, n - 1, length,
                      [&](int32_t k) { return k * length / n; });
  }
}

bool CheckC12(std::u16string_view d) { return PositiveLengthOf(d).has_value(); }

void DrawC12(TJGdata &jg, std::u16string_view text) {
  SendDivisionHeader(jg);
  const std::optional<double> spacing = PositiveLengthOf(text);
  if (!spacing)
    return;
  const double d = *spacing;
  const Chains chains(jg);
  for (const Chain &c : chains.All())
    chains.SendPoints(jg, c, c.closed ? 0 : 1, INT32_MAX,
                      chains.Length(c) - kEqualEps,
                      [&](int32_t k) { return k * d; });
}

bool CheckC13(std::u16string_view h) { return RiseOf(h).has_value(); }

void DrawC13(TJGdata &jg, std::u16string_view text) {
  const std::optional<double> rise = RiseOf(text);
  const Point p1 = IndicatedPoint(jg, 1);
  const Point p2 = IndicatedPoint(jg, 2);
  const double c = PointDistance(p1.x, p1.y, p2.x, p2.y);
  if (!rise || !(c > kEqualEps))
    return;
  const double h = *rise;
  const Point m{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  const Point w{(p2.x - p1.x) / c, (p2.y - p1.y) / c};
  const Point n{-w.y, w.x};
  const double r = (c * c / 4 + h * h) / (2 * std::fabs(h));
  const double along = h - (h > 0 ? r : -r);
  const Point centre{m.x + along * n.x, m.y + along * n.y};
  const double a1 = LineAngleDeg(p1.x - centre.x, p1.y - centre.y);
  const double a2 = LineAngleDeg(p2.x - centre.x, p2.y - centre.y);
  const double sa = h > 0 ? a2 : a1;
  const double ea = h > 0 ? a1 : a2;
  // A rise so small or so large against its chord that both ends print at
  // one angle would reach the host as a whole circle.
  const double sweep = NormalizeSweep360(ea - sa);
  if (!(sweep > kEqualEps && sweep < kFullCircleDeg - kEqualEps))
    return;
  jg.S_Arc(centre.x, centre.y, r, sa, ea, 1, 0);
}

bool CheckC14(std::u16string_view r) { return PositiveLengthOf(r).has_value(); }

void DrawC14(TJGdata &jg, std::u16string_view text) {
  const std::optional<double> radius = PositiveLengthOf(text);
  if (!radius)
    return;
  const double r = *radius;
  // A missing line, or one too short to have a direction, names no corner.
  const std::optional<UnitLine> f[2] = {SelectedLine(jg, 0),
                                        SelectedLine(jg, 1)};
  if (!f[0] || !f[1])
    return;
  // The normals' cross product is the directions' one.
  const double det = f[0]->n.x * f[1]->n.y - f[0]->n.y * f[1]->n.x;
  if (std::fabs(det) <= kEqualEps)
    return;
  const Point p2 = IndicatedPoint(jg, 2);
  double b[2];
  for (int i = 0; i < 2; ++i) {
    const int side = Side(*f[i], p2);
    if (side == 0)
      return; // P2 on a line names no corner
    b[i] = side * r + (f[i]->n.x * f[i]->a.x + f[i]->n.y * f[i]->a.y);
  }
  const double x = (b[0] * f[1]->n.y - b[1] * f[0]->n.y) / det;
  const double y = (f[0]->n.x * b[1] - f[1]->n.x * b[0]) / det;
  jg.S_Circle(x, y, r);
}

bool CheckC16(int32_t n) { return ValidDivisionCount(n); }

void DrawC16(TJGdata &jg, int32_t n) {
  SendDivisionHeader(jg);
  if (!CheckC16(n))
    return;
  EllipseLength length;
  for (size_t i = 0, e = CountedSize(jg.EntArcN, jg.EntArc); i < e; ++i) {
    const TJwwEntArc &a = jg.EntArc[i];
    if (!SameValueEps(a.he, 1)) // circular ones divide equally by "/R11"
      SendEqualLengthDivisions(jg, length, a, n);
  }
}

} // namespace k726
