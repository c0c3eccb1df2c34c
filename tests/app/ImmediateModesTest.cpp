//===- tests/app/ImmediateModesTest.cpp - The modes that draw at once -----===//
//
// Each test fills the exchange object's model directly (indicated points,
// axis angle, selected entities), runs one mode after S_Init and looks at
// the whole answer. Lines whose digits follow from the formulas are compared
// as exact text; where the last digits hang on the libm's cosine, the
// numbers are parsed and compared with a tolerance far below any visible
// geometric fault.
//
//===----------------------------------------------------------------------===//
#include "app/ImmediateModes.h"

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

class ImmediateModeTest : public SceneTest {
protected:
  Lines Run(const std::u16string &sw, const std::u16string &arg2 = u"") {
    EXPECT_EQ(RunImmediateMode(jg, sw, arg2), ImmediateResult::Drawn);
    return Answer();
  }
};

TEST_F(ImmediateModeTest, R1FarEndComesFromThetaPlusShortPi) {
  SetPoint(1, 0, 0);
  SetPoint(2, 10, 0);
  // sin(theta + pi) with the 15-digit pi is about 3.2E-15, not 0.
  EXPECT_EQ(Run(u"/R1"), Lines{"50000005 0 -49999995 1.61554457443259E-7"});
}

TEST_F(ImmediateModeTest, R1EqualPointsGiveHorizontalLine) {
  SetPoint(1, 5, 5);
  SetPoint(2, 5, 5);
  EXPECT_EQ(Run(u"/R1"), Lines{"50000005 5 -49999995 5.00000016155446"});
}

TEST_F(ImmediateModeTest, R1FirstEndLiesBeyondSecondPoint) {
  SetPoint(1, 0, 0);
  SetPoint(2, -3, -4);
  const Lines got = Run(u"/R1");
  ASSERT_EQ(got.size(), 1u);
  const double deg = std::atan2(-4, -3) / kDegree;
  ExpectNumbers(got[0], "", AuxLine(-1.5, -2, deg));
  EXPECT_LT(Numbers(got[0], "")[0], -3);
}

TEST_F(ImmediateModeTest, R2FollowsAxisAngle) {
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
    EXPECT_EQ(ToUtf8(jg.t_Mem[0]), c.sent) << c.axis;
  }
}

TEST_F(ImmediateModeTest, R3IsVerticalButNotExactly) {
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

TEST_F(ImmediateModeTest, R5FoldsDirectionOfSelectedLine) {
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
  ExpectNumbers(ToUtf8(up.t_Mem[0]), "", Numbers(down[0], ""));
}

TEST_F(ImmediateModeTest, R6AddsQuarterTurnWithoutFoldingAgain) {
  SetPoint(2, 0, 0);
  AddLine(0, 0, 10 * std::cos(170 * kDegree), 10 * std::sin(170 * kDegree));
  const Lines got = Run(u"/R6");
  ASSERT_EQ(got.size(), 1u);
  ExpectNumbers(got[0], "", AuxLine(0, 0, 260)); // first end down-left
}

TEST_F(ImmediateModeTest, R7TakesSecondArgumentAsAngleToLine) {
  SetPoint(2, 3, 4);
  AddLine(0, 0, 10, 0);
  const Lines got = Run(u"/R7", u"-30");
  ASSERT_EQ(got.size(), 1u);
  ExpectNumbers(got[0], "", AuxLine(3, 4, -30));
}

TEST_F(ImmediateModeTest, OnlyFirstSelectedLineCounts) {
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
      {"R4 reads a typed angle", 30, u"/R4", u" ３０° ", 30, u"/R4", u"30"},
      {"R4 reads an expression", 30, u"/R4", u"90/4", 30, u"/R4", u"22.5"},
      {"R7 reads ー as a sign", 0, u"/R7", u"ー45度", 0, u"/R7", u"-45"},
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

// An angle argument that names no number draws nothing; absent, it is 0.
TEST(ImmediateModes, AnglesThatNameNoNumberDrawNothing) {
  for (const char16_t *sw : {u"/R4", u"/R7"})
    for (const char16_t *arg : {u"abc", u"1e3", u"-", u"30°°", u" "}) {
      TJGdata jg;
      jg.S_Init();
      TJwwEntLine l;
      l.x2 = 1;
      jg.EntLine.push_back(l);
      jg.EntLineN = 1;
      EXPECT_EQ(RunImmediateMode(jg, sw, arg), ImmediateResult::Refused)
          << k726::test::ToUtf8(arg);
      EXPECT_TRUE(jg.t_Mem.empty());
    }
  double deg = -1;
  EXPECT_TRUE(ReadAngleArgument(u"", deg).ok);
  EXPECT_EQ(deg, 0);
  EXPECT_EQ(ReadAngleArgument(u"abc", deg).reason, u"「a」は使えません");
}

TEST_F(ImmediateModeTest, LineModesWithoutSelectedLineEndEarly) {
  SetPoint(1, 1, 1);
  SetPoint(2, 2, 2);
  for (const char16_t *sw : {u"/R5", u"/R6", u"/R7"}) {
    EXPECT_EQ(RunImmediateMode(jg, sw, u"30"), ImmediateResult::EndEarly);
    EXPECT_TRUE(Answer().empty());
  }
}

TEST_F(ImmediateModeTest, R8SendsPointColourThenPoint) {
  SetPoint(1, 1.5, -2);
  EXPECT_EQ(Run(u"/R8"), (Lines{"pn9", "pt 1.5 -2"}));
}

TEST_F(ImmediateModeTest, R9CircleThroughSecondPoint) {
  SetPoint(1, 0, 0);
  SetPoint(2, 3, 4);
  EXPECT_EQ(Run(u"/R9"), Lines{"ci 0 0 5"});
}

TEST_F(ImmediateModeTest, R9RadiusThatOverflowsDrawsNothing) {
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

TEST_F(ImmediateModeTest, R9EqualPointsDrawNothing) {
  SetPoint(1, 3, 4);
  SetPoint(2, 3, 4);
  EXPECT_TRUE(Run(u"/R9").empty());
}

TEST_F(ImmediateModeTest, SwitchMatchesExactlyOrNotAtAll) {
  SetPoint(1, 1, 1);
  SetPoint(2, 2, 2);
  AddLine(0, 0, 1, 0);
  for (const char16_t *sw :
       {u"", u"/r1", u"R1", u"/R1 ", u" /R1", u"/R01", u"/R10", u"/R15", u"/R0",
        u"/c1", u"C1", u"/C0", u"/C4", u"/C5", u"/C6", u"/C01"}) {
    SCOPED_TRACE(ToUtf8(sw));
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

} // namespace
