//===- app/RoofSkeleton.cpp - The roof plan of an eaves outline ---------===//
//
// The wavefront: cycles of wavefront vertices, each the meeting point of
// two moving lines. Side i's line at time tau is n_i . X = c_i + w_i tau,
// with n_i its inward unit normal and w_i = (1 / t_i) / max_j (1 / t_j), so
// that tau is the distance the fastest side has moved and height is
// tau / max_j (1 / t_j). A gable has w = 0.
//
// Events, each the time three lines meet: an edge event (an edge's two
// neighbours meet on it), a split event (a reflex vertex meets the line of
// another side, valid when the point lies on a piece of that side in the
// vertex's cycle). All events within the tolerance of the earliest form one
// batch; each cycle they touch is rebuilt from its positions at that time:
// vertices at an event point become visits of a node, edges between two
// visits of one node vanish, a node visited more than once splits the
// cycle by the angular order of its edges, and two opposite edges meeting
// at a node (a spike: the sides of a wing that met along its ridge) cancel
// along their common length, which becomes a ridge. A vertex's trace from
// its birth node to its death node is a skeleton segment.
//
// Divisions of this file: geometry, the wavefront (events, rebuild), the
// plan (nodes merged, segments classified, faces walked).
//
//===----------------------------------------------------------------------===//
#include "app/RoofSkeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_map>
#include <utility>

namespace k726 {
namespace {

//===-- Geometry ----------------------------------------------------------===//

struct V2 {
  double x;
  double y;
};

V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(double k, V2 a) { return {k * a.x, k * a.y}; }
double Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
double Cross(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
double Norm(V2 a) { return std::sqrt(Dot(a, a)); }

/// Two unit directions closer than this in sine are parallel. Input sides
/// this close to collinear are one line to within 1E-12 of their length.
constexpr double kParallelSine = 1e-12;

/// A moving line: n . X = c + w tau; d is its direction (n is d's left
/// normal, the inside of the outline).
struct Line {
  V2 d, n;
  double c;
  double w;
};

/// Where two lines are at tau (they must not be parallel).
V2 LinesAt(const Line &a, const Line &b, double tau) {
  const double r1 = a.c + a.w * tau;
  const double r2 = b.c + b.w * tau;
  const double det = Cross(a.n, b.n);
  return {(r1 * b.n.y - r2 * a.n.y) / det, (a.n.x * r2 - b.n.x * r1) / det};
}

struct Meeting {
  V2 p;
  double tau;
};

/// The point and time at which three moving lines pass through one point,
/// if there is exactly one.
std::optional<Meeting> Meet(const Line &a, const Line &b, const Line &c) {
  // Rows n.x, n.y, -w with right-hand side c; Cramer's rule.
  const double a1 = a.n.x, b1 = a.n.y, c1 = -a.w, d1 = a.c;
  const double a2 = b.n.x, b2 = b.n.y, c2 = -b.w, d2 = b.c;
  const double a3 = c.n.x, b3 = c.n.y, c3 = -c.w, d3 = c.c;
  const double det = a1 * (b2 * c3 - c2 * b3) - b1 * (a2 * c3 - c2 * a3) +
                     c1 * (a2 * b3 - b2 * a3);
  if (std::fabs(det) < 1e-12)
    return std::nullopt;
  const double dx = d1 * (b2 * c3 - c2 * b3) - b1 * (d2 * c3 - c2 * d3) +
                    c1 * (d2 * b3 - b2 * d3);
  const double dy = a1 * (d2 * c3 - c2 * d3) - d1 * (a2 * c3 - c2 * a3) +
                    c1 * (a2 * d3 - d2 * a3);
  const double dt = a1 * (b2 * d3 - d2 * b3) - b1 * (a2 * d3 - d2 * a3) +
                    d1 * (a2 * b3 - b2 * a3);
  return Meeting{{dx / det, dy / det}, dt / det};
}

bool Antiparallel(V2 a, V2 b) {
  return Dot(a, b) < 0 && std::fabs(Cross(a, b)) <= kParallelSine;
}
bool SameDirection(V2 a, V2 b) {
  return Dot(a, b) > 0 && std::fabs(Cross(a, b)) <= kParallelSine;
}

/// Order of directions counter-clockwise from the positive x axis, exact.
bool AngleLess(V2 a, V2 b) {
  const auto half = [](V2 v) { return v.y < 0 || (v.y == 0 && v.x < 0); };
  const bool ha = half(a), hb = half(b);
  if (ha != hb)
    return hb;
  return Cross(a, b) > 0;
}

//===-- The wavefront -----------------------------------------------------===//

/// A hash grid of points: finds a point within tol of a given one.
class PointGrid {
public:
  explicit PointGrid(double tol) : tol_(tol), cell_(tol > 0 ? 4 * tol : 1) {}
  void Clear() { cells_.clear(); }
  void Add(V2 p, int id) {
    cells_[Key(Cell(p.x), Cell(p.y))].push_back({p, id});
  }
  int Find(V2 p) const {
    const int64_t cx = Cell(p.x), cy = Cell(p.y);
    int best = -1;
    double bestD = tol_;
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        const auto it = cells_.find(Key(i, j));
        if (it == cells_.end())
          continue;
        for (const auto &e : it->second) {
          const double d = Norm(e.first - p);
          if (d <= bestD && (best < 0 || d < bestD || e.second < best)) {
            best = e.second;
            bestD = d;
          }
        }
      }
    return best;
  }

private:
  int64_t Cell(double v) const {
    return static_cast<int64_t>(std::floor(v / cell_));
  }
  static uint64_t Key(int64_t i, int64_t j) {
    return static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull ^
           static_cast<uint64_t>(j);
  }
  double tol_;
  double cell_;
  std::unordered_map<uint64_t, std::vector<std::pair<V2, int>>> cells_;
};

struct Node {
  V2 p;
  int rep; // union-find parent: nodes found to be one point
};

/// A wavefront vertex: between the edge of side `in` (arriving) and of side
/// `out` (leaving), at the meeting point of lines l1 and l2 (the two sides,
/// or for two sides of one line the side and a still line across it).
struct Vert {
  int in, out;
  int l1, l2;
  int node; // where it was born
  int cycle, idx;
  bool alive;
  bool reflex;
  bool parallel;
};

/// A skeleton segment as traced: from node a to node b, face `left` on its
/// left.
struct Arc {
  int a, b;
  int left, right;
};

struct Event {
  double tau;
  int kind; // 0 edge (vertex a to its successor b), 1 split (vertex a, side s)
  int a, b, s;
  V2 p;
};

struct EventLater {
  bool operator()(const Event &x, const Event &y) const {
    if (x.tau != y.tau)
      return x.tau > y.tau;
    if (x.kind != y.kind)
      return x.kind > y.kind;
    if (x.a != y.a)
      return x.a > y.a;
    return x.s > y.s;
  }
};

/// One corner of a cycle being rebuilt: an old vertex kept (vert >= 0) or
/// a visit of a node (vert < 0), between sides in and out.
struct Corner {
  int node;
  int vert;
  int in, out;
  V2 p;
};

class Wavefront {
public:
  Wavefront(const std::vector<V2> &pts, const std::vector<double> &w,
            double tol)
      : n_(static_cast<int>(pts.size())), tol_(tol), grid_(tol), pts_(pts) {
    for (int i = 0; i < n_; ++i) {
      const V2 a = pts[i], b = pts[(i + 1) % n_];
      const V2 d = (1 / Norm(b - a)) * (b - a);
      const V2 nn{-d.y, d.x};
      lines_.push_back({d, nn, Dot(nn, a), w[i]});
    }
    sideEdges_.resize(n_);
  }

  bool Run() {
    Cycle c;
    for (int k = 0; k < n_; ++k)
      c.push_back(NewVert((k + n_ - 1) % n_, k, AddNode(pts_[k])));
    cycles_.push_back(std::move(c));
    AdoptCycle(0, 0, true);
    size_t guard = 0;
    const size_t maxBatches = 64 * static_cast<size_t>(n_) + 1024;
    while (!events_.empty()) {
      Event first = events_.top();
      events_.pop();
      if (!Validate(first))
        continue;
      // Each batch ends a vertex or more; far more batches than vertices
      // means the tolerance let one event come back.
      if (++guard > maxBatches)
        return false;
      const double tau = std::max(first.tau, now_);
      batch_.clear();
      batch_.push_back(first);
      while (!events_.empty() && events_.top().tau <= first.tau + tol_) {
        Event e = events_.top();
        events_.pop();
        if (Validate(e))
          batch_.push_back(e);
      }
      now_ = tau;
      Process(tau);
    }
    for (const Cycle &c : cycles_)
      if (!c.empty())
        return false;
    return true;
  }

  std::vector<Node> nodes_;
  std::vector<Arc> arcs_;
  std::vector<Line> lines_;

private:
  using Cycle = std::vector<int>;

  int AddNode(V2 p) {
    nodes_.push_back({p, static_cast<int>(nodes_.size())});
    return static_cast<int>(nodes_.size()) - 1;
  }
  int Rep(int k) {
    while (nodes_[k].rep != k)
      k = nodes_[k].rep = nodes_[nodes_[k].rep].rep;
    return k;
  }
  void Union(int a, int b) {
    a = Rep(a);
    b = Rep(b);
    if (a != b)
      nodes_[std::max(a, b)].rep = std::min(a, b);
  }

  int NewVert(int in, int out, int node) {
    Vert v{in, out, in, out, node, -1, -1, true, false, false};
    const V2 da = lines_[in].d, db = lines_[out].d;
    if (SameDirection(da, db)) {
      // One line on both sides (of one slope: the rebuild ends the steeper
      // of two): the vertex moves across it from its birth point, on a
      // still line through that point.
      v.parallel = true;
      const V2 p = nodes_[node].p;
      lines_.push_back({{-da.y, da.x}, da, Dot(da, p), 0});
      v.l2 = static_cast<int>(lines_.size()) - 1;
    } else {
      v.reflex = Cross(da, db) < 0;
    }
    verts_.push_back(v);
    const int id = static_cast<int>(verts_.size()) - 1;
    sideEdges_[out].push_back(id);
    return id;
  }

  V2 At(int v, double tau) const {
    const Vert &x = verts_[v];
    return LinesAt(lines_[x.l1], lines_[x.l2], tau);
  }

  int Next(int v) const {
    const Cycle &c = cycles_[verts_[v].cycle];
    return c[(verts_[v].idx + 1) % c.size()];
  }

  /// Line of vertex v other than the edge's side: its trace's other line.
  int TraceLine(int v, bool edgeAfter) const {
    const Vert &x = verts_[v];
    if (x.parallel)
      return x.l2;
    return edgeAfter ? x.in : x.out;
  }

  void PushEdgeEvent(int u) {
    const int w = Next(u);
    if (w == u)
      return;
    const int la = TraceLine(u, true), lb = TraceLine(w, false);
    if (la == lb)
      return;
    const auto m = Meet(lines_[la], lines_[verts_[u].out], lines_[lb]);
    if (!m || m->tau < now_ - tol_)
      return;
    events_.push({m->tau, 0, u, w, -1, m->p});
  }

  /// Split candidates of a new reflex vertex: every other side it will
  /// meet, soonest last.
  void FindSplits(int v, double tau) {
    const Vert &x = verts_[v];
    std::vector<std::pair<double, int>> cands;
    const V2 p = At(v, tau);
    for (int s = 0; s < n_; ++s) {
      if (s == x.in || s == x.out)
        continue;
      const Line &ls = lines_[s];
      if (Dot(ls.n, p) - (ls.c + ls.w * tau) < -tol_)
        continue; // behind that side's line: it meets it from outside
      const auto m = Meet(lines_[x.in], lines_[x.out], ls);
      if (!m || m->tau < tau - tol_)
        continue;
      cands.push_back({m->tau, s});
    }
    std::sort(cands.begin(), cands.end(),
              [](const auto &a, const auto &b) { return a > b; });
    if (splits_.size() <= static_cast<size_t>(v))
      splits_.resize(v + 1);
    splits_[v] = std::move(cands);
    PushNextSplit(v);
  }

  void PushNextSplit(int v) {
    auto &c = splits_[v];
    if (c.empty())
      return;
    const auto [tau, s] = c.back();
    c.pop_back();
    const Vert &x = verts_[v];
    const auto m = Meet(lines_[x.in], lines_[x.out], lines_[s]);
    events_.push({tau, 1, v, -1, s, m->p});
  }

  bool Validate(Event &e) {
    if (e.kind == 0)
      return verts_[e.a].alive && verts_[e.b].alive && Next(e.a) == e.b;
    if (!verts_[e.a].alive)
      return false;
    const int u = SplitEdge(e.a, e.s, e.tau, e.p);
    if (u < 0) {
      PushNextSplit(e.a);
      return false;
    }
    e.b = u;
    return true;
  }

  /// The vertex starting the piece of side s in v's cycle that holds p at
  /// tau, or -1.
  int SplitEdge(int v, int s, double tau, V2 p) {
    auto &list = sideEdges_[s];
    std::erase_if(list, [&](int u) { return !verts_[u].alive; });
    const V2 d = lines_[s].d;
    for (int u : list) {
      if (verts_[u].cycle != verts_[v].cycle || u == v)
        continue;
      const int w = Next(u);
      if (w == v)
        continue;
      const V2 pu = At(u, tau), pw = At(w, tau);
      const double t = Dot(p - pu, d), len = Dot(pw - pu, d);
      if (t >= -tol_ && t <= len + tol_)
        return u;
    }
    return -1;
  }

  int NodeAt(V2 p) {
    const int k = grid_.Find(p);
    if (k >= 0)
      return Rep(k);
    const int id = AddNode(p);
    grid_.Add(p, id);
    return id;
  }

  void Kill(int v, int node) {
    Vert &x = verts_[v];
    x.alive = false;
    arcs_.push_back({x.node, node, x.in, x.out});
  }

  void Process(double tau) {
    grid_.Clear();
    assigned_.clear();
    cuts_.clear();
    std::vector<int> touched;
    const auto assign = [&](int v, int node) {
      const auto [it, fresh] = assigned_.try_emplace(v, node);
      if (!fresh)
        Union(it->second, node);
      touched.push_back(verts_[v].cycle);
    };
    for (const Event &e : batch_) {
      const int node = NodeAt(e.p);
      if (e.kind == 0) {
        assign(e.a, node);
        assign(e.b, node);
      } else {
        assign(e.a, node);
        cuts_[e.b].push_back(node);
        touched.push_back(verts_[e.b].cycle);
      }
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (int c : touched)
      Rebuild(c, tau);
  }

  int NodeOf(int v, V2 p) {
    const auto it = assigned_.find(v);
    if (it != assigned_.end())
      return Rep(it->second);
    const int k = grid_.Find(p);
    return k < 0 ? -1 : Rep(k);
  }

  void Rebuild(int ci, double tau) {
    Cycle old = std::move(cycles_[ci]);
    cycles_[ci].clear();
    std::vector<Corner> cs;
    cs.reserve(old.size() + 4);
    for (int v : old) {
      const Vert &x = verts_[v];
      V2 p = At(v, tau);
      const int node = NodeOf(v, p);
      if (node >= 0) {
        Kill(v, node);
        cs.push_back({node, -1, x.in, x.out, nodes_[node].p});
      } else {
        cs.push_back({-1, v, x.in, x.out, p});
      }
      const auto it = cuts_.find(v);
      if (it == cuts_.end())
        continue;
      std::vector<std::pair<double, int>> along;
      for (int nd : it->second) {
        nd = Rep(nd);
        along.push_back({Dot(nodes_[nd].p - p, lines_[x.out].d), nd});
      }
      std::sort(along.begin(), along.end());
      for (const auto &[t, nd] : along)
        cs.push_back({nd, -1, x.out, x.out, nodes_[nd].p});
    }
    MergeVisits(cs);
    if (cs.size() <= 1) {
      return;
    }
    for (auto &part : SplitAtNodes(cs))
      Adopt(std::move(part), tau);
  }

  /// Consecutive visits of one node become one (the edges between vanish).
  static void MergeVisits(std::vector<Corner> &cs) {
    std::vector<Corner> out;
    out.reserve(cs.size());
    for (const Corner &c : cs) {
      if (!out.empty() && c.node >= 0 && out.back().node == c.node) {
        out.back().out = c.out;
        continue;
      }
      out.push_back(c);
    }
    while (out.size() > 1 && out.back().node >= 0 &&
           out.back().node == out.front().node) {
      out.front().in = out.back().in;
      out.pop_back();
    }
    cs = std::move(out);
  }

  /// A node the cycle visits more than once splits it: each arriving edge
  /// continues with the leaving edge next to it clockwise, so that every
  /// part keeps its inside on the left. Two edges of one direction (a spike)
  /// pair with each other.
  std::vector<std::vector<Corner>> SplitAtNodes(const std::vector<Corner> &cs) {
    const size_t m = cs.size();
    std::vector<size_t> joinTo(m);
    for (size_t j = 0; j < m; ++j)
      joinTo[j] = j;
    std::unordered_map<int, std::vector<size_t>> visits;
    for (size_t j = 0; j < m; ++j)
      if (cs[j].node >= 0)
        visits[cs[j].node].push_back(j);
    std::vector<int> order;
    for (const auto &[nd, list] : visits)
      if (list.size() > 1)
        order.push_back(nd);
    std::sort(order.begin(), order.end());
    for (int nd : order) {
      const auto &list = visits[nd];
      struct End {
        V2 dir;
        bool arriving;
        size_t corner;
      };
      std::vector<End> ends;
      for (size_t j : list) {
        ends.push_back({lines_[cs[j].out].d, false, j});
        ends.push_back({-1 * lines_[cs[j].in].d, true, j});
      }
      std::stable_sort(ends.begin(), ends.end(),
                       [](const End &a, const End &b) {
                         if (AngleLess(a.dir, b.dir))
                           return true;
                         if (AngleLess(b.dir, a.dir))
                           return false;
                         return !a.arriving && b.arriving;
                       });
      // Each arriving edge takes the nearest unmatched leaving edge before
      // it counter-clockwise; two rounds close the circle.
      std::vector<size_t> stack;
      std::vector<bool> done(ends.size(), false);
      for (int round = 0; round < 2; ++round)
        for (size_t k = 0; k < ends.size(); ++k) {
          if (done[k])
            continue;
          if (!ends[k].arriving) {
            if (round == 0)
              stack.push_back(k);
            continue;
          }
          if (stack.empty())
            continue;
          const size_t o = stack.back();
          stack.pop_back();
          done[k] = done[o] = true;
          joinTo[ends[k].corner] = ends[o].corner;
        }
    }
    std::vector<std::vector<Corner>> parts;
    std::vector<bool> used(m, false);
    for (size_t s = 0; s < m; ++s) {
      if (used[s])
        continue;
      std::vector<Corner> part;
      size_t j = s;
      while (!used[j]) {
        used[j] = true;
        Corner c = cs[j];
        c.out = cs[joinTo[j]].out;
        part.push_back(c);
        j = (joinTo[j] + 1) % m;
      }
      parts.push_back(std::move(part));
    }
    return parts;
  }

  /// A corner that must become a node (its vertex ends there).
  int EnsureNode(Corner &c) {
    if (c.node >= 0)
      return c.node;
    c.node = NodeAt(c.p);
    Kill(c.vert, c.node);
    c.vert = -1;
    return c.node;
  }

  void Ridge(int from, int to, int left, int right) {
    if (Rep(from) != Rep(to))
      arcs_.push_back({from, to, left, right});
  }

  /// Removes pass-through visits and cancels spikes; then the part becomes
  /// a cycle of the wavefront.
  void Adopt(std::vector<Corner> cs, double tau) {
    for (;;) {
      bool changed = false;
      MergeVisits(cs);
      for (size_t i = 0; i < cs.size() && cs.size() >= 2; ++i) {
        Corner &c = cs[i];
        if (c.vert < 0 && c.in == c.out) {
          cs.erase(cs.begin() + i);
          changed = true;
          break;
        }
        const size_t m = cs.size();
        const size_t pi = (i + m - 1) % m, qi = (i + 1) % m;
        if (SameDirection(lines_[c.in].d, lines_[c.out].d) &&
            lines_[c.in].w != lines_[c.out].w) {
          // Two planes of one direction at different slopes, meeting now
          // on one line: beyond it the shallower one is lower, so the
          // steeper side's piece ends here along its whole length.
          const int in = c.in, out = c.out;
          const int ni = EnsureNode(cs[i]);
          if (lines_[in].w < lines_[out].w) {
            Ridge(EnsureNode(cs[pi]), ni, out, in);
            cs[pi].out = out;
          } else {
            Ridge(ni, EnsureNode(cs[qi]), in, out);
            cs[qi].in = in;
          }
          cs.erase(cs.begin() + i);
          changed = true;
          break;
        }
        if (!Antiparallel(lines_[c.in].d, lines_[c.out].d))
          continue;
        const int ni = EnsureNode(cs[i]);
        if (m == 2) {
          EnsureNode(cs[pi]);
          Ridge(cs[pi].node, ni, cs[i].out, cs[i].in);
          cs.clear();
          changed = true;
          break;
        }
        const V2 pn = cs[i].p;
        const double lp = Norm(cs[pi].p - pn), lq = Norm(cs[qi].p - pn);
        const int in = cs[i].in, out = cs[i].out;
        if (std::fabs(lp - lq) <= tol_) {
          const int np = EnsureNode(cs[pi]);
          const int nq = EnsureNode(cs[qi]);
          Union(np, nq);
          Ridge(np, ni, out, in);
          cs[pi].out = cs[qi].out;
          const size_t lo = std::min(i, qi), hi = std::max(i, qi);
          cs.erase(cs.begin() + hi);
          cs.erase(cs.begin() + lo);
        } else if (lp > lq) {
          const int nq = EnsureNode(cs[qi]);
          Ridge(nq, ni, out, in);
          cs[qi].in = in;
          cs.erase(cs.begin() + i);
        } else {
          const int np = EnsureNode(cs[pi]);
          Ridge(np, ni, out, in);
          cs[pi].out = out;
          cs.erase(cs.begin() + i);
        }
        changed = true;
        break;
      }
      if (!changed)
        break;
    }
    if (cs.size() < 3) {
      for (size_t i = 0; i < cs.size(); ++i)
        EnsureNode(cs[i]);
      if (cs.size() == 2)
        Ridge(cs[0].node, cs[1].node, cs[1].out, cs[1].in);
      return;
    }
    for (Corner &c : cs)
      if (c.node >= 0)
        c.node = Rep(c.node);
    Cycle cyc;
    std::vector<bool> fresh;
    for (const Corner &c : cs) {
      if (c.vert >= 0) {
        cyc.push_back(c.vert);
        fresh.push_back(false);
      } else {
        cyc.push_back(NewVert(c.in, c.out, c.node));
        fresh.push_back(true);
      }
    }
    cycles_.push_back(std::move(cyc));
    AdoptCycle(static_cast<int>(cycles_.size()) - 1, tau, false, &fresh);
  }

  void AdoptCycle(int ci, double tau, bool all,
                  const std::vector<bool> *fresh = nullptr) {
    const Cycle &c = cycles_[ci];
    const size_t m = c.size();
    for (size_t k = 0; k < m; ++k) {
      verts_[c[k]].cycle = ci;
      verts_[c[k]].idx = static_cast<int>(k);
    }
    for (size_t k = 0; k < m; ++k) {
      const bool f = all || (*fresh)[k];
      if (f || (*fresh)[(k + 1) % m])
        PushEdgeEvent(c[k]);
      if (f && verts_[c[k]].reflex)
        FindSplits(c[k], tau);
    }
  }

  int n_;
  double tol_;
  double now_ = 0;
  PointGrid grid_;
  std::vector<Vert> verts_;
  std::vector<Cycle> cycles_;
  std::vector<V2> pts_;
  std::vector<std::vector<int>> sideEdges_;
  std::vector<std::vector<std::pair<double, int>>> splits_;
  std::priority_queue<Event, std::vector<Event>, EventLater> events_;
  std::vector<Event> batch_;
  std::unordered_map<int, int> assigned_;
  std::unordered_map<int, std::vector<int>> cuts_;
};

//===-- The plan ----------------------------------------------------------===//

bool SegmentsCross(V2 a, V2 b, V2 c, V2 d) {
  const auto orient = [](V2 p, V2 q, V2 r) {
    const double v = Cross(q - p, r - p);
    return (v > 0) - (v < 0);
  };
  const auto within = [](V2 p, V2 q, V2 r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
           std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
  };
  const int o1 = orient(a, b, c), o2 = orient(a, b, d);
  const int o3 = orient(c, d, a), o4 = orient(c, d, b);
  if (o1 != o2 && o3 != o4)
    return true;
  return (o1 == 0 && within(a, b, c)) || (o2 == 0 && within(a, b, d)) ||
         (o3 == 0 && within(c, d, a)) || (o4 == 0 && within(c, d, b));
}

/// Whether two edges of a face that are not neighbours cross by more than
/// tol: a face twisted by events too close to tell apart.
bool FaceCrosses(const std::vector<V2> &f, double tol) {
  const size_t k = f.size();
  for (size_t i = 0; i < k; ++i)
    for (size_t j = i + 2; j < k; ++j) {
      if (i == 0 && j + 1 == k)
        continue;
      const V2 a = f[i], b = f[i + 1], c = f[j], d = f[(j + 1) % k];
      const double la = Norm(b - a), lc = Norm(d - c);
      if (la <= tol || lc <= tol)
        continue;
      const double o1 = Cross(b - a, c - a) / la, o2 = Cross(b - a, d - a) / la;
      const double o3 = Cross(d - c, a - c) / lc, o4 = Cross(d - c, b - c) / lc;
      if (((o1 > tol && o2 < -tol) || (o1 < -tol && o2 > tol)) &&
          ((o3 > tol && o4 < -tol) || (o3 < -tol && o4 > tol)))
        return true;
    }
  return false;
}

double SignedArea(const std::vector<V2> &p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i)
    a += Cross(p[i], p[(i + 1) % p.size()]);
  return a / 2;
}

} // namespace

double RoofExtent(const std::vector<RoofPoint> &corners) {
  if (corners.empty())
    return 0;
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const RoofPoint &p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return std::max(x1 - x0, y1 - y0);
}

bool RoofOutlineIsSimple(const std::vector<RoofPoint> &corners) {
  const size_t n = corners.size();
  if (n < 3)
    return false;
  std::vector<V2> p;
  for (const RoofPoint &c : corners)
    p.push_back({c.x, c.y});
  for (size_t i = 0; i < n; ++i)
    if (p[i].x == p[(i + 1) % n].x && p[i].y == p[(i + 1) % n].y)
      return false;
  // Sides sorted by their left end: only sides whose x ranges overlap can
  // meet, which keeps ordinary outlines far from n * n.
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = i;
  const auto lo = [&](size_t i) { return std::min(p[i].x, p[(i + 1) % n].x); };
  const auto hi = [&](size_t i) { return std::max(p[i].x, p[(i + 1) % n].x); };
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return lo(a) < lo(b); });
  for (size_t ia = 0; ia < n; ++ia) {
    const size_t i = order[ia];
    for (size_t ib = ia + 1; ib < n && lo(order[ib]) <= hi(i); ++ib) {
      const size_t j = order[ib];
      const V2 a = p[i], b = p[(i + 1) % n], c = p[j], d = p[(j + 1) % n];
      if ((i + 1) % n == j || (j + 1) % n == i) {
        // Neighbours share one corner; they must not fold back on each other.
        const V2 shared = (i + 1) % n == j ? b : a;
        const V2 u = (i + 1) % n == j ? a - shared : b - shared;
        const V2 v = (i + 1) % n == j ? d - shared : c - shared;
        if (Cross(u, v) == 0 && Dot(u, v) > 0)
          return false;
        continue;
      }
      if (SegmentsCross(a, b, c, d))
        return false;
    }
  }
  return SignedArea(p) != 0;
}

std::optional<RoofPlan> BuildRoofPlan(const std::vector<RoofPoint> &corners,
                                      const std::vector<double> &slopes) {
  const int n = static_cast<int>(corners.size());
  if (n < 3 || slopes.size() != corners.size())
    return std::nullopt;
  double sMax = 0;
  for (double t : slopes) {
    if (!(t > 0))
      return std::nullopt;
    sMax = std::max(sMax, 1 / t);
  }
  if (!(sMax > 0) || !std::isfinite(sMax))
    return std::nullopt;
  const double extent = RoofExtent(corners);
  if (!(extent > 0) || !std::isfinite(extent))
    return std::nullopt;
  const double tol = RoofTolerance::ForExtent(extent).point;

  // Work relative to the first corner, counter-clockwise: internal side j
  // is input side sideOf[j].
  const V2 origin{corners[0].x, corners[0].y};
  std::vector<V2> local;
  for (const RoofPoint &c : corners)
    local.push_back(V2{c.x, c.y} - origin);
  const bool ccw = SignedArea(local) > 0;
  std::vector<V2> pts(n);
  std::vector<int> sideOf(n);
  std::vector<double> w(n), slope(n);
  for (int j = 0; j < n; ++j) {
    sideOf[j] = ccw ? j : n - 1 - j;
    pts[j] = ccw ? local[j] : local[(2 * n - j) % n];
    slope[j] = slopes[sideOf[j]];
    w[j] = (1 / slope[j]) / sMax;
  }
  for (int j = 0; j < n; ++j) {
    const V2 a = pts[j], b = pts[(j + 1) % n], c = pts[(j + 2) % n];
    if (Norm(b - a) == 0 || Norm(c - b) == 0)
      return std::nullopt;
    const V2 u = (1 / Norm(b - a)) * (b - a), v = (1 / Norm(c - b)) * (c - b);
    // A side folding back, or collinear sides of two slopes (the steeper
    // plane would have no face).
    if (Antiparallel(u, v) || (SameDirection(u, v) && w[j] != w[(j + 1) % n]))
      return std::nullopt;
  }

  for (int j = 0; j < n; ++j) {
    if (!std::isinf(slope[j]))
      continue;
    const auto outer = [&](int k) {
      const V2 a = pts[(k + n - 1) % n], b = pts[k], c = pts[(k + 1) % n];
      return Cross((1 / Norm(b - a)) * (b - a), (1 / Norm(c - b)) * (c - b)) >
             kParallelSine;
    };
    if (!outer(j) || !outer((j + 1) % n))
      return std::nullopt;
  }

  Wavefront wf(pts, w, tol);
  if (!wf.Run())
    return std::nullopt;

  // Nodes within the tolerance are one point; segments of no length go.
  std::vector<Node> &nodes = wf.nodes_;
  const auto rep = [&](int k) {
    while (nodes[k].rep != k)
      k = nodes[k].rep = nodes[nodes[k].rep].rep;
    return k;
  };
  {
    PointGrid grid(tol);
    for (size_t k = 0; k < nodes.size(); ++k) {
      const int r = rep(static_cast<int>(k));
      if (r != static_cast<int>(k))
        continue;
      const int found = grid.Find(nodes[k].p);
      if (found >= 0)
        nodes[k].rep = rep(found);
      else
        grid.Add(nodes[k].p, static_cast<int>(k));
    }
  }
  std::vector<Arc> arcs;
  {
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> seen;
    for (Arc a : wf.arcs_) {
      a.a = rep(a.a);
      a.b = rep(a.b);
      if (a.a == a.b)
        continue;
      if (a.a > a.b) {
        std::swap(a.a, a.b);
        std::swap(a.left, a.right);
      }
      seen.push_back({{a.a, a.b}, {a.left, a.right}});
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    for (const auto &s : seen)
      arcs.push_back(
          {s.first.first, s.first.second, s.second.first, s.second.second});
  }
  // One segment where a node only joins two pieces between the same faces.
  {
    std::unordered_map<int, std::vector<size_t>> at;
    for (size_t k = 0; k < arcs.size(); ++k) {
      at[arcs[k].a].push_back(k);
      at[arcs[k].b].push_back(k);
    }
    std::vector<bool> gone(arcs.size(), false);
    std::vector<int> keys;
    for (const auto &kv : at)
      keys.push_back(kv.first);
    std::sort(keys.begin(), keys.end());
    for (int nd : keys) {
      if (nd < n)
        continue; // a corner of the outline stays
      std::vector<size_t> live;
      for (size_t k : at[nd])
        if (!gone[k])
          live.push_back(k);
      if (live.size() != 2)
        continue;
      Arc &x = arcs[live[0]];
      Arc &y = arcs[live[1]];
      // Orient both through nd: x into it, y out of it.
      if (x.b != nd) {
        std::swap(x.a, x.b);
        std::swap(x.left, x.right);
      }
      if (y.a != nd) {
        std::swap(y.a, y.b);
        std::swap(y.left, y.right);
      }
      if (x.left != y.left || x.right != y.right || x.a == y.b)
        continue;
      x.b = y.b;
      gone[live[1]] = true;
      auto &list = at[y.b];
      for (size_t &k : list)
        if (k == live[1])
          k = live[0];
    }
    std::vector<Arc> kept;
    for (size_t k = 0; k < arcs.size(); ++k)
      if (!gone[k])
        kept.push_back(arcs[k]);
    arcs = std::move(kept);
  }

  const auto height = [&](int side, V2 p) {
    const Line &l = wf.lines_[side];
    return slope[side] * (Dot(l.n, p) - l.c);
  };
  const auto onSide = [&](int side, V2 p) {
    const V2 a = pts[side], b = pts[(side + 1) % n];
    const V2 d = wf.lines_[side].d;
    const double t = Dot(p - a, d);
    return std::fabs(Cross(d, p - a)) <= tol && t >= -tol &&
           t <= Norm(b - a) + tol;
  };
  const auto out = [&](V2 p) {
    return RoofPoint{p.x + origin.x, p.y + origin.y};
  };

  RoofPlan plan;
  for (const Arc &a : arcs) {
    const V2 pa = nodes[a.a].p, pb = nodes[a.b].p;
    const Line &l = wf.lines_[a.left], &r = wf.lines_[a.right];
    RoofLineKind kind;
    if (std::isinf(slope[a.left]) || std::isinf(slope[a.right])) {
      const int g = std::isinf(slope[a.left]) ? a.left : a.right;
      kind = onSide(g, pa) && onSide(g, pb) ? RoofLineKind::Outline
                                            : RoofLineKind::Gable;
    } else if (SameDirection(l.d, r.d) && std::fabs(l.c - r.c) <= tol &&
               slope[a.left] == slope[a.right]) {
      kind = RoofLineKind::Flat;
    } else {
      const V2 dir = pb - pa;
      const V2 toLeft{-dir.y, dir.x};
      const double convex =
          Dot(slope[a.left] * l.n - slope[a.right] * r.n, toLeft);
      if (convex > 0)
        kind = RoofLineKind::Valley;
      else if (std::fabs(height(a.left, pa) - height(a.left, pb)) <= tol)
        kind = RoofLineKind::Ridge;
      else
        kind = RoofLineKind::Hip;
    }
    plan.segments.push_back(
        {out(pa), out(pb), sideOf[a.left], sideOf[a.right], kind});
  }

  // Each face: its side, then the segments with the face on their left
  // from the side's end back to its start.
  plan.faces.resize(n);
  const double whole = SignedArea(pts);
  double covered = 0;
  std::vector<std::vector<std::pair<int, int>>> from(n);
  for (const Arc &a : arcs) {
    from[a.left].push_back({a.a, a.b});
    from[a.right].push_back({a.b, a.a});
  }
  for (int j = 0; j < n; ++j) {
    std::unordered_multimap<int, int> next;
    for (const auto &[a, b] : from[j])
      next.emplace(a, b);
    std::vector<RoofPoint> face{out(pts[j])};
    const int start = rep(j), end = rep((j + 1) % n);
    next.emplace(start, end); // the side: the walk ends when it comes to it
    int prev = start, cur = end;
    face.push_back(out(nodes[cur].p));
    for (size_t steps = 0; steps <= from[j].size(); ++steps) {
      // Where several segments of the face leave one node (a gable's wall
      // runs out and back), the face goes on by the first clockwise from
      // where it came.
      const V2 back = nodes[prev].p - nodes[cur].p;
      int best = -1;
      double bestTurn = 0;
      const auto range = next.equal_range(cur);
      for (auto it = range.first; it != range.second; ++it) {
        const V2 to = nodes[it->second].p - nodes[cur].p;
        double turn = std::atan2(Cross(to, back), Dot(to, back));
        if (turn <= 0)
          turn += 2 * 3.141592653589793;
        if (best < 0 || turn < bestTurn) {
          best = it->second;
          bestTurn = turn;
        }
      }
      if (best < 0 || (cur == start && best == end))
        break;
      for (auto it = range.first; it != range.second; ++it)
        if (it->second == best) {
          next.erase(it);
          break;
        }
      prev = cur;
      cur = best;
      face.push_back(out(nodes[cur].p));
    }
    if (cur == start && face.size() > 2)
      face.pop_back(); // the side's start, which opens the face
    std::vector<V2> local;
    for (const RoofPoint &q : face)
      local.push_back(V2{q.x, q.y} - origin);
    const double area = SignedArea(local);
    if (std::isinf(slope[j]) ? std::fabs(area) > tol * extent : !(area > 0))
      return std::nullopt;
    if (!std::isinf(slope[j]) && FaceCrosses(local, tol))
      return std::nullopt;
    covered += area;
    plan.faces[sideOf[j]] = std::move(face);
  }
  // The faces must be simple and fill the outline. Where they do not
  // (events of a nearly regular outline closer than the tolerance can tell
  // apart), there is no plan rather than a wrong one.
  if (std::fabs(covered - whole) > 1e-9 * whole)
    return std::nullopt;
  return plan;
}

} // namespace k726
