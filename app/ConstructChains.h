//===- app/ConstructChains.h - Selected lines as chains --------*- C++ -*-===//
//
// The selected lines read as chains, the way "/C11", "/C12" and "/C19"
// walk them: the lines of one host polyline go on one chain as long as they
// meet end to end, every loose line is a chain alone, and each line of a
// chain carries the chain's running length at its end. Internal to app/.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "app/ConstructSupport.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "exchange/ListCount.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace k726 {

/// Whether two chain points are one: within 1E-10 of each other.
inline bool Meet(Point p, Point q) {
  return PointDistance(p.x, p.y, q.x, q.y) <= kEqualEps;
}

/// One line of a chain, in the chain's direction.
struct ChainLine {
  Point a, e;    // its start and end in the chain
  Point u;       // unit direction
  double length; // > 1E-10
  double end;    // the chain's running length at its end, S_i
};

/// Lines [first, first + count) of the chain buffer.
struct Chain {
  size_t first;
  size_t count;
  bool closed;
};

/// The selected lines of length above 1E-10 as chains, in the order of
/// their first lines: the lines of one host polyline in list order, every
/// loose line alone. Within a polyline, a line that meets the end of the
/// one before it goes on the chain (turned round when its end meets), any
/// other starts a new chain.
class Chains {
public:
  explicit Chains(const TJGdata &jg) {
    const size_t n = CountedSize(jg.EntLineN, jg.EntLine);
    lines_.reserve(n);
    const TJwwEntLine *prev = nullptr; // the last line kept
    for (size_t i = 0; i < n; ++i) {
      const TJwwEntLine &l = jg.EntLine[i];
      if (!(PointDistance(l.x1, l.y1, l.x2, l.y2) > kEqualEps))
        continue;
      const Point s{l.x1, l.y1};
      const Point e{l.x2, l.y2};
      if (prev && SamePolyline(*prev, l)) {
        if (Meet(s, lines_.back().e)) {
          Append(s, e);
          prev = &l;
          continue;
        }
        if (Meet(e, lines_.back().e)) {
          Append(e, s);
          prev = &l;
          continue;
        }
      }
      chains_.push_back({lines_.size(), 0, false});
      if (StartAloneMeetsNext(jg, i, n))
        Append(e, s);
      else
        Append(s, e);
      prev = &l;
    }
    for (Chain &c : chains_)
      c.closed = Meet(lines_[c.first + c.count - 1].e, lines_[c.first].a);
  }

  const std::vector<Chain> &All() const { return chains_; }

  /// Line i of the chain buffer: chain c holds [c.first, c.first + c.count).
  const ChainLine &Line(size_t i) const { return lines_[i]; }

  double Length(const Chain &c) const {
    return lines_[c.first + c.count - 1].end;
  }

  /// Sends the points at the lengths at(k) for k = first ... last while
  /// they stay below stop, at most kMaxCount of them. at must ascend.
  template <typename LengthAt>
  void SendPoints(TJGdata &jg, const Chain &c, int32_t first, int32_t last,
                  double stop, LengthAt at) const {
    size_t i = c.first;
    const size_t final = c.first + c.count - 1;
    for (int32_t k = first; k <= last && k - first < kMaxCount; ++k) {
      const double s = at(k);
      if (!(s < stop))
        break;
      while (i < final && !(s < lines_[i].end))
        ++i;
      const ChainLine &l = lines_[i];
      const double along = s - (l.end - l.length);
      jg.S_Ten(l.a.x + along * l.u.x, l.a.y + along * l.u.y);
    }
  }

private:
  static bool SamePolyline(const TJwwEntLine &p, const TJwwEntLine &q) {
    return p.CrvNo > 0 && p.CrvNo == q.CrvNo;
  }

  /// The first line of a chain keeps its direction unless only its start
  /// meets the next line of its polyline (the next one kept).
  static bool StartAloneMeetsNext(const TJGdata &jg, size_t i, size_t n) {
    const TJwwEntLine &l = jg.EntLine[i];
    for (size_t j = i + 1; j < n; ++j) {
      const TJwwEntLine &m = jg.EntLine[j];
      if (!(PointDistance(m.x1, m.y1, m.x2, m.y2) > kEqualEps))
        continue;
      if (!SamePolyline(l, m))
        return false;
      const Point ms{m.x1, m.y1};
      const Point me{m.x2, m.y2};
      const auto meets = [&](Point p) { return Meet(p, ms) || Meet(p, me); };
      return meets({l.x1, l.y1}) && !meets({l.x2, l.y2});
    }
    return false;
  }

  void Append(Point a, Point e) {
    const double length = PointDistance(a.x, a.y, e.x, e.y);
    const double before = chains_.back().count ? lines_.back().end : 0;
    lines_.push_back({a,
                      e,
                      {(e.x - a.x) / length, (e.y - a.y) / length},
                      length,
                      before + length});
    ++chains_.back().count;
  }

  std::vector<ChainLine> lines_;
  std::vector<Chain> chains_;
};

} // namespace k726
