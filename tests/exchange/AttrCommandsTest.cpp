//===- tests/exchange/AttrCommandsTest.cpp - Attribute and header lines --===//
//
// Line forms, change tracking and the colour / line-type numbering of the
// attribute commands.
//
//===----------------------------------------------------------------------===//
#include "tests/exchange/CommandsTestSupport.h"
#include "tests/support/JGTestPeer.h"

#include "common/MyFunc.h"

#include <cstdint>
#include <limits>
#include <map>

namespace {

using AttrCommands = CommandsTest;

// "<ＭＳ ゴシック>", the font in force after S_Init.
const std::u16string kDefaultFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// A table of calls, each run twice on an object of its own. The exact match on t_Mem checks both
// halves at once: a missing first line and a repeated second one fail alike.
TEST_F(AttrCommands, FirstCommandOfEachKindIsSentEvenWithTheTrackedValue) {
  // Every value here equals what S_Init stores, so only the flag sends it;
  // the same call again must then send nothing.
  const std::vector<CommandCase> kinds = {
      {"S_LGrp", [](TJGdata &g) { g.S_LGrp(0); }, {u"lg0"}},
      {"S_Lay", [](TJGdata &g) { g.S_Lay(0); }, {u"ly0"}},
      {"S_Col", [](TJGdata &g) { g.S_Col(1, 0); }, {u"lc1"}},
      {"S_Ltp", [](TJGdata &g) { g.S_Ltp(1, 0); }, {u"lt1"}},
      {"S_Wid", [](TJGdata &g) { g.S_Wid(0); }, {u"lw0"}},
      {"S_Mjs", [](TJGdata &g) { g.S_Mjs(1, 0, 0, 0, 0, 0); }, {u"cn1"}},
      {"S_Mbs", [](TJGdata &g) { g.S_Mbs(0); }, {u"cc0"}},
      {"S_Font",
       [](TJGdata &g) { g.S_Font(kDefaultFont); },
       {u"cn\"$" + kDefaultFont}},
      {"S_PCol", [](TJGdata &g) { g.S_PCol(1, 0); }, {u"pn1"}},
      {"S_SCol", [](TJGdata &g) { g.S_SCol(0); }, {u"lc10 0"}},
      {"S_SColRGB", [](TJGdata &g) { g.S_SColRGB(0, 0, 0); }, {u"lc10 0"}},
  };
  for (const CommandCase &c : kinds) {
    SCOPED_TRACE(c.name);
    // A fresh object for each case, because the commands touch each other's flags: S_Col disarms
    // the RGB flag, and S_LGrp forces the next layer line.
    TJGdata t;
    // Without WidF, S_Wid sends nothing and its case would fail.
    t.WidF = true;
    t.S_Init();
    c.call(t);
    c.call(t);
    EXPECT_EQ(t.t_Mem, c.sent);
  }
}

TEST_F(AttrCommands, InitAgainForcesEveryKindButKeepsTheBuffer) {
  g.S_Col(1, 0);
  g.S_Lay(3);
  // S_Init stores colour 1 again, which is also the value asked for next, so the second lc1 can
  // come only from the flag being set anew. The lines sent before stay in front of it.
  g.S_Init();
  g.S_Col(1, 0);
  g.S_Lay(3);
  EXPECT_EQ(Sent(), (Lines{u"lc1", u"ly3", u"lc1", u"ly3"}));
}

// The number is written as unsigned 32-bit hex without padding: 10 gives A, not 0A, and -16 gives
// FFFFFFF0, its two's complement.
TEST_F(AttrCommands, LayerGroupAndLayerTravelInUpperCaseHex) {
  RunCases({
      {"0", [](TJGdata &g) { g.S_LGrp(0); }, {u"lg0"}},
      {"10", [](TJGdata &g) { g.S_LGrp(10); }, {u"lgA"}},
      {"15", [](TJGdata &g) { g.S_Lay(15); }, {u"lyF"}},
      {"255", [](TJGdata &g) { g.S_LGrp(255); }, {u"lgFF"}},
      {"0x1A2B", [](TJGdata &g) { g.S_Lay(0x1A2B); }, {u"ly1A2B"}},
      {"-1", [](TJGdata &g) { g.S_LGrp(-1); }, {u"lgFFFFFFFF"}},
      {"-16", [](TJGdata &g) { g.S_Lay(-16); }, {u"lyFFFFFFF0"}},
      {"max",
       [](TJGdata &g) { g.S_LGrp(std::numeric_limits<int32_t>::max()); },
       {u"lg7FFFFFFF"}},
      {"min",
       [](TJGdata &g) { g.S_Lay(std::numeric_limits<int32_t>::min()); },
       {u"ly80000000"}},
  });
}

TEST_F(AttrCommands, LayerGroupLineForcesTheNextLayerLine) {
  g.S_LGrp(1);
  g.S_Lay(2);
  g.S_Lay(2); // unchanged: nothing
  // The tracked layer is still 2 after this call, so a comparison of values alone would drop the
  // ly2 that has to follow lg3.
  g.S_LGrp(3);
  g.S_Lay(2); // same layer, but a new group line stands before it
  g.S_LGrp(3);
  g.S_Lay(2); // the group was not sent, so neither is the layer
  EXPECT_EQ(Sent(), (Lines{u"lg1", u"ly2", u"lg3", u"ly2"}));
  EXPECT_EQ(JGTestPeer::w_LGrp(g), 3);
  EXPECT_EQ(JGTestPeer::w_Lay(g), 2);
}

// Only mode 1 translates numbers; modes 0 and 2 pass them through, even a negative one. For the
// point colour, too, a number below 1 means CurCol, the current line colour.
TEST_F(AttrCommands, ModeOneMapsColourAndLineTypeNumbers) {
  RunCases({
      {"col 10", [](TJGdata &g) { g.S_Col(10, 1); }, {u"lc101"}},
      {"col 0 is current",
       [](TJGdata &g) {
         g.CurCol = 7;
         g.S_Col(0, 1);
       },
       {u"lc7"}},
      {"col other mode unmapped",
       [](TJGdata &g) { g.S_Col(10, 2); },
       {u"lc10"}},
      {"col host -3 unmapped", [](TJGdata &g) { g.S_Col(-3, 0); }, {u"lc-3"}},
      {"ltp 10", [](TJGdata &g) { g.S_Ltp(10, 1); }, {u"lt11"}},
      {"ltp 19", [](TJGdata &g) { g.S_Ltp(19, 1); }, {u"lt31"}},
      {"ltp 9", [](TJGdata &g) { g.S_Ltp(9, 1); }, {u"lt9"}},
      {"ltp 0 is current",
       [](TJGdata &g) {
         g.CurLtp = 4;
         g.S_Ltp(0, 1);
       },
       {u"lt4"}},
      {"pcol 25", [](TJGdata &g) { g.S_PCol(25, 1); }, {u"pn116"}},
      {"pcol -1 is current line colour",
       [](TJGdata &g) {
         g.CurCol = 5;
         g.S_PCol(-1, 1);
       },
       {u"pn5"}},
  });
}

TEST_F(AttrCommands, ChangeIsJudgedOnTheMappedNumber) {
  // Mode 0 records 101 as it stands. The next call turns 10 into 10 + 91 = 101 before comparing,
  // finds no change and stays silent; comparing the raw 10 with 101 would send lc101 twice.
  g.S_Col(101, 0);
  g.S_Col(10, 1); // maps to 101: no change
  g.S_Ltp(11, 0);
  g.S_Ltp(10, 1);
  EXPECT_EQ(Sent(), (Lines{u"lc101", u"lt11"}));
}

// The closing S_Col(3) sends nothing, which shows that the point colour line neither overwrote the
// tracked line colour nor set its flag again.
TEST_F(AttrCommands, PointColourIsTrackedApartFromLineColour) {
  g.S_Col(3, 0);
  g.S_PCol(3, 0);
  g.S_PCol(3, 0);
  g.S_Col(3, 0);
  EXPECT_EQ(Sent(), (Lines{u"lc3", u"pn3"}));
  EXPECT_EQ(JGTestPeer::w_PtCol(g), 3);
}

TEST(AttrNumbering, MapColNo) {
  TJGdata g;
  g.CurCol = 7;
  // Three ranges: below 1 the host's current colour, 1 to 9 unchanged, from 10 on the number plus
  // 91. So 25 becomes 116, and the largest int32_t plus 91 wraps to the smallest plus 90.
  const std::map<int32_t, int32_t> cases = {
      {std::numeric_limits<int32_t>::min(), 7},
      {-5, 7},
      {0, 7},
      {1, 1},
      {9, 9},
      {10, 101},
      {25, 116},
      {26, 117},
      // Unchecked: the top of the range wraps instead of overflowing.
      {std::numeric_limits<int32_t>::max(),
       std::numeric_limits<int32_t>::min() + 90},
  };
  for (const auto &[a, expected] : cases)
    EXPECT_EQ(JGTestPeer::MapColNo(g, a), expected) << "a = " << a;
}

TEST(AttrNumbering, MapLtpNo) {
  TJGdata g;
  g.CurLtp = 5;
  // Four ranges: below 1 the current line type, 1 to 9 unchanged, 10 to 18 plus 1, from 19 on plus
  // 12. The step lies between 18, which gives 19, and 19, which gives 31.
  const std::map<int32_t, int32_t> cases = {
      {-1, 5},
      {0, 5},
      {1, 1},
      {9, 9},
      {10, 11},
      {18, 19},
      {19, 31},
      {50, 62},
      {51, 63},
      {std::numeric_limits<int32_t>::max(),
       std::numeric_limits<int32_t>::min() + 11},
  };
  for (const auto &[a, expected] : cases)
    EXPECT_EQ(JGTestPeer::MapLtpNo(g, a), expected) << "a = " << a;
}

TEST(AttrNumbering, ColNoToRGBCoversTheTableAndItsGaps) {
  struct Rgb {
    int32_t r, g, b;
  };
  const std::map<int32_t, Rgb> table = {
      {1, {0, 192, 192}},     {2, {0, 0, 0}},        {3, {0, 192, 0}},
      {4, {192, 192, 0}},     {5, {192, 0, 192}},    {6, {0, 0, 255}},
      {7, {0, 128, 128}},     {8, {255, 0, 128}},    {9, {255, 128, 255}},
      {101, {0, 0, 0}},       {102, {255, 0, 0}},    {103, {0, 255, 0}},
      {104, {0, 0, 255}},     {105, {255, 255, 0}},  {106, {255, 0, 255}},
      {107, {0, 255, 255}},   {108, {0, 0, 0}},      {109, {192, 0, 128}},
      {110, {192, 128, 64}},  {111, {255, 128, 0}},  {112, {128, 192, 128}},
      {113, {0, 128, 255}},   {114, {128, 64, 255}}, {115, {192, 192, 192}},
      {116, {128, 128, 128}},
  };
  TJGdata g;
  // The range runs past both ends of the table and through the gap from 10 to 100. A number
  // without an entry gives 0, the same value as the black entries 2, 101 and 108, so the result
  // alone does not tell a gap from black.
  for (int32_t n = -2; n <= 120; ++n) {
    const auto it = table.find(n);
    const int32_t expected =
        it == table.end()
            ? 0
            : it->second.r + it->second.g * 256 + it->second.b * 65536;
    EXPECT_EQ(JGTestPeer::ColNoToRGB(g, n), expected) << "n = " << n;
  }
  // Red is the low byte and blue the high one: 192 + 32768 + 4194304 = 4227264.
  EXPECT_EQ(JGTestPeer::ColNoToRGB(g, 110), 192 + 128 * 256 + 64 * 65536);
  // A number this far out would show an index computed from it without a range check.
  EXPECT_EQ(JGTestPeer::ColNoToRGB(g, std::numeric_limits<int32_t>::min()), 0);
}

TEST_F(AttrCommands, WidthIsSilentWhileTheHostReportedNone) {
  g.S_Wid(5);
  EXPECT_TRUE(Sent().empty());
  // The silent call must leave the flag set and the tracked width at 0. Had it recorded 5, the
  // same call after WidF turns true would count as unchanged and the host would never get lw5.
  EXPECT_TRUE(JGTestPeer::w_FlgWid(g));
  EXPECT_EQ(JGTestPeer::w_Wid(g), 0);
  g.WidF = true;
  g.S_Wid(5);
  EXPECT_EQ(Sent(), (Lines{u"lw5"}));
}

// The order matters: -1 is first replaced by CurWid, then a value outside 0 to 30000 becomes 0,
// and only the result is compared with the tracked width.
TEST_F(AttrCommands, WidthNormalisesCurrentAndOutOfRangeValues) {
  g.WidF = true;
  g.CurWid = 25;
  g.S_Wid(-1);    // the host's current width
  g.S_Wid(30001); // out of range: 0
  g.S_Wid(-2);    // 0 again: nothing
  g.S_Wid(30000);
  g.S_Wid(-2);
  g.CurWid = 40000;
  g.S_Wid(-1); // the current width is normalised too: 0, unchanged
  EXPECT_EQ(Sent(), (Lines{u"lw25", u"lw0", u"lw30000", u"lw0"}));
}

TEST_F(AttrCommands, FixedTextTypeIgnoresTheFreeSizeValues) {
  g.S_Mjs(3, 0, 0, 0, 0, 0);
  g.S_Mjs(3, 9, 9, 9, 9, 0);
  EXPECT_EQ(Sent(), (Lines{u"cn3"}));
  // The tracked size and colour hold neither the zeros nor the nines passed above: with a fixed
  // type these arguments are not recorded, so they cannot cause a line either.
  EXPECT_EQ(JGTestPeer::w_MjsW(g), 2.0);
  EXPECT_EQ(JGTestPeer::w_MjsC(g), 1);
}

// The line carries type, width, height, spacing and colour, and goes out whole when one of them
// differs from what is tracked.
TEST_F(AttrCommands, FreeTextSizeIsResentWhenAnyValueChanges) {
  g.S_Mjs(0, 2.5, 3, 0.5, 2, 0);
  g.S_Mjs(0, 2.5, 3, 0.5, 2, 0);
  g.S_Mjs(0, 2.5, 3, 0.75, 2, 0); // spacing only
  g.S_Mjs(0, 2.5, 3, 0.75, 6, 0); // colour only
  g.S_Mjs(4, 0, 0, 0, 0, 0);
  g.S_Mjs(0, 2.5, 3, 0.75, 6, 0); // same size, but the type changed back
  EXPECT_EQ(Sent(), (Lines{u"cn0 2.5 3 0.5 2", u"cn0 2.5 3 0.75 2",
                           u"cn0 2.5 3 0.75 6", u"cn4", u"cn0 2.5 3 0.75 6"}));
}

TEST_F(AttrCommands, TextTypeOutOfRangeTakesTheHostsCurrentStyle) {
  g.CurMjs = 0;
  g.CurMjsW = 4;
  g.CurMjsH = 5;
  g.CurMjsD = 0.25;
  g.CurMjsC = 6;
  // Mode 1 maps the colour first; the host's free-size colour then replaces
  // it unmapped.
  g.S_Mjs(11, 1, 1, 1, 3, 1);
  // A current style other than 0 is a fixed type, so just its number travels, without the sizes
  // set above or those passed in.
  g.CurMjs = 7;
  g.S_Mjs(-1, 1, 1, 1, 3, 0);
  EXPECT_EQ(Sent(), (Lines{u"cn0 4 5 0.25 6", u"cn7"}));
}

// Colour 0 in mode 1 takes CurCol, here 8, as S_Col does; CurMjsC comes in only when the type
// itself is out of range.
TEST_F(AttrCommands, FreeTextColourIsMappedInModeOne) {
  g.CurCol = 8;
  g.S_Mjs(0, 2, 2, 0, 10, 1);
  g.S_Mjs(0, 2, 2, 0, 0, 1);
  EXPECT_EQ(Sent(), (Lines{u"cn0 2 2 0 101", u"cn0 2 2 0 8"}));
}

// The code is normalised before it is compared: 9 and -1 both become 0, so the second call is
// silent, while 8 is still accepted. The last 9 is sent because 0 differs from the tracked 8.
TEST_F(AttrCommands, CcCodeOutOfRangeBecomesZero) {
  g.S_Mbs(9);
  g.S_Mbs(-1);
  g.S_Mbs(8);
  g.S_Mbs(9);
  EXPECT_EQ(Sent(), (Lines{u"cc0", u"cc8", u"cc0"}));
}

// Only the bare pair of brackets stands for the host's font. Brackets around a name are part of it
// and are sent along, as with kDefaultFont.
TEST_F(AttrCommands, FontEmptyOrBracketsTakesTheHostsFont) {
  g.CurFont = u"\uFF2D\uFF33 \u660E\u671D"; // "ＭＳ 明朝", with a space
  g.S_Font(u"");
  g.S_Font(u"<>"); // the same name again: nothing
  g.S_Font(kDefaultFont);
  g.S_Font(kDefaultFont);
  g.S_Font(u"abc");
  g.S_Font(u"ABC"); // case matters
  EXPECT_EQ(Sent(), (Lines{u"cn\"$\uFF2D\uFF33 \u660E\u671D",
                           u"cn\"$" + kDefaultFont, u"cn\"$abc", u"cn\"$ABC"}));
}

// CurFont is empty here, so the host's font gives no name either. The line is sent all the same,
// since the flag for the first font line is still set.
TEST_F(AttrCommands, FontWithoutAnyNameIsTheBareHead) {
  g.S_Font(u"<>");
  EXPECT_EQ(Sent(), (Lines{u"cn\"$"}));
  EXPECT_EQ(JGTestPeer::w_Font(g), u"");
}

// S_SCol stores 10 as the tracked line colour. Without that, the S_Col(10, 0) below would send a
// plain lc10 after the RGB line, and the last S_SCol could not tell that another colour had come
// between.
TEST_F(AttrCommands, RgbColourRecordsColourTen) {
  g.S_Col(5, 0);
  g.S_SCol(255);
  g.S_SCol(255);  // unchanged
  g.S_Col(10, 0); // colour 10 is already in force
  g.S_Col(5, 0);
  g.S_SCol(255); // same RGB, but the line colour is no longer 10
  EXPECT_EQ(Sent(), (Lines{u"lc5", u"lc10 255", u"lc5", u"lc10 255"}));
  EXPECT_EQ(JGTestPeer::w_Col(g), 10);
  EXPECT_FALSE(JGTestPeer::w_FlgCol(g));
}

// The upper bound is inclusive: 0xFFFFFF passes as 16777215, and one more becomes 0 rather than
// being cut to 24 bits or held at the maximum.
TEST_F(AttrCommands, RgbColourOutOfRangeBecomesZero) {
  RunCases({
      {"-1", [](TJGdata &g) { g.S_SCol(-1); }, {u"lc10 0"}},
      {"FFFFFF", [](TJGdata &g) { g.S_SCol(0xFFFFFF); }, {u"lc10 16777215"}},
      {"1000000", [](TJGdata &g) { g.S_SCol(0x1000000); }, {u"lc10 0"}},
  });
}

// Both calls come to 128 * 256 = 32768, so the second is silent. Unlike S_SCol, this command
// leaves the tracked line colour at 1 and its flag set, which is why S_Col(1, 0) is still sent at
// the end.
TEST_F(AttrCommands, RgbFromComponentsLeavesTheLineColourAlone) {
  g.S_SColRGB(300, 128, 0); // 300 is out of range: 0
  g.S_SColRGB(0, 128, 0);
  EXPECT_EQ(Sent(), (Lines{u"lc10 32768"}));
  EXPECT_EQ(JGTestPeer::w_SlCol(g), 32768);
  EXPECT_EQ(JGTestPeer::w_Col(g), 1);
  EXPECT_TRUE(JGTestPeer::w_FlgCol(g));
  g.S_Col(1, 0); // still forced by its own flag
  EXPECT_EQ(Sent().back(), u"lc1");
}

// Each component outside 0 to 255 becomes 0 by itself, 256 included, and the others keep their
// value: 255 * 65536 = 16711680.
TEST_F(AttrCommands, RgbComponentsAreClampedIndependently) {
  g.S_SColRGB(-1, 256, 255);
  EXPECT_EQ(Sent(), (Lines{u"lc10 16711680"}));
}

TEST_F(AttrCommands, LineColourDisarmsTheRgbFlag) {
  // After a colour line the RGB commands send only on a new RGB value.
  g.S_Col(2, 0);
  // S_SColRGB compares only the RGB value. S_SCol would send here, since it also looks at whether
  // the line colour is still 10.
  g.S_SColRGB(0, 0, 0); // w_SlCol is still 0 from S_Init
  g.S_SColRGB(1, 0, 0);
  EXPECT_EQ(Sent(), (Lines{u"lc2", u"lc10 1"}));
}

// Bits 1, 2 and 4 give z1, z2 and z3. Bit 8 gives z4, but together with 16 it gives z5 in its
// place, so 31 yields four lines, not five. Higher bits are ignored, which makes -1 equal to 31.
TEST_F(AttrCommands, AttributeFlagsFromBits) {
  RunCases({
      {"0", [](TJGdata &g) { g.S_Attr(0); }, {}},
      {"1", [](TJGdata &g) { g.S_Attr(1); }, {u"z1"}},
      {"8", [](TJGdata &g) { g.S_Attr(8); }, {u"z4"}},
      {"24", [](TJGdata &g) { g.S_Attr(24); }, {u"z5"}},
      {"31", [](TJGdata &g) { g.S_Attr(31); }, {u"z1", u"z2", u"z3", u"z5"}},
      {"other bits", [](TJGdata &g) { g.S_Attr(32 | 64 | 2); }, {u"z2"}},
      {"-1", [](TJGdata &g) { g.S_Attr(-1); }, {u"z1", u"z2", u"z3", u"z5"}},
  });
}

// The overloads follow the same rule as the bits: the fifth flag turns z4 into z5. An integer
// counts as set when it is not 0, negative ones included.
TEST_F(AttrCommands, AttributeFlagsFromBooleansAndIntegers) {
  RunCases({
      {"bool at4",
       [](TJGdata &g) { g.S_Attr(false, false, false, true, false); },
       {u"z4"}},
      {"bool at4 at5",
       [](TJGdata &g) { g.S_Attr(false, false, false, true, true); },
       {u"z5"}},
      {"bool all",
       [](TJGdata &g) { g.S_Attr(true, true, true, false, false); },
       {u"z1", u"z2", u"z3"}},
      {"int -3 is set", [](TJGdata &g) { g.S_Attr(0, 0, 0, -3, 0); }, {u"z4"}},
      {"int", [](TJGdata &g) { g.S_Attr(2, 0, 0, 1, 1); }, {u"z1", u"z5"}},
      {"int none", [](TJGdata &g) { g.S_Attr(0, 0, 0, 0, 0); }, {}},
  });
}

TEST_F(AttrCommands, AttributeFlagsAreNotTracked) {
  g.S_Attr(1);
  g.S_Attr(1);
  EXPECT_EQ(Sent(), (Lines{u"z1", u"z1"}));
}

// The comment text follows h# unchanged, with its outer spaces and quotes, and an empty one still
// gives a line. The area is written as X1 Y1 X2 Y2, whole numbers without a decimal point.
TEST_F(AttrCommands, HeaderLines) {
  g.S_Comment(u" k726 \"x\" ");
  g.S_Comment(u"");
  g.AreaX1 = -1.5;
  g.AreaY1 = 0;
  g.AreaX2 = 420;
  g.AreaY2 = 297.25;
  g.S_Area();
  g.S_Area(); // headers are never tracked
  EXPECT_EQ(Sent(), (Lines{u"h# k726 \"x\" ", u"h#", u"hn -1.5 0 420 297.25",
                           u"hn -1.5 0 420 297.25"}));
}

} // namespace
