//===- tests/app/ConstructCurvesTest.cpp - Constructions along curves -----===//
//
// Each table loads a scene, runs one mode and compares the whole answer
// with points, arcs and lines computed here in exact arithmetic. The equal
// lengths on ellipses are measured by an integration of the test's own
// (adaptive Simpson in long double) on the parameters read back from the
// points.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructCurves.h"

#include "app/ImmediateModes.h"
#include "tests/app/ConstructScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace k726;
using namespace k726::test;

namespace {

using Points = std::vector<std::vector<double>>;

// An L of 30 along x, then 40 up; a square of side 10.
const std::vector<TJwwEntLine> kL = {Seg(0, 0, 30, 0, 1),
                                     Seg(30, 0, 30, 40, 1)};
// The fifth argument of Seg groups lines: those with the same number belong to one polyline, while
// a line without it is loose and makes a chain of its own. The sides run counterclockwise and the
// last ends where the first starts, which makes the chain closed, with a perimeter of 40.
const std::vector<TJwwEntLine> kSquare = {
    Seg(0, 0, 10, 0, 1), Seg(10, 0, 10, 10, 1), Seg(10, 10, 0, 10, 1),
    Seg(0, 10, 0, 0, 1)};

// An open chain cut into n pieces yields its n - 1 inner points; a closed one yields n, because
// its start counts too. The L is 70 long, so 7 pieces are 10 each and give six points. The square
// into 8 steps by 5 from (0, 0).
TEST(ChainDivision, EqualLengthsAlongChains) {
  // The corner (30, 0) lies at length 30, so it appears once although two lines share it. The
  // cases with a reversed line or a dropped short one expect this same list: the walk runs from
  // (0, 0) to (30, 40) whichever way a line is stored.
  const Points lPoints = {{10, 0},  {20, 0},  {30, 0},
                          {30, 10}, {30, 20}, {30, 30}};
  struct Case {
    const char *what;
    // File order matters: it decides which chain comes first. With n = 2 the mixed case gives the
    // middle of each chain: (5, 100) for the loose line, then 70 / 2 = 35 along the L, which is 5
    // up its second line at (30, 5).
    std::vector<TJwwEntLine> lines;
    int32_t n;
    Points points;
  } cases[] = {
      {"nothing selected", {}, 7, {}},
      {"L of 30 + 40 into 7: one point on the corner", kL, 7, lPoints},
      {"its second line reversed in the file",
       {Seg(0, 0, 30, 0, 1), Seg(30, 40, 30, 0, 1)},
       7,
       lPoints},
      {"its first line reversed: only its start meets the second",
       {Seg(30, 0, 0, 0, 1), Seg(30, 0, 30, 40, 1)},
       7,
       lPoints},
      {"closed square into 4: the corners from the first start",
       kSquare,
       4,
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {"closed square into 8, a side reversed in the file",
       {Seg(0, 0, 10, 0, 1), Seg(10, 10, 10, 0, 1), Seg(10, 10, 0, 10, 1),
        Seg(0, 10, 0, 0, 1)},
       8,
       {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}},
      {"two polylines and two loose lines, in the order of their first lines",
       {Seg(0, 100, 10, 100), Seg(0, 0, 30, 0, 1), Seg(30, 0, 30, 40, 1),
        Seg(0, 200, 0, 210), Seg(50, 0, 50, 10, 2), Seg(50, 10, 60, 10, 2)},
       2,
       {{5, 100}, {30, 5}, {0, 205}, {50, 10}}},
      {"a polyline's line that meets no end starts a chain",
       {Seg(0, 0, 10, 0, 1), Seg(10, 0, 10, 10, 1), Seg(50, 50, 60, 50, 1)},
       2,
       {{10, 0}, {55, 50}}},
      {"a line of length 1E-10 is dropped, the chain goes on",
       {Seg(0, 0, 30, 0, 1), Seg(30, 0, 30, 1E-10, 1), Seg(30, 0, 30, 40, 1)},
       7,
       lPoints},
      {"a loose line alone, even where it meets the next",
       {Seg(10, 0, 0, 0), Seg(10, 0, 20, 0)},
       2,
       {{5, 0}, {15, 0}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    // The scene's lists are, in order, indicated points, lines, circles and arcs; the empty first
    // list means that no point is indicated.
    Load(jg, {{}, c.lines});
    DrawC11(jg, c.n);
    ExpectDivisionPoints(jg, c.points);
  }
}

// Points lie at multiples of the spacing from the chain's start, and the far end of an open chain
// is left out. With 25 on the L they fall at 25 and 50, the latter 20 up the second line; 75 is
// past the end at 70. The closed square also sends its start: 0, 15 and 30 of its 40.
TEST(ChainDivision, PointsAtASpacingAlongChains) {
  struct Case {
    const char *what;
    std::vector<TJwwEntLine> lines;
    // The spacing is passed as typed text, so the table covers the reading of the number as well.
    // An exponent is refused: "1e1" yields no points, although "10" yields six.
    std::u16string d;
    Points points;
  } cases[] = {
      {"spacing that lands on the end: the end is not sent",
       kL,
       u"10",
       {{10, 0}, {20, 0}, {30, 0}, {30, 10}, {30, 20}, {30, 30}}},
      {"round the corner, typed in full-width digits",
       kL,
       u"２５",
       {{25, 0}, {30, 20}}},
      {"closed: from its start", kSquare, u"15", {{0, 0}, {10, 5}, {0, 10}}},
      {"longer than the chain", kL, u"80", {}},
      {"a text that is no length", kL, u"1e1", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, {{}, c.lines});
    DrawC12(jg, c.d);
    ExpectDivisionPoints(jg, c.points);
  }
}

// The first chain is 2000 long and would hold 19999 inner points at 0.1, so the limit cuts it off
// halfway. The short loose line still gets its points at 0.1 and 0.2, which shows that the limit
// counts per chain and not over the whole answer.
TEST(ChainDivision, AtMost10000PointsPerChainEachFromItsOwnMultiple) {
  // 0.1 added up 10000 times is not 1000; 10000 * 0.1 is.
  TJGdata jg;
  Load(jg,
       {{},
        {Seg(0, 0, 1000, 0, 1), Seg(1000, 0, 2000, 0, 1), Seg(0, 5, 0.25, 5)}});
  DrawC12(jg, u"0.1");
  const Lines got = Sent(jg);
  // Two records that are not points come ahead of them in the answer, hence the offset of 2 in the
  // indices below.
  ASSERT_EQ(got.size(), 2u + 10000u + 2u);
  // The 10000th point falls exactly on the joint of the two lines. The text is compared literally,
  // so an error gathered by repeated addition would show.
  EXPECT_EQ(got[2 + 9999], "pt 1000 0");
  EXPECT_EQ(got[2 + 10000], "pt 0.1 5");
  EXPECT_EQ(got[2 + 10001], "pt 0.2 5");
}

// For half chord s and rise h the radius is (s * s + h * h) / (2 * |h|). A positive rise bulges to
// the left of the direction from P1 to P2, a negative one to the right. Angles run
// counterclockwise from start to end, so rise 8, with b about 26 degrees, sweeps 180 + 2b, about
// 232 degrees.
TEST(ChordAndRise, ArcThroughBothPoints) {
  // Chord 10 with rise 2: r = (25 + 4) / 4 = 7.25, the centre 5.25 below.
  const double a = std::atan2(5.25, 5) / kDegree;
  // Rise 8: r = (25 + 64) / 16, the centre 8 - r above: the larger part.
  const double b = std::atan2(8 - 89.0 / 16, 5) / kDegree;
  struct Case {
    const char *what;
    double x1, y1, x2, y2;
    std::u16string h;
    std::vector<double> arc; // centre, radius, start, end; empty: none
  } cases[] = {
      {"half circle above", 0, 0, 10, 0, u"5", {5, 0, 5, 0, 180}},
      {"half circle below", 0, 0, 10, 0, u"-5", {5, 0, 5, 180, 0}},
      {"rise 2 on a chord of 10",
       0,
       0,
       10,
       0,
       u"2",
       {5, -5.25, 7.25, a, 180 - a}},
      {"rise -2, typed in full width",
       0,
       0,
       10,
       0,
       u"－２",
       {5, 5.25, 7.25, 180 + a, 360 - a}},
      {"rise beyond the half circle",
       0,
       0,
       10,
       0,
       u"8",
       {5, 8 - 89.0 / 16, 89.0 / 16, 360 - b, 180 + b}},
      {"on the left of an upward chord", 0, 0, 0, 10, u"5", {0, 5, 5, 90, 270}},
      {"P1 = P2", 3, 4, 3, 4, u"5", {}},
      {"so flat an arc that its ends print alike",
       0,
       0,
       1E4,
       0,
       u"0.0000000002",
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, {{{c.x1, c.y1}, {c.x2, c.y2}}});
    DrawC13(jg, c.h);
    const Lines got = Sent(jg);
    // The flat case has a radius of 2.5E7 / 4E-10 = 6.25E16 and spans about 9E-12 degrees. Equal
    // start and end angles stand for a whole curve, so sending it would turn a nearly straight arc
    // into a huge circle; the answer must be empty instead.
    if (c.arc.empty()) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    std::vector<double> expected = c.arc;
    // An arc's record has two more numbers than the table lists. They are the same for these round
    // arcs, so they are appended here.
    expected.insert(expected.end(), {1, 0});
    ExpectNumbers(got[0], "ci ", expected, 1E-9);
  }
}

// The two lines count as endless: the reversed pair, drawn 9 to 10 away from the crossing, gives
// the same circle as the cross. P2 only picks one of the four corners, so a P2 on a line picks
// none and nothing is drawn. Parallel lines and a line without a direction have no corner either.
TEST(TangentCircle, InTheCornerThatHoldsP2) {
  const std::vector<TJwwEntLine> cross = {Seg(-10, 0, 10, 0),
                                          Seg(0, -10, 0, 10)};
  struct Case {
    const char *what;
    std::vector<TJwwEntLine> lines;
    double px, py;
    std::vector<double> circle; // empty: none
  } cases[] = {
      {"upper right", cross, 5, 5, {2, 2, 2}},
      {"upper left", cross, -5, 5, {-2, 2, 2}},
      {"lower left", cross, -5, -5, {-2, -2, 2}},
      {"lower right", cross, 5, -5, {2, -2, 2}},
      {"lines reversed, far from the crossing",
       {Seg(10, 0, 9, 0), Seg(0, 10, 0, 9)},
       5,
       5,
       {2, 2, 2}},
      // The centre lies on the bisector at r / sin 30 from the vertex.
      {"60 degrees between the lines",
       {Seg(0, 0, 10, 0), Seg(0, 0, 5, 5 * std::sqrt(3.0))},
       5,
       1,
       {4 * std::cos(30 * kDegree), 4 * std::sin(30 * kDegree), 2}},
      {"parallel lines", {Seg(0, 0, 10, 0), Seg(0, 5, 10, 5)}, 5, 2, {}},
      {"P2 on a line", cross, 5, 0, {}},
      {"one line", {Seg(-10, 0, 10, 0)}, 5, 5, {}},
      {"a line of length 0", {Seg(-10, 0, 10, 0), Seg(1, 1, 1, 1)}, 5, 5, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    // P1 stays at the origin throughout the table; only P2 varies.
    Load(jg, {{{0, 0}, {c.px, c.py}}, c.lines});
    DrawC14(jg, u"2");
    const Lines got = Sent(jg);
    if (c.circle.empty()) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    // A whole circle's record holds just centre and radius, so nothing is appended as for the arcs
    // above.
    ASSERT_EQ(got.size(), 1u);
    ExpectNumbers(got[0], "ci ", c.circle, 1E-9);
  }
}

/// The tangent touching the circle about (cx, cy) of radius r at deg.
Aux TangentAt(double cx, double cy, double r, double deg) {
  // The base point is the touching point, and the line is perpendicular to the radius there.
  // TangentAt(0, 0, 2, 90) passes through (0, 2) at 180 degrees, the horizontal line y = 2.
  return {cx + r * std::cos(deg * kDegree), cy + r * std::sin(deg * kDegree),
          deg + 90};
}

// Seen from the first centre, the touching points lie at plus and minus acos((r1 - r2) / d) from
// the centre line for outer tangents and acos((r1 + r2) / d) for inner ones. A pair merges into
// one line where the cosine reaches 1 or -1, which is the touching cases, and vanishes beyond
// that.
TEST(CommonTangents, OuterThenInner) {
  const double in = std::acos(0.4) / kDegree;     // r1 + r2 = 4, d = 10
  const double out31 = std::acos(0.2) / kDegree;  // r1 - r2 = 2, d = 10
  const double in31 = std::acos(0.4) / kDegree;   // r1 + r2 = 4
  // The cosine is negative because the first circle is the smaller: the touching points, at about
  // 101.5 degrees, lean away from the second circle.
  const double touch = std::acos(-0.2) / kDegree; // 2 - 3 over 5
  struct Case {
    const char *what;
    std::vector<TJwwEntCircle> circles;
    // In the case that uses arcs, the centre line points up to (0, 10), so the angles are turned
    // by 90. The arc sweeps only from 10 to 20 degrees, yet the tangents touch its full circle
    // outside that sweep.
    std::vector<TJwwEntArc> arcs;
    std::vector<Aux> lines;
  } cases[] = {
      {"equal circles apart",
       {Circ(0, 0, 2), Circ(10, 0, 2)},
       {},
       {TangentAt(0, 0, 2, 90), TangentAt(0, 0, 2, -90), TangentAt(0, 0, 2, in),
        TangentAt(0, 0, 2, -in)}},
      {"unequal circles apart",
       {Circ(0, 0, 3), Circ(10, 0, 1)},
       {},
       {TangentAt(0, 0, 3, out31), TangentAt(0, 0, 3, -out31),
        TangentAt(0, 0, 3, in31), TangentAt(0, 0, 3, -in31)}},
      {"touching outside: one inner line",
       {Circ(0, 0, 2), Circ(5, 0, 3)},
       {},
       {TangentAt(0, 0, 2, touch), TangentAt(0, 0, 2, -touch),
        TangentAt(0, 0, 2, 0)}},
      {"touching inside, the first the larger",
       {Circ(0, 0, 5), Circ(2, 0, 3)},
       {},
       {TangentAt(0, 0, 5, 0)}},
      {"touching inside, the first the smaller",
       {Circ(0, 0, 3), Circ(2, 0, 5)},
       {},
       {TangentAt(0, 0, 3, 180)}},
      {"intersecting: outer lines only",
       {Circ(0, 0, 5), Circ(6, 0, 5)},
       {},
       {TangentAt(0, 0, 5, 90), TangentAt(0, 0, 5, -90)}},
      {"nested", {Circ(0, 0, 5), Circ(1, 0, 1)}, {}, {}},
      {"equal circles", {Circ(0, 0, 5), Circ(0, 0, 5)}, {}, {}},
      {"one circle", {Circ(0, 0, 5)}, {}, {}},
      {"a circular arc after a circle; ellipses and radius 0 skipped",
       {Circ(0, 0, 0), Circ(0, 0, 2)},
       {Arc(50, 50, 9, 0, 0, 0.5), Arc(0, 10, 2, 10, 20)},
       {TangentAt(0, 0, 2, 180), TangentAt(0, 0, 2, 0),
        TangentAt(0, 0, 2, 90 + in), TangentAt(0, 0, 2, 90 - in)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, {{}, {}, c.circles, c.arcs});
    // The mode must report Drawn even where no tangent exists, as for nested circles; that outcome
    // is an answer without lines, not another result.
    ASSERT_EQ(RunImmediateMode(jg, u"/C15", u""), ImmediateResult::Drawn);
    ExpectAuxLines(Sent(jg), c.lines);
  }
}

//===-- Ellipses ----------------------------------------------------------===//

/// |d/dt (cos t, he sin t)|, summed in long double. The sine and cosine
/// stay double: a long double pair would pull in MinGW's sincos.
long double Speed(long double he, long double t) {
  const long double s = std::sin(static_cast<double>(t));
  const long double c = std::cos(static_cast<double>(t));
  // The speed swings between |he| at t = 0 and 1 at a quarter turn. For a ratio of 1E-3 it has a
  // sharp dip at each end of the long axis, which a fixed step would resolve badly.
  return std::sqrt(s * s + he * he * c * c);
}

/// Adaptive Simpson on [a, b] to the absolute tolerance tol, halved with
/// each halving of the interval; the first four halvings are always made,
/// so that no symmetry of the curve passes for agreement.
long double Simpson(long double he, long double a, long double b,
                    long double fa, long double fm, long double fb,
                    long double whole, long double tol, int depth) {
  const long double m = (a + b) / 2;
  const long double lm = (a + m) / 2, rm = (m + b) / 2;
  const long double flm = Speed(he, lm), frm = Speed(he, rm);
  // The values at the ends and the middle are handed down, so each level evaluates Speed only at
  // the two new quarter points.
  const long double left = (m - a) / 6 * (fa + 4 * flm + fm);
  const long double right = (b - m) / 6 * (fm + 4 * frm + fb);
  const long double delta = left + right - whole;
  // Halving the step cuts Simpson's error about 16 times, so the error left in left + right is
  // about delta / 15. That explains both the factor in the test and the correction added to the
  // result. The depth limit ends the recursion where rounding keeps delta above the tolerance.
  if (depth <= 0 || (depth < 46 && std::fabs(delta) <= 15 * tol))
    return left + right + delta / 15;
  return Simpson(he, a, m, fa, flm, fm, left, tol / 2, depth - 1) +
         Simpson(he, m, b, fm, frm, fb, right, tol / 2, depth - 1);
}

/// The length of the ellipse of semi-axes 1 and he from parameter a to b,
/// to 1E-15 of the length of the whole ellipse.
long double LengthBetween(long double he, long double a, long double b) {
  // An ellipse is at least 4 times its larger semi-axis long, the limit when it is squashed flat,
  // so this never exceeds 1E-15 of the true perimeter. A ratio of 1.8 gives 7.2E-15.
  const long double tol = 1E-15L * 4 * std::max(1.0L, std::fabs(he));
  const long double fa = Speed(he, a), fb = Speed(he, b);
  const long double fm = Speed(he, (a + b) / 2);
  return Simpson(he, a, b, fa, fm, fb, (b - a) / 6 * (fa + 4 * fm + fb), tol,
                 50);
}

/// The parameter of a point on the arc, unwound to lie beyond from.
long double ParameterOf(const TJwwEntArc &a, const std::vector<double> &p,
                        long double from) {
  // Undo the placement: move the centre to the origin, then turn back by the tilt, so that qx and
  // qy lie along the ellipse's own axes.
  const double k = a.ka * kDegree;
  const long double dx = p[0] - a.cx, dy = p[1] - a.cy;
  const long double qx = dx * std::cos(k) + dy * std::sin(k);
  const long double qy = -dx * std::sin(k) + dy * std::cos(k);
  // Dividing by the semi-axes gives cos t and sin t. This is the parameter, not the angle seen
  // from the centre: at ratio 0.5 a point seen at 45 degrees has t of about 63.4 degrees.
  long double t = std::atan2(qy / (a.cr * a.he), qx / a.cr);
  const long double turn = 2 * 3.14159265358979323846264338L;
  // atan2 ends at half a turn, so a point at 200 degrees reads as -160 and gains a turn here. The
  // slack keeps a point that rounding put just below from in place; without it, the start of a
  // whole ellipse could jump to a full turn.
  while (t < from - 1E-9L)
    t += turn;
  return t;
}

TEST(EqualLengthOnEllipses, PiecesAgreeWithAnIndependentIntegration) {
  struct Case {
    const char *what;
    TJwwEntArc arc;
    int32_t n;
    // The start and end angles of an arc are taken as parameters, hence 30 and 200 degrees
    // converted directly. A whole ellipse is divided from parameter 0 even if its equal angles say
    // 30, as in the first case.
    long double t0, t1; // the parameter range divided
  } cases[] = {
      {"whole ellipse of ratio 0.5, tilted and moved",
       Arc(1, 2, 10, 30, 30, 0.5, 30), 8, 0, 2 * 3.14159265358979L},
      {"elliptical arc of ratio 1.8", Arc(-5, 3, 4, 30, 200, 1.8, -20), 5,
       30 * 3.14159265358979L / 180, 200 * 3.14159265358979L / 180},
      {"whole ellipse of ratio 1E-3", Arc(0, 0, 10, 0, 0, 1E-3), 10, 0,
       2 * 3.14159265358979L},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, {{}, {}, {}, {c.arc}});
    DrawC16(jg, c.n);
    const Lines got = Sent(jg);
    const bool whole = c.arc.sa == c.arc.ea;
    // As with chains, a closed curve sends its start and so n points, an open arc only the n - 1
    // inner ones.
    ASSERT_EQ(got.size(), 2u + (whole ? c.n : c.n - 1));
    // Seeding with the start gives the first point something to unwind from; each later point
    // unwinds from the one before, so the list must rise along the curve in the order sent.
    std::vector<long double> ts = {c.t0};
    for (size_t i = 2; i < got.size(); ++i)
      ts.push_back(ParameterOf(c.arc, Numbers(got[i], "pt "), ts.back()));
    // The first point of a whole ellipse repeats the seed. Dropping the seed leaves n points, and
    // the closing parameter added below makes n pieces rather than an extra empty one.
    if (whole) {
      EXPECT_NEAR(static_cast<double>(ts[1]), 0, 1E-12); // the first at 0
      ts.erase(ts.begin());
    }
    ts.push_back(c.t1);
    // Lengths are in units of the semi-axis cr, which cancels in the ratio below, so the check is
    // relative and independent of the ellipse's size.
    const long double piece = LengthBetween(c.arc.he, c.t0, c.t1) / c.n;
    for (size_t i = 0; i + 1 < ts.size(); ++i)
      EXPECT_NEAR(static_cast<double>(
                      LengthBetween(c.arc.he, ts[i], ts[i + 1]) / piece),
                  1, 1E-12)
          << "piece " << i;
  }
}

// The line, the circle and the round arc are not ellipses. The other three are borderline: a
// radius of 1E-10, a short semi-axis of 10 * 5E-12 = 5E-11, and a ratio so close to 1 that it
// counts as a circle. None may yield a point.
TEST(EqualLengthOnEllipses, OnlyEllipsesThatHaveALength) {
  TJGdata jg;
  Load(jg, {{},
            {Seg(0, 0, 10, 0)},
            {Circ(0, 0, 5)},
            {Arc(0, 0, 10, 0, 90), Arc(0, 0, 1E-10, 0, 0, 0.5),
             Arc(0, 0, 10, 0, 0, 5E-12), Arc(0, 0, 10, 0, 0, 1 + 1E-11)}});
  DrawC16(jg, 4);
  ExpectDivisionPoints(jg, {});
  // A half ellipse of ratio 2 into 2: the point at its middle, by symmetry.
  TJGdata half;
  // At ratio 2 the semi-axis along y is 20, so the half from 0 to 180 degrees peaks at (0, 20).
  Load(half, {{}, {}, {}, {Arc(0, 0, 10, 0, 180, 2)}});
  DrawC16(half, 2);
  ExpectDivisionPoints(half, {{0, 20}});
}

// Counts run from 2 to 10000, both included. Lengths must be more than 1E-10 in size; only C13
// takes a sign, since its rise chooses a side. Full-width digits and minus are read like plain
// ones, and exponents are refused.
TEST(DialogChecks, CurveModesValueLimits) {
  struct Case {
    const char *what;
    // The checks run while the table is built; the loop below only compares, so one wrong limit is
    // reported by name and the rest are still tested.
    bool got, valid;
  } cases[] = {
      {"C11 2", CheckC11(2), true},
      {"C11 1", CheckC11(1), false},
      {"C11 10000", CheckC11(10000), true},
      {"C11 10001", CheckC11(10001), false},
      {"C16 2", CheckC16(2), true},
      {"C16 10001", CheckC16(10001), false},
      {"C12 1000", CheckC12(u"1000"), true},
      {"C12 full width", CheckC12(u"１０００"), true},
      {"C12 1E-10", CheckC12(u"0.0000000001"), false},
      {"C12 empty", CheckC12(u""), false},
      {"C12 signed", CheckC12(u"-10"), false},
      {"C13 -100", CheckC13(u"-100"), true},
      {"C13 full-width minus", CheckC13(u"－１００"), true},
      {"C13 0", CheckC13(u"0"), false},
      {"C13 -1E-10", CheckC13(u"-0.0000000001"), false},
      {"C13 no number", CheckC13(u"-"), false},
      {"C14 100", CheckC14(u"100"), true},
      {"C14 0", CheckC14(u"0"), false},
      {"C14 exponent", CheckC14(u"1e2"), false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.got, c.valid) << c.what;
}

} // namespace
