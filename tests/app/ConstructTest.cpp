//===- tests/app/ConstructTest.cpp - Constructions of the dialog modes on
// numbers ===//
//
// Each test fills the exchange object's model directly (indicated points,
// axis angle, selected entities), runs one mode after S_Init and looks at
// the whole answer. Lines whose digits follow from the formulas are compared
// as exact text; where the last digits hang on the libm's cosine, the
// numbers are parsed and compared with a tolerance far below any visible
// geometric fault.
//
//===----------------------------------------------------------------------===//
#include "app/Construct.h"

#include "common/MyFunc.h"
#include "tests/app/ConstructScene.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace k726;
using namespace k726::test;

namespace {

using ConstructTest = SceneTest;

/// The point at deg degrees on the circle of radius r about (cx, cy).
std::vector<double> OnCircle(double cx, double cy, double r, double deg) {
  // Negative degrees and degrees past 360 need no folding here, since cosine and sine repeat each
  // turn: the callers may write -45 for 315.
  return {cx + r * std::cos(deg * kDegree), cy + r * std::sin(deg * kDegree)};
}

// Each row calls its check while the table is being built, so the loop below only compares stored
// results and names the row that differs. The rows pin both ends of each range: R11 takes counts
// from 2 to 10000, R12 and R15 from 1 to 10000. A size of 1E-10 counts as zero, and the increment
// of R12 and the spacing of R15 may be negative.
TEST(DialogChecks, ValueLimits) {
  struct Case {
    const char *name;
    bool valid;
    bool got;
  } cases[] = {
      {"R11 count 1", false, CheckR11(1)},
      {"R11 count 2", true, CheckR11(2)},
      {"R11 count 10000", true, CheckR11(10000)},
      {"R11 count 10001", false, CheckR11(10001)},
      {"R11 count -3", false, CheckR11(-3)},
      {"R12 ok", true, CheckR12(100, 10, 2)},
      {"R12 negative increment", true, CheckR12(10, -4, 5)},
      {"R12 radius 1E-10", false, CheckR12(1E-10, 10, 2)},
      {"R12 increment 1E-10", false, CheckR12(10, -1E-10, 2)},
      {"R12 count 0", false, CheckR12(10, 1, 0)},
      {"R12 count 10000", true, CheckR12(10, 1, 10000)},
      {"R12 count 10001", false, CheckR12(10, 1, 10001)},
      {"R15 ok", true, CheckR15(10, 10)},
      {"R15 negative spacing", true, CheckR15(-10, 1)},
      {"R15 spacing 0", false, CheckR15(0, 10)},
      {"R15 count 0", false, CheckR15(10, 0)},
      {"R15 count 10001", false, CheckR15(10, 10001)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.got, c.valid) << c.name;
}

// CheckR10 writes the folded angle back through its reference argument, but only on success: -30
// becomes 330 and 720 becomes 0, while a refused radius or ratio leaves -30 or 400 as typed.
TEST(DialogChecks, R10NormalizesAngleOnlyWhenValuesPass) {
  struct Case {
    double r, h, a;
    bool valid;
    double after;
  } cases[] = {
      {50, 1, -30, true, 330},     {50, 0.5, 720, true, 0},
      {0, 1, -30, false, -30},     {50, 1E-10, -30, false, -30},
      {1E-10, 1, 400, false, 400}, {50, -1, -30, false, -30},
  };
  for (const Case &c : cases) {
    // The check changes its argument, so each case works on a copy and the table keeps the typed
    // value.
    double a = c.a;
    EXPECT_EQ(CheckR10(c.r, c.h, a), c.valid) << c.r << " " << c.h;
    EXPECT_EQ(a, c.after);
  }
}

// Unlike CheckR10, these two checks fold the angle first and test the other values afterwards. A
// refusal therefore still changes the caller's angle: with spacing 0, -30 comes back as 330.
TEST(DialogChecks, R13AndR14NormalizeAngleBeforeTesting) {
  double a = -30;
  EXPECT_FALSE(CheckR13(a, 0, 2));
  EXPECT_EQ(a, 330);
  a = 370;
  EXPECT_TRUE(CheckR13(a, -10, 10000));
  EXPECT_EQ(a, 10);

  TJGdata jg;
  jg.S_Init();
  a = -90;
  EXPECT_FALSE(CheckR14(jg, a, 10, 2)); // no selected line
  EXPECT_EQ(a, 270);
  // A default line is enough to pass, with the count set beside the list: EntLineN is a separate
  // field that does not follow the vector by itself. The angle is already 270 from the refused
  // call, and folding it again changes nothing.
  jg.EntLine.push_back(TJwwEntLine{});
  jg.EntLineN = 1;
  EXPECT_TRUE(CheckR14(jg, a, 10, 2));
  EXPECT_FALSE(CheckR14(jg, a, 1E-10, 2));
  EXPECT_FALSE(CheckR14(jg, a, 10, 10001));
}

TEST(DialogChecks, NonFiniteAngleFailsAndStaysUnchanged) {
  TJGdata jg;
  // With a line present and valid values elsewhere, the angle is the one thing left that can make
  // CheckR14 refuse.
  jg.EntLine.push_back(TJwwEntLine{});
  jg.EntLineN = 1;
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {std::nan(""), inf, -inf}) {
    // One variable goes through all three checks, so the comparison at the end shows that none of
    // them wrote to it.
    double a = bad;
    EXPECT_FALSE(CheckR10(50, 0.5, a));
    EXPECT_FALSE(CheckR13(a, 10, 2));
    EXPECT_FALSE(CheckR14(jg, a, 10, 2));
    // NaN is unequal even to itself, so it needs its own test; the infinities can be compared
    // directly.
    if (std::isnan(bad)) {
      EXPECT_TRUE(std::isnan(a));
    } else {
      EXPECT_EQ(a, bad);
    }
  }
}

// --- Dialog constructions ---------------------------------------------------

TEST_F(ConstructTest, R10CircleOrEllipse) {
  // A ratio within rounding of 1 gives the short circle form and drops the tilt: 1.00000000001 at
  // 45 degrees sends the same text as ratio 1. Otherwise the tilt is the typed angle plus the axis
  // angle, 330 + 10 = 340.
  struct Case {
    double h, a, axis;
    Lines sent;
  } cases[] = {
      {1, 0, 0, {"ci 1 2 50"}},
      {1.00000000001, 45, 0, {"ci 1 2 50"}},
      {0.5, 30, 0, {"ci 1 2 50 0 0 0.5 30"}},
      {0.5, 330, 10, {"ci 1 2 50 0 0 0.5 340"}}, // tilt not folded again
      {0.5, 350, 20, {"ci 1 2 50 0 0 0.5 370"}},
  };
  for (const Case &c : cases) {
    // Each case needs its own exchange object, because the answer list would otherwise still hold
    // the lines of the case before.
    TJGdata g;
    g.S_Init();
    g.IPoints[1] = TJwwIndPoint{true, 1, 2, 0};
    g.Jikukaku = c.axis;
    DrawR10(g, 50, c.h, c.a);
    Lines got;
    for (const auto &s : g.t_Mem)
      got.push_back(ToUtf8(s));
    EXPECT_EQ(got, c.sent) << c.h << " " << c.a;
  }
}

// Runs check and drawing in the order a typed value takes. CheckR10 turns -30 into 330 in place,
// and DrawR10 then sends the angle it is given.
TEST_F(ConstructTest, R10TypedNegativeAngleTiltsBy330) {
  SetPoint(1, 0, 0);
  double a = -30;
  ASSERT_TRUE(CheckR10(50, 0.5, a));
  DrawR10(jg, 50, 0.5, a);
  EXPECT_EQ(Answer(), Lines{"ci 0 0 50 0 0 0.5 330"});
}

TEST_F(ConstructTest, R11WithNothingSelectedSendsHeaderOnly) {
  DrawR11(jg, 2);
  EXPECT_EQ(Answer(), (Lines{"bz", "pn9"}));
}

// Four parts have three inner division points: 10 / 4 = 2.5 gives 2.5, 5 and 7.5, and neither end
// is sent. The line of length 0 still gets its three points, all at the same place.
TEST_F(ConstructTest, R11LinePointsRunFromStartAndLeaveOutEnd) {
  AddLine(0, 0, 10, 0);
  AddLine(3, 4, 3, 4); // length 0: every point at its start
  DrawR11(jg, 4);
  EXPECT_EQ(Answer(), (Lines{"bz", "pn9", "pt 2.5 0", "pt 5 0", "pt 7.5 0",
                             "pt 3 4", "pt 3 4", "pt 3 4"}));
}

TEST_F(ConstructTest, R11SendsLinesThenCirclesThenArcs) {
  // The entities are added in the reverse of the expected order, so the answer shows that the kind
  // decides the order. Two parts give one point on the line, two on the closed circle and one on
  // the arc: with the two header lines, six.
  AddArc(0, 0, 10, 0, 180);
  AddCircle(100, 0, 10);
  AddLine(0, 0, 0, -8);
  DrawR11(jg, 2);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0], "bz");
  EXPECT_EQ(got[1], "pn9");
  ExpectNumbers(got[2], "pt ", {0, -4});
  EXPECT_EQ(got[3], "pt 110 0"); // angle 0 of the drawing first
  ExpectNumbers(got[4], "pt ", {90, 0});
  ExpectNumbers(got[5], "pt ", {0, 10});
}

// The sweep runs counterclockwise from sa to ea and is folded into one turn before it is divided.
// From 350 to 20 it is 30 degrees, so the step is 7.5 and the points lie at 357.5, 365 = 5 and
// 372.5 = 12.5. From 90 to 0 it is 270, with a step of 67.5.
TEST_F(ConstructTest, R11ArcGetsInnerPointsOfItsSweep) {
  struct Case {
    double sa, ea;
    std::vector<double> degrees;
  } cases[] = {
      {0, 90, {22.5, 45, 67.5}},
      {350, 20, {357.5, 5, 12.5}},
      {-90, 90, {-45, 0, 45}},
      {90, 0, {157.5, 225, 292.5}}, // reversed: three quarters of a turn
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sa);
    TJGdata g;
    g.S_Init();
    TJwwEntArc a;
    a.cr = 10;
    a.sa = c.sa;
    a.ea = c.ea;
    a.he = 1;
    g.EntArc.push_back(a);
    g.EntArcN = 1;
    DrawR11(g, 4);
    ASSERT_EQ(g.t_Mem.size(), 2 + c.degrees.size());
    for (size_t i = 0; i < c.degrees.size(); ++i)
      ExpectNumbers(ToUtf8(g.t_Mem[2 + i]), "pt ",
                    OnCircle(0, 0, 10, c.degrees[i]), 1E-9);
  }
}

TEST_F(ConstructTest, R11WholeEllipseGetsAllPointsFromParameterZero) {
  // Equal angles or a whole turn: n points at 90, 180, 270, 360 whatever the
  // start angle; semi-axes 10 and 5, tilted by 90 degrees about (1, 2).
  for (double sa : {0.0, 45.0}) {
    for (double ea : {sa, sa + 360}) {
      SCOPED_TRACE(ea);
      TJGdata g;
      g.S_Init();
      TJwwEntArc a;
      a.cx = 1;
      a.cy = 2;
      a.cr = 10;
      a.sa = sa;
      a.ea = ea;
      a.he = 0.5;
      a.ka = 90;
      g.EntArc.push_back(a);
      g.EntArcN = 1;
      DrawR11(g, 4);
      ASSERT_EQ(g.t_Mem.size(), 6u);
      // Worked for parameter 90: the untilted offset is (0, 5), the tilt of 90 degrees turns it to
      // (-5, 0), and the centre (1, 2) moves it to (-4, 2). Parameter 360 gives (10, 0), then (0,
      // 10), then (1, 12), and comes last.
      const std::vector<double> expected[] = {
          {-4, 2}, {1, -8}, {6, 2}, {1, 12}};
      for (size_t i = 0; i < 4; ++i)
        ExpectNumbers(ToUtf8(g.t_Mem[2 + i]), "pt ", expected[i], 1E-9);
    }
  }
}

// A circle is closed, so four parts give four points and not three. They start at angle 0, which
// is why the first can be compared as exact text.
TEST_F(ConstructTest, R11CirclePointsStartAtDrawingAngleZero) {
  jg.Jikukaku = 30; // not looked at
  AddCircle(1, 2, 10);
  DrawR11(jg, 4);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[2], "pt 11 2");
  for (size_t i = 1; i < 4; ++i)
    ExpectNumbers(got[2 + i], "pt ", OnCircle(1, 2, 10, 90.0 * i), 1E-9);
}

TEST_F(ConstructTest, R11DropsArcWhoseSweepOverflows) {
  // The difference big - (-big) is infinite, so no sweep can be formed. Only that arc is left out:
  // the next one still gets its point at 45 degrees, which makes three lines with the header.
  const double big = std::numeric_limits<double>::max();
  AddArc(0, 0, 10, -big, big);
  AddArc(0, 0, 10, 0, 90);
  DrawR11(jg, 2);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 3u);
  ExpectNumbers(got[2], "pt ", OnCircle(0, 0, 10, 45), 1E-9);
}

// The count is an upper limit. From 10 by -4 the radii are 10, 6 and 2, and the next would be -2,
// so three of five are sent. From 10 by -5 the third radius would be exactly 0, which is left out
// too.
TEST_F(ConstructTest, R12StopsBeforeRadiusZero) {
  struct Case {
    double r, d;
    int32_t n;
    Lines sent;
  } cases[] = {
      {10, -4, 5, {"ci 0 0 10", "ci 0 0 6", "ci 0 0 2"}},
      {10, -5, 5, {"ci 0 0 10", "ci 0 0 5"}},
      {10, 10, 3, {"ci 0 0 10", "ci 0 0 20", "ci 0 0 30"}},
      {10, 10, 1, {"ci 0 0 10"}},
  };
  for (const Case &c : cases) {
    TJGdata g;
    g.S_Init();
    DrawR12(g, c.r, c.d, c.n);
    Lines got;
    for (const auto &s : g.t_Mem)
      got.push_back(ToUtf8(s));
    EXPECT_EQ(got, c.sent) << c.r << " " << c.d;
  }
}

TEST_F(ConstructTest, R13StepsToTheLeftOfTheDirection) {
  SetPoint(1, 0, 0);
  DrawR13(jg, 0, 10, 3);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 3u);
  // The second end's y is a rounding residue, 5E7 times about 3.2E-15, and the exact text pins it.
  // The numeric comparisons below cannot see it, as 1.6E-7 lies within their tolerance of 1E-6.
  EXPECT_EQ(got[0], "50000000 0 -50000000 1.61554457443259E-7");
  ExpectNumbers(got[1], "", AuxLine(0, 10, 0));
  ExpectNumbers(got[2], "", AuxLine(0, 20, 0));
}

TEST_F(ConstructTest, R13AddsTypedAngleToAxis) {
  jg.Jikukaku = 30;
  SetPoint(1, 1, 2);
  // The direction is 30 + 60 = 90, straight up, so left is towards smaller x. The spacing of -10
  // reverses that, and the second line stands at x = 1 + 10 = 11.
  DrawR13(jg, 60, -10, 2); // vertical lines, the second to the right
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 2u);
  ExpectNumbers(got[0], "", AuxLine(1, 2, 90));
  ExpectNumbers(got[1], "", AuxLine(11, 2, 90));
}

TEST_F(ConstructTest, R14FromFoldedLineThroughSecondPoint) {
  SetPoint(1, 100, 100); // not used
  SetPoint(2, 1, 2);
  // Drawn from (10, 10) to (0, 0), the line points at 225 degrees, which is folded to 45. The fold
  // decides the side: left of 45 is the upper left, while left of 225 would put the second line at
  // the lower right.
  AddLine(10, 10, 0, 0);
  DrawR14(jg, 0, 5, 2);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 2u);
  ExpectNumbers(got[0], "", AuxLine(1, 2, 45));
  const double s = 5 / std::sqrt(2.0);
  ExpectNumbers(got[1], "", AuxLine(1 - s, 2 + s, 45)); // upper left
}

// Even without CheckR14 in front, the drawing copes with an empty selection. It sends no line at
// all, unlike R11, which still sends its header.
TEST_F(ConstructTest, R14WithoutSelectedLineDrawsNothing) {
  DrawR14(jg, 0, 5, 2);
  EXPECT_TRUE(Answer().empty());
}

/// Line type in force for each segment of a grid answer; checks that a type
/// line stands only where the type changes.
std::vector<int> SegmentTypes(const Lines &answer) {
  std::vector<int> types;
  // No type line carries -1, so the first one always counts as a change; a segment sent before any
  // type line would show up as -1 in the result.
  int current = -1;
  for (const std::string &line : answer) {
    if (line.rfind("lt", 0) == 0) {
      const int next = std::atoi(line.c_str() + 2);
      EXPECT_NE(next, current) << "repeated " << line;
      current = next;
      continue;
    }
    types.push_back(current);
  }
  return types;
}

// Count 1 gives the offsets -10, 0 and 10 in each direction, so six segments. The middle ones take
// the chosen type 2 and the others type 9. The last segment of the first family and the first of
// the second share one "lt9", which leaves five type lines and eleven lines in all.
TEST_F(ConstructTest, R15GridOfCountOne) {
  SetPoint(1, 0, 0);
  DrawR15(jg, 10, 1, 2);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 11u);
  // Type lines only where the type changes, also across the two families.
  const Lines types = {got[0], got[2], got[4], got[7], got[9]};
  EXPECT_EQ(types, (Lines{"lt9", "lt2", "lt9", "lt2", "lt9"}));
  // Each pair holds a position in the answer, counted with the type lines, and the ends in the
  // order sent. The first family runs from the bottom up, the second from right to left.
  const std::pair<size_t, std::vector<double>> segments[] = {
      {1, {10, -10, -10, -10}}, {3, {10, 0, -10, 0}}, {5, {10, 10, -10, 10}},
      {6, {10, 10, 10, -10}},   {8, {0, 10, 0, -10}}, {10, {-10, 10, -10, -10}},
  };
  for (const auto &[at, ends] : segments)
    ExpectNumbers(got[at], "", ends, 1E-9);
  EXPECT_EQ(SegmentTypes(got), (std::vector<int>{9, 2, 9, 9, 2, 9}));
}

TEST_F(ConstructTest, R15EveryFifthLineFromTheMiddleTakesChosenType) {
  jg.Jikukaku = 30;
  SetPoint(1, 5, 5);
  DrawR15(jg, 2, 7, 10); // 10 is sent mapped: 11
  // Count 7 gives 2 * 7 + 1 = 15 lines per family, with line k at index k + 7. Every fifth from
  // the middle is thus at 2, 7 and 12.
  std::vector<int> family(15, 9);
  family[2] = family[7] = family[12] = 11; // k = -5, 0, 5
  std::vector<int> expected = family;
  expected.insert(expected.end(), family.begin(), family.end());
  const Lines got = Answer();
  EXPECT_EQ(SegmentTypes(got), expected);

  // The middle line of each family passes through P1, 2D = 28 long.
  std::vector<std::vector<double>> middles;
  // Despite its name the list takes all 30 segments. The two middle lines are then picked out at 7
  // and at 15 + 7 = 22.
  for (const std::string &line : got)
    if (line.rfind("lt", 0) != 0)
      middles.push_back(Numbers(line, ""));
  ASSERT_EQ(middles.size(), 30u);
  const std::vector<double> &m1 = middles[7];
  const std::vector<double> &m2 = middles[22];
  for (const auto *m : {&m1, &m2}) {
    ASSERT_EQ(m->size(), 4u);
    EXPECT_NEAR(((*m)[0] + (*m)[2]) / 2, 5, 1E-9);
    EXPECT_NEAR(((*m)[1] + (*m)[3]) / 2, 5, 1E-9);
    EXPECT_NEAR(std::hypot((*m)[2] - (*m)[0], (*m)[3] - (*m)[1]), 28, 1E-9);
  }
  // Each segment is sent from its far end back, so the direction is first end minus second. The
  // first family follows the axis angle of 30 and the second stands at right angles to it.
  EXPECT_NEAR(std::atan2(m1[1] - m1[3], m1[0] - m1[2]) / kDegree, 30, 1E-9);
  EXPECT_NEAR(std::atan2(m2[1] - m2[3], m2[0] - m2[2]) / kDegree, 120, 1E-9);
}

// --- Dialog modes beyond the fifteen
// ------------------------------------------

TEST(DialogChecks, C4AndC5ValueLimits) {
  struct Case {
    const char *name;
    bool valid;
    bool got;
  } cases[] = {
      {"C4 spacing 10", true, CheckC4(10)},
      {"C4 spacing 1E-10", false, CheckC4(1E-10)},
      {"C4 spacing 0", false, CheckC4(0)},
      {"C4 negative spacing", false, CheckC4(-10)},
      {"C4 infinite spacing", false,
       CheckC4(std::numeric_limits<double>::infinity())},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.got, c.valid) << c.name;

  // CheckC5 folds the angle even when it refuses the rest: -30 with an increment of 1E-10 fails
  // and still comes back as 330. Negative increments pass, whereas C4 refuses a negative spacing.
  struct C5Case {
    double a, d;
    int32_t n;
    bool valid;
    double after;
  } c5[] = {
      {0, 90, 2, true, 0},         {-30, 15, 12, true, 330},
      {725, -15, 1, true, 5},      {0, 0, 2, false, 0},
      {-30, 1E-10, 2, false, 330}, {0, 15, 0, false, 0},
      {0, 15, 10000, true, 0},     {0, 15, 10001, false, 0},
      {0, 15, -1, false, 0},
  };
  for (const C5Case &c : c5) {
    double a = c.a;
    EXPECT_EQ(CheckC5(a, c.d, c.n), c.valid) << c.a << " " << c.d << " " << c.n;
    EXPECT_EQ(a, c.after);
  }
  const double inf = std::numeric_limits<double>::infinity();
  // Only the refusal is checked here, not what the angle holds afterwards.
  for (double bad : {std::nan(""), inf, -inf}) {
    double a = bad;
    EXPECT_FALSE(CheckC5(a, 15, 2));
  }
}

TEST(SpacedPoints, SentAlongLinesCirclesAndArcs) {
  // Used as a spacing, this arc length steps 90 degrees on radius 10, and its third and ninth
  // parts step 30 and 10 degrees. On radius 5 the same length is 180 degrees, so that circle gets
  // two points.
  const double quarter = 6.28318530717958 / 4 * 10; // a quarter of r = 10
  struct Case {
    const char *what;
    Scene scene;
    double d;
    std::vector<std::vector<double>> points; // after "bz" and "pn9"
  } cases[] = {
      {"nothing selected", {}, 10, {}},
      {"line of length 25", {{}, {Seg(0, 0, 25, 0)}}, 10, {{10, 0}, {20, 0}}},
      {"line of length 20: not its end",
       {{}, {Seg(0, 0, 20, 0)}},
       10,
       {{10, 0}}},
      {"line shorter than the spacing", {{}, {Seg(0, 0, 5, 0)}}, 10, {}},
      {"line of length 0", {{}, {Seg(3, 4, 3, 4)}}, 10, {}},
      {"line from its start",
       {{}, {Seg(1, 1, -2, -3)}},
       2,
       {{-0.2, -0.6}, {-1.4, -2.2}}},
      {"circle of radius 10, four points from angle 0",
       {{}, {}, {Circ(1, 2, 10)}},
       quarter,
       {{11, 2}, {1, 12}, {-9, 2}, {1, -8}}},
      {"circle of radius 1E-10", {{}, {}, {Circ(1, 2, 1E-10)}}, 1E-12, {}},
      {"quarter arc: neither end",
       {{}, {}, {}, {Arc(0, 0, 10, 0, 90)}},
       quarter / 3,
       {OnCircle(0, 0, 10, 30), OnCircle(0, 0, 10, 60)}},
      {"arc across angle 0, tilted",
       {{}, {}, {}, {Arc(0, 0, 10, 350, 20, 1, 90)}},
       quarter / 9, // 10 degrees of arc
       {OnCircle(0, 0, 10, 90), OnCircle(0, 0, 10, 100)}},
      {"whole arc begins at its start angle",
       {{}, {}, {}, {Arc(0, 0, 10, 30, 30)}},
       quarter,
       {OnCircle(0, 0, 10, 30), OnCircle(0, 0, 10, 120),
        OnCircle(0, 0, 10, 210), OnCircle(0, 0, 10, 300)}},
      {"elliptical arc and arc of radius 0 skipped",
       {{}, {}, {}, {Arc(0, 0, 10, 0, 90, 0.5), Arc(0, 0, 0, 0, 90)}},
       1,
       {}},
      // Half the circle of radius 5, half the arc of radius 10 and 180
      // degrees: the ends fall exactly on the limits and are left out.
      {"lines, then circles, then arcs",
       {{}, {Seg(0, 0, 0, 20)}, {Circ(100, 0, 5)}, {Arc(0, 0, 10, 0, 180)}},
       quarter,
       {{0, quarter}, {105, 0}, {95, 0}, {0, 10}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, c.scene);
    DrawC4(jg, c.d);
    // The header is checked in every case, so an entity that is skipped or too short still leaves
    // "bz" and "pn9" in the answer.
    ExpectDivisionPoints(jg, c.points);
  }
}

TEST(SpacedPoints, AtMost10000PerEntityEachFromItsOwnMultiple) {
  // 0.1 added 10000 times gives 1000.0000000001588, printed with a
  // different last digit; 10000 * 0.1 is 1000 exactly.
  TJGdata jg;
  // The first line has room for nearly 20000 points and stops at the limit, at 10000 * 0.1 = 1000.
  // The second line shows that the limit is counted anew per entity: it still gets its points at
  // 0.1 and 0.2.
  Load(jg, {{}, {Seg(0, 0, 2000, 0), Seg(0, 5, 0.25, 5)}});
  DrawC4(jg, 0.1);
  const Lines got = Sent(jg);
  ASSERT_EQ(got.size(), 2u + 10000u + 2u);
  EXPECT_EQ(got[2 + 9999], "pt 1000 0");
  EXPECT_EQ(got[2 + 10000], "pt 0.1 5");
  EXPECT_EQ(got[2 + 10001], "pt 0.2 5");
}

// Line k points at axis + a + k * d: with axis 30 and increment 90 that is 30 and 120, and from
// 330 by -15 it is 330, 315 and 300. The ends are compared in order, so a line turned by 180
// degrees would fail although it covers the same points.
TEST(RadialLines, FromTheAxisAngleThroughP1) {
  struct Case {
    double axis, a, d;
    int32_t n;
    std::vector<Aux> lines;
  } cases[] = {
      {0, 0, 90, 2, {{1, 2, 0}, {1, 2, 90}}},
      {30, 0, 90, 2, {{1, 2, 30}, {1, 2, 120}}},
      {0, 330, -15, 3, {{1, 2, 330}, {1, 2, 315}, {1, 2, 300}}},
      {10, 5, 15, 1, {{1, 2, 15}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.a);
    TJGdata jg;
    Load(jg, {{{1, 2}}, {}, {}, {}, c.axis});
    DrawC5(jg, c.a, c.d, c.n);
    ExpectAuxLines(Sent(jg), c.lines);
  }
  // Horizontal first, exactly as the other line modes print it.
  TJGdata jg;
  Load(jg, {{{0, 0}}});
  DrawC5(jg, 0, 90, 2);
  ASSERT_EQ(Sent(jg).size(), 2u);
  // The same text as the first line of R13 at angle 0, residue included; the comparison by numbers
  // above would not notice a change in it.
  EXPECT_EQ(Sent(jg)[0], "50000000 0 -50000000 1.61554457443259E-7");
}

} // namespace
