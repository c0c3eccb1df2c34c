//===- tests/app/ConstructMeasuredTest.cpp - Constructions of typed measures
//===//
//
// Each table loads a scene, runs one mode on texts as drafters type them
// and compares the whole answer with lines computed here in exact
// arithmetic.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructMeasured.h"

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

// Each span adds to those before it: 3@910 455 stands for offsets of 910, 1820, 2730 and 3185.
// With one side wanted, they go to the side where P2 lies, whichever way the line was drawn.
TEST(OffsetLines, AtTheRunningSumsOnTheIndicatedSide) {
  const double deg53 = std::atan2(4.0, 3.0) / kDegree;
  struct Case {
    const char *what;
    Scene scene;
    std::u16string spans;
    int32_t both;
    // A point and an angle in degrees. The point is the foot of the selected line's start, so a
    // line from 100 to 0 gives x = 100. With both sides, the pair of one sum comes before the next
    // sum: -60, 60, -90, 90.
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
    // P2 on the line passes the check. If one side is wanted, there is then none to choose and the
    // drawing sends nothing.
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
  // The sums are 10^308 and 2 * 10^308; the second exceeds the largest double, about 1.8 * 10^308,
  // and becomes infinite. The first offset is still drawn.
  DrawC6(jg, u"2@" + huge, 0, 0);
  EXPECT_EQ(Sent(jg).size(), 1u);
  TJGdata grid;
  Load(grid, {{{0, 0}}});
  // Each span alone is a valid length, so the check passes and the drawing meets the infinite sum.
  // It gives up the whole grid, even the axes at 0 and 10^308, which would be finite.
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
    // Placed last with a default so that rows about auxiliary lines can leave it out.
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

// The base is the selected line or, without one, the axis angle. A plain number is a rise over 10,
// so 4 is atan(0.4); with a slash the ratio counts as typed, so 1.25/1 is atan(1.25), about
// 51.34°.
TEST(SlopeLines, ThroughP1AtTheSlopesAngleToTheBase) {
  const double g4 = std::atan2(4.0, 10.0) / kDegree; // 21.80°
  const double g125 = std::atan2(1.25, 1.0) / kDegree;
  const Scene axis{{{10, 20}}};
  const Scene axis30{{{10, 20}}, {}, {}, {}, 30};
  // The axis angle of 30 tells the two bases apart: the line gives 90 + 51.34 = 141.34°, the axis
  // would give 81.34°.
  const Scene vertical{{{10, 20}}, {Seg(0, 0, 0, 10)}, {}, {}, 30};
  const Scene reversed{{{10, 20}}, {Seg(0, 10, 0, 0)}, {}, {}, 30};
  const Scene dot{{{10, 20}}, {Seg(0, 0, 0, 1E-10)}, {}, {}, 30};
  const struct {
    const char *what;
    const Scene &scene;
    std::u16string slope;
    // 1 is base + slope, 2 is base + 180 - slope, 3 is both in that order. On an axis at 30, 2
    // gives 210 - 21.80 = 188.20°.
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
  // Rays falling from P1, the other halves of the same lines: for both
  // directions a ridge's two slopes (Λ), for one the half behind P1.
  const struct {
    const char *what;
    int32_t dir;
    // A falling ray is the rising one turned by 180°: 21.80° becomes 201.80°, and 158.20° becomes
    // -21.80°.
    std::vector<double> degs;
  } falling[] = {{"both: a ridge", 3, {180 + g4, -g4}},
                 {"towards the base", 1, {180 + g4}},
                 {"against it", 2, {-g4}}};
  for (const auto &c : falling) {
    SCOPED_TRACE(c.what);
    TJGdata fj;
    Load(fj, axis);
    ASSERT_TRUE(CheckC7(u"4", c.dir, 2));
    DrawC7(fj, u"4", c.dir, 2);
    const Lines down = Sent(fj);
    ASSERT_EQ(down.size(), c.degs.size());
    for (size_t i = 0; i < down.size(); ++i)
      ExpectNumbers(down[i], "",
                    {10, 20, 10 + 5E7 * std::cos(c.degs[i] * kDegree),
                     20 + 5E7 * std::sin(c.degs[i] * kDegree)});
  }
}

// The check takes no scene, because a missing line is no error here: the axis serves as base. A
// slope of 0 is valid, as the flat row above shows, but a negative one or a zero divisor is not.
TEST(SlopeLines, CheckWantsASlopeADirectionAndARayChoice) {
  const struct {
    std::u16string slope;
    int32_t dir, ray;
    bool valid;
  } cases[] = {
      {u"4", 1, 0, true},  {u"4", 3, 1, true},   {u"4", 3, 2, true},   {u"4", 0, 0, false},
      {u"4", 4, 0, false}, {u"4", 1, 3, false},  {u"4", 1, -1, false},
      {u"", 1, 0, false},  {u"-4", 1, 0, false}, {u"4/0", 1, 0, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CheckC7(c.slope, c.dir, c.ray), c.valid)
        << k726::test::ToUtf8(c.slope) << " " << c.dir << " " << c.ray;
}

// n parts need n - 1 lines. Between parallel lines the distance is divided, 30 into 3 giving 10
// and 20; between crossing ones the angle at their meeting point, 90° into 3 giving 30° and 60°.
TEST(DivisionLines, AcrossParallelLinesOrByAngleBetweenCrossingOnes) {
  const TJwwEntLine base = Seg(0, 0, 100, 0);
  const struct {
    const char *what;
    std::vector<TJwwEntLine> lines;
    int32_t n;
    // The angle divided is the one between the drawn segments as seen from the meeting point.
    // Where they cross at their midpoints, the second ends decide: (50, 0) and (0, 50) span 0° to
    // 90°.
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
    // The check takes just the number of parts, so the drawing itself handles a single line, one
    // too short or two on one line, by sending nothing.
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
    // The spans along and across the axis direction, and the overhang past the outer axes: 100
    // turns a run from 200 to 1110 into one from 100 to 1210.
    std::u16string x, y, e;
    // The axes at the x sums come first, then those at the y sums, each set beginning with the one
    // through P1. At axis angle 90, x runs up and y to the left, so a y span of 455 ends at -455.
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
  // Negative angles and more than a full turn count as quarter turns too: 450 is 90 after one
  // turn, 3600 is ten turns.
  for (const double axis : {0.0, 90.0, 180.0, 270.0, -90.0, 450.0, 3600.0}) {
    SCOPED_TRACE(axis);
    TJGdata jg;
    Load(jg, {{{100, 200}}, {}, {}, {}, axis});
    DrawC9(jg, u"3@1000 455", u"2@910", u"300");
    const Lines got = Sent(jg);
    ASSERT_EQ(got.size(), 5u + 3u);
    // P1, spans and overhang are all whole, so every coordinate must be whole as well. The
    // comparison is exact because a tolerance would hide the tiny residue looked for.
    for (const std::string &line : got)
      for (double v : Numbers(line, ""))
        EXPECT_EQ(v, std::round(v)) << line;
  }
}

// Each plane rises from its eave towards P2, and the line sought is where both heights agree. For
// eaves at 0 and 100 with slopes 4 and 6, 0.4y = 0.6(100 - y) gives y = 60.
TEST(RoofLines, WherePlanesOfTheGivenSlopesMeet) {
  // The heights 0.4y over eave 1 and 0.6x over eave 2 agree where y = 1.5x, and atan(1.5) is
  // 56.31°.
  const double hip46 = 180 + std::atan(0.6 / 0.4) / kDegree; // 56.31° on
  const TJwwEntLine eave1 = Seg(0, 0, 100, 0);
  const struct {
    const char *what;
    std::vector<TJwwEntLine> eaves;
    std::pair<double, double> p2;
    std::u16string g1, g2;
    // The point given is the one on the line nearest the origin: eaves meeting at (0, 100) give y
    // = x + 100, hence (-50, 50). With P2 beyond both parallel eaves, equal slopes make parallel
    // planes, which never meet.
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
    // The check reads the two slopes alone, so a flat plane, P2 on an eave or a missing second
    // eave passes, and the drawing then sends nothing.
    ASSERT_TRUE(CheckC10(c.g1, c.g2));
    DrawC10(jg, c.g1, c.g2);
    ExpectAuxLines(Sent(jg), c.expected);
  }
  EXPECT_FALSE(CheckC10(u"4", u"4/"));
  EXPECT_FALSE(CheckC10(u"", u"4"));
}

} // namespace
