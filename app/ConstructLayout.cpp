//===- app/ConstructLayout.cpp - Layout by a largest pitch ----------------===//
//
// Points along chains ("/C19").
//   A chain (ConstructChains.h) falls into sides at its corners: a corner
//   is a joint where the direction turns by more than 1E-10 (the sine of
//   the turn, or any turn back). A closed chain whose start lies inside a
//   straight side begins its walk at its first corner, so that side is one.
//   The sides are planned in one pass over the lines, their pieces counted
//   against the limit, then the points sent from the plan: a corner once,
//   at the start of the side that leaves it.
// Segments across two lines ("/C20").
//   s runs along L1; the segment of s leaves L1 at A1 + s u1 along the
//   normal and ends where it meets L2's line. Measured along u1, the
//   crossings of L2's points run linearly from the one of its start to the
//   one of its end, so the range of s that reaches L2 is that interval
//   within [0, length of L1].
//
//===----------------------------------------------------------------------===//
#include "app/ConstructLayout.h"

#include "app/ConstructChains.h"
#include "app/ConstructSupport.h"
#include "app/Measure.h"
#include "common/MyFunc.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace k726 {
namespace {

/// Below this a length over the pitch counts as a whole number of pieces:
/// a side of 2000.0000000001 at a pitch of 2000 is one piece, not two.
constexpr double kPieceSlack = 1E-9;

bool ValidEnds(int32_t ends) { return ends == 0 || ends == 1; }

//===-- Points along chains -----------------------------------------------===//

/// Whether the chain goes straight on from direction u into v: the sine of
/// the turn within 1E-10 and no turn back.
bool GoesStraightOn(Point u, Point v) {
  return std::fabs(u.x * v.y - u.y * v.x) <= kEqualEps &&
         u.x * v.x + u.y * v.y > 0;
}

/// A side of a chain: `lines` consecutive lines of the chain from its line
/// `at` on (round the end of a closed one), `length` long in all, divided
/// into `pieces`.
struct Side {
  size_t chain; // index into Chains::All()
  size_t at;    // within the chain
  size_t lines;
  double length;
  double pieces;
};

/// The sides of every chain, with the number of points they take.
class ChainLayout {
public:
  ChainLayout(const TJGdata &jg, double pitch) : chains_(jg) {
    const std::vector<Chain> &all = chains_.All();
    size_t lineCount = 0;
    for (const Chain &c : all)
      lineCount += c.count;
    sides_.reserve(lineCount);
    starts_.reserve(all.size());
    for (size_t k = 0; k < all.size(); ++k)
      PlanChain(k, pitch);
  }

  /// Points of the whole layout with ends 0 or 1; a double, since the
  /// pieces of a long side at a tiny pitch overflow any integer.
  double PointCount(int32_t ends) const {
    double count = 0;
    for (const Side &s : sides_)
      count += s.pieces - 1;
    for (size_t k = 0; k < starts_.size(); ++k) {
      const double sides = static_cast<double>(SideEnd(k) - starts_[k]);
      count += chains_.All()[k].closed ? sides : sides - 1 + 2 * ends;
    }
    return count;
  }

  void Send(TJGdata &jg, int32_t ends) const {
    for (size_t k = 0; k < starts_.size(); ++k) {
      const Chain &c = chains_.All()[k];
      const bool withEnds = !c.closed && ends == 1;
      if (withEnds)
        SendPoint(jg, chains_.Line(c.first).a);
      for (size_t i = starts_[k]; i < SideEnd(k); ++i) {
        const Side &s = sides_[i];
        if (c.closed || i > starts_[k])
          SendPoint(jg, LineOf(s, 0).a); // the corner the side leaves
        SendDivisions(jg, s);
      }
      if (withEnds)
        SendPoint(jg, chains_.Line(c.first + c.count - 1).e);
    }
  }

private:
  /// Line j of side s's walk.
  const ChainLine &LineOf(const Side &s, size_t j) const {
    const Chain &c = chains_.All()[s.chain];
    return chains_.Line(c.first + (s.at + j) % c.count);
  }

  size_t SideEnd(size_t k) const {
    return k + 1 < starts_.size() ? starts_[k + 1] : sides_.size();
  }

  /// Whether the joint before line i of chain c (0: the closing joint of a
  /// closed chain) is a corner.
  bool CornerBefore(const Chain &c, size_t i) const {
    const size_t before = (i + c.count - 1) % c.count;
    return !GoesStraightOn(chains_.Line(c.first + before).u,
                           chains_.Line(c.first + i).u);
  }

  void PlanChain(size_t k, double pitch) {
    const Chain &c = chains_.All()[k];
    starts_.push_back(sides_.size());
    // A closed chain walks from its first corner; one without any (its
    // turns all below the tolerance) from its start.
    size_t at = 0;
    if (c.closed && !CornerBefore(c, 0))
      for (size_t i = 1; i < c.count; ++i)
        if (CornerBefore(c, i)) {
          at = i;
          break;
        }
    for (size_t j = 0; j < c.count; ++j) {
      const size_t i = (at + j) % c.count;
      const double length = chains_.Line(c.first + i).length;
      if (j == 0 || CornerBefore(c, i))
        sides_.push_back({k, i, 0, 0, 0});
      Side &s = sides_.back();
      ++s.lines;
      s.length += length;
    }
    for (size_t i = starts_.back(); i < sides_.size(); ++i)
      sides_[i].pieces = PiecesAtPitch(sides_[i].length, pitch);
  }

  static void SendPoint(TJGdata &jg, Point p) { jg.S_Ten(p.x, p.y); }

  /// The points at m / pieces of the side's length for m = 1 ... pieces - 1,
  /// each on the line of the side that holds it.
  void SendDivisions(TJGdata &jg, const Side &s) const {
    const auto n = static_cast<int64_t>(s.pieces);
    size_t j = 0;
    double before = 0; // the side's length before line j
    for (int64_t m = 1; m < n; ++m) {
      const double d = static_cast<double>(m) * s.length / s.pieces;
      while (j + 1 < s.lines && !(d < before + LineOf(s, j).length)) {
        before += LineOf(s, j).length;
        ++j;
      }
      const ChainLine &l = LineOf(s, j);
      const double t = (d - before) / l.length;
      SendPoint(jg, {l.a.x + t * (l.e.x - l.a.x), l.a.y + t * (l.e.y - l.a.y)});
    }
  }

  Chains chains_;
  std::vector<Side> sides_;    // chain by chain, each in its walk order
  std::vector<size_t> starts_; // per chain, the index of its first side
};

//===-- Segments across two lines -----------------------------------------===//

/// The segments of "/C20": L1, the range [s0, s1] of s that reaches L2,
/// and its pieces.
struct Across {
  UnitLine l1;
  UnitLine l2;
  double s0, s1;
  double pieces;

  double Count(int32_t ends) const { return pieces - 1 + 2 * ends; }
};

std::optional<Across> PlanAcross(const TJGdata &jg, double pitch) {
  const std::optional<UnitLine> l1 = SelectedLine(jg, 0);
  const std::optional<UnitLine> l2 = SelectedLine(jg, 1);
  if (!l1 || !l2)
    return std::nullopt;
  const double along = l1->u.x * l2->u.x + l1->u.y * l2->u.y;
  if (std::fabs(along) <= kEqualEps)
    return std::nullopt; // a segment square to L1 runs beside L2, not to it
  const double length1 = PointDistance(l1->a.x, l1->a.y, l1->e.x, l1->e.y);
  // Where L2's start and end lie along L1, measured from A1.
  const auto place = [&](Point p) {
    return (p.x - l1->a.x) * l1->u.x + (p.y - l1->a.y) * l1->u.y;
  };
  const double p0 = place(l2->a);
  const double p1 = place(l2->e);
  double s0 = std::max(0.0, std::min(p0, p1));
  double s1 = std::min(length1, std::max(p0, p1));
  // Ends within the tolerance of L1's are L1's: walls drawn to one line.
  if (s0 <= kEqualEps)
    s0 = 0;
  if (s1 >= length1 - kEqualEps)
    s1 = length1;
  if (!(s1 - s0 >= kEqualEps))
    return std::nullopt;
  return Across{*l1, *l2, s0, s1, PiecesAtPitch(s1 - s0, pitch)};
}

/// The segment of s: from A1 + s u1 square to L1 to L2's line.
void SendAcross(TJGdata &jg, const Across &a, double s) {
  const Point q{a.l1.a.x + s * a.l1.u.x, a.l1.a.y + s * a.l1.u.y};
  // q + t n1 on L2's line: (q + t n1 - A2) x u2 = 0.
  const Point n = a.l1.n;
  const Point u2 = a.l2.u;
  const double t = ((a.l2.a.x - q.x) * u2.y - (a.l2.a.y - q.y) * u2.x) /
                   (n.x * u2.y - n.y * u2.x);
  jg.S_Line(q.x, q.y, q.x + t * n.x, q.y + t * n.y);
}

} // namespace

double PiecesAtPitch(double l, double p) {
  return std::max(1.0, std::ceil(l / p - kPieceSlack));
}

bool CheckC19(const TJGdata &jg, std::u16string_view pitch, int32_t ends) {
  const std::optional<double> p = PositiveLengthOf(pitch);
  if (!p || !ValidEnds(ends))
    return false;
  return ChainLayout(jg, *p).PointCount(ends) <=
         static_cast<double>(kMaxLayoutCount);
}

void DrawC19(TJGdata &jg, std::u16string_view pitch, int32_t ends) {
  jg.SendMem(u"bz");
  jg.S_PCol(9, 0);
  const std::optional<double> p = PositiveLengthOf(pitch);
  if (!p || !ValidEnds(ends))
    return;
  const ChainLayout layout(jg, *p);
  if (!(layout.PointCount(ends) <= static_cast<double>(kMaxLayoutCount)))
    return;
  layout.Send(jg, ends);
}

bool CheckC20(const TJGdata &jg, std::u16string_view pitch, int32_t ends) {
  const std::optional<double> p = PositiveLengthOf(pitch);
  if (!p || !ValidEnds(ends))
    return false;
  const std::optional<Across> a = PlanAcross(jg, *p);
  return !a || a->Count(ends) <= static_cast<double>(kMaxLayoutCount);
}

void DrawC20(TJGdata &jg, std::u16string_view pitch, int32_t ends) {
  const std::optional<double> p = PositiveLengthOf(pitch);
  if (!p || !ValidEnds(ends))
    return;
  const std::optional<Across> a = PlanAcross(jg, *p);
  if (!a || !(a->Count(ends) <= static_cast<double>(kMaxLayoutCount)))
    return;
  const auto n = static_cast<int64_t>(a->pieces);
  const double range = a->s1 - a->s0;
  if (ends == 1)
    SendAcross(jg, *a, a->s0);
  for (int64_t k = 1; k < n; ++k)
    SendAcross(jg, *a, a->s0 + static_cast<double>(k) * range / a->pieces);
  if (ends == 1)
    SendAcross(jg, *a, a->s1);
}

} // namespace k726
