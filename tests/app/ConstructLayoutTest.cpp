//===- tests/app/ConstructLayoutTest.cpp - Layout by a largest pitch ------===//
//
// Each table loads a scene, runs one mode and compares the whole answer
// with the points or segments worked out by hand: posts along chains at a
// largest pitch ("/C19"), segments across two lines ("/C20"), and the
// offsets of "/C6" drawn as segments.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructLayout.h"

#include "app/ConstructMeasured.h"
#include "tests/app/ConstructScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace k726;
using namespace k726::test;

namespace {

using Numbers = std::vector<std::vector<double>>;

// The count is asserted before any indexing, so a short answer is not read past its end. An empty
// expected list demands that nothing was sent.
void ExpectSegments(const TJGdata &jg, const Numbers &expected) {
  const Lines got = Sent(jg);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    ExpectNumbers(got[i], "", expected[i], 1E-9);
}

/// The closed polyline through the corners, in their order.
std::vector<TJwwEntLine> Closed(const Numbers &corners) {
  std::vector<TJwwEntLine> lines;
  // The modulo joins the last corner back to the first: with four corners, the line that starts at
  // corner 3 ends at corner 0.
  for (size_t i = 0; i < corners.size(); ++i) {
    const std::vector<double> &a = corners[i];
    const std::vector<double> &e = corners[(i + 1) % corners.size()];
    lines.push_back(Seg(a[0], a[1], e[0], e[1], 1));
  }
  return lines;
}

// A side between two corners is cut into the fewest equal pieces within the pitch. At 2000, a side
// of 7280 is 3.64 pitches and gets 4 pieces of 1820; one of 5460 is 2.73 pitches and gets 3, again
// of 1820.
TEST(LayoutAlongChains, CornersAndEqualPiecesWithinThePitch) {
  // 5000 is 2.5 pitches of 2000, hence three pieces. The side is walked from 5000 down to 0, so
  // its points are 5000 - third and then 5000 - 2 * third, which equals third.
  const double third = 5000.0 / 3;
  struct Case {
    const char *what;
    std::vector<TJwwEntLine> lines;
    // Full-width digits count like ASCII ones. The cut allows for rounding: 2000.000001 at 2000
    // stays one piece, while 2000.01 makes two of 1000.005.
    std::u16string pitch;
    // 1 adds the two ends of an open chain, 0 leaves them out. A closed chain has no ends, so the
    // L run with 0 still expects all six corners.
    int32_t ends;
    // Listed in the order of the walk. Where a closed chain starts inside a side, the walk begins
    // at the next corner, (4000, 0), and (2000, 0) comes last, as the middle of the 4000 long side
    // that two lines make up.
    Numbers points;
  } cases[] = {
      {"nothing selected", {}, u"2000", 1, {}},
      {"closed rectangle 7280 x 5460 at 2000: 14 points, all 1820 apart",
       Closed({{0, 0}, {7280, 0}, {7280, 5460}, {0, 5460}}),
       u"2000",
       1,
       {{0, 0},
        {1820, 0},
        {3640, 0},
        {5460, 0},
        {7280, 0},
        {7280, 1820},
        {7280, 3640},
        {7280, 5460},
        {5460, 5460},
        {3640, 5460},
        {1820, 5460},
        {0, 5460},
        {0, 3640},
        {0, 1820}}},
      {"closed L: every corner, inner ones too, and a side shorter than p",
       Closed({{0, 0},
               {6000, 0},
               {6000, 3000},
               {3000, 3000},
               {3000, 5000},
               {0, 5000}}),
       u"２０００",
       0,
       {{0, 0},
        {2000, 0},
        {4000, 0},
        {6000, 0},
        {6000, 1500},
        {6000, 3000},
        {4500, 3000},
        {3000, 3000},
        {3000, 5000},
        {1500, 5000},
        {0, 5000},
        {0, 5000 - third},
        {0, third}}},
      {"open chain, ends 0: the corner and the divisions",
       {Seg(0, 0, 3000, 0, 1), Seg(3000, 0, 3000, 2500, 1)},
       u"2000",
       0,
       {{1500, 0}, {3000, 0}, {3000, 1250}}},
      {"open chain, ends 1: both ends too",
       {Seg(0, 0, 3000, 0, 1), Seg(3000, 0, 3000, 2500, 1)},
       u"2000",
       1,
       {{0, 0}, {1500, 0}, {3000, 0}, {3000, 1250}, {3000, 2500}}},
      {"a side of exactly p is one piece",
       {Seg(0, 0, 2000, 0)},
       u"2000",
       1,
       {{0, 0}, {2000, 0}}},
      {"a side a hair longer than p is still one piece",
       {Seg(0, 0, 2000.000001, 0)},
       u"2000",
       0,
       {}},
      {"a side clearly longer than p is two",
       {Seg(0, 0, 2000.01, 0)},
       u"2000",
       0,
       {{1000.005, 0}}},
      {"collinear lines are one side: no point at their joint",
       {Seg(0, 0, 1000, 0, 1), Seg(1000, 0, 3000, 0, 1),
        Seg(3000, 0, 3000, 3000, 1)},
       u"2000",
       1,
       {{0, 0}, {1500, 0}, {3000, 0}, {3000, 1500}, {3000, 3000}}},
      {"closed chain starting inside a side: the walk starts at a corner",
       Closed({{2000, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}}),
       u"2000",
       1,
       {{4000, 0},
        {4000, 2000},
        {4000, 4000},
        {2000, 4000},
        {0, 4000},
        {0, 2000},
        {0, 0},
        {2000, 0}}},
      {"a turn back is a corner",
       {Seg(0, 0, 3000, 0, 1), Seg(3000, 0, 1000, 0, 1)},
       u"2000",
       1,
       {{0, 0}, {1500, 0}, {3000, 0}, {1000, 0}}},
      {"two loose lines are two open chains",
       {Seg(0, 0, 0, 3000), Seg(100, 0, 100, 1000)},
       u"2000",
       1,
       {{0, 0}, {0, 1500}, {0, 3000}, {100, 0}, {100, 1000}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, {{}, c.lines});
    // An empty selection passes this check and then draws no points. A row refused here ends the
    // whole test, since the assert returns from the test body.
    ASSERT_TRUE(CheckC19(jg, c.pitch, c.ends));
    DrawC19(jg, c.pitch, c.ends);
    ExpectDivisionPoints(jg, c.points);
  }
}

TEST(LayoutAlongChains, CheckWantsAPitchAChoiceAndAtMostAMillionPoints) {
  const Scene line{{}, {Seg(0, 0, 1000, 0)}};
  // 1 000 000 at a pitch of 1: 999 999 divisions, 1 000 001 with the ends.
  const Scene million{{}, {Seg(0, 0, 1000000, 0)}};
  // A count near 1E300 fits no integer type, and converting such a double to an integer is
  // undefined in C++, so the limit has to be applied before any such conversion.
  const Scene far{{}, {Seg(0, 0, 1E300, 0)}};
  const struct {
    const char *what;
    const Scene &scene;
    std::u16string pitch;
    int32_t ends;
    bool valid;
  } cases[] = {
      {"valid", line, u"2000", 1, true},
      {"pitch 0", line, u"0", 1, false},
      {"pitch at the tolerance", line, u"0.0000000001", 1, false},
      {"negative pitch", line, u"-2000", 1, false},
      {"no pitch", line, u"", 1, false},
      {"ends 2", line, u"2000", 2, false},
      {"ends -1", line, u"2000", -1, false},
      {"999 999 points", million, u"1", 0, true},
      {"1 000 001 points", million, u"1", 1, false},
      {"a count beyond any integer", far, u"1", 0, false},
  };
  for (const auto &c : cases) {
    TJGdata jg;
    Load(jg, c.scene);
    EXPECT_EQ(CheckC19(jg, c.pitch, c.ends), c.valid) << c.what;
  }
  TJGdata jg;
  Load(jg, million);
  // Called without regard to the check: the drawing applies the limit itself and drops all 1 000
  // 001 points instead of stopping at a million.
  DrawC19(jg, u"1", 1);
  ExpectDivisionPoints(jg, {});
}

// The first line of a scene is L1, the second L2. What gets divided is the part of L1 that L2
// covers when projected square onto it, in equal pieces within the pitch; each segment starts on
// L1 and ends where it meets L2.
TEST(LayoutAcross, SegmentsSquareToL1EndingOnL2) {
  const double tan30 = std::tan(30 * kDegree);
  // The ridge is 4000 long at 30 degrees, so it covers 4000 * cos 30° = 3464.1 of the eave and
  // rises by 4000 * sin 30° = 2000, from 1000 to 3000.
  const double run30 = 4000 * std::cos(30 * kDegree);
  auto ridge = [&](double s) {
    return std::vector<double>{s, 0, s, 1000 + s * tan30};
  };
  Numbers ridgeAll;
  // 3464.1 / 455 is 7.61, hence 8 pieces of 433.01 and, with both ends, 9 segments.
  for (int k = 0; k <= 8; ++k)
    ridgeAll.push_back(ridge(k * run30 / 8));
  auto across = [](double x, double y1, double y2) {
    return std::vector<double>{x, y1, x, y2};
  };
  const std::vector<TJwwEntLine> walls = {Seg(0, 0, 3640, 0),
                                          Seg(0, 1820, 3640, 1820)};
  struct Case {
    const char *what;
    std::vector<TJwwEntLine> lines;
    std::u16string pitch;
    // The ends meant are those of the overlap, not of L1. 3640 at 455 makes 8 pieces, so 0 gives 7
    // segments and 1 gives 9; an overlap from 910 to 3640 has its first segment at 910.
    int32_t ends;
    // Empty where the overlap is a single point or none. A segment without length is dropped
    // alone: L2 from (0, -500) to (1000, 500) meets L1 at 500, so just those at 0 and 1000 remain.
    Numbers segments;
  } cases[] = {
      {"parallel walls 3640 long, 1820 apart, at 455: seven",
       walls,
       u"455",
       0,
       {across(455, 0, 1820), across(910, 0, 1820), across(1365, 0, 1820),
        across(1820, 0, 1820), across(2275, 0, 1820), across(2730, 0, 1820),
        across(3185, 0, 1820)}},
      {"with the ends: nine",
       walls,
       u"455",
       1,
       {across(0, 0, 1820), across(455, 0, 1820), across(910, 0, 1820),
        across(1365, 0, 1820), across(1820, 0, 1820), across(2275, 0, 1820),
        across(2730, 0, 1820), across(3185, 0, 1820), across(3640, 0, 1820)}},
      {"L2 reversed and below: the same places, towards L2",
       {Seg(0, 1820, 3640, 1820), Seg(3640, 0, 0, 0)},
       u"910",
       0,
       {across(910, 1820, 0), across(1820, 1820, 0), across(2730, 1820, 0)}},
      {"ends not aligned: only the overlap",
       {Seg(0, 0, 3640, 0), Seg(910, 1820, 5000, 1820)},
       u"910",
       1,
       {across(910, 0, 1820), across(1820, 0, 1820), across(2730, 0, 1820),
        across(3640, 0, 1820)}},
      {"a ridge at 30 degrees to the eave: square to the eave",
       {Seg(0, 0, 4000, 0), Seg(0, 1000, run30, 1000 + 2000)},
       u"455",
       1,
       ridgeAll},
      {"L2 crossing L1: either way, the one at the crossing dropped",
       {Seg(0, 0, 1000, 0), Seg(0, -500, 1000, 500)},
       u"500",
       1,
       {across(0, 0, -500), across(1000, 0, 500)}},
      {"L2 perpendicular: nothing",
       {Seg(0, 0, 1000, 0), Seg(500, 100, 500, 900)},
       u"455",
       1,
       {}},
      {"no overlap: nothing",
       {Seg(0, 0, 1000, 0), Seg(2000, 1000, 3000, 1000)},
       u"455",
       1,
       {}},
      {"an overlap of one point: nothing",
       {Seg(0, 0, 1000, 0), Seg(1000, 100, 2000, 100)},
       u"455",
       1,
       {}},
      {"one line: nothing", {Seg(0, 0, 1000, 0)}, u"455", 1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, {{}, c.lines});
    ASSERT_TRUE(CheckC20(jg, c.pitch, c.ends));
    DrawC20(jg, c.pitch, c.ends);
    ExpectSegments(jg, c.segments);
  }
}

TEST(LayoutAcross, CheckWantsAPitchAChoiceAndAtMostAMillionSegments) {
  const Scene walls{{}, {Seg(0, 0, 3640, 0), Seg(0, 1820, 3640, 1820)}};
  const Scene million{{}, {Seg(0, 0, 1000000, 0), Seg(0, 1, 1000000, 1)}};
  const struct {
    const char *what;
    const Scene &scene;
    std::u16string pitch;
    int32_t ends;
    bool valid;
  } cases[] = {
      {"valid", walls, u"455", 1, true},
      {"pitch 0", walls, u"0", 1, false},
      {"negative pitch", walls, u"-455", 1, false},
      {"ends 2", walls, u"455", 2, false},
      {"999 999 segments", million, u"1", 0, true},
      {"1 000 001 segments", million, u"1", 1, false},
  };
  for (const auto &c : cases) {
    TJGdata jg;
    Load(jg, c.scene);
    EXPECT_EQ(CheckC20(jg, c.pitch, c.ends), c.valid) << c.what;
  }
  TJGdata jg;
  Load(jg, million);
  // The limit holds inside this drawing too: one segment too many and nothing is sent.
  DrawC20(jg, u"1", 1);
  ExpectSegments(jg, {});
}

// With 1 as its last argument, C6 sends segments as long as the selected line. Each is that line
// shifted square to itself, start first, so a line from 100 to 0 gives offsets that also run from
// 100 to 0.
TEST(OffsetSegments, OverTheSelectedLinesExtentOnTheIndicatedSide) {
  struct Case {
    const char *what;
    Scene scene;
    std::u16string spans;
    int32_t both;
    // In the oblique row the line has length 5 and left normal (-0.8, 0.6), and P2 at (-10, 10)
    // lies on that side. An offset of 5 moves both ends by (-4, 3): (0, 0) to (-4, 3) and (3, 4)
    // to (-1, 7).
    Numbers segments;
  } cases[] = {
      {"the faces of a 120 wall on its centre line",
       {{{}, {50, 10}}, {Seg(0, 0, 100, 0)}},
       u"60",
       1,
       {{0, 60, 100, 60}, {0, -60, 100, -60}}},
      {"a reversed line: its start's foot first, the side still P2's",
       {{{}, {50, 10}}, {Seg(100, 0, 0, 0)}},
       u"2@910",
       0,
       {{100, 910, 0, 910}, {100, 1820, 0, 1820}}},
      {"a reversed line, both sides",
       {{{}, {50, -10}}, {Seg(100, 0, 0, 0)}},
       u"60",
       1,
       {{100, -60, 0, -60}, {100, 60, 0, 60}}},
      {"an oblique line",
       {{{}, {-10, 10}}, {Seg(0, 0, 3, 4)}},
       u"5",
       0,
       {{-4, 3, -1, 7}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, c.scene);
    ASSERT_TRUE(CheckC6(jg, c.spans, c.both, 1));
    DrawC6(jg, c.spans, c.both, 1);
    ExpectSegments(jg, c.segments);
  }
}

} // namespace
