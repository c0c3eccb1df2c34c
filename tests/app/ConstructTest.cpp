//===- tests/app/ConstructTest.cpp - The construction geometry of every mode
//===//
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
#include "support/Printers.h"
#include "tests/app/ConstructScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace k726;
using namespace k726::test;

namespace {

// Answer lines are ASCII; as UTF-8 they read as they are.
std::string Narrow(const std::u16string &s) { return k726::test::ToUtf8(s); }

/// The point at deg degrees on the circle of radius r about (cx, cy).
std::vector<double> OnCircle(double cx, double cy, double r, double deg) {
  return {cx + r * std::cos(deg * kDegree), cy + r * std::sin(deg * kDegree)};
}

/// The repeated whole-turn rule, for comparison with the bounded reduction.
double RepeatedTurns(double a) {
  while (a < 0)
    a += 360;
  while (a >= 360)
    a -= 360;
  return a;
}

double RepeatedSweep(double a) {
  while (a <= 0)
    a += 360;
  while (a > 360)
    a -= 360;
  return a;
}

class ConstructTest : public ::testing::Test {
protected:
  ConstructTest() { jg.S_Init(); }

  void SetPoint(int k, double x, double y) {
    jg.IPoints[k] = TJwwIndPoint{true, x, y, 0};
  }
  void AddLine(double x1, double y1, double x2, double y2) {
    TJwwEntLine l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    jg.EntLine.push_back(l);
    jg.EntLineN = static_cast<int32_t>(jg.EntLine.size());
  }
  void AddCircle(double cx, double cy, double cr) {
    jg.EntCirc.push_back(Circ(cx, cy, cr));
    jg.EntCircN = static_cast<int32_t>(jg.EntCirc.size());
  }
  void AddArc(double cx, double cy, double cr, double sa, double ea,
              double he = 1, double ka = 0) {
    jg.EntArc.push_back(Arc(cx, cy, cr, sa, ea, he, ka));
    jg.EntArcN = static_cast<int32_t>(jg.EntArc.size());
  }

  Lines Answer() const {
    EXPECT_EQ(jg.t_MemN, static_cast<int32_t>(jg.t_Mem.size()));
    Lines out;
    for (const std::u16string &s : jg.t_Mem)
      out.push_back(Narrow(s));
    return out;
  }

  Lines Run(const std::u16string &sw, const std::u16string &arg2 = u"") {
    EXPECT_EQ(RunImmediateMode(jg, sw, arg2), ImmediateResult::Drawn);
    return Answer();
  }

  TJGdata jg;
};

// --- Immediate modes -------------------------------------------------------

TEST_F(ConstructTest, R1FarEndComesFromThetaPlusShortPi) {
  SetPoint(1, 0, 0);
  SetPoint(2, 10, 0);
  // sin(theta + pi) with the 15-digit pi is about 3.2E-15, not 0.
  EXPECT_EQ(Run(u"/R1"), Lines{"50000005 0 -49999995 1.61554457443259E-7"});
}

TEST_F(ConstructTest, R1EqualPointsGiveHorizontalLine) {
  SetPoint(1, 5, 5);
  SetPoint(2, 5, 5);
  EXPECT_EQ(Run(u"/R1"), Lines{"50000005 5 -49999995 5.00000016155446"});
}

TEST_F(ConstructTest, R1FirstEndLiesBeyondSecondPoint) {
  SetPoint(1, 0, 0);
  SetPoint(2, -3, -4);
  const Lines got = Run(u"/R1");
  ASSERT_EQ(got.size(), 1u);
  const double deg = std::atan2(-4, -3) / kDegree;
  ExpectNumbers(got[0], "", AuxLine(-1.5, -2, deg));
  EXPECT_LT(Numbers(got[0], "")[0], -3);
}

TEST_F(ConstructTest, R2FollowsAxisAngle) {
  jg.Jikukaku = 30;
  SetPoint(1, 0, 0);
  const Lines got = Run(u"/R2");
  ASSERT_EQ(got.size(), 1u);
  ExpectNumbers(got[0], "", AuxLine(0, 0, 30));
}

// Degrees / 180 * pi with the 15-digit pi and the far end from theta + pi:
// taking pi / 180 first, the exact pi or the negated offsets each change a
// last digit here.
TEST(ImmediateModes, AxisLinesKeepTheOrderOfOperations) {
  struct Case {
    std::u16string sw;
    double axis;
    const char *sent;
  } cases[] = {
      {u"/R2", 30,
       "43301270.1892219 25000000 -43301270.189222 -24999999.9999998"},
      {u"/R2", 60,
       "25000000.0000001 43301270.1892219 -25000000.0000002 -43301270.1892218"},
      {u"/R3", 0,
       "8.07772287216293E-8 50000000 -2.31229455918636E-7 -50000000"},
  };
  for (const Case &c : cases) {
    TJGdata jg;
    jg.S_Init();
    jg.Jikukaku = c.axis;
    ASSERT_EQ(RunImmediateMode(jg, c.sw, u""), ImmediateResult::Drawn);
    ASSERT_EQ(jg.t_Mem.size(), 1u);
    EXPECT_EQ(Narrow(jg.t_Mem[0]), c.sent) << c.axis;
  }
}

TEST_F(ConstructTest, R3IsVerticalButNotExactly) {
  SetPoint(1, 0, 0);
  const Lines got = Run(u"/R3");
  ASSERT_EQ(got.size(), 1u);
  const std::vector<double> v = Numbers(got[0], "");
  ASSERT_EQ(v.size(), 4u);
  for (double x : {v[0], v[2]}) {
    EXPECT_NE(x, 0);
    EXPECT_LT(std::fabs(x), 1E-6);
  }
  EXPECT_DOUBLE_EQ(v[1], 5E7);
  EXPECT_DOUBLE_EQ(v[3], -5E7);
}

TEST_F(ConstructTest, R5FoldsDirectionOfSelectedLine) {
  SetPoint(2, 1, 2);
  AddLine(10, 10, 0, 0); // 225 degrees, folded to 45
  const Lines down = Run(u"/R5");
  ASSERT_EQ(down.size(), 1u);
  ExpectNumbers(down[0], "", AuxLine(1, 2, 45));

  TJGdata up;
  up.S_Init();
  up.IPoints[2] = TJwwIndPoint{true, 1, 2, 0};
  TJwwEntLine l;
  l.x2 = 10;
  l.y2 = 10;
  up.EntLine.push_back(l);
  up.EntLineN = 1;
  ASSERT_EQ(RunImmediateMode(up, u"/R5", u""), ImmediateResult::Drawn);
  ASSERT_EQ(up.t_Mem.size(), 1u);
  ExpectNumbers(Narrow(up.t_Mem[0]), "", Numbers(down[0], ""));
}

TEST_F(ConstructTest, R6AddsQuarterTurnWithoutFoldingAgain) {
  SetPoint(2, 0, 0);
  AddLine(0, 0, 10 * std::cos(170 * kDegree), 10 * std::sin(170 * kDegree));
  const Lines got = Run(u"/R6");
  ASSERT_EQ(got.size(), 1u);
  ExpectNumbers(got[0], "", AuxLine(0, 0, 260)); // first end down-left
}

TEST_F(ConstructTest, R7TakesSecondArgumentAsAngleToLine) {
  SetPoint(2, 3, 4);
  AddLine(0, 0, 10, 0);
  const Lines got = Run(u"/R7", u"-30");
  ASSERT_EQ(got.size(), 1u);
  ExpectNumbers(got[0], "", AuxLine(3, 4, -30));
}

TEST_F(ConstructTest, OnlyFirstSelectedLineCounts) {
  SetPoint(2, 3, 4);
  AddLine(0, 0, 10, 0);
  const Lines one = Run(u"/R6");
  jg.t_Mem.clear();
  jg.t_MemN = 0;
  AddLine(0, 0, 3, 7);
  EXPECT_EQ(Run(u"/R6"), one);
}

// Modes whose answers must agree digit for digit: the second argument is
// parsed as a number and added before the conversion to radians.
TEST(ImmediateModes, EquivalentAnswers) {
  struct Case {
    const char *name;
    double axis;
    std::u16string sw, arg2;
    double refAxis;
    std::u16string refSw, refArg2;
  } cases[] = {
      {"R4 without angle is R2", 30, u"/R4", u"", 30, u"/R2", u""},
      {"R4 with text angle is R2", 30, u"/R4", u"abc", 30, u"/R2", u""},
      {"R4 adds its angle to the axis", 30, u"/R4", u"45", 75, u"/R2", u""},
      {"R4 with 90 is R3", 12, u"/R4", u"90", 12, u"/R3", u""},
      {"R7 without angle is R5", 0, u"/R7", u"", 0, u"/R5", u""},
      {"R7 with 90 is R6", 0, u"/R7", u"90", 0, u"/R6", u""},
      {"arguments 2 of other modes are ignored", 0, u"/R5", u"45", 0, u"/R5",
       u""},
  };
  auto answer = [](double axis, const std::u16string &sw,
                   const std::u16string &arg2) {
    TJGdata jg;
    jg.S_Init();
    jg.Jikukaku = axis;
    jg.IPoints[1] = TJwwIndPoint{true, 1, 2, 0};
    jg.IPoints[2] = TJwwIndPoint{true, 3, 5, 0};
    TJwwEntLine l;
    l.x1 = 1;
    l.y1 = 1;
    l.x2 = -4;
    l.y2 = 6; // 135 degrees
    jg.EntLine.push_back(l);
    jg.EntLineN = 1;
    EXPECT_EQ(RunImmediateMode(jg, sw, arg2), ImmediateResult::Drawn);
    EXPECT_EQ(jg.t_Mem.size(), 1u);
    return jg.t_Mem;
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(answer(c.axis, c.sw, c.arg2),
              answer(c.refAxis, c.refSw, c.refArg2));
  }
}

TEST_F(ConstructTest, LineModesWithoutSelectedLineEndEarly) {
  SetPoint(1, 1, 1);
  SetPoint(2, 2, 2);
  for (const char16_t *sw : {u"/R5", u"/R6", u"/R7"}) {
    EXPECT_EQ(RunImmediateMode(jg, sw, u"30"), ImmediateResult::EndEarly);
    EXPECT_TRUE(Answer().empty());
  }
}

TEST_F(ConstructTest, R8SendsPointColourThenPoint) {
  SetPoint(1, 1.5, -2);
  EXPECT_EQ(Run(u"/R8"), (Lines{"pn9", "pt 1.5 -2"}));
}

TEST_F(ConstructTest, R9CircleThroughSecondPoint) {
  SetPoint(1, 0, 0);
  SetPoint(2, 3, 4);
  EXPECT_EQ(Run(u"/R9"), Lines{"ci 0 0 5"});
}

TEST_F(ConstructTest, R9RadiusThatOverflowsDrawsNothing) {
  // The distance of two finite points can exceed the largest double; one
  // whose square does is still drawn.
  SetPoint(1, -1e308, 50);
  SetPoint(2, 1e308, -1e308);
  EXPECT_TRUE(Run(u"/R9").empty());
  SetPoint(1, 0, 0);
  SetPoint(2, 3e200, -4e200);
  const Lines got = Run(u"/R9");
  ASSERT_EQ(got.size(), 1u);
  ExpectNumbers(got[0], "ci ", {0, 0, 5e200}, 1e186);
}

TEST_F(ConstructTest, R9EqualPointsDrawNothing) {
  SetPoint(1, 3, 4);
  SetPoint(2, 3, 4);
  EXPECT_TRUE(Run(u"/R9").empty());
}

TEST_F(ConstructTest, SwitchMatchesExactlyOrNotAtAll) {
  SetPoint(1, 1, 1);
  SetPoint(2, 2, 2);
  AddLine(0, 0, 1, 0);
  for (const char16_t *sw :
       {u"", u"/r1", u"R1", u"/R1 ", u" /R1", u"/R01", u"/R10", u"/R15", u"/R0",
        u"/c1", u"C1", u"/C0", u"/C4", u"/C5", u"/C6", u"/C01"}) {
    SCOPED_TRACE(Narrow(sw));
    EXPECT_EQ(RunImmediateMode(jg, sw, u""), ImmediateResult::NoMode);
  }
  EXPECT_EQ(RunImmediateMode(jg, std::u16string(u"/R1\0", 4), u""),
            ImmediateResult::NoMode);
  EXPECT_TRUE(Answer().empty());
}

// --- Immediate modes beyond the fifteen --------------------------------------

TEST(NewImmediateModes, DrawTheirAuxiliaryLines) {
  struct Case {
    const char *what;
    std::u16string sw;
    Scene scene;
    std::vector<Aux> lines; // in the order sent
  } cases[] = {
      // Perpendicular bisector: through the midpoint, a quarter turn on from
      // the direction P1 -> P2.
      {"C1 vertical through (5, 0)", u"/C1", {{{0, 0}, {10, 0}}}, {{5, 0, 90}}},
      {"C1 from P2 back to P1", u"/C1", {{{10, 0}, {0, 0}}}, {{5, 0, 270}}},
      {"C1 oblique", u"/C1", {{{1, 1}, {3, 3}}}, {{2, 2, 135}}},
      {"C1 equal points", u"/C1", {{{4, 4}, {4, 4}}}, {}},
      {"C1 points 1E-10 apart", u"/C1", {{{0, 0}, {1E-10, 0}}}, {}},
      // Angle bisectors: through the intersection at the mean of the folded
      // directions, then a quarter turn on.
      {"C2 axes",
       u"/C2",
       {{}, {Seg(0, 0, 10, 0), Seg(0, 0, 0, 10)}},
       {{0, 0, 45}, {0, 0, 135}}},
      {"C2 first line reversed",
       u"/C2",
       {{}, {Seg(10, 0, 0, 0), Seg(0, 0, 0, 10)}},
       {{0, 0, 45}, {0, 0, 135}}},
      {"C2 second line reversed",
       u"/C2",
       {{}, {Seg(0, 0, 10, 0), Seg(0, 10, 0, 0)}},
       {{0, 0, 45}, {0, 0, 135}}},
      {"C2 crossing away from the starts",
       u"/C2",
       {{}, {Seg(0, 3, 10, 3), Seg(2, -5, 2, 5)}},
       {{2, 3, 45}, {2, 3, 135}}},
      {"C2 at 0 and 60 degrees",
       u"/C2",
       {{}, {Seg(5, 0, 6, 0), Seg(0, 0, 1, std::sqrt(3.0))}},
       {{0, 0, 30}, {0, 0, 120}}},
      {"C2 parallel: the centre line",
       u"/C2",
       {{}, {Seg(0, 0, 10, 0), Seg(10, 10, 0, 10)}},
       {{0, 5, 0}}},
      {"C2 on one line: the line itself",
       u"/C2",
       {{}, {Seg(0, 0, 10, 0), Seg(20, 0, 30, 0)}},
       {{0, 0, 0}}},
      {"C2 one line", u"/C2", {{}, {Seg(0, 0, 10, 0)}}, {}},
      {"C2 first line of length 0",
       u"/C2",
       {{}, {Seg(1, 1, 1, 1), Seg(0, 0, 0, 10)}},
       {}},
      {"C2 second line of length 1E-10",
       u"/C2",
       {{}, {Seg(0, 0, 10, 0), Seg(0, 0, 0, 1E-10)}},
       {}},
      {"C2 third line ignored",
       u"/C2",
       {{}, {Seg(0, 0, 10, 0), Seg(0, 0, 0, 10), Seg(0, 0, 5, 1)}},
       {{0, 0, 45}, {0, 0, 135}}},
      // Tangents from P1: the one at gamma + beta first.
      {"C3 two tangents",
       u"/C3",
       {{{0, 0}}, {}, {Circ(10, 0, 5)}},
       {{0, 0, 30}, {0, 0, -30}}},
      {"C3 from a point on the circle",
       u"/C3",
       {{{5, 0}}, {}, {Circ(10, 0, 5)}},
       {{5, 0, 90}}},
      // The squares of distances this far out overflow a double.
      {"C3 two tangents of a huge circle",
       u"/C3",
       {{{0, 0}}, {}, {Circ(2E160, 0, 1E160)}},
       {{0, 0, 30}, {0, 0, -30}}},
      {"C3 from inside", u"/C3", {{{9, 0}}, {}, {Circ(10, 0, 5)}}, {}},
      {"C3 from the centre", u"/C3", {{{10, 0}}, {}, {Circ(10, 0, 5)}}, {}},
      {"C3 radius 1E-10", u"/C3", {{{0, 0}}, {}, {Circ(10, 0, 1E-10)}}, {}},
      {"C3 circles then arcs, whole circle of an arc",
       u"/C3",
       {{{0, 0}},
        {},
        {Circ(0, 10, 5)},
        {Arc(10, 0, 5, 100, 170), Arc(-10, 0, 5, 0, 90, 0.5)}},
       {{0, 0, 120}, {0, 0, 60}, {0, 0, 30}, {0, 0, -30}}},
      {"C3 elliptical arc",
       u"/C3",
       {{{0, 0}}, {}, {}, {Arc(10, 0, 5, 0, 0, 2)}},
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, c.scene);
    ASSERT_EQ(RunImmediateMode(jg, c.sw, u""), ImmediateResult::Drawn);
    ExpectAuxLines(Sent(jg), c.lines);
  }
}

TEST(NewImmediateModes, KeepTheOrderOfOperationsOfTheAuxiliaryLine) {
  // The far end from phi + pi with the 15-digit pi, as every line mode.
  TJGdata jg;
  Load(jg, {{{0, 0}, {10, 0}}});
  ASSERT_EQ(RunImmediateMode(jg, u"/C1", u""), ImmediateResult::Drawn);
  TJGdata ref;
  Load(ref, {{{5, 0}}, {}, {}, {}, 90});
  ASSERT_EQ(RunImmediateMode(ref, u"/R2", u""), ImmediateResult::Drawn);
  ASSERT_EQ(Sent(jg).size(), 1u);
  EXPECT_EQ(Sent(jg), Sent(ref));
}

// --- Bringing angles into range ---------------------------------------------

TEST(AngleRange, AgreesWithRepeatedTurnsOnOrdinaryValues) {
  const double below360 = std::nextafter(360.0, 0.0);
  for (double a : {-30.0, 0.0, 360.0, 720.0, -360.0, -720.0, 725.5, -0.5,
                   -1E-20, -1E-14, 1E-300, below360, -below360, 359.9,
                   -1234.567, 4000.1, 1E6 + 0.25, -987654.321, 3.6E7 + 1}) {
    SCOPED_TRACE(a);
    const double got = NormalizeAngle360(a);
    EXPECT_EQ(got, RepeatedTurns(a));
    EXPECT_GE(got, 0);
    EXPECT_LT(got, 360);
  }
  EXPECT_EQ(NormalizeAngle360(-30), 330);
  // -1E-20 + 360 rounds to 360, which is one more whole turn: 0.
  EXPECT_EQ(NormalizeAngle360(-1E-20), 0);
}

TEST(AngleRange, SweepAgreesWithRepeatedTurnsOnOrdinaryValues) {
  for (double a : {0.0, 360.0, 720.0, -360.0, -330.0, 30.0, 360.5, -1E-20,
                   1E-20, 1080.25, -1000.75, 3.6E7}) {
    SCOPED_TRACE(a);
    const double got = NormalizeSweep360(a);
    EXPECT_EQ(got, RepeatedSweep(a));
    EXPECT_GT(got, 0);
    EXPECT_LE(got, 360);
  }
  EXPECT_EQ(NormalizeSweep360(0), 360);       // equal angles: whole ellipse
  EXPECT_EQ(NormalizeSweep360(20 - 350), 30); // across the zero angle
}

TEST(AngleRange, HugeValuesEndInRangeAndNonFiniteGiveNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double a : {1E300, -1E300, std::numeric_limits<double>::max(),
                   -std::numeric_limits<double>::max(), 1E17 + 7}) {
    SCOPED_TRACE(a);
    const double got = NormalizeAngle360(a);
    EXPECT_GE(got, 0);
    EXPECT_LT(got, 360);
    const double sweep = NormalizeSweep360(a);
    EXPECT_GT(sweep, 0);
    EXPECT_LE(sweep, 360);
  }
  for (double a : {std::nan(""), inf, -inf}) {
    EXPECT_TRUE(std::isnan(NormalizeAngle360(a)));
    EXPECT_TRUE(std::isnan(NormalizeSweep360(a)));
  }
}

// --- Dialog checks ----------------------------------------------------------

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
    double a = c.a;
    EXPECT_EQ(CheckR10(c.r, c.h, a), c.valid) << c.r << " " << c.h;
    EXPECT_EQ(a, c.after);
  }
}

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
  jg.EntLine.push_back(TJwwEntLine{});
  jg.EntLineN = 1;
  EXPECT_TRUE(CheckR14(jg, a, 10, 2));
  EXPECT_FALSE(CheckR14(jg, a, 1E-10, 2));
  EXPECT_FALSE(CheckR14(jg, a, 10, 10001));
}

TEST(DialogChecks, NonFiniteAngleFailsAndStaysUnchanged) {
  TJGdata jg;
  jg.EntLine.push_back(TJwwEntLine{});
  jg.EntLineN = 1;
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {std::nan(""), inf, -inf}) {
    double a = bad;
    EXPECT_FALSE(CheckR10(50, 0.5, a));
    EXPECT_FALSE(CheckR13(a, 10, 2));
    EXPECT_FALSE(CheckR14(jg, a, 10, 2));
    if (std::isnan(bad)) {
      EXPECT_TRUE(std::isnan(a));
    } else {
      EXPECT_EQ(a, bad);
    }
  }
}

// --- Dialog constructions ---------------------------------------------------

TEST_F(ConstructTest, R10CircleOrEllipse) {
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
    TJGdata g;
    g.S_Init();
    g.IPoints[1] = TJwwIndPoint{true, 1, 2, 0};
    g.Jikukaku = c.axis;
    DrawR10(g, 50, c.h, c.a);
    Lines got;
    for (const auto &s : g.t_Mem)
      got.push_back(Narrow(s));
    EXPECT_EQ(got, c.sent) << c.h << " " << c.a;
  }
}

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

TEST_F(ConstructTest, R11LinePointsRunFromStartAndLeaveOutEnd) {
  AddLine(0, 0, 10, 0);
  AddLine(3, 4, 3, 4); // length 0: every point at its start
  DrawR11(jg, 4);
  EXPECT_EQ(Answer(), (Lines{"bz", "pn9", "pt 2.5 0", "pt 5 0", "pt 7.5 0",
                             "pt 3 4", "pt 3 4", "pt 3 4"}));
}

TEST_F(ConstructTest, R11SendsLinesThenCirclesThenArcs) {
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
      ExpectNumbers(Narrow(g.t_Mem[2 + i]), "pt ",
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
      const std::vector<double> expected[] = {
          {-4, 2}, {1, -8}, {6, 2}, {1, 12}};
      for (size_t i = 0; i < 4; ++i)
        ExpectNumbers(Narrow(g.t_Mem[2 + i]), "pt ", expected[i], 1E-9);
    }
  }
}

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
  const double big = std::numeric_limits<double>::max();
  AddArc(0, 0, 10, -big, big);
  AddArc(0, 0, 10, 0, 90);
  DrawR11(jg, 2);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 3u);
  ExpectNumbers(got[2], "pt ", OnCircle(0, 0, 10, 45), 1E-9);
}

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
      got.push_back(Narrow(s));
    EXPECT_EQ(got, c.sent) << c.r << " " << c.d;
  }
}

TEST_F(ConstructTest, R13StepsToTheLeftOfTheDirection) {
  SetPoint(1, 0, 0);
  DrawR13(jg, 0, 10, 3);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "50000000 0 -50000000 1.61554457443259E-7");
  ExpectNumbers(got[1], "", AuxLine(0, 10, 0));
  ExpectNumbers(got[2], "", AuxLine(0, 20, 0));
}

TEST_F(ConstructTest, R13AddsTypedAngleToAxis) {
  jg.Jikukaku = 30;
  SetPoint(1, 1, 2);
  DrawR13(jg, 60, -10, 2); // vertical lines, the second to the right
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 2u);
  ExpectNumbers(got[0], "", AuxLine(1, 2, 90));
  ExpectNumbers(got[1], "", AuxLine(11, 2, 90));
}

TEST_F(ConstructTest, R14FromFoldedLineThroughSecondPoint) {
  SetPoint(1, 100, 100); // not used
  SetPoint(2, 1, 2);
  AddLine(10, 10, 0, 0);
  DrawR14(jg, 0, 5, 2);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 2u);
  ExpectNumbers(got[0], "", AuxLine(1, 2, 45));
  const double s = 5 / std::sqrt(2.0);
  ExpectNumbers(got[1], "", AuxLine(1 - s, 2 + s, 45)); // upper left
}

TEST_F(ConstructTest, R14WithoutSelectedLineDrawsNothing) {
  DrawR14(jg, 0, 5, 2);
  EXPECT_TRUE(Answer().empty());
}

/// Line type in force for each segment of a grid answer; checks that a type
/// line stands only where the type changes.
std::vector<int> SegmentTypes(const Lines &answer) {
  std::vector<int> types;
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

TEST_F(ConstructTest, R15GridOfCountOne) {
  SetPoint(1, 0, 0);
  DrawR15(jg, 10, 1, 2);
  const Lines got = Answer();
  ASSERT_EQ(got.size(), 11u);
  // Type lines only where the type changes, also across the two families.
  const Lines types = {got[0], got[2], got[4], got[7], got[9]};
  EXPECT_EQ(types, (Lines{"lt9", "lt2", "lt9", "lt2", "lt9"}));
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
  std::vector<int> family(15, 9);
  family[2] = family[7] = family[12] = 11; // k = -5, 0, 5
  std::vector<int> expected = family;
  expected.insert(expected.end(), family.begin(), family.end());
  const Lines got = Answer();
  EXPECT_EQ(SegmentTypes(got), expected);

  // The middle line of each family passes through P1, 2D = 28 long.
  std::vector<std::vector<double>> middles;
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
  for (double bad : {std::nan(""), inf, -inf}) {
    double a = bad;
    EXPECT_FALSE(CheckC5(a, 15, 2));
  }
}

TEST(SpacedPoints, SentAlongLinesCirclesAndArcs) {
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
    const Lines got = Sent(jg);
    ASSERT_EQ(got.size(), 2 + c.points.size());
    EXPECT_EQ(got[0], "bz");
    EXPECT_EQ(got[1], "pn9");
    for (size_t i = 0; i < c.points.size(); ++i)
      ExpectNumbers(got[2 + i], "pt ", c.points[i], 1E-9);
  }
}

TEST(SpacedPoints, AtMost10000PerEntityEachFromItsOwnMultiple) {
  // 0.1 added 10000 times gives 1000.0000000001588, printed with a
  // different last digit; 10000 * 0.1 is 1000 exactly.
  TJGdata jg;
  Load(jg, {{}, {Seg(0, 0, 2000, 0), Seg(0, 5, 0.25, 5)}});
  DrawC4(jg, 0.1);
  const Lines got = Sent(jg);
  ASSERT_EQ(got.size(), 2u + 10000u + 2u);
  EXPECT_EQ(got[2 + 9999], "pt 1000 0");
  EXPECT_EQ(got[2 + 10000], "pt 0.1 5");
  EXPECT_EQ(got[2 + 10001], "pt 0.2 5");
}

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
  EXPECT_EQ(Sent(jg)[0], "50000000 0 -50000000 1.61554457443259E-7");
}

/// How far (bx, by) lies from the line through the two ends of an answer
/// line, relative to its length; 1 when the line is degenerate.
double MissRelative(const std::string &line, double bx, double by) {
  const std::vector<double> v = Numbers(line, "");
  if (v.size() != 4)
    return 1;
  const double dx = v[2] - v[0], dy = v[3] - v[1];
  const double len = std::hypot(dx, dy);
  if (!(len > 0))
    return 1;
  return std::fabs((bx - v[0]) * dy - (by - v[1]) * dx) / len / len;
}

TEST(HugeAngles, EveryAuxiliaryLineStillPassesThroughItsBasePoint) {
  // 1E16 degrees and more leave the double no digits below a whole turn:
  // unreduced, phi + pi is another direction, and the line misses its base
  // point or its ends coincide. A miss of 1E-12 of the length is rounding.
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case {
    const char *what;
    double axis;
    std::u16string sw, arg;
    size_t lines;
  } cases[] = {
      {"R2 huge axis", 1E16, u"/R2", u"", 1},
      {"R3 huge axis", 3E17, u"/R3", u"", 1},
      {"R4 huge angle", 30, u"/R4", u"1E16", 1},
      {"R4 largest angle", 1E300, u"/R4", u"-1.7E308", 1},
      {"R7 huge angle", 0, u"/R7", u"1E16", 1},
      {"C5 huge increment", 0, u"/C5", u"1E16", 3},
      {"C5 largest increment", 1E20, u"/C5", u"max", 3},
      {"R13 huge axis", 1E18, u"/R13", u"", 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    // The line modes measure from P2 against the line along x.
    Load(jg, {{{3, 4}, {-7, 2}}, {Seg(0, 0, 10, 0)}, {}, {}, c.axis});
    const bool fromP2 = c.sw == u"/R7";
    if (c.sw == u"/C5")
      DrawC5(jg, 0, c.arg == u"max" ? kMax : 1E16, 3);
    else if (c.sw == u"/R13")
      DrawR13(jg, 0, 1, 2);
    else
      ASSERT_EQ(RunImmediateMode(jg, c.sw, c.arg), ImmediateResult::Drawn);
    Lines got;
    for (const std::string &line : Sent(jg))
      if (Numbers(line, "").size() == 4)
        got.push_back(line);
    ASSERT_EQ(got.size(), c.lines);
    // R13 steps across from P1; its first line runs through it.
    const size_t checked = c.sw == u"/R13" ? 1 : got.size();
    for (size_t i = 0; i < checked; ++i)
      EXPECT_LT(MissRelative(got[i], fromP2 ? -7 : 3, fromP2 ? 2 : 4), 1E-12)
          << got[i];
  }
}

//===-- Modes of typed measures------------------------------------------===//

TEST(OffsetLines, AtTheRunningSumsOnTheIndicatedSide) {
  const double deg53 = std::atan2(4.0, 3.0) / kDegree;
  struct Case {
    const char *what;
    Scene scene;
    std::u16string spans;
    int32_t both;
    std::vector<Aux> lines;
  } cases[] = {
      {"spans to the left",
       {{{}, {50, 10}}, {Seg(0, 0, 100, 0)}},
       u"3@910 455",
       0,
       {{0, 910, 0}, {0, 1820, 0}, {0, 2730, 0}, {0, 3185, 0}}},
      {"to the right",
       {{{}, {50, -10}}, {Seg(0, 0, 100, 0)}},
       u"910",
       0,
       {{0, -910, 0}}},
      // A reversed line: its start is the base, its normal points the other
      // way, the side still follows P2.
      {"reversed line, P2 above",
       {{{}, {50, 10}}, {Seg(100, 0, 0, 0)}},
       u"３＠９１０",
       0,
       {{100, 910, 0}, {100, 1820, 0}, {100, 2730, 0}}},
      {"reversed line, P2 below",
       {{{}, {50, -10}}, {Seg(100, 0, 0, 0)}},
       u"455",
       0,
       {{100, -455, 0}}},
      {"both sides: the faces of a 120 wall",
       {{{}, {50, 10}}, {Seg(0, 0, 100, 0)}},
       u"60",
       1,
       {{0, 60, 0}, {0, -60, 0}}},
      {"both sides, P2 on the line: the left first",
       {{{}, {50, 0}}, {Seg(100, 0, 0, 0)}},
       u"60 30",
       1,
       {{100, -60, 0}, {100, 60, 0}, {100, -90, 0}, {100, 90, 0}}},
      {"one side, P2 on the line",
       {{{}, {50, 0}}, {Seg(0, 0, 100, 0)}},
       u"60",
       0,
       {}},
      {"oblique line",
       {{{}, {-10, 10}}, {Seg(0, 0, 3, 4)}},
       u"5",
       0,
       {{-4, 3, deg53}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, c.scene);
    ASSERT_TRUE(CheckC6(jg, c.spans, c.both, 0));
    DrawC6(jg, c.spans, c.both, 0);
    ExpectAuxLines(Sent(jg), c.lines);
  }
}

TEST(TypedMeasures, SumsBeyondTheRangeOfADoubleDrawNothingInfinite) {
  // 10^308 is a length; twice it is not a place.
  const std::u16string huge = u"1" + std::u16string(308, u'0');
  TJGdata jg;
  Load(jg, {{{}, {0, 1}}, {Seg(0, 0, 10, 0)}});
  DrawC6(jg, u"2@" + huge, 0, 0);
  EXPECT_EQ(Sent(jg).size(), 1u);
  TJGdata grid;
  Load(grid, {{{0, 0}}});
  ASSERT_TRUE(CheckC9(u"910", huge + u" " + huge, u"0"));
  DrawC9(grid, u"910", huge + u" " + huge, u"0");
  EXPECT_EQ(Sent(grid), Lines{});
}

TEST(OffsetLines, CheckWantsASpanListTwoChoicesAndALine) {
  const Scene line{{{}, {0, 1}}, {Seg(0, 0, 10, 0)}};
  const Scene none{{{}, {0, 1}}};
  const Scene dot{{{}, {0, 1}}, {Seg(0, 0, 1E-10, 0)}};
  const struct {
    const char *what;
    const Scene &scene;
    std::u16string spans;
    int32_t both;
    bool valid;
    int32_t segments = 0;
  } cases[] = {
      {"valid", line, u"3@910 455", 1, true},
      {"as segments", line, u"3@910 455", 1, true, 1},
      {"segments 2", line, u"910", 0, false, 2},
      {"segments -1", line, u"910", 0, false, -1},
      {"empty list", line, u"", 0, false},
      {"bad list", line, u"3@", 0, false},
      {"both 2", line, u"910", 2, false},
      {"both -1", line, u"910", -1, false},
      {"no line", none, u"910", 0, false},
      {"line of length 1E-10", dot, u"910", 0, false},
  };
  for (const auto &c : cases) {
    TJGdata jg;
    Load(jg, c.scene);
    EXPECT_EQ(CheckC6(jg, c.spans, c.both, c.segments), c.valid) << c.what;
  }
}

TEST(SlopeLines, ThroughP1AtTheSlopesAngleToTheBase) {
  const double g4 = std::atan2(4.0, 10.0) / kDegree; // 21.80°
  const double g125 = std::atan2(1.25, 1.0) / kDegree;
  const Scene axis{{{10, 20}}};
  const Scene axis30{{{10, 20}}, {}, {}, {}, 30};
  const Scene vertical{{{10, 20}}, {Seg(0, 0, 0, 10)}, {}, {}, 30};
  const Scene reversed{{{10, 20}}, {Seg(0, 10, 0, 0)}, {}, {}, 30};
  const Scene dot{{{10, 20}}, {Seg(0, 0, 0, 1E-10)}, {}, {}, 30};
  const struct {
    const char *what;
    const Scene &scene;
    std::u16string slope;
    int32_t dir;
    std::vector<Aux> lines;
  } cases[] = {
      {"both ways from the axis",
       axis,
       u"4",
       3,
       {{10, 20, g4}, {10, 20, 180 - g4}}},
      {"towards the axis direction", axis30, u"4寸", 1, {{10, 20, 30 + g4}}},
      {"against it", axis30, u"4", 2, {{10, 20, 210 - g4}}},
      {"from a selected line", vertical, u"1.25/1", 1, {{10, 20, 90 + g125}}},
      {"from a reversed line", reversed, u"1.25/1", 1, {{10, 20, 90 + g125}}},
      {"a line of length 1E-10 is none", dot, u"4", 1, {{10, 20, 30 + g4}}},
      {"flat", axis, u"0", 3, {{10, 20, 0}, {10, 20, 180}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, c.scene);
    ASSERT_TRUE(CheckC7(c.slope, c.dir, 0));
    DrawC7(jg, c.slope, c.dir, 0);
    ExpectAuxLines(Sent(jg), c.lines);
  }
  // Rays: from P1 only, as far as an auxiliary line reaches.
  TJGdata jg;
  Load(jg, axis);
  DrawC7(jg, u"4", 3, 1);
  const Lines got = Sent(jg);
  ASSERT_EQ(got.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const double deg = i == 0 ? g4 : 180 - g4;
    ExpectNumbers(got[i], "",
                  {10, 20, 10 + 5E7 * std::cos(deg * kDegree),
                   20 + 5E7 * std::sin(deg * kDegree)});
  }
}

TEST(SlopeLines, CheckWantsASlopeADirectionAndARayChoice) {
  const struct {
    std::u16string slope;
    int32_t dir, ray;
    bool valid;
  } cases[] = {
      {u"4", 1, 0, true},  {u"4", 3, 1, true},   {u"4", 0, 0, false},
      {u"4", 4, 0, false}, {u"4", 1, 2, false},  {u"4", 1, -1, false},
      {u"", 1, 0, false},  {u"-4", 1, 0, false}, {u"4/0", 1, 0, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CheckC7(c.slope, c.dir, c.ray), c.valid)
        << k726::test::ToUtf8(c.slope) << " " << c.dir << " " << c.ray;
}

TEST(DivisionLines, AcrossParallelLinesOrByAngleBetweenCrossingOnes) {
  const TJwwEntLine base = Seg(0, 0, 100, 0);
  const struct {
    const char *what;
    std::vector<TJwwEntLine> lines;
    int32_t n;
    std::vector<Aux> expected;
  } cases[] = {
      {"parallel into 3",
       {base, Seg(0, 30, 100, 30)},
       3,
       {{0, 10, 0}, {0, 20, 0}}},
      {"parallel, the second reversed and shifted",
       {base, Seg(250, 30, 150, 30)},
       3,
       {{0, 10, 0}, {0, 20, 0}}},
      {"parallel on one line", {base, Seg(200, 0, 300, 0)}, 3, {}},
      // 30° steps within the right angle between the drawn segments.
      {"meeting at an end, 90° into 3",
       {base, Seg(0, 0, 0, 100)},
       3,
       {{0, 0, 30}, {0, 0, 60}}},
      {"the other quadrant",
       {base, Seg(0, 0, 0, -100)},
       3,
       {{0, 0, -30}, {0, 0, -60}}},
      {"crossing at their midpoints: their ends count",
       {Seg(-50, 0, 50, 0), Seg(0, -50, 0, 50)},
       3,
       {{0, 0, 30}, {0, 0, 60}}},
      {"meeting beyond both",
       {Seg(10, 5, 20, 5), Seg(0, 15, 0, 25)},
       2,
       {{0, 5, 45}}},
      {"one line", {base}, 3, {}},
      {"second of length 1E-10", {base, Seg(0, 0, 0, 1E-10)}, 3, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, {{}, c.lines});
    DrawC8(jg, c.n);
    ExpectAuxLines(Sent(jg), c.expected);
  }
  EXPECT_FALSE(CheckC8(1));
  EXPECT_TRUE(CheckC8(2));
  EXPECT_TRUE(CheckC8(10000));
  EXPECT_FALSE(CheckC8(10001));
}

TEST(AxisGrid, SegmentsAtTheRunningSumsWithTheOverhang) {
  using Segments = std::vector<std::vector<double>>;
  const struct {
    const char *what;
    Scene scene;
    std::u16string x, y, e;
    Segments expected;
  } cases[] = {
      {"flush",
       {{{100, 200}}},
       u"910 455",
       u"910",
       u"0",
       {{100, 200, 100, 1110},
        {1010, 200, 1010, 1110},
        {1465, 200, 1465, 1110},
        {100, 200, 1465, 200},
        {100, 1110, 1465, 1110}}},
      {"overhang 100",
       {{{100, 200}}},
       u"910 455",
       u"910",
       u"１００",
       {{100, 100, 100, 1210},
        {1010, 100, 1010, 1210},
        {1465, 100, 1465, 1210},
        {0, 200, 1565, 200},
        {0, 1110, 1565, 1110}}},
      {"axis angle 90",
       {{{0, 0}}, {}, {}, {}, 90},
       u"910",
       u"455",
       u"0",
       {{0, 0, -455, 0},
        {0, 910, -455, 910},
        {0, 0, 0, 910},
        {-455, 0, -455, 910}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, c.scene);
    ASSERT_TRUE(CheckC9(c.x, c.y, c.e));
    DrawC9(jg, c.x, c.y, c.e);
    const Lines got = Sent(jg);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i)
      ExpectNumbers(got[i], "", c.expected[i]);
  }
  EXPECT_FALSE(CheckC9(u"3@", u"910", u"0"));
  EXPECT_FALSE(CheckC9(u"910", u"", u"0"));
  EXPECT_FALSE(CheckC9(u"910", u"910", u"-100"));
  EXPECT_FALSE(CheckC9(u"910", u"910", u""));
}

// The fault drafters saw: at axis angle 0 an axis at 999.999999999999 and
// 1000.00000000001 instead of 1000, from cos(pi15 / 2) != 0.
TEST(AxisGrid, QuarterTurnsPutWholeSpansOnWholeCoordinates) {
  for (const double axis : {0.0, 90.0, 180.0, 270.0, -90.0, 450.0, 3600.0}) {
    SCOPED_TRACE(axis);
    TJGdata jg;
    Load(jg, {{{100, 200}}, {}, {}, {}, axis});
    DrawC9(jg, u"3@1000 455", u"2@910", u"300");
    const Lines got = Sent(jg);
    ASSERT_EQ(got.size(), 5u + 3u);
    for (const std::string &line : got)
      for (double v : Numbers(line, ""))
        EXPECT_EQ(v, std::round(v)) << line;
  }
}

TEST(RoofLines, WherePlanesOfTheGivenSlopesMeet) {
  const double hip46 = 180 + std::atan(0.6 / 0.4) / kDegree; // 56.31° on
  const TJwwEntLine eave1 = Seg(0, 0, 100, 0);
  const struct {
    const char *what;
    std::vector<TJwwEntLine> eaves;
    std::pair<double, double> p2;
    std::u16string g1, g2;
    std::vector<Aux> expected;
  } cases[] = {
      {"equal pitches on perpendicular eaves: the 45° hip",
       {eave1, Seg(0, 0, 0, 100)},
       {50, 50},
       u"4",
       u"4寸",
       {{0, 0, 225}}},
      {"4寸 and 6寸: the hip at 56.31° from eave 1",
       {eave1, Seg(0, 0, 0, 100)},
       {50, 50},
       u"4",
       u"6",
       {{0, 0, hip46}}},
      {"a corner away from the origin",
       {Seg(0, 100, 100, 100), Seg(0, 100, 0, 200)},
       {50, 150},
       u"4",
       u"4",
       {{-50, 50, 225}}},
      {"parallel eaves: the ridge at 6/10 of the way from eave 1",
       {eave1, Seg(100, 100, 0, 100)},
       {50, 50},
       u"4",
       u"6",
       {{0, 60, 180}}},
      {"parallel eaves of one pitch: the ridge in the middle",
       {eave1, Seg(0, 100, 100, 100)},
       {50, 50},
       u"1.25/1",
       u"1.25/1",
       {{0, 50, 180}}},
      {"P2 on an eave", {eave1, Seg(0, 0, 0, 100)}, {50, 0}, u"4", u"4", {}},
      {"both planes rising one way",
       {eave1, Seg(0, 100, 100, 100)},
       {50, 200},
       u"4",
       u"4",
       {}},
      {"a flat plane", {eave1, Seg(0, 0, 0, 100)}, {50, 50}, u"0", u"4", {}},
      {"one eave", {eave1}, {50, 50}, u"4", u"4", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, {{{}, c.p2}, c.eaves});
    ASSERT_TRUE(CheckC10(c.g1, c.g2));
    DrawC10(jg, c.g1, c.g2);
    ExpectAuxLines(Sent(jg), c.expected);
  }
  EXPECT_FALSE(CheckC10(u"4", u"4/"));
  EXPECT_FALSE(CheckC10(u"", u"4"));
}

} // namespace
