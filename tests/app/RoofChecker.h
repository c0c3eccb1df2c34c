//===- tests/app/RoofChecker.h - What every roof plan must satisfy --------===//
//
// Holds a roof plan to the properties of a roof, from the outline, the
// slopes and the plan alone (nothing of how it was found): the faces, one
// per side, start with their side, are simple, lie above their eaves
// (monotone along their side at one slope), fill the outline, and meet one
// another along shared edges, at one height on both planes at each end
// (but across a gable, a vertical plane); every segment is an edge of its
// two faces.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "app/RoofSkeleton.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace k726::test {

namespace roofcheck {

inline double Cross(RoofPoint o, RoofPoint a, RoofPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
inline double Dist(RoofPoint a, RoofPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
inline double Area(const std::vector<RoofPoint> &p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const RoofPoint q = p[i], r = p[(i + 1) % p.size()];
    a += q.x * r.y - q.y * r.x;
  }
  return a / 2;
}
/// Distance from p to the segment ab.
inline double SegDist(RoofPoint p, RoofPoint a, RoofPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Dist(p, {a.x + t * dx, a.y + t * dy});
}
/// Proper crossing of two segments (not a touch within tol).
inline bool ProperCross(RoofPoint a, RoofPoint b, RoofPoint c, RoofPoint d,
                        double tol) {
  const double la = Dist(a, b), lc = Dist(c, d);
  if (la <= tol || lc <= tol)
    return false;
  const double o1 = Cross(a, b, c) / la, o2 = Cross(a, b, d) / la;
  const double o3 = Cross(c, d, a) / lc, o4 = Cross(c, d, b) / lc;
  return ((o1 > tol && o2 < -tol) || (o1 < -tol && o2 > tol)) &&
         ((o3 > tol && o4 < -tol) || (o3 < -tol && o4 > tol));
}
inline bool InsideOrOn(RoofPoint p, const std::vector<RoofPoint> &poly,
                       double tol) {
  bool in = false;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const RoofPoint a = poly[i], b = poly[(i + 1) % n];
    if (SegDist(p, a, b) <= tol)
      return true;
    if ((a.y > p.y) != (b.y > p.y) &&
        p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      in = !in;
  }
  return in;
}

} // namespace roofcheck

/// Empty when the plan is a roof of the outline; else what is wrong.
inline std::string CheckRoof(const std::vector<RoofPoint> &outline,
                             const std::vector<double> &slopes,
                             const RoofPlan &plan) {
  using namespace roofcheck;
  std::ostringstream why;
  why.precision(17);
  const size_t n = outline.size();
  const double extent = RoofExtent(outline);
  const double tol = 1e-9 * extent;
  double tMax = 1;
  for (double t : slopes)
    if (std::isfinite(t))
      tMax = std::max(tMax, t);
  const double htol = tol * tMax;
  const bool oneSlope = std::all_of(slopes.begin(), slopes.end(),
                                    [&](double t) { return t == slopes[0]; });
  if (plan.faces.size() != n)
    return "not one face per side";
  const bool ccw = Area(outline) > 0;
  const auto height = [&](size_t i, RoofPoint p) {
    // Inward distance from side i's line, times its slope.
    const RoofPoint a = outline[i], b = outline[(i + 1) % n];
    const double d = Cross(a, b, p) / Dist(a, b);
    return slopes[i] * (ccw ? d : -d);
  };

  double areaSum = 0;
  struct Edge {
    RoofPoint a, b;
    size_t face;
  };
  std::vector<Edge> inner;
  for (size_t i = 0; i < n; ++i) {
    const auto &f = plan.faces[i];
    const RoofPoint a = outline[i], b = outline[(i + 1) % n];
    const bool gable = std::isinf(slopes[i]);
    if (f.size() < (gable ? 2u : 3u))
      return (why << "face " << i << " has " << f.size() << " corners",
              why.str());
    // The face starts with its whole side.
    const bool fwd = Dist(f[0], a) <= tol && Dist(f[1], b) <= tol;
    const bool back = Dist(f[0], b) <= tol && Dist(f[1], a) <= tol;
    if (!fwd && !back)
      return (why << "face " << i << " does not start with its side",
              why.str());
    for (size_t k = 0; k < f.size(); ++k) {
      if (!InsideOrOn(f[k], outline, tol))
        return (why << "face " << i << " leaves the outline at " << f[k].x
                    << "," << f[k].y,
                why.str());
      const RoofPoint p = f[k], q = f[(k + 1) % f.size()];
      bool onOutline = false;
      for (size_t s = 0; s < n && !onOutline; ++s)
        onOutline = SegDist(p, outline[s], outline[(s + 1) % n]) <= tol &&
                    SegDist(q, outline[s], outline[(s + 1) % n]) <= tol;
      if (!onOutline)
        inner.push_back({p, q, i});
    }
    if (gable)
      continue;
    const double area = Area(f);
    if (!(area > 0))
      return (why << "face " << i << " is not counter-clockwise (area " << area
                  << ")",
              why.str());
    areaSum += area;
    for (size_t k = 0; k < f.size(); ++k)
      for (size_t l = k + 2; l < f.size(); ++l) {
        if (k == 0 && l + 1 == f.size())
          continue;
        if (ProperCross(f[k], f[k + 1], f[l], f[(l + 1) % f.size()], tol))
          return (why << "face " << i << " crosses itself", why.str());
      }
    for (size_t k = 0; k < f.size(); ++k)
      for (size_t l = k + 1; l < f.size(); ++l)
        if (Dist(f[k], f[l]) <= tol)
          return (why << "face " << i << " passes one point twice", why.str());
    // At one slope everywhere a face is monotone along its side: every line
    // across the side meets the face in one piece, so its corners run
    // forward once and back once. (Steep and shallow sides side by side
    // bend faces back, so there is no such rule for mixed slopes.)
    const double dx = (f[1].x - f[0].x) / Dist(f[0], f[1]),
                 dy = (f[1].y - f[0].y) / Dist(f[0], f[1]);
    int turns = 0, last = 0;
    for (size_t k = 0; k <= f.size(); ++k) {
      const RoofPoint p = f[k % f.size()], q = f[(k + 1) % f.size()];
      const double step = (q.x - p.x) * dx + (q.y - p.y) * dy;
      const int dir = step > tol ? 1 : step < -tol ? -1 : 0;
      if (dir == 0)
        continue;
      if (last != 0 && dir != last)
        ++turns;
      last = dir;
    }
    if (oneSlope && turns > 2)
      return (why << "face " << i << " is not monotone along its side",
              why.str());
    for (const RoofPoint &p : f) {
      const double h = height(i, p);
      if (h < -htol)
        return (why << "face " << i << " runs below its eaves", why.str());
    }
  }
  const double whole = std::fabs(Area(outline));
  if (std::fabs(areaSum - whole) > 1e-9 * whole)
    return (why << "faces cover " << areaSum << " of " << whole, why.str());

  // Faces meet along shared edges: each inner edge once each way.
  const auto matches = [&](const Edge &e, const Edge &g) {
    return e.face != g.face && Dist(e.a, g.b) <= tol && Dist(e.b, g.a) <= tol;
  };
  std::sort(inner.begin(), inner.end(),
            [](const Edge &a, const Edge &b) { return a.a.x < b.a.x; });
  // Edges along a gable's wall inside the outline: the gable's face (no
  // area) lies between the two roof faces there.
  const auto onWall = [&](const Edge &e) {
    for (size_t g = 0; g < n; ++g) {
      if (!std::isinf(slopes[g]))
        continue;
      const auto &f = plan.faces[g];
      for (size_t k = 0; k < f.size(); ++k)
        if (SegDist(e.a, f[k], f[(k + 1) % f.size()]) <= tol &&
            SegDist(e.b, f[k], f[(k + 1) % f.size()]) <= tol)
          return true;
    }
    return false;
  };
  for (const Edge &e : inner) {
    if (std::isinf(slopes[e.face]) || onWall(e))
      continue;
    const auto lo =
        std::lower_bound(inner.begin(), inner.end(), e.b.x - tol,
                         [](const Edge &g, double x) { return g.a.x < x; });
    int found = 0;
    for (auto it = lo; it != inner.end() && it->a.x <= e.b.x + tol; ++it) {
      if (!matches(e, *it))
        continue;
      ++found;
      // Where two roof planes meet they are at one height: at both ends
      // of their common edge. (Across a gable's plane, a vertical wall,
      // they need not be.)
      if (std::isinf(slopes[e.face]) || std::isinf(slopes[it->face]))
        continue;
      for (const RoofPoint p : {e.a, e.b})
        if (std::fabs(height(e.face, p) - height(it->face, p)) > htol)
          return (why << "faces " << e.face << " and " << it->face
                      << " meet at " << p.x << "," << p.y << " at heights "
                      << height(e.face, p) << " and " << height(it->face, p),
                  why.str());
    }
    if (found != 1)
      return (why << "edge " << e.a.x << "," << e.a.y << " - " << e.b.x << ","
                  << e.b.y << " of face " << e.face << " is shared by " << found
                  << " faces",
              why.str());
  }

  // Every segment is an edge of its two faces.
  const auto hasEdge = [&](size_t face, RoofPoint a, RoofPoint b) {
    const auto &f = plan.faces[face];
    for (size_t k = 0; k < f.size(); ++k)
      if (Dist(f[k], a) <= tol && Dist(f[(k + 1) % f.size()], b) <= tol)
        return true;
    return false;
  };
  for (const RoofSegment &s : plan.segments) {
    if (s.left < 0 || s.right < 0 || static_cast<size_t>(s.left) >= n ||
        static_cast<size_t>(s.right) >= n)
      return "a segment names no side";
    if (!hasEdge(s.left, s.a, s.b) || !hasEdge(s.right, s.b, s.a))
      return (why << "segment " << s.a.x << "," << s.a.y << " - " << s.b.x
                  << "," << s.b.y << " is no edge of faces " << s.left
                  << " and " << s.right,
              why.str());
  }
  return "";
}

} // namespace k726::test
