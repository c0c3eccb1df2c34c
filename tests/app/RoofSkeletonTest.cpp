//===- tests/app/RoofSkeletonTest.cpp - The roof plan of an outline -------===//
//
// The examples a drafter checks by hand (lengths of ridges, hips and
// valleys), plan shapes with equal spans that must give clean ridges, and
// seeded random outlines; every plan is held to the properties of
// RoofChecker.h.
//
//===----------------------------------------------------------------------===//
#include "app/RoofSkeleton.h"

#include "tests/app/RoofChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace k726 {
namespace {

using test::CheckRoof;
using Poly = std::vector<RoofPoint>;

constexpr double kSun4 = 0.4; // 4寸

// One slope per side: BuildRoofPlan refuses a list whose length differs from the number of
// corners, so n must be the outline's size.
std::vector<double> Same(size_t n, double t) {
  return std::vector<double>(n, t);
}

// Corners run counter-clockwise from the lower left, and side i goes from corner i to corner i +
// 1. Sides 0 and 2 are thus the horizontal ones of length w, 1 and 3 the upright ones of length h;
// the slope lists in the tests rely on this order.
Poly Rect(double w, double h, double x0 = 0, double y0 = 0) {
  return {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
}

/// Segments of one kind, their lengths sorted.
std::vector<double> Lengths(const RoofPlan &p, RoofLineKind k) {
  std::vector<double> l;
  for (const RoofSegment &s : p.segments)
    if (s.kind == k)
      l.push_back(std::hypot(s.b.x - s.a.x, s.b.y - s.a.y));
  // Sorting makes comparisons independent of the order in which a plan lists its segments.
  std::sort(l.begin(), l.end());
  return l;
}

size_t Count(const RoofPlan &p, RoofLineKind k) { return Lengths(p, k).size(); }

// `want` is taken by value so that it can be sorted like the measured lengths; callers may list
// them in any order.
void ExpectLengths(const RoofPlan &p, RoofLineKind k, std::vector<double> want,
                   double tol = 1e-6) {
  std::sort(want.begin(), want.end());
  const auto got = Lengths(p, k);
  // Guards the indexing below. ASSERT_EQ leaves only this helper, so the calling test still runs
  // on after a mismatch.
  ASSERT_EQ(got.size(), want.size()) << "kind " << static_cast<int>(k);
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], tol)
        << "kind " << static_cast<int>(k) << " #" << i;
}

// Builds the plan and holds it to CheckRoof, so a test that merely calls this already checks the
// general properties, even when it ignores the result.
RoofPlan Roof(const Poly &p, const std::vector<double> &t) {
  const auto plan = BuildRoofPlan(p, t);
  EXPECT_TRUE(plan.has_value());
  // The failure is recorded above; an empty plan lets the caller go on without reading an empty
  // optional.
  if (!plan)
    return {};
  EXPECT_EQ(CheckRoof(p, t, *plan), "");
  return *plan;
}

Poly Transformed(const Poly &p, double deg, double dx, double dy) {
  // A rotation by a rational direction (3-4-5 and its kin) keeps the test
  // free of the C library's trigonometry.
  (void)deg;
  // 0.6² + 0.8² = 1, so lengths survive the turn: before the shift (7280, 0) becomes (4368, 5824),
  // still 7280 from the origin.
  const double c = 0.6, s = 0.8;
  Poly q;
  for (const RoofPoint &v : p)
    q.push_back({c * v.x - s * v.y + dx, s * v.x + c * v.y + dy});
  return q;
}

TEST(RoofSkeleton, RectangleAtOnePitchHasOneRidgeAndFourHips) {
  const auto plan = Roof(Rect(7280, 5460), Same(4, kSun4));
  // At one pitch the slopes of the long sides meet halfway, 5460 / 2 = 2730 in. Each short side
  // takes the same 2730 off the ridge, which leaves 7280 - 2 * 2730 = 1820.
  ExpectLengths(plan, RoofLineKind::Ridge, {1820});
  const double hip = 2730 * std::sqrt(2.0);
  ExpectLengths(plan, RoofLineKind::Hip, {hip, hip, hip, hip});
  EXPECT_EQ(Count(plan, RoofLineKind::Valley), 0u);
  for (const RoofSegment &s : plan.segments)
    if (s.kind == RoofLineKind::Ridge) {
      EXPECT_NEAR(s.a.y, 2730, 1e-9);
      EXPECT_NEAR(s.b.y, 2730, 1e-9);
    }
}

TEST(RoofSkeleton, ShortSidesGabledGiveOneRidgeFromGableToGable) {
  const auto plan =
      Roof(Rect(7280, 5460), {kSun4, kRoofGable, kSun4, kRoofGable});
  // A gable has no slope that cuts into the ridge, so the ridge keeps the full 7280 and no hips
  // arise.
  ExpectLengths(plan, RoofLineKind::Ridge, {7280});
  EXPECT_EQ(Count(plan, RoofLineKind::Hip), 0u);
  EXPECT_EQ(Count(plan, RoofLineKind::Gable), 0u);
}

TEST(RoofSkeleton, SquareHasFourHipsMeetingInItsCentre) {
  const auto plan = Roof(Rect(5460, 5460), Same(4, kSun4));
  const double hip = 2730 * std::sqrt(2.0);
  ExpectLengths(plan, RoofLineKind::Hip, {hip, hip, hip, hip});
  EXPECT_EQ(Count(plan, RoofLineKind::Ridge), 0u);
  for (const RoofSegment &s : plan.segments) {
    // Either end may be the central one, as the direction of a segment is not fixed.
    const bool centre = std::hypot(s.a.x - 2730, s.a.y - 2730) < 1e-9 ||
                        std::hypot(s.b.x - 2730, s.b.y - 2730) < 1e-9;
    EXPECT_TRUE(centre);
  }
}

TEST(RoofSkeleton, LOfTwoWingsHasOneValleyFromItsReflexCorner) {
  const Poly l{{0, 0},       {7280, 0},    {7280, 3640},
               {3640, 3640}, {3640, 7280}, {0, 7280}};
  const auto plan = Roof(l, Same(6, kSun4));
  // Both wings are 3640 wide, so their ridges lie 1820 in and meet at (1820, 1820). The valley
  // joins that point to (3640, 3640); the ridges run on to (5460, 1820) and (1820, 5460), 3640
  // each.
  ExpectLengths(plan, RoofLineKind::Valley, {1820 * std::sqrt(2.0)});
  ExpectLengths(plan, RoofLineKind::Ridge, {3640, 3640});
  for (const RoofSegment &s : plan.segments) {
    if (s.kind == RoofLineKind::Valley) {
      // Compared without a tolerance: the valley must end on the outline's own corner, not near
      // it.
      EXPECT_TRUE((s.a == RoofPoint{3640, 3640}) ||
                  (s.b == RoofPoint{3640, 3640}));
    }
  }
}

TEST(RoofSkeleton, SteeperShortSidesTurnTheHipsAndShortenTheRidge) {
  const auto plan = Roof(Rect(7280, 5460), {0.4, 0.6, 0.4, 0.6});
  // The ridge is 2730 * 0.4 = 1092 high. The short sides reach that height after 1092 / 0.6 =
  // 1820, so 7280 - 2 * 1820 = 3640 remains.
  ExpectLengths(plan, RoofLineKind::Ridge, {3640});
  // atan(0.6 / 0.4) from the long sides: a hip runs 1820 along and 2730 up.
  const double hip = std::hypot(1820.0, 2730.0);
  ExpectLengths(plan, RoofLineKind::Hip, {hip, hip, hip, hip});
  for (const RoofSegment &s : plan.segments) {
    if (s.kind == RoofLineKind::Hip) {
      EXPECT_NEAR(std::fabs((s.b.y - s.a.y) / (s.b.x - s.a.x)), 1.5, 1e-12);
    }
  }
}

TEST(RoofSkeleton, FarFromTheOriginAsGoodAsNearIt) {
  // The same rectangle as in the first test, moved so far that neighbouring doubles near 3e6 lie
  // about 5e-10 apart; the lengths must still agree within 1e-6.
  const auto plan = Roof(Rect(7280, 5460, 1e6, -3e6), Same(4, kSun4));
  ExpectLengths(plan, RoofLineKind::Ridge, {1820}, 1e-6);
  const double hip = 2730 * std::sqrt(2.0);
  ExpectLengths(plan, RoofLineKind::Hip, {hip, hip, hip, hip}, 1e-6);
}

TEST(RoofSkeleton, EitherDirectionGivesTheSameRoof) {
  const Poly l{{0, 0},       {7280, 0},    {7280, 3640},
               {3640, 3640}, {3640, 7280}, {0, 7280}};
  // The same corners clockwise. Reversal also changes which side an index names, which does no
  // harm here because all slopes are equal.
  Poly r(l.rbegin(), l.rend());
  const auto a = Roof(l, Same(6, kSun4));
  const auto b = Roof(r, Same(6, kSun4));
  for (auto k :
       {RoofLineKind::Ridge, RoofLineKind::Hip, RoofLineKind::Valley}) {
    const auto la = Lengths(a, k), lb = Lengths(b, k);
    ASSERT_EQ(la.size(), lb.size());
    for (size_t i = 0; i < la.size(); ++i)
      EXPECT_NEAR(la[i], lb[i], 1e-6);
  }
}

// An outline and the number of segments of each kind its roof must have when every side has the
// same pitch.
struct PlanCase {
  const char *name;
  Poly outline;
  size_t ridges, hips, valleys;
};

/// Orthogonal plans of 910 modules; equal spans must give whole ridges.
std::vector<PlanCase> PlanCases() {
  // Every wing is 4m wide, so all ridges are equally high and meet in shared points. In the T the
  // bar's ridge runs from (2m, 2m) to (6m, 2m) and is split at (4m, 2m), where the stem's ridge
  // and both valleys arrive: 3 ridges, 2 valleys, and a hip at each of the 6 outer corners.
  const double m = 910;
  return {
      {"T",
       {{0, 0},
        {8 * m, 0},
        {8 * m, 4 * m},
        {6 * m, 4 * m},
        {6 * m, 8 * m},
        {2 * m, 8 * m},
        {2 * m, 4 * m},
        {0, 4 * m}},
       3,
       6,
       2},
      {"U",
       {{0, 0},
        {12 * m, 0},
        {12 * m, 8 * m},
        {8 * m, 8 * m},
        {8 * m, 4 * m},
        {4 * m, 4 * m},
        {4 * m, 8 * m},
        {0, 8 * m}},
       3,
       6,
       2},
      {"H",
       {{0, 0},
        {4 * m, 0},
        {4 * m, 4 * m},
        {8 * m, 4 * m},
        {8 * m, 0},
        {12 * m, 0},
        {12 * m, 12 * m},
        {8 * m, 12 * m},
        {8 * m, 8 * m},
        {4 * m, 8 * m},
        {4 * m, 12 * m},
        {0, 12 * m}},
       5,
       8,
       4},
      {"cross",
       {{4 * m, 0},
        {8 * m, 0},
        {8 * m, 4 * m},
        {12 * m, 4 * m},
        {12 * m, 8 * m},
        {8 * m, 8 * m},
        {8 * m, 12 * m},
        {4 * m, 12 * m},
        {4 * m, 8 * m},
        {0, 8 * m},
        {0, 4 * m},
        {4 * m, 4 * m}},
       4,
       8,
       4},
  };
}

TEST(RoofSkeleton, OrthogonalPlansWithEqualSpansGiveWholeRidges) {
  for (const PlanCase &c : PlanCases()) {
    SCOPED_TRACE(c.name);
    const auto plan = Roof(c.outline, Same(c.outline.size(), kSun4));
    EXPECT_EQ(Count(plan, RoofLineKind::Ridge), c.ridges);
    EXPECT_EQ(Count(plan, RoofLineKind::Hip), c.hips);
    EXPECT_EQ(Count(plan, RoofLineKind::Valley), c.valleys);
    // No sliver: every segment has a length of a module's order.
    for (const RoofSegment &s : plan.segments)
      EXPECT_GT(std::hypot(s.b.x - s.a.x, s.b.y - s.a.y), 100);
  }
}

/// Teeth of width `tooth`, `gap` apart, hanging `depth` below a back of
/// depth `back`.
Poly Comb(int teeth, double tooth, double gap, double depth, double back) {
  // Starts at the top left and goes counter-clockwise along the teeth, which gives 4 * teeth
  // corners: 48 for the 12 teeth of the test.
  Poly p{{0, back}};
  double x = 0;
  for (int i = 0; i < teeth; ++i) {
    p.push_back({x, -depth});
    p.push_back({x + tooth, -depth});
    x += tooth;
    // No gap follows the last tooth; its right side runs straight up to the back.
    if (i + 1 == teeth)
      break;
    p.push_back({x, 0});
    p.push_back({x + gap, 0});
    x += gap;
  }
  p.push_back({x, back});
  return p;
}

TEST(RoofSkeleton, CombOfTeethHoldsItsProperties) {
  const Poly c = Comb(12, 910, 910, 2730, 1820);
  const auto plan = Roof(c, Same(c.size(), kSun4));
  // A ridge down the middle of every tooth, and no sliver anywhere.
  for (int i = 0; i < 12; ++i) {
    // A tooth and a gap together take 1820, and 455 is half a tooth.
    const double mid = 1820 * i + 455;
    EXPECT_TRUE(std::any_of(plan.segments.begin(), plan.segments.end(),
                            [&](const RoofSegment &s) {
                              // The hips at a tooth's tip meet 455 above it, so from there to the
                              // tooth's root at y = 0 the ridge covers at least 2730 - 455 = 2275.
                              return s.kind == RoofLineKind::Ridge &&
                                     s.a.x == mid && s.b.x == mid &&
                                     std::fabs(s.a.y - s.b.y) >= 2275;
                            }))
        << "tooth " << i;
  }
  for (const RoofSegment &s : plan.segments)
    EXPECT_GT(std::hypot(s.b.x - s.a.x, s.b.y - s.a.y), 100);
}

TEST(RoofSkeleton, RotatedLIsTheLTurned) {
  const Poly l{{0, 0},       {7280, 0},    {7280, 3640},
               {3640, 3640}, {3640, 7280}, {0, 7280}};
  // Turning and shifting keep the order of the corners and all lengths, so the sorted lengths of
  // both roofs can be compared one by one.
  const Poly r = Transformed(l, 53.13, 1e6, 2e6);
  const auto a = Roof(l, Same(6, kSun4));
  const auto b = Roof(r, Same(6, kSun4));
  for (auto k :
       {RoofLineKind::Ridge, RoofLineKind::Hip, RoofLineKind::Valley}) {
    const auto la = Lengths(a, k), lb = Lengths(b, k);
    ASSERT_EQ(la.size(), lb.size());
    for (size_t i = 0; i < la.size(); ++i)
      EXPECT_NEAR(la[i], lb[i], 1e-6);
  }
}

TEST(RoofSkeleton, PitchesPerSideWithAGable) {
  const Poly l{{0, 0},       {7280, 0},    {7280, 3640},
               {3640, 3640}, {3640, 7280}, {0, 7280}};
  // Sides 1 and 4 are the end walls of the two wings, each between outer corners, where a gable is
  // allowed. The checks are those inside Roof.
  Roof(l, {0.4, kRoofGable, 0.5, 0.4, kRoofGable, 0.6});
  Roof(Rect(7280, 5460), {0.4, 0.45, 0.5, kRoofGable});
}

TEST(RoofSkeleton, RefusesWhatIsNoRoof) {
  // In turn: nothing but gables, a slope of zero, three slopes for four sides, and an outline of
  // only two corners.
  EXPECT_FALSE(BuildRoofPlan(Rect(10, 10), Same(4, kRoofGable)));
  EXPECT_FALSE(BuildRoofPlan(Rect(10, 10), {0.4, 0, 0.4, 0.4}));
  EXPECT_FALSE(BuildRoofPlan(Rect(10, 10), Same(3, 0.4)));
  EXPECT_FALSE(BuildRoofPlan({{0, 0}, {1, 0}}, Same(2, 0.4)));
  // A gable beside an inner corner.
  const Poly l{{0, 0},       {7280, 0},    {7280, 3640},
               {3640, 3640}, {3640, 7280}, {0, 7280}};
  // Side 2 runs from (7280, 3640) to the inner corner (3640, 3640).
  EXPECT_FALSE(BuildRoofPlan(l, {0.4, 0.4, kRoofGable, 0.4, 0.4, 0.4}));
}

TEST(RoofSkeleton, OutlineSimplicity) {
  EXPECT_TRUE(RoofOutlineIsSimple(Rect(3, 2)));
  // The sides (0, 0)-(2, 2) and (2, 0)-(0, 2) cross at (1, 1).
  EXPECT_FALSE(RoofOutlineIsSimple({{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
  EXPECT_FALSE(RoofOutlineIsSimple(
      {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}})); // touches a side
  EXPECT_FALSE(
      RoofOutlineIsSimple({{0, 0}, {4, 0}, {2, 0}, {2, 3}})); // folds back
}

//===-- Random outlines
//----------------------------------------------------===//

/// A polygon of corners in order of their direction from the origin: star-
/// shaped when the origin sees every side (the caller checks).
Poly RandomStar(std::mt19937_64 &rng, int n) {
  std::uniform_real_distribution<double> ang(0, 1), rad(0.3, 1.0);
  std::vector<double> a(n);
  for (double &x : a)
    x = ang(rng);
  // Ascending angles put the corners in counter-clockwise order.
  std::sort(a.begin(), a.end());
  Poly p;
  for (int i = 0; i < n; ++i) {
    const double r = 1000 * rad(rng), t = 2 * 3.141592653589793 * a[i];
    p.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return p;
}

/// The outline of a random set of grid cells, connected, without holes and
/// without cells touching at a corner only.
std::optional<Poly> RandomOrthogonal(std::mt19937_64 &rng, int size, int cells,
                                     double m) {
  // Cells use the indices 1 to size. The ring of empty cells around them spares the neighbour
  // tests a bounds check and joins all the outside into one region.
  std::vector<std::vector<int>> g(size + 2, std::vector<int>(size + 2, 0));
  std::uniform_int_distribution<int> pick(1, size);
  g[pick(rng)][pick(rng)] = 1;
  int have = 1;
  // The limit on tries ends the loop even when few picks fit; the shape may then have fewer cells
  // than asked for.
  for (int tries = 0; have < cells && tries < 10000; ++tries) {
    const int x = pick(rng), y = pick(rng);
    // Only a free cell that shares a side with a taken one is added, which keeps the set
    // connected.
    if (g[x][y] || !(g[x - 1][y] || g[x + 1][y] || g[x][y - 1] || g[x][y + 1]))
      continue;
    g[x][y] = 1;
    ++have;
  }
  // No hole: every empty cell reaches the border.
  std::vector<std::vector<int>> seen(size + 2, std::vector<int>(size + 2, 0));
  // Flood fill of the empty cells from a corner of the outer ring; an empty cell it never reaches
  // lies in a hole.
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0][0] = 1;
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const int a = x + dx[k], b = y + dy[k];
      if (a < 0 || b < 0 || a > size + 1 || b > size + 1 || seen[a][b] ||
          g[a][b])
        continue;
      seen[a][b] = 1;
      stack.push_back({a, b});
    }
  }
  for (int x = 0; x <= size + 1; ++x)
    for (int y = 0; y <= size + 1; ++y)
      if (!g[x][y] && !seen[x][y])
        return std::nullopt;
  for (int x = 0; x <= size; ++x)
    for (int y = 0; y <= size; ++y) {
      // Looks at each block of two by two cells. Two cells touching only at a corner would give
      // that point two outgoing edges, while `next` holds one per point.
      const int a = g[x][y], b = g[x + 1][y], c = g[x][y + 1],
                d = g[x + 1][y + 1];
      if ((a && d && !b && !c) || (b && c && !a && !d))
        return std::nullopt;
    }
  // Walk the boundary with the cells on the left.
  std::map<std::pair<int, int>, std::pair<int, int>> next;
  // Each cell side that faces an empty cell becomes one directed edge. A lone cell at (1, 1) gives
  // (1, 1), (2, 1), (2, 2), (1, 2) and back, counter-clockwise.
  for (int x = 1; x <= size; ++x)
    for (int y = 1; y <= size; ++y) {
      if (!g[x][y])
        continue;
      if (!g[x][y - 1])
        next[{x, y}] = {x + 1, y};
      if (!g[x + 1][y])
        next[{x + 1, y}] = {x + 1, y + 1};
      if (!g[x][y + 1])
        next[{x + 1, y + 1}] = {x, y + 1};
      if (!g[x - 1][y])
        next[{x, y + 1}] = {x, y};
    }
  std::vector<std::pair<int, int>> loop;
  auto cur = next.begin()->first;
  do {
    loop.push_back(cur);
    cur = next[cur];
  } while (cur != loop.front() && loop.size() <= next.size());
  // All edges must belong to the one loop walked; otherwise the outline is not a single polygon.
  if (loop.size() != next.size())
    return std::nullopt;
  Poly p;
  const size_t k = loop.size();
  for (size_t i = 0; i < k; ++i) {
    // Keeps a point only where the direction changes. Two cells side by side have six boundary
    // points but four corners.
    const auto a = loop[(i + k - 1) % k], b = loop[i], c = loop[(i + 1) % k];
    if ((b.first - a.first) * (c.second - b.second) -
            (b.second - a.second) * (c.first - b.first) !=
        0)
      p.push_back({b.first * m, b.second * m});
  }
  return p;
}

/// The outline and slopes as one line: count, then x y slope per corner.
std::string Dump(const Poly &p, const std::vector<double> &t) {
  std::ostringstream o;
  // 17 significant digits identify a double exactly, so the printed corners are the very ones that
  // failed.
  o.precision(17);
  o << p.size();
  for (size_t i = 0; i < p.size(); ++i)
    o << ' ' << p[i].x << ' ' << p[i].y << ' '
      << (std::isinf(t[i]) ? std::string("G") : std::to_string(t[i]));
  return o.str();
}

/// Whether side i ends at an inner (or straight) corner.
bool BesideInnerCorner(const Poly &p, size_t i) {
  const size_t n = p.size();
  // Twice the signed area: positive when the corners run counter-clockwise.
  double twice = 0;
  for (size_t k = 0; k < n; ++k)
    twice += p[k].x * p[(k + 1) % n].y - p[(k + 1) % n].x * p[k].y;
  const auto inner = [&](size_t k) {
    const RoofPoint a = p[(k + n - 1) % n], b = p[k], c = p[(k + 1) % n];
    const double cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    // A corner is inner when it turns against the outline's direction; a turn of zero, a straight
    // corner, counts as inner too.
    return twice > 0 ? cr <= 0 : cr >= 0;
  };
  return inner(i) || inner((i + 1) % n);
}

/// Whether a gable ends at an inner corner, where the plan refuses it.
bool GableBesideInnerCorner(const Poly &p, const std::vector<double> &t) {
  for (size_t i = 0; i < p.size(); ++i)
    if (std::isinf(t[i]) && BesideInnerCorner(p, i))
      return true;
  return false;
}

TEST(RoofSkeleton, RandomOutlinesHoldTheProperties) {
  std::mt19937_64 rng(726);
  std::uniform_real_distribution<double> slope(0.2, 1.2);
  std::uniform_int_distribution<int> sides(3, 24), eighth(0, 7);
  int orthogonal = 0, general = 0, refused = 0;
  for (int round = 0; round < 4000; ++round) {
    Poly p;
    std::vector<double> t;
    if (round % 2 == 0) {
      // `round` is even here, so the shapes ask for 4, 6, ... up to 16 cells of the 6 by 6 grid.
      const auto o = RandomOrthogonal(rng, 6, 4 + round % 14, 910);
      if (!o)
        continue;
      p = *o;
      // One pitch (the equal spans of a 910 grid meet in many events at
      // once), two pitches, or one random pitch; now and then a gable.
      const double one = round % 3 == 0 ? kSun4 : slope(rng);
      for (size_t i = 0; i < p.size(); ++i)
        t.push_back(eighth(rng) == 0 ? kRoofGable
                    : round % 3 == 1 ? (eighth(rng) < 4 ? 0.4 : 0.6)
                                     : one);
      ++orthogonal;
    } else {
      p = RandomStar(rng, sides(rng));
      if (!RoofOutlineIsSimple(p))
        continue;
      for (size_t i = 0; i < p.size(); ++i)
        t.push_back(eighth(rng) == 0 ? kRoofGable : slope(rng));
      ++general;
    }
    // Gables mostly where drafters put them, between outer corners.
    for (size_t i = 0; i < p.size(); ++i)
      if (std::isinf(t[i]) && BesideInnerCorner(p, i) && eighth(rng) != 0)
        t[i] = slope(rng);
    // Gables alone are refused for another reason than an inner corner, so the comparison below
    // would not hold for them.
    if (std::all_of(t.begin(), t.end(), [](double x) { return std::isinf(x); }))
      continue;
    const auto plan = BuildRoofPlan(p, t);
    // Checks both directions: a gable ending at an inner corner must be refused, and nothing else
    // may be.
    ASSERT_EQ(plan.has_value(), !GableBesideInnerCorner(p, t))
        << "round " << round << ": " << Dump(p, t);
    if (!plan) {
      ++refused;
      continue;
    }
    const std::string why = CheckRoof(p, t, *plan);
    ASSERT_EQ(why, "") << "round " << round << ": " << Dump(p, t);
  }
  // Skipped rounds are not counted, so these floors, out of 2000 rounds of each sort, stop the
  // test from passing on too few outlines.
  EXPECT_GT(orthogonal, 1500);
  EXPECT_GT(general, 1500);
  // Refusals must occur, or that branch would go untested, yet stay rare enough that most rounds
  // check a roof.
  EXPECT_GT(refused, 10);
  EXPECT_LT(refused, 800);
}

TEST(RoofSkeleton, NearlyRegularOutlinesGiveARoofOrNone) {
  // Corners on a circle within 1E-9 of its radius, now and then a side of
  // 1E-6: events closer than the tolerance can tell apart. A plan, when
  // there is one, holds the properties; most outlines have one.
  std::mt19937_64 rng(1726);
  std::uniform_real_distribution<double> u(0, 1);
  int planned = 0, rounds = 0;
  for (int round = 0; round < 600; ++round) {
    // From 3 to 42 corners, before any extra ones are added.
    const int n = 3 + static_cast<int>(rng() % 40);
    std::vector<double> a(n);
    for (double &x : a)
      x = u(rng);
    std::sort(a.begin(), a.end());
    Poly p;
    for (int i = 0; i < n; ++i) {
      // With a radius of 1000 the corners spread by at most 1E-6 in odd rounds and 1E-3 in even
      // ones.
      const double r = 1000 * (1 + (round % 2 ? 1E-9 : 1E-6) * u(rng)),
                   t = 2 * 3.141592653589793 * a[i];
      p.push_back({r * std::cos(t), r * std::sin(t)});
      if (round % 2 && u(rng) < 0.2)
        p.push_back({p.back().x + 1E-3, p.back().y + 1E-3});
    }
    if (!RoofOutlineIsSimple(p))
      continue;
    ++rounds;
    std::vector<double> t;
    // Taken with the odd and even rounds above, every four rounds try both spreads with one common
    // pitch and with a pitch of its own per side, from 0.2 to 1.2.
    for (size_t i = 0; i < p.size(); ++i)
      t.push_back(round % 4 < 2 ? kSun4 : 0.2 + u(rng));
    const auto plan = BuildRoofPlan(p, t);
    // Unlike in the test before, having no plan is acceptable here; the share of such outlines is
    // limited at the end.
    if (!plan)
      continue;
    ++planned;
    ASSERT_EQ(CheckRoof(p, t, *plan), "")
        << "round " << round << ": " << Dump(p, t);
  }
  // Measured against the simple outlines only: if all 600 were simple, more than 540 would need a
  // plan.
  EXPECT_GT(planned, rounds * 9 / 10);
}

} // namespace
} // namespace k726
