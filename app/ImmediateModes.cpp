//===- app/ImmediateModes.cpp - The modes that draw at once ---------------===//
//
// A new immediate mode is one row of kImmediateModes: its switch and what
// it sends. A short construction is written in its row (with its helpers
// above the table); a longer one lives in a construction file of its own
// and the row calls it, as "/C15" calls SendCommonTangents.
//
// The formulas keep the host's order of operations (degrees / 180 * pi
// with the 15-digit pi, the far end of a line from theta + pi), because the
// last printed digit of the answer depends on it.
//
//===----------------------------------------------------------------------===//
#include "app/ImmediateModes.h"

#include "app/ConstructCurves.h"
#include "app/ConstructSupport.h"
#include "common/CrMath.h"
#include "common/MyFunc.h"
#include "exchange/ListCount.h"

#include <cmath>

namespace k726 {
namespace {

/// What an immediate mode reads besides the exchange object.
struct ImmediateInputs {
  Point p1, p2;
  const std::u16string &arg2;
};

/// "/R5" to "/R7": the auxiliary line through P2 at the folded direction of
/// the first selected line plus extraDeg; ends the run without a line. (The
/// folded direction is never -0, so adding 0 for "/R5" changes no bit.)
ImmediateResult SendAtLineAngle(TJGdata &jg, Point p2, double extraDeg) {
  if (CountedSize(jg.EntLineN, jg.EntLine) == 0)
    return ImmediateResult::EndEarly;
  SendAuxLine(
      jg, p2.x, p2.y,
      DegToRad(FoldedLineAngleDeg(jg.EntLine[0]) + WithinTurn(extraDeg)));
  return ImmediateResult::Drawn;
}

/// "/C2": the two bisectors of the angle between the first two selected
/// lines, or the centre line between them when they are parallel.
void SendAngleBisectors(TJGdata &jg) {
  if (CountedSize(jg.EntLineN, jg.EntLine) < 2)
    return;
  const TJwwEntLine &l1 = jg.EntLine[0];
  const TJwwEntLine &l2 = jg.EntLine[1];
  if (PointDistance(l1.x1, l1.y1, l1.x2, l1.y2) <= kEqualEps ||
      PointDistance(l2.x1, l2.y1, l2.x2, l2.y2) <= kEqualEps)
    return;
  const double a1 = FoldedLineAngleDeg(l1);
  const double a2 = FoldedLineAngleDeg(l2);
  const Point u1{CrCos(DegToRad(a1)), CrSin(DegToRad(a1))};
  const Point u2{CrCos(DegToRad(a2)), CrSin(DegToRad(a2))};
  const double s = u1.x * u2.y - u1.y * u2.x;
  if (std::fabs(s) <= kEqualEps) {
    // The foot of the perpendicular from the first start onto the second
    // line; halfway between lies the centre line.
    const double along = (l1.x1 - l2.x1) * u2.x + (l1.y1 - l2.y1) * u2.y;
    const Point f{l2.x1 + along * u2.x, l2.y1 + along * u2.y};
    SendAuxLine(jg, (l1.x1 + f.x) / 2, (l1.y1 + f.y) / 2, DegToRad(a1));
    return;
  }
  const double num = (l2.x1 - l1.x1) * u2.y - (l2.y1 - l1.y1) * u2.x;
  const double t = num / s;
  const Point x{l1.x1 + t * u1.x, l1.y1 + t * u1.y};
  const double b = (a1 + a2) / 2;
  Extent box;
  for (const TJwwEntLine *l : {&l1, &l2}) {
    box.Add(Point{l->x1, l->y1});
    box.Add(Point{l->x2, l->y2});
  }
  const Point c = box.Centre();
  if (!FarFromSelection(x, c)) {
    SendAuxLine(jg, x.x, x.y, DegToRad(b));
    SendAuxLine(jg, x.x, x.y, DegToRad(b + 90));
    return;
  }
  // Nearly parallel lines cross far away, where x carries the rounding of
  // a long way. Each line is based at the foot from the centre, reached
  // from the first start: a line at psi from the first one passes the
  // start at t sin(psi) along its normal, and t sin(psi) is taken as
  // num sin(psi) / sin(theta) from one theta, so that the bisector tends
  // to the centre line as the lines become parallel.
  const double theta = a2 - a1;
  const double sinTheta = SinCosDeg(theta).sin;
  const Point a{l1.x1, l1.y1};
  const double offs[] = {num * (SinCosDeg(theta / 2).sin / sinTheta),
                         num * (SinCosDeg(theta / 2).cos / sinTheta)};
  const double phis[] = {DegToRad(b), DegToRad(b + 90)};
  for (int i = 0; i < 2; ++i) {
    const SinCos w = CrSinCos(phis[i]);
    const Point f = FootNear(a, c, {w.cos, w.sin}, offs[i]);
    SendAuxLine(jg, f.x, f.y, phis[i]);
  }
}

/// "/C3": the tangents from p to the circle about c of radius r.
void SendTangents(TJGdata &jg, Point p, Point c, double r) {
  if (r <= kEqualEps)
    return;
  const double d = PointDistance(p.x, p.y, c.x, c.y);
  const double gamma = LineAngleRad(c.x - p.x, c.y - p.y);
  if (d > r + kEqualEps) {
    const double beta = CrAsin(r / d);
    SendAuxLine(jg, p.x, p.y, gamma + beta);
    SendAuxLine(jg, p.x, p.y, gamma - beta);
    return;
  }
  if (SameValueEps(d, r)) // p on the circle: the one tangent there
    SendAuxLine(jg, p.x, p.y, gamma + kHalfPi15);
}

/// The indicated points a mode reads, as bits: P1 and P2.
enum PointsUsed : unsigned { kNoPoint = 0, kP1 = 1u << 0, kP2 = 1u << 1 };

/// One immediate mode: its switch, the indicated points it reads (a point
/// the host did not send is (0, 0)), and what it does.
struct ImmediateMode {
  const char16_t *sw;
  unsigned points;
  ImmediateResult (*run)(TJGdata &, const ImmediateInputs &);
};

// Compared in this order; the first match runs.
const ImmediateMode kImmediateModes[] = {
    {u"/R1", kP1 | kP2,
     [](TJGdata &jg, const ImmediateInputs &in) {
       SendAuxLine(jg, (in.p1.x + in.p2.x) / 2, (in.p1.y + in.p2.y) / 2,
                   LineAngleRad(in.p2.x - in.p1.x, in.p2.y - in.p1.y));
       return ImmediateResult::Drawn;
     }},
    {u"/R2", kP1,
     [](TJGdata &jg, const ImmediateInputs &in) {
       SendAuxLine(jg, in.p1.x, in.p1.y, DegToRad(WithinTurn(jg.Jikukaku)));
       return ImmediateResult::Drawn;
     }},
    {u"/R3", kP1,
     [](TJGdata &jg, const ImmediateInputs &in) {
       SendAuxLine(jg, in.p1.x, in.p1.y,
                   DegToRad(WithinTurn(jg.Jikukaku) + 90));
       return ImmediateResult::Drawn;
     }},
    {u"/R4", kP1,
     [](TJGdata &jg, const ImmediateInputs &in) {
       double deg = 0;
       if (!ReadAngleArgument(in.arg2, deg).ok)
         return ImmediateResult::Refused;
       SendAuxLine(jg, in.p1.x, in.p1.y,
                   DegToRad(WithinTurn(jg.Jikukaku) + WithinTurn(deg)));
       return ImmediateResult::Drawn;
     }},
    {u"/R5", kP2,
     [](TJGdata &jg, const ImmediateInputs &in) {
       return SendAtLineAngle(jg, in.p2, 0);
     }},
    {u"/R6", kP2,
     [](TJGdata &jg, const ImmediateInputs &in) {
       return SendAtLineAngle(jg, in.p2, 90);
     }},
    {u"/R7", kP2,
     [](TJGdata &jg, const ImmediateInputs &in) {
       double deg = 0;
       if (!ReadAngleArgument(in.arg2, deg).ok)
         return ImmediateResult::Refused;
       return SendAtLineAngle(jg, in.p2, deg);
     }},
    {u"/R8", kP1,
     [](TJGdata &jg, const ImmediateInputs &in) {
       jg.S_PCol(9, 0);
       jg.S_Ten(in.p1.x, in.p1.y);
       return ImmediateResult::Drawn;
     }},
    {u"/R9", kP1 | kP2,
     [](TJGdata &jg, const ImmediateInputs &in) {
       jg.S_Circle(in.p1.x, in.p1.y,
                   PointDistance(in.p1.x, in.p1.y, in.p2.x, in.p2.y));
       return ImmediateResult::Drawn;
     }},
    {u"/C1", kP1 | kP2,
     [](TJGdata &jg, const ImmediateInputs &in) {
       if (PointDistance(in.p1.x, in.p1.y, in.p2.x, in.p2.y) > kEqualEps)
         SendAuxLine(jg, (in.p1.x + in.p2.x) / 2, (in.p1.y + in.p2.y) / 2,
                     LineAngleRad(in.p2.x - in.p1.x, in.p2.y - in.p1.y) +
                         kHalfPi15);
       return ImmediateResult::Drawn;
     }},
    {u"/C2", kNoPoint,
     [](TJGdata &jg, const ImmediateInputs &) {
       SendAngleBisectors(jg);
       return ImmediateResult::Drawn;
     }},
    {u"/C3", kP1,
     [](TJGdata &jg, const ImmediateInputs &in) {
       for (size_t i = 0, e = CountedSize(jg.EntCircN, jg.EntCirc); i < e;
            ++i) {
         const TJwwEntCircle &c = jg.EntCirc[i];
         SendTangents(jg, in.p1, {c.cx, c.cy}, c.cr);
       }
       for (size_t i = 0, e = CountedSize(jg.EntArcN, jg.EntArc); i < e; ++i) {
         const TJwwEntArc &a = jg.EntArc[i];
         if (SameValueEps(a.he, 1)) // elliptical arcs have no such tangents
           SendTangents(jg, in.p1, {a.cx, a.cy}, a.cr);
       }
       return ImmediateResult::Drawn;
     }},
    {u"/C15", kNoPoint,
     [](TJGdata &jg, const ImmediateInputs &) {
       SendCommonTangents(jg);
       return ImmediateResult::Drawn;
     }},
};

} // namespace

ImmediateResult RunImmediateMode(TJGdata &jg, const std::u16string &sw,
                                 const std::u16string &arg2) {
  for (const ImmediateMode &mode : kImmediateModes)
    if (sw == mode.sw)
      return mode.run(jg, {IndicatedPoint(jg, 1), IndicatedPoint(jg, 2), arg2});
  return ImmediateResult::NoMode;
}

RowReading ReadAngleArgument(std::u16string_view arg2, double &deg) {
  deg = 0;
  if (arg2.empty())
    return {true, u"", u""};
  Measured m;
  RowReading r = ReadRow(AngleRow(), arg2, &m);
  if (r.ok)
    deg = m.value;
  return r;
}

std::vector<int> MissingIndicatedPoints(const TJGdata &jg,
                                        std::u16string_view sw) {
  std::vector<int> missing;
  for (const ImmediateMode &mode : kImmediateModes) {
    if (sw != mode.sw)
      continue;
    for (int k : {1, 2})
      if ((mode.points & (1u << (k - 1))) &&
          (static_cast<size_t>(k) >= jg.IPoints.size() || !jg.IPoints[k].flg))
        missing.push_back(k);
    break;
  }
  return missing;
}

bool IsImmediateSwitch(std::u16string_view sw) {
  for (const ImmediateMode &mode : kImmediateModes)
    if (sw == mode.sw)
      return true;
  return false;
}

std::vector<std::u16string> ImmediateSwitches() {
  std::vector<std::u16string> out;
  for (const ImmediateMode &mode : kImmediateModes)
    out.emplace_back(mode.sw);
  return out;
}

} // namespace k726
