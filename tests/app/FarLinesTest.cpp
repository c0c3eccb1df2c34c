//===- tests/app/FarLinesTest.cpp - Lines that reach the drawing ----------===//
//
// "/C2", "/C8" and "/C10" derive the base points of their auxiliary lines:
// a crossing, or the point of a line nearest the origin. For nearly
// parallel lines, or a drawing in survey coordinates, that point lies far
// from the drawing, farther than an auxiliary line reaches. Each line must
// still cross the selection, and lie there within 1E-6 of the selection's
// size of the exact line.
//
// The exact lines come from the geometry in long double without the far
// crossing: the k-th of n lines dividing the angle from line 1 to line 2
// (theta) is where sin(theta - psi) d1 + sin(psi) d2 = 0, d_i the signed
// distance from line i and psi = k theta / n; as theta goes to 0 the
// weights tend to n - k and k, the parallel division.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructMeasured.h"
#include "app/ImmediateModes.h"
#include "tests/app/ConstructScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace k726::test {
namespace {

using LD = long double;

struct Pt {
  LD x, y;
};

/// One sent auxiliary line: its two ends.
struct Sent4 {
  Pt p, q;
};

std::vector<Sent4> SentLines(const TJGdata &jg) {
  std::vector<Sent4> out;
  for (const std::string &line : Sent(jg)) {
    const std::vector<double> v = Numbers(line, "");
    if (v.size() == 4)
      out.push_back({{v[0], v[1]}, {v[2], v[3]}});
  }
  return out;
}

/// The exact k-th of n lines dividing the angle between the lines a1-e1
/// and a2-e2 (both running away from their crossing), as the signed
/// distance of a point from it.
struct Division {
  Pt a1, u1, a2, u2; // points and unit directions
  LD w1, w2;         // weights of the two distances
  LD norm;           // |w1 n1 + w2 n2|

  Division(Pt s1, Pt e1, Pt s2, Pt e2, int k, int n) {
    a1 = s1;
    a2 = s2;
    const LD l1 = std::hypot(e1.x - s1.x, e1.y - s1.y);
    const LD l2 = std::hypot(e2.x - s2.x, e2.y - s2.y);
    u1 = {(e1.x - s1.x) / l1, (e1.y - s1.y) / l1};
    u2 = {(e2.x - s2.x) / l2, (e2.y - s2.y) / l2};
    const LD theta =
        std::atan2(u1.x * u2.y - u1.y * u2.x, u1.x * u2.x + u1.y * u2.y);
    const LD psi = theta * k / n;
    if (theta == 0) {
      w1 = static_cast<LD>(n - k) / n;
      w2 = static_cast<LD>(k) / n;
    } else {
      w1 = std::sin(theta - psi) / std::sin(theta);
      w2 = std::sin(psi) / std::sin(theta);
    }
    const Pt g{w1 * -u1.y + w2 * -u2.y, w1 * u1.x + w2 * u2.x};
    norm = std::hypot(g.x, g.y);
  }

  LD Distance(Pt z) const {
    const LD d1 = u1.x * (z.y - a1.y) - u1.y * (z.x - a1.x);
    const LD d2 = u2.x * (z.y - a2.y) - u2.y * (z.x - a2.x);
    return (w1 * d1 + w2 * d2) / norm;
  }
};

/// The line s crosses the selection (centre c, size e) and lies within
/// 1E-6 e of the exact line there: at the foot of c and e/2 either side.
template <typename Exact>
void ExpectOnExactLine(const Sent4 &s, Pt c, LD e, const Exact &exact) {
  const LD len = std::hypot(s.q.x - s.p.x, s.q.y - s.p.y);
  ASSERT_GT(len, 0);
  const Pt u{(s.q.x - s.p.x) / len, (s.q.y - s.p.y) / len};
  const Pt mid{(s.p.x + s.q.x) / 2, (s.p.y + s.q.y) / 2};
  const LD along = (c.x - mid.x) * u.x + (c.y - mid.y) * u.y;
  EXPECT_LE(std::fabs(along) + e / 2, len / 2)
      << "the line ends before it reaches the drawing";
  for (LD t : {along - e / 2, along, along + e / 2}) {
    const Pt z{mid.x + t * u.x, mid.y + t * u.y};
    EXPECT_LE(std::fabs(exact(z)), 1E-6L * e)
        << "at " << static_cast<double>(t - along) << " from the foot";
  }
}

struct Floor {
  Pt s1, e1, s2, e2;
  Pt c;
  LD size;
};

/// Floor lines 3640 long and 2900 apart, the far end of the second one
/// off by off, all moved by (dx, dy).
Floor FloorLines(double off, double dx = 0, double dy = 0) {
  Floor f{{dx, dy},
          {dx + 3640, dy},
          {dx, dy + 2900},
          {dx + 3640, dy + 2900 + off},
          {},
          0};
  f.c = {dx + 1820.0L, dy + (2900 + off) / 2.0L};
  f.size = std::hypot(3640.0L, 2900.0L + off);
  return f;
}

TJGdata &LoadFloor(TJGdata &jg, const Floor &f) {
  Load(jg, {{},
            {Seg(static_cast<double>(f.s1.x), static_cast<double>(f.s1.y),
                 static_cast<double>(f.e1.x), static_cast<double>(f.e1.y)),
             Seg(static_cast<double>(f.s2.x), static_cast<double>(f.s2.y),
                 static_cast<double>(f.e2.x), static_cast<double>(f.e2.y))}});
  return jg;
}

// Off by 1E-9 the lines count as parallel; then exactly parallel.
const double kOffsets[] = {0.2, 0.1, 0.001, 0.00001, 1E-9, 0};

TEST(FarLines, DivisionsOfNearlyParallelLinesCrossTheDrawing) {
  constexpr int n = 14; // the thirteen risers of a stair
  for (double off : kOffsets)
    for (double shift : {0.0, 1E8}) {
      SCOPED_TRACE("off " + std::to_string(off) + ", moved " +
                   std::to_string(shift));
      const Floor f = FloorLines(off, shift, -shift);
      TJGdata jg;
      DrawC8(LoadFloor(jg, f), n);
      const std::vector<Sent4> got = SentLines(jg);
      ASSERT_EQ(got.size(), size_t{n - 1});
      for (int k = 1; k < n; ++k) {
        SCOPED_TRACE("line " + std::to_string(k));
        const Division exact(f.s1, f.e1, f.s2, f.e2, k, n);
        ExpectOnExactLine(got[k - 1], f.c, f.size,
                          [&](Pt z) { return exact.Distance(z); });
      }
    }
}

TEST(FarLines, BisectorOfNearlyParallelLinesIsTheirCentreLine) {
  for (double off : kOffsets)
    for (double shift : {0.0, 1E8}) {
      SCOPED_TRACE("off " + std::to_string(off) + ", moved " +
                   std::to_string(shift));
      const Floor f = FloorLines(off, -shift, shift);
      TJGdata jg;
      LoadFloor(jg, f);
      ASSERT_EQ(RunImmediateMode(jg, u"/C2", u""), ImmediateResult::Drawn);
      const std::vector<Sent4> got = SentLines(jg);
      ASSERT_EQ(got.size(), off == 0 || off == 1E-9 ? 1u : 2u);
      const Division exact(f.s1, f.e1, f.s2, f.e2, 1, 2);
      ExpectOnExactLine(got[0], f.c, f.size,
                        [&](Pt z) { return exact.Distance(z); });
      if (got.size() == 2) { // the other bisector, through the far crossing
        const Sent4 &s = got[1];
        const Sent4 &t = got[0];
        const LD dot = ((s.q.x - s.p.x) * (t.q.x - t.p.x) +
                        (s.q.y - s.p.y) * (t.q.y - t.p.y)) /
                       (std::hypot(s.q.x - s.p.x, s.q.y - s.p.y) *
                        std::hypot(t.q.x - t.p.x, t.q.y - t.p.y));
        EXPECT_NEAR(static_cast<double>(dot), 0, 1E-9); // ends 1E12 away
      }
    }
}

/// A line as a point and a unit direction, to compare lines sent from
/// different base points.
struct AsLine {
  Pt p, u;
  explicit AsLine(const Sent4 &s) : p(s.p) {
    const LD len = std::hypot(s.q.x - s.p.x, s.q.y - s.p.y);
    u = {(s.q.x - s.p.x) / len, (s.q.y - s.p.y) / len};
  }
  LD Distance(Pt z) const { return u.x * (z.y - p.y) - u.y * (z.x - p.x); }
};

TEST(FarLines, SurveyCoordinatesGiveTheLinesOfTheDrawingAtTheOrigin) {
  // A drawing 1E8 from the origin, as site plans in plane-rectangular
  // coordinates lie: each mode draws there, moved back, what it draws at
  // the origin.
  struct Case {
    const char *what;
    Scene scene; // at the origin
    std::u16string sw;
  };
  const Case cases[] = {
      {"/C2 crossing lines",
       {{}, {Seg(0, 0, 5000, 1000), Seg(0, 3000, 5000, 2000)}},
       u"/C2"},
      {"/C8 crossing lines",
       {{}, {Seg(0, 0, 5000, 1000), Seg(0, 3000, 5000, 2000)}},
       u"/C8"},
      {"/C10 parallel eaves",
       {{{}, {5000, 4000}}, {Seg(0, 0, 10000, 0), Seg(10000, 8000, 0, 8000)}},
       u"/C10"},
      {"/C10 eaves at a corner",
       {{{}, {5000, 4000}}, {Seg(0, 0, 10000, 0), Seg(0, 0, 0, 8000)}},
       u"/C10"},
  };
  const double dx = 1E8;
  const double dy = -1E8;
  auto draw = [](TJGdata &jg, const std::u16string &sw) {
    if (sw == u"/C8")
      DrawC8(jg, 5);
    else if (sw == u"/C10")
      DrawC10(jg, u"4", u"6");
    else
      RunImmediateMode(jg, sw, u"");
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Scene moved = c.scene;
    for (auto &p : moved.points)
      p = {p.first + dx, p.second + dy};
    for (TJwwEntLine &l : moved.lines) {
      l.x1 += dx;
      l.x2 += dx;
      l.y1 += dy;
      l.y2 += dy;
    }
    TJGdata here, there;
    Load(here, c.scene);
    Load(there, moved);
    draw(here, c.sw);
    draw(there, c.sw);
    const std::vector<Sent4> a = SentLines(here);
    std::vector<Sent4> b = SentLines(there);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // The selection's centre and size at the origin.
    LD minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const TJwwEntLine &l : c.scene.lines)
      for (Pt p : {Pt{l.x1, l.y1}, Pt{l.x2, l.y2}}) {
        minX = std::fmin(minX, p.x);
        maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y);
        maxY = std::fmax(maxY, p.y);
      }
    const Pt centre{(minX + maxX) / 2, (minY + maxY) / 2};
    const LD size = std::hypot(maxX - minX, maxY - minY);
    for (size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      const AsLine atOrigin(a[i]);
      for (Pt *p : {&b[i].p, &b[i].q}) {
        p->x -= dx;
        p->y -= dy;
      }
      ExpectOnExactLine(b[i], centre, size,
                        [&](Pt z) { return atOrigin.Distance(z); });
      const AsLine back(b[i]);
      EXPECT_NEAR(static_cast<double>(atOrigin.u.x * back.u.y -
                                      atOrigin.u.y * back.u.x),
                  0, 1E-12);
    }
  }
}

TEST(FarLines, RoofPlanesSteeperThanTheSquaresHoldMeetWhereShallowOnesDo) {
  // Slopes of 2E159 and 1E159 (m . m overflows beyond about 1.3E154) meet
  // where slopes of 2 and 1 do: the line depends on their ratio alone.
  const std::u16string zeros(160, u'0');
  const Scene scene{{{}, {5000, 4000}},
                    {Seg(0, 0, 10000, 0), Seg(10000, 8000, 0, 8000)}};
  TJGdata shallow, steep, steeper;
  Load(shallow, scene);
  Load(steep, scene);
  Load(steeper, scene);
  DrawC10(shallow, u"2", u"1");
  DrawC10(steep, u"2" + zeros, u"1" + zeros);
  // Rise 1E300 per run 1E-9: a slope of 1E309 has no double.
  const std::u16string beyond = u"1" + std::u16string(300, u'0') + u"/0." +
                                std::u16string(8, u'0') + u"1";
  ASSERT_TRUE(CheckC10(beyond, beyond));
  DrawC10(steeper, beyond, beyond);
  const Lines want = Sent(shallow);
  ASSERT_EQ(want.size(), 1u);
  const Lines got = Sent(steep);
  ASSERT_EQ(got.size(), 1u);
  ExpectNumbers(got[0], "", Numbers(want[0], ""));
  // Such a slope draws nothing rather than a guess.
  EXPECT_TRUE(Sent(steeper).empty());
}

} // namespace
} // namespace k726::test
