//===- app/ConstructRoof.cpp - The roof plan of the selected outline ------===//
//
// The outline: lines of 1E-10 or less go; the ends of the others are one
// point within 1E-10 of the selection's extent. Every end must meet
// exactly one other, and the walk from the first selected line, in its own
// direction, must take in every line: one closed loop. Consecutive lines
// whose directions differ by a sine of 1E-10 or less are one side; the
// first side is the one that holds the first selected line. With an
// overhang o > 0 every side moves outward by o and the eaves corners are
// where the moved sides meet; the roof is built on that outline.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructRoof.h"

#include "app/ConstructSupport.h"
#include "app/Measure.h"
#include "app/RoofSkeleton.h"
#include "common/MyFunc.h"
#include "exchange/ListCount.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace k726 {
namespace {

std::u16string PointText(Point p) {
  // Appended piece by piece: MinGW's GCC 12 takes u"(" + string for an
  // overlapping copy (-Wrestrict, a false positive at -O3).
  std::u16string s = u"(";
  AppendFloatText(s, p.x);
  s += u", ";
  AppendFloatText(s, p.y);
  s += u")";
  return s;
}

std::u16string Num(size_t k) { return IntToText(static_cast<int32_t>(k)); }

/// The selected lines joined into one closed loop, as its corners in the
/// order of the sides, or why not.
std::variant<std::vector<RoofPoint>, RoofRefusal> OutlineOf(const TJGdata &jg) {
  struct L {
    Point a, e;
  };
  std::vector<L> lines;
  const size_t count = CountedSize(jg.EntLineN, jg.EntLine);
  for (size_t i = 0; i < count; ++i) {
    const TJwwEntLine &l = jg.EntLine[i];
    if (PointDistance(l.x1, l.y1, l.x2, l.y2) > kEqualEps)
      lines.push_back({{l.x1, l.y1}, {l.x2, l.y2}});
  }
  if (lines.empty())
    return RoofRefusal{-1, u"外形の線が選択されていません"};
  double x0 = lines[0].a.x, x1 = x0, y0 = lines[0].a.y, y1 = y0;
  for (const L &l : lines)
    for (Point p : {l.a, l.e}) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  const double tol = kEqualEps * std::max(x1 - x0, y1 - y0);

  // End 2k is line k's start, 2k + 1 its end. Ends within tol are one.
  const size_t m = lines.size();
  const auto end = [&](size_t k) {
    return k % 2 ? lines[k / 2].e : lines[k / 2].a;
  };
  const double cell = tol > 0 ? 4 * tol : 1;
  const auto key = [&](int64_t i, int64_t j) {
    return static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull ^
           static_cast<uint64_t>(j);
  };
  std::unordered_map<uint64_t, std::vector<size_t>> grid;
  for (size_t k = 0; k < 2 * m; ++k) {
    const Point p = end(k);
    grid[key(static_cast<int64_t>(std::floor(p.x / cell)),
             static_cast<int64_t>(std::floor(p.y / cell)))]
        .push_back(k);
  }
  std::vector<size_t> partner(2 * m);
  for (size_t k = 0; k < 2 * m; ++k) {
    const Point p = end(k);
    const int64_t cx = static_cast<int64_t>(std::floor(p.x / cell));
    const int64_t cy = static_cast<int64_t>(std::floor(p.y / cell));
    size_t found = 0, other = 0;
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        const auto it = grid.find(key(i, j));
        if (it == grid.end())
          continue;
        for (size_t q : it->second) {
          const Point r = end(q);
          if (q != k && PointDistance(p.x, p.y, r.x, r.y) <= tol) {
            ++found;
            other = q;
          }
        }
      }
    if (found == 0)
      return RoofRefusal{-1, u"外形が閉じていません：端 " + PointText(p) +
                                 u" につながる線がありません"};
    if (found > 1)
      return RoofRefusal{-1, u"外形が枝分かれしています：" + PointText(p) +
                                 u" で3本以上の線の端が出会います"};
    partner[k] = other;
  }

  // Walk from line 0's end; each line is entered at one end and left at
  // the other.
  std::vector<Point> starts; // each line's start in the walk's direction
  std::vector<size_t> order;
  size_t cur = 1; // line 0's end
  starts.push_back(lines[0].a);
  order.push_back(0);
  for (size_t steps = 0; steps < m; ++steps) {
    const size_t in = partner[cur];
    if (in / 2 == 0)
      break;
    starts.push_back(end(in));
    order.push_back(in / 2);
    cur = in ^ 1;
  }
  if (order.size() != m)
    return RoofRefusal{-1, u"外形が一つの輪になりません：選択した線が二つ以上の"
                           u"輪に分かれています"};

  // Corners where the direction turns; line 0's side first.
  const auto dir = [&](size_t i) {
    const Point a = starts[i], b = starts[(i + 1) % m];
    const double l = PointDistance(a.x, a.y, b.x, b.y);
    return Point{(b.x - a.x) / l, (b.y - a.y) / l};
  };
  std::vector<size_t> corners;
  for (size_t i = 0; i < m; ++i) {
    const Point u = dir((i + m - 1) % m), v = dir(i);
    if (std::fabs(u.x * v.y - u.y * v.x) > kEqualEps ||
        u.x * v.x + u.y * v.y < 0)
      corners.push_back(i);
  }
  if (corners.size() < 3)
    return RoofRefusal{-1, u"外形に3つ以上の辺がありません"};
  if (corners.size() > kMaxRoofSides)
    return RoofRefusal{-1, u"外形の辺が多すぎます（" + Num(kMaxRoofSides) +
                               u" 辺まで）"};
  // The side holding line 0 starts at the last corner at or before it,
  // which is the last corner of all unless line 0 starts one.
  const size_t first = corners.front() == 0 ? 0 : corners.size() - 1;
  std::vector<RoofPoint> outline;
  for (size_t k = 0; k < corners.size(); ++k) {
    const Point p = starts[corners[(first + k) % corners.size()]];
    outline.push_back({p.x, p.y});
  }
  if (!RoofOutlineIsSimple(outline))
    return RoofRefusal{-1, u"外形の線が交差しています"};
  return outline;
}

/// The slopes of the sides, kRoofGable for a gable, or why not.
std::variant<std::vector<double>, RoofRefusal>
SlopesOf(std::u16string_view text, size_t sides) {
  std::vector<std::u16string_view> items;
  const std::u16string_view seps = u" \u3000,\uFF0C\u3001";
  size_t i = 0;
  while (i < text.size()) {
    if (seps.find(text[i]) != std::u16string_view::npos) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && seps.find(text[j]) == std::u16string_view::npos)
      ++j;
    items.push_back(text.substr(i, j - i));
    i = j;
  }
  if (items.empty())
    return RoofRefusal{0, u"勾配を入力してください"};
  if (items.size() != 1 && items.size() != sides)
    return RoofRefusal{0, u"勾配が " + Num(items.size()) + u" つ、辺が " +
                              Num(sides) +
                              u" つあります：一つか辺の数だけ入力してください"};
  std::vector<double> t;
  for (size_t k = 0; k < items.size(); ++k) {
    const std::u16string_view item = items[k];
    const std::u16string where =
        items.size() == 1
            ? u""
            : Num(k + 1) + u" 番目の勾配「" + std::u16string(item) + u"」：";
    if (item == u"G" || item == u"\uFF27") {
      t.push_back(kRoofGable);
      continue;
    }
    Measured m;
    const RowReading r = ReadRow(SlopeRow(), item, &m);
    if (!r.ok)
      return RoofRefusal{0, where + r.reason};
    const double v = m.slope.rise / m.slope.run;
    if (!(v > kEqualEps) || !std::isfinite(v))
      return RoofRefusal{0,
                         where + u"勾配 0 の面は屋根になりません（切妻は G）"};
    t.push_back(v);
  }
  if (t.size() == 1)
    t.assign(sides, t[0]);
  if (std::all_of(t.begin(), t.end(), [](double v) { return std::isinf(v); }))
    return RoofRefusal{0, u"すべての辺が切妻では屋根になりません"};
  return t;
}

/// The outline moved outward by o: each side along its normal, the corners
/// where the moved sides meet.
std::vector<RoofPoint> Offset(const std::vector<RoofPoint> &p, double o) {
  const size_t n = p.size();
  double twice = 0;
  for (size_t i = 0; i < n; ++i)
    twice += (p[i].x - p[0].x) * (p[(i + 1) % n].y - p[0].y) -
             (p[(i + 1) % n].x - p[0].x) * (p[i].y - p[0].y);
  const double out = twice > 0 ? o : -o; // towards the right of a
                                         // counter-clockwise side
  struct Side {
    Point n;  // unit normal to the right
    double c; // n . X = c, relative to corner 0
  };
  std::vector<Side> s;
  for (size_t i = 0; i < n; ++i) {
    const Point a{p[i].x - p[0].x, p[i].y - p[0].y};
    const Point b{p[(i + 1) % n].x - p[0].x, p[(i + 1) % n].y - p[0].y};
    const double l = PointDistance(a.x, a.y, b.x, b.y);
    const Point nn{(b.y - a.y) / l, -(b.x - a.x) / l};
    s.push_back({nn, nn.x * a.x + nn.y * a.y + out});
  }
  std::vector<RoofPoint> q;
  for (size_t i = 0; i < n; ++i) {
    const Side &a = s[(i + n - 1) % n], &b = s[i];
    const double det = a.n.x * b.n.y - a.n.y * b.n.x;
    const double x = (a.c * b.n.y - b.c * a.n.y) / det;
    const double y = (a.n.x * b.c - b.n.x * a.c) / det;
    q.push_back({x + p[0].x, y + p[0].y});
  }
  return q;
}

struct RoofJob {
  std::vector<RoofPoint> eaves;
  bool drawEaves;
  RoofPlan plan;
};

std::variant<RoofJob, RoofRefusal> Plan(const TJGdata &jg,
                                        std::u16string_view slopes,
                                        std::u16string_view overhang) {
  const std::optional<double> o = ParseLength(overhang);
  if (!o)
    return RoofRefusal{1, u"0 以上の長さを入力してください"};
  auto outline = OutlineOf(jg);
  if (auto *r = std::get_if<RoofRefusal>(&outline))
    return *r;
  std::vector<RoofPoint> eaves =
      std::move(std::get<std::vector<RoofPoint>>(outline));
  auto t = SlopesOf(slopes, eaves.size());
  if (auto *r = std::get_if<RoofRefusal>(&t))
    return *r;
  const std::vector<double> &slope = std::get<std::vector<double>>(t);
  const bool drawEaves = *o > kEqualEps;
  if (drawEaves) {
    std::vector<RoofPoint> moved = Offset(eaves, *o);
    // A side whose moved corners cross over has run into its neighbours
    // (a notch narrower than twice the overhang): no eaves line of that.
    bool turned = false;
    for (size_t i = 0; i < eaves.size(); ++i) {
      const size_t j = (i + 1) % eaves.size();
      turned |= (moved[j].x - moved[i].x) * (eaves[j].x - eaves[i].x) +
                    (moved[j].y - moved[i].y) * (eaves[j].y - eaves[i].y) <=
                0;
    }
    eaves = std::move(moved);
    if (turned || !RoofOutlineIsSimple(eaves))
      return RoofRefusal{1, u"軒の出が大きすぎて軒先の線が交差します"};
  }
  for (size_t i = 0; i < eaves.size(); ++i) {
    if (!std::isinf(slope[i]))
      continue;
    // A gable stands between two outer corners (出隅).
    const size_t n = eaves.size();
    double twice = 0;
    for (size_t k = 0; k < n; ++k)
      twice += (eaves[k].x - eaves[0].x) * (eaves[(k + 1) % n].y - eaves[0].y) -
               (eaves[(k + 1) % n].x - eaves[0].x) * (eaves[k].y - eaves[0].y);
    const auto outer = [&](size_t k) {
      const RoofPoint a = eaves[(k + n - 1) % n], b = eaves[k],
                      c = eaves[(k + 1) % n];
      const double cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
      return twice > 0 ? cr > 0 : cr < 0;
    };
    if (!outer(i) || !outer((i + 1) % n))
      return RoofRefusal{
          0,
          Num(i + 1) +
              u" 番目の辺は入隅に接しています：切妻は両端が出隅の辺だけです"};
  }
  std::optional<RoofPlan> plan = BuildRoofPlan(eaves, slope);
  if (!plan)
    return RoofRefusal{-1, u"この外形と勾配では屋根を組めません"};
  return RoofJob{std::move(eaves), drawEaves, std::move(*plan)};
}

} // namespace

std::optional<RoofRefusal> CheckC21(const TJGdata &jg,
                                    std::u16string_view slopes,
                                    std::u16string_view overhang) {
  auto job = Plan(jg, slopes, overhang);
  if (auto *r = std::get_if<RoofRefusal>(&job))
    return *r;
  return std::nullopt;
}

void DrawC21(TJGdata &jg, std::u16string_view slopes,
             std::u16string_view overhang) {
  auto job = Plan(jg, slopes, overhang);
  const RoofJob *j = std::get_if<RoofJob>(&job);
  if (!j)
    return;
  if (j->drawEaves)
    for (size_t i = 0; i < j->eaves.size(); ++i) {
      const RoofPoint a = j->eaves[i], b = j->eaves[(i + 1) % j->eaves.size()];
      jg.S_Line(a.x, a.y, b.x, b.y);
    }
  // Ridges, then hips, then valleys, then the walls of gables: the lines a
  // drafter checks first come first.
  for (RoofLineKind kind : {RoofLineKind::Ridge, RoofLineKind::Hip,
                            RoofLineKind::Valley, RoofLineKind::Gable})
    for (const RoofSegment &s : j->plan.segments)
      if (s.kind == kind)
        jg.S_Line(s.a.x, s.a.y, s.b.x, s.b.y);
}

} // namespace k726
