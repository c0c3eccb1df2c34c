//===- tests/app/ConstructGridTest.cpp - Tests of 通り芯 and columns
//---------===//
//
// "/C17" as whole answers where every number is whole (axis angle 0), and
// by its geometry at other angles; its names and text boxes as tables;
// "/C18" by the squares it sends for small sets of lines, and its limit.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructGrid.h"

#include "app/ConstructSupport.h"
#include "tests/app/ConstructScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace k726::test {
namespace {

/// The answer of "/C17" at P1 on a host whose current layer group has the
/// given scale (bz: coordinates on paper).
Lines C17(const C17Texts &in, double scale, double axis = 0, Point p1 = {0, 0},
          bool bz = false) {
  TJGdata jg;
  Load(jg, {{{p1.x, p1.y}}, {}, {}, {}, axis});
  jg.LGrpScale.fill(scale);
  jg.Zusun = bz;
  EXPECT_TRUE(CheckC17(in));
  DrawC17(jg, in, -1);
  return Sent(jg);
}

/// A dimension as S_Dim sends it: its four lines.
std::vector<std::string> Dim(const std::string &line, const std::string &text,
                             const std::string &figure) {
  return {"msg", line, "cs " + text + " \"", figure};
}

Lines Concat(std::initializer_list<std::vector<std::string>> parts) {
  Lines out;
  for (const auto &p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

const C17Texts kExample{u"3@910", u"2@910", u"X1 Y1", u"10", 3, 1};

TEST(GridC17, TheWorkedExampleWholeAnswer) {
  // s = 100: spans' dimensions 1000 out, the overall 1800, the axes to 2600,
  // circles of radius 500 centred 3100 out; text type 3 is 3 x 3 mm.
  const Lines want = Concat({
      {"0 -2600 0 2320", "910 -2600 910 2320", "1820 -2600 1820 2320",
       "2730 -2600 2730 2320", "-2600 0 3230 0", "-2600 910 3230 910",
       "-2600 1820 3230 1820", "lt1", "ci 0 -3100 500", "ci 910 -3100 500",
       "ci 1820 -3100 500", "ci 2730 -3100 500", "ci -3100 0 500",
       "ci -3100 910 500", "ci -3100 1820 500", "cn3",
       // Each name 300 wide and high, centred on its circle.
       "ch -150 -3250 1 0 \"X1", "ch 760 -3250 1 0 \"X2",
       "ch 1670 -3250 1 0 \"X3", "ch 2580 -3250 1 0 \"X4",
       "ch -3250 -150 1 0 \"Y1", "ch -3250 760 1 0 \"Y2",
       "ch -3250 1670 1 0 \"Y3"},
      // "910" is 450 wide, "2730" 600; the box's lower edge 100 above.
      Dim("0 -1000 910 -1000", "230 -900 1 0", "910"),
      Dim("910 -1000 1820 -1000", "1140 -900 1 0", "910"),
      Dim("1820 -1000 2730 -1000", "2050 -900 1 0", "910"),
      Dim("0 -1800 2730 -1800", "1065 -1700 1 0", "2730"),
      // Y figures read upwards, their boxes on the left of the lines.
      Dim("-1000 0 -1000 910", "-1100 230 0 1", "910"),
      Dim("-1000 910 -1000 1820", "-1100 1140 0 1", "910"),
      Dim("-1800 0 -1800 1820", "-1900 610 0 1", "1820"),
  });
  EXPECT_EQ(C17(kExample, 100), want);
}

TEST(GridC17, BothSidesSingleSpanScaleAndPaper) {
  // 配置 2 on one span each way at 1:50: symbols at both ends, the axes
  // 26 mm out on both, span dimensions only (no overall of one span).
  const Lines both = C17({u"910", u"455", u"A 1", u"8", 1, 2}, 50);
  const Lines want = Concat({
      {"0 -1300 0 1755",
       "910 -1300 910 1755",
       "-1300 0 2210 0",
       "-1300 455 2210 455",
       "lt1",
       "ci 0 -1500 200",
       "ci 0 1955 200",
       "ci 910 -1500 200",
       "ci 910 1955 200",
       "ci -1500 0 200",
       "ci 2410 0 200",
       "ci -1500 455 200",
       "ci 2410 455 200",
       "cn1",
       "ch -37.5 -1575 1 0 \"A",
       "ch -37.5 1880 1 0 \"A",
       "ch 872.5 -1575 1 0 \"B",
       "ch 872.5 1880 1 0 \"B",
       "ch -1537.5 -75 1 0 \"1",
       "ch 2372.5 -75 1 0 \"1",
       "ch -1537.5 380 1 0 \"2",
       "ch 2372.5 380 1 0 \"2"},
      Dim("0 -500 910 -500", "342.5 -450 1 0", "910"),
      Dim("0 955 910 955", "342.5 1005 1 0", "910"),
      Dim("-500 0 -500 455", "-550 115 0 1", "455"),
      Dim("1410 0 1410 455", "1360 115 0 1", "455"),
  });
  EXPECT_EQ(both, want);

  // On paper ("bz") the millimetres are the coordinates, whatever the
  // layer group's scale; the end side runs 5 beyond the last axis.
  const Lines paper =
      C17({u"100", u"100", u"X1 Y1", u"10", 3, 1}, 100, 0, {0, 0}, true);
  ASSERT_GE(paper.size(), 5u);
  EXPECT_EQ(paper[0], "0 -26 0 105");
  EXPECT_EQ(paper[2], "-26 0 105 0");
  EXPECT_EQ(paper[5], "ci 0 -31 5");
}

TEST(GridC17, TheLayerGroupChosenGivesTheScale) {
  TJGdata jg;
  Load(jg, {{{0, 0}}});
  jg.LGrpScale.fill(100);
  jg.LGrpScale[3] = 50;
  jg.CurLGrp = 2;
  EXPECT_EQ(PaperScale(jg, -1), 100);
  EXPECT_EQ(PaperScale(jg, 3), 50);
  EXPECT_EQ(PaperScale(jg, 16), 100); // no such group: the current one
  jg.Zusun = true;
  EXPECT_EQ(PaperScale(jg, 3), 1);
}

TEST(GridC17, FollowsTheAxisAngle) {
  const double c = std::cos(15 * kDegree);
  const double s = std::sin(15 * kDegree);
  auto at = [&](double u, double v) {
    return std::vector<double>{100 + u * c - v * s, 200 + u * s + v * c};
  };
  const Lines got = C17(kExample, 100, 15, {100, 200});
  ASSERT_EQ(got.size(), 7u + 1 + 7 + 1 + 7 + 4 * 7);
  auto seg = [&](double u1, double v1, double u2, double v2) {
    std::vector<double> a = at(u1, v1);
    const std::vector<double> b = at(u2, v2);
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  ExpectNumbers(got[1], "", seg(910, -2600, 910, 2320));
  ExpectNumbers(got[4], "", seg(-2600, 0, 3230, 0));
  std::vector<double> circle = at(910, -3100);
  circle.push_back(500);
  ExpectNumbers(got[9], "ci ", circle);
  // The names read along the X axis direction, the Y names too.
  std::vector<double> x2 = at(760, -3250);
  x2.insert(x2.end(), {c, s});
  ExpectNumbers(got[17].substr(0, got[17].find(" \"")), "ch ", x2);
  std::vector<double> y1 = at(-3250, -150);
  y1.insert(y1.end(), {c, s});
  ExpectNumbers(got[20].substr(0, got[20].find(" \"")), "ch ", y1);
  // A Y dimension along ey, its figure box on the -ex side.
  EXPECT_EQ(got[39], "msg");
  ExpectNumbers(got[40], "", seg(-1000, 0, -1000, 910));
  std::vector<double> fig = at(-1100, 230);
  fig.insert(fig.end(), {-s, c});
  ExpectNumbers(got[41].substr(0, got[41].size() - 2), "cs ", fig);
  EXPECT_EQ(got[42], "910");
}

TEST(GridC17, DashDrawsNoSymbolsForItsDirection) {
  // X without symbols: its axes still run to 26 mm, dimensions still drawn.
  const Lines got = C17({u"910", u"910", u"- Y1", u"10", 3, 1}, 100);
  const Lines want = Concat({
      {"0 -2600 0 1410", "910 -2600 910 1410", "-2600 0 1410 0",
       "-2600 910 1410 910", "lt1", "ci -3100 0 500", "ci -3100 910 500", "cn3",
       "ch -3250 -150 1 0 \"Y1", "ch -3250 760 1 0 \"Y2"},
      Dim("0 -1000 910 -1000", "230 -900 1 0", "910"),
      Dim("-1000 0 -1000 910", "-1100 230 0 1", "910"),
  });
  EXPECT_EQ(got, want);
}

TEST(GridC17, FullWidthNamesTakeFullWidthBoxes) {
  // "Ｙ１" is two full-width characters: 6 mm wide at text type 3.
  const Lines got = C17({u"910", u"910", u"X1 Ｙ１", u"10", 3, 1}, 100);
  ASSERT_GE(got.size(), 14u);
  EXPECT_EQ(got[12], ToUtf8(u"ch -3400 -150 1 0 \"Ｙ１"));
  EXPECT_EQ(got[13], ToUtf8(u"ch -3400 760 1 0 \"Ｙ２"));
}

TEST(GridC17, NamesCountUpFromTheFirst) {
  const struct {
    std::u16string first;
    size_t n;
    std::vector<std::u16string> want;
  } cases[] = {
      {u"X1", 3, {u"X1", u"X2", u"X3"}},
      {u"X0", 3, {u"X0", u"X1", u"X2"}},
      {u"X9", 2, {u"X9", u"X10"}},
      {u"X09", 3, {u"X09", u"X10", u"X11"}},
      {u"1", 3, {u"1", u"2", u"3"}},
      {u"Ｙ１", 2, {u"Ｙ１", u"Ｙ２"}},
      {u"Ｙ９", 2, {u"Ｙ９", u"Ｙ１０"}},
      {u"通り9", 2, {u"通り9", u"通り10"}},
      {u"A", 10, {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"J", u"K"}},
      {u"N", 2, {u"N", u"P"}},
      {u"Y", 4, {u"Y", u"Z", u"AA", u"AB"}},
      {u"Ａ", 2, {u"Ａ", u"Ｂ"}},
      {u"-", 3, {}},
      {u"－", 3, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(ToUtf8(c.first));
    const std::optional<AxisNames> names = AxisNames::Parse(c.first);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->Shown(), !c.want.empty());
    EXPECT_EQ(names->First(c.n), c.want);
  }
  // 24 letters, then 24 x 24 of two: the 601st name is the first of three.
  const std::vector<std::u16string> many = AxisNames::Parse(u"A")->First(601);
  EXPECT_EQ(many[23], u"Z");
  EXPECT_EQ(many[24], u"AA");
  EXPECT_EQ(many[599], u"ZZ");
  EXPECT_EQ(many[600], u"AAA");
  for (const std::u16string bad : {u"", u"I", u"O", u"AB", u"a", u"1X", u"Ｉ"})
    EXPECT_FALSE(AxisNames::Parse(bad)) << ToUtf8(bad);
}

TEST(GridC17, CheckRefusesEachBadInput) {
  EXPECT_TRUE(CheckC17(kExample));
  EXPECT_TRUE(
      CheckC17({u"3@910", u"2@910", u"\u3000X1\u3000 A ", u"0.5", 10, 2}));
  const C17Texts bad[] = {
      {u"3@", u"910", u"X1 Y1", u"10", 3, 1},
      {u"910", u"", u"X1 Y1", u"10", 3, 1},
      {u"910", u"910", u"X1", u"10", 3, 1},
      {u"910", u"910", u"X1 Y1 Z1", u"10", 3, 1},
      {u"910", u"910", u"XY Y1", u"10", 3, 1},
      {u"910", u"910", u"X1 I", u"10", 3, 1},
      {u"910", u"910", u"X1 Y1", u"0", 3, 1},
      {u"910", u"910", u"X1 Y1", u"-10", 3, 1},
      {u"910", u"910", u"X1 Y1", u"10", 0, 1},
      {u"910", u"910", u"X1 Y1", u"10", 11, 1},
      {u"910", u"910", u"X1 Y1", u"10", 3, 0},
      {u"910", u"910", u"X1 Y1", u"10", 3, 3},
  };
  for (const C17Texts &c : bad)
    EXPECT_FALSE(CheckC17(c)) << ToUtf8(std::u16string(c.names)) << " "
                              << c.textType << " " << c.place;
}

TEST(GridC17, TextBoxesCountHalfAndFullWidth) {
  const TJwwMojisyu m{4, 5, 0.5, 2};
  EXPECT_EQ(TextBoxWidth(u"", m), 0);
  EXPECT_EQ(TextBoxWidth(u"X", m), 2);
  EXPECT_EQ(TextBoxWidth(u"X10", m), 3 * 2 + 2 * 0.5);
  EXPECT_EQ(TextBoxWidth(u"Ｙ１", m), 2 * 4 + 0.5);
  EXPECT_EQ(TextBoxWidth(u"ﾄｵﾘ", m), 3 * 2 + 2 * 0.5); // half-width kana
  EXPECT_EQ(TextBoxWidth(u"通り1", m), 4 + 4 + 2 + 2 * 0.5);
  EXPECT_EQ(TextBoxWidth(u"\U0002000B1", m), 4 + 2 + 0.5); // one pair, one
}

//===-- "/C18" ------------------------------------------------------------===//

Lines C18(const std::vector<TJwwEntLine> &lines, std::u16string_view b) {
  TJGdata jg;
  Load(jg, {{}, lines});
  EXPECT_TRUE(CheckC18(jg, b));
  DrawC18(jg, b);
  return Sent(jg);
}

/// The centres of the squares of an answer of "/C18" (after "lt1").
std::vector<std::vector<double>> Centres(const Lines &got) {
  std::vector<std::vector<double>> out;
  for (size_t i = 1; i + 3 < got.size(); i += 4) {
    const std::vector<double> a = Numbers(got[i], "");
    const std::vector<double> c = Numbers(got[i + 2], "");
    out.push_back({(a[0] + c[0]) / 2, (a[1] + c[1]) / 2});
  }
  return out;
}

TEST(GridC18, ASquareAtEveryCrossingOfAThreeByThreeGrid) {
  std::vector<TJwwEntLine> lines;
  for (double v : {0, 10, 20})
    lines.push_back(Seg(0, v, 20, v));
  for (double v : {0, 10, 20})
    lines.push_back(Seg(v, -5, v, 25));
  const Lines got = C18(lines, u"4");
  ASSERT_EQ(got.size(), 1 + 9 * 4u);
  EXPECT_EQ(got[0], "lt1");
  EXPECT_EQ((Lines{got[1], got[2], got[3], got[4]}),
            (Lines{"-2 -2 2 -2", "2 -2 2 2", "2 2 -2 2", "-2 2 -2 -2"}));
  const std::vector<std::vector<double>> want = {{0, 0},  {10, 0},  {20, 0},
                                                 {0, 10}, {10, 10}, {20, 10},
                                                 {0, 20}, {10, 20}, {20, 20}};
  EXPECT_EQ(Centres(got), want);
}

TEST(GridC18, LinesThroughOnePointGiveOneSquareAlongTheFirst) {
  const Lines got = C18({Seg(0, 0, 10, 10), Seg(0, 5, 10, 5), Seg(5, 0, 5, 10),
                         Seg(5 + 5E-7, 0, 5 + 5E-7, 10)},
                        u"２");
  ASSERT_EQ(got.size(), 1 + 4u);
  const double h = std::sqrt(0.5);
  ExpectNumbers(got[1], "", {5, 5 - 2 * h, 5 + 2 * h, 5}, 1E-12);
  ExpectNumbers(got[3], "", {5, 5 + 2 * h, 5 - 2 * h, 5}, 1E-12);
}

TEST(GridC18, LinesThatTouchOrMissByAHair) {
  const struct {
    const char *what;
    std::vector<TJwwEntLine> lines;
    std::vector<std::vector<double>> centres;
  } cases[] = {
      {"corner", {Seg(0, 0, 10, 0), Seg(10, 0, 10, 10)}, {{10, 0}}},
      {"end on a line", {Seg(0, 0, 10, 0), Seg(5, 5, 5, 0)}, {{5, 0}}},
      {"within 1E-10", {Seg(0, 0, 10, 0), Seg(5, 5, 5, 5E-11)}, {{5, 0}}},
      {"1E-9 short", {Seg(0, 0, 10, 0), Seg(5, 5, 5, 1E-9)}, {}},
      {"collinear end to end",
       {Seg(0, 0, 10, 0), Seg(20, 0, 10, 0)},
       {{10, 0}}},
      {"collinear before", {Seg(0, 0, 10, 0), Seg(-10, 0, 0, 0)}, {{0, 0}}},
      {"collinear overlap", {Seg(0, 0, 10, 0), Seg(5, 0, 15, 0)}, {}},
      {"parallel", {Seg(0, 0, 10, 0), Seg(0, 1, 10, 1)}, {}},
      {"one line", {Seg(0, 0, 10, 0)}, {}},
      {"a point is no line", {Seg(0, 0, 10, 0), Seg(5, 0, 5, 0)}, {}},
      {"2E-6 apart: two",
       {Seg(0, 0, 10, 0), Seg(5, -1, 5, 1), Seg(5 + 2E-6, -1, 5 + 2E-6, 1)},
       {{5, 0}, {5 + 2E-6, 0}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const Lines got = C18(c.lines, u"1");
    EXPECT_EQ(got.size(), c.centres.empty() ? 0 : 1 + 4 * c.centres.size());
    const std::vector<std::vector<double>> centres = Centres(got);
    ASSERT_EQ(centres.size(), c.centres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
      EXPECT_NEAR(centres[i][0], c.centres[i][0], 1E-9);
      EXPECT_NEAR(centres[i][1], c.centres[i][1], 1E-9);
    }
  }
}

TEST(GridC18, CheckRefusesABadSideAndMoreThanTheLimit) {
  TJGdata jg;
  Load(jg, {{}, {Seg(0, 0, 10, 0), Seg(5, -5, 5, 5)}});
  EXPECT_TRUE(CheckC18(jg, u"105"));
  for (std::u16string_view bad : {u"0", u"-105", u"", u"1e3"})
    EXPECT_FALSE(CheckC18(jg, bad)) << ToUtf8(std::u16string(bad));

  // 250 x 400 lines cross 100 000 times: the most; 250 x 401 is too many.
  auto grid = [](int across, int up) {
    Scene scene;
    for (int i = 0; i < across; ++i)
      scene.lines.push_back(Seg(i, -1, i, up));
    for (int j = 0; j < up; ++j)
      scene.lines.push_back(Seg(-1, j, across, j));
    return scene;
  };
  TJGdata most;
  Load(most, grid(250, 400));
  EXPECT_TRUE(CheckC18(most, u"0.5"));
  TJGdata over;
  Load(over, grid(250, 401));
  EXPECT_FALSE(CheckC18(over, u"0.5"));
  DrawC18(over, u"0.5");
  EXPECT_TRUE(Sent(over).empty());
}

} // namespace
} // namespace k726::test
