//===- tests/app/ConstructRoofTest.cpp - The roof plan of the selection ---===//
//
// "/C21" from the selected lines to the answer: the outline joined from
// lines in any order and direction, the slopes as typed, the overhang, and
// why a selection or a text is refused.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructRoof.h"

#include "tests/app/ConstructScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace k726;
using namespace k726::test;

namespace {

using Seg4 = std::array<double, 4>;

/// The segments sent, each from its lower end, in a fixed order, rounded
/// to 1E-6 so that answers that differ in the last digit compare equal.
std::vector<Seg4> SegmentsOf(const TJGdata &jg) {
  std::vector<Seg4> out;
  for (const std::string &line : Sent(jg)) {
    const std::vector<double> v = Numbers(line, "");
    if (v.size() != 4)
      continue;
    Seg4 s{v[0], v[1], v[2], v[3]};
    for (double &x : s)
      x = std::round(x * 1E6) / 1E6 + 0.0;
    if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1]))
      s = {s[2], s[3], s[0], s[1]};
    out.push_back(s);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<TJwwEntLine> Loop(const std::vector<std::pair<double, double>> &c) {
  std::vector<TJwwEntLine> lines;
  for (size_t i = 0; i < c.size(); ++i) {
    const auto a = c[i], e = c[(i + 1) % c.size()];
    lines.push_back(Seg(a.first, a.second, e.first, e.second, 1));
  }
  return lines;
}

const std::vector<std::pair<double, double>> kRect{
    {0, 0}, {7280, 0}, {7280, 5460}, {0, 5460}};
const std::vector<std::pair<double, double>> kL{
    {0, 0}, {7280, 0}, {7280, 3640}, {3640, 3640}, {3640, 7280}, {0, 7280}};

std::vector<Seg4> Roof(const std::vector<TJwwEntLine> &lines,
                       std::u16string slopes, std::u16string overhang = u"0",
                       double axis = 0) {
  TJGdata jg;
  Load(jg, Scene{{}, lines, {}, {}, axis});
  const auto refused = CheckC21(jg, slopes, overhang);
  EXPECT_FALSE(refused) << (refused ? ToUtf8(refused->reason) : "");
  DrawC21(jg, slopes, overhang);
  return SegmentsOf(jg);
}

double Length(const Seg4 &s) { return std::hypot(s[2] - s[0], s[3] - s[1]); }

TEST(RoofPlan, RectangleAtFourSunHasOneRidgeAndFourHips) {
  const auto segs = Roof(Loop(kRect), u"4");
  const std::vector<Seg4> want{{0, 0, 2730, 2730},
                               {0, 5460, 2730, 2730},
                               {2730, 2730, 4550, 2730},
                               {4550, 2730, 7280, 0},
                               {4550, 2730, 7280, 5460}};
  EXPECT_EQ(segs, want);
}

TEST(RoofPlan, GablesAndOverhangDrawTheEavesAndOneRidge) {
  // 切妻 on the short sides, 軒の出 600 (ケラバの出 too): the eaves outline
  // and one ridge from gable to gable.
  const auto segs = Roof(Loop(kRect), u"４寸，G，4、Ｇ", u"６００");
  const std::vector<Seg4> want{{-600, -600, -600, 6060},
                               {-600, -600, 7880, -600},
                               {-600, 2730, 7880, 2730},
                               {-600, 6060, 7880, 6060},
                               {7880, -600, 7880, 6060}};
  EXPECT_EQ(segs, want);
}

TEST(RoofPlan, LHasOneValleyFromItsInnerCorner) {
  const auto segs = Roof(Loop(kL), u"4");
  EXPECT_EQ(segs.size(), 8u);
  EXPECT_TRUE(std::find(segs.begin(), segs.end(),
                        Seg4{1820, 1820, 3640, 3640}) != segs.end());
}

TEST(RoofPlan, OrderAndDirectionOfTheLinesDoNotMatter) {
  const auto polyline = Roof(Loop(kL), u"4");
  const std::vector<TJwwEntLine> forward = Loop(kL);
  std::vector<TJwwEntLine> reversed;
  for (auto it = forward.rbegin(); it != forward.rend(); ++it)
    reversed.push_back(Seg(it->x2, it->y2, it->x1, it->y1, 1));
  EXPECT_EQ(Roof(reversed, u"4"), polyline);
  // Loose lines, shuffled, some turned round, one side in two pieces.
  const std::vector<TJwwEntLine> loose{
      Seg(7280, 3640, 7280, 0, 0),    Seg(0, 7280, 0, 0, 0),
      Seg(3640, 7280, 0, 7280, 0),    Seg(0, 0, 3000, 0, 0),
      Seg(3640, 3640, 3640, 7280, 0), Seg(7280, 0, 3000, 0, 0),
      Seg(7280, 3640, 3640, 3640, 0)};
  EXPECT_EQ(Roof(loose, u"4"), polyline);
}

TEST(RoofPlan, SlopesGoToTheSidesFromTheFirstSelectedLine) {
  // The first line is the top side, run from right to left: the list
  // starts there, so its second item is the left side.
  const std::vector<TJwwEntLine> lines{
      Seg(7280, 5460, 0, 5460, 0), Seg(0, 5460, 0, 0, 0), Seg(0, 0, 7280, 0, 0),
      Seg(7280, 0, 7280, 5460, 0)};
  const auto segs = Roof(lines, u"4 G 4 G");
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0], (Seg4{0, 2730, 7280, 2730}));
}

TEST(RoofPlan, TurnedOutlineGivesTheRoofTurned) {
  // The L turned by the 3-4-5 direction, far from the origin, with an axis
  // angle: the same lengths (the axis angle plays no part).
  std::vector<std::pair<double, double>> turned;
  for (const auto &[x, y] : kL)
    turned.push_back({0.6 * x - 0.8 * y + 1E6, 0.8 * x + 0.6 * y - 2E6});
  auto a = Roof(Loop(kL), u"4");
  auto b = Roof(Loop(turned), u"4", u"0", 30);
  std::vector<double> la, lb;
  for (const Seg4 &s : a)
    la.push_back(Length(s));
  for (const Seg4 &s : b)
    lb.push_back(Length(s));
  std::sort(la.begin(), la.end());
  std::sort(lb.begin(), lb.end());
  ASSERT_EQ(la.size(), lb.size());
  for (size_t i = 0; i < la.size(); ++i)
    EXPECT_NEAR(la[i], lb[i], 1E-6);
}

TEST(RoofPlan, RefusalsSayWhy) {
  struct Case {
    const char *what;
    std::vector<TJwwEntLine> lines;
    std::u16string slopes, overhang;
    int row;
    std::u16string says; // a part of the reason
  };
  auto open = Loop(kRect);
  open.pop_back();
  auto twoLoops = Loop(kRect);
  for (const TJwwEntLine &l : Loop({{9000, 0}, {9100, 0}, {9100, 100}}))
    twoLoops.push_back(l);
  const std::vector<Case> cases{
      {"nothing selected", {}, u"4", u"0", -1, u"選択されていません"},
      {"an open chain", open, u"4", u"0", -1, u"閉じていません"},
      {"two loops", twoLoops, u"4", u"0", -1, u"二つ以上の輪"},
      {"a self-crossing loop", Loop({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), u"4",
       u"0", -1, u"交差しています"},
      {"three ends at one point",
       [] {
         auto l = Loop(kRect);
         l.push_back(Seg(0, 0, -100, -100, 0));
         return l;
       }(),
       u"4", u"0", -1, u"枝分かれ"},
      {"a wrong count of slopes", Loop(kRect), u"4 4 4", u"0", 0,
       u"勾配が 3 つ、辺が 4 つ"},
      {"a slope of 0", Loop(kRect), u"4 0 4 4", u"0", 0,
       u"2 番目の勾配「0」：勾配 0"},
      {"no slope", Loop(kRect), u"、", u"0", 0, u"入力してください"},
      {"not a slope", Loop(kRect), u"4 G 4 x", u"0", 0, u"4 番目の勾配「x」"},
      {"all gables", Loop(kRect), u"G", u"0", 0, u"すべての辺が切妻"},
      {"a gable beside an inner corner", Loop(kL), u"4 4 G 4 4 4", u"0", 0,
       u"3 番目の辺は入隅"},
      {"an overhang wider than half a notch",
       Loop({{0, 0},
             {300, 0},
             {300, 300},
             {200, 300},
             {200, 100},
             {100, 100},
             {100, 300},
             {0, 300}}),
       u"4", u"200", 1, u"軒の出が大きすぎて"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    Load(jg, Scene{{}, c.lines});
    const auto r = CheckC21(jg, c.slopes, c.overhang);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->row, c.row);
    EXPECT_NE(r->reason.find(c.says), std::u16string::npos)
        << ToUtf8(r->reason);
  }
}

} // namespace
