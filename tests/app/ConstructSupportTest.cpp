//===- tests/app/ConstructSupportTest.cpp - Small geometry the modes share ===//
//
// The angle ranges against the repeated whole-turn rule they replace, and
// the reduction of every angle that goes into an auxiliary line, through
// the modes that send one.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructSupport.h"

#include "app/Construct.h"
#include "app/ImmediateModes.h"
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
      {"R4 huge angle", 30, u"/R4", u"10000000000000000", 1},
      {"R4 largest angle", 1E300, u"/R4", u"-17" + std::u16string(307, u'0'),
       1},
      {"R7 huge angle", 0, u"/R7", u"10000000000000000", 1},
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

} // namespace
