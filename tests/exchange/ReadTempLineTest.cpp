//===- tests/exchange/ReadTempLineTest.cpp - The host file's records ------===//
//
// Feeds lines to ReadTempLine and checks the model and the running state:
// which record a line becomes (token count and dispatch order), the fields
// of every entity kind, the first-occurrence current settings, polylines,
// dimensions, the solid reduction and the tokenizer's two switches.
//
//===----------------------------------------------------------------------===//
#include "tests/support/JGTestPeer.h"
#include "tests/support/Printers.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Feeds the lines in order to one object, so running state such as the colour, an open polyline or
// a pending "msg" carries from line to line and also from one Read call to the next.
void Read(TJGdata &g, std::initializer_list<std::u16string> lines) {
  for (const std::u16string &line : lines)
    JGTestPeer::ReadTempLine(g, line);
}

/// Kind code of the last entity read, 0 when there is none.
int32_t LastKind(const TJGdata &g) {
  // The zero test comes first because an empty model would otherwise be indexed at -1.
  return g.EntN == 0 ? 0 : g.EntNo[g.EntN - 1].yn;
}

using k726::test::ToUtf8;

// The running attributes of a new object, which an entity read first takes.
constexpr TJwwEntAttr kDefaultAttr{.Col = 1, .Ltp = 1};

// --- Which record a line becomes ---

struct KindCase {
  std::u16string line;
  int32_t kind; // 0: no entity
};

// The table pins the dispatch by token count as well as by keyword. With "ci", four tokens give a
// circle, eight or more an arc, and the counts tried in between (five and seven) give nothing.
TEST(ReadTempLine, EachLineBecomesItsRecordOrNothing) {
  const KindCase cases[] = {
      {u"", 0},
      {u"    ", 0},
      {u"\t \t", 0},
      {u"\"", 0},
      {u"ci 10 20 5", kEntCirc},
      {u"ci 10 20 5 ", 0}, // the trailing space makes a fifth, empty token
      {u"  ci   10\t20  5", kEntCirc},
      {u"ci 1 2 3 0 90 1 0", kEntArc},
      {u"ci 1 2 3 0 90 1", 0},
      {u"ci 1 2 3 0 90 1 0 9 9", kEntArc},
      {u"ch 0 0 1 0 \"ab cd", kEntText},
      {u"ch 0 0 1 0", 0},
      {u"ch 0 0 1 0 \"", kEntText},
      {u"cs 0 0 1 0 \"12", kEntText}, // no "msg" before it
      {u"pt 1 2", kEntPnt},
      {u"pt 1 2 3", kEntLine}, // four tokens: a line
      {u"pt 1 2 3 4", 0},
      {u"pt 1 2 1 0 3", kEntMark},
      {u"BL 1 2 door", kEntBlk},
      {u"BL 1 2", 0},
      {u"sl 0 0 1 1", kEntSld2},
      {u"sl 0 0 1 0 1 1", kEntSld3},
      {u"sl 0 0 1 0 1 1 0 1", kEntSld4},
      {u"sl 0 0 1 0 1", 0},
      {u"sl 0 0 1 0 1 1 0", 0},
      {u"sc 1 2 3 1 0 0 360 5", kEntSldC},
      {u"se 1 2 3 1 0 0 360 5", kEntSldE},
      {u"so 1 2 3 1 0 0 360 1", kEntSldO},
      {u"sg 1 2 3 1 0 0 360 1", kEntSldG},
      {u"sc 1 2 3 1 0 0 360", 0},
      {u"1 2 3 4", kEntLine},
      {u"1 2 3", 0},
      {u"1 2 3 4 5", 0},
      {u"xyz 1 2 3", kEntLine},
      // Records that an earlier test takes never become the plain line.
      {u"hp1 1 2 3", 0},
      {u"hk 1 2 3", 0},
      {u"lc5 1 2 3", 0},
      {u"hhp1 1 2 3", 0},
      {u"CI 1 2 3 0 90 1 0", 0}, // keywords are case-sensitive
  };
  for (const KindCase &c : cases) {
    // Each case needs its own object: LastKind looks at the newest entity, so in a shared model an
    // ignored line would show the kind of the case before it.
    TJGdata g;
    JGTestPeer::ReadTempLine(g, c.line);
    EXPECT_EQ(LastKind(g), c.kind) << ToUtf8(c.line);
    // LastKind sees one entity only, so this bound is what catches a line that is stored twice.
    EXPECT_LE(g.EntN, 1) << ToUtf8(c.line);
  }
}

TEST(ReadTempLine, IgnoredLinesLeaveTheRunningStateAlone) {
  TJGdata g;
  // Three values that differ from those of a new object are set first, so that a reset by one of
  // the ignored lines below would show.
  Read(g, {u"z2", u"hhp7", u"lc4"});
  // "hp1 5" has a keyword but lacks its second coordinate, and "ci 1 2 3 " gains an empty fifth
  // token. Both must be dropped whole, without leaving part of their values behind.
  Read(g, {u"", u"   ", u"\"", u"ci 1 2 3 ", u"hp1 5", u"unknown"});
  EXPECT_EQ(JGTestPeer::w_Attr(g), 2);
  EXPECT_EQ(JGTestPeer::w_IPNo(g), 7);
  EXPECT_EQ(JGTestPeer::w_Col(g), 4);
  EXPECT_EQ(g.EntN, 0);
  EXPECT_EQ(g.IPointN, 0);
}

TEST(ReadTempLine, ShortRecordWithFourTokensIsLineWithZeroStart) {
  TJGdata g;
  Read(g, {u"pt 1 2 3"});
  ASSERT_EQ(g.EntLineN, 1);
  // The keyword itself stands in the place of the first coordinate and reads as 0, so 1, 2 and 3
  // move on to y1, x2 and y2.
  EXPECT_EQ(
      g.EntLine[0],
      (TJwwEntLine{.att = kDefaultAttr, .x1 = 0, .y1 = 1, .x2 = 2, .y2 = 3}));
}

// --- Tokenizer ---

TEST(ReadTempLine, QuoteMakesTheRestOfTheLineOneToken) {
  TJGdata g;
  // Only the first quote of a line is a switch and disappears; later quotes are text. In the
  // second line the spaces on both sides of the dropped tab survive, which gives two spaces before
  // "twice".
  Read(g, {u"ch 0 0 1 0 \"two words", u"ch 0 0 1 0 \"say \"hi\" \t twice",
           u"BL 0 0 ab\"c d", u"ch 0 0 1 0 \"a\tb\x01 c"});
  ASSERT_EQ(g.EntTextN, 3);
  EXPECT_EQ(g.EntText[0].st, u"two words");
  EXPECT_EQ(g.EntText[1].st, u"say \"hi\"  twice"); // the tab is dropped
  EXPECT_EQ(g.EntText[2].st, u"ab c");              // control characters too
  ASSERT_EQ(g.EntBlkN, 1);
  // A quote in the middle of a token does not start a new one: ab"c d becomes the single token
  // "abc d", still the fourth of its record, so the block is recognised.
  EXPECT_EQ(g.EntBlk[0].nam, u"abc d");
}

TEST(ReadTempLine, FontAfterQuoteKeepsItsSpace) {
  TJGdata g;
  // The quote stands between "cn" and "$". It is removed, so the record still reads as "cn$",
  // while the space inside the font name no longer splits the token.
  Read(g, {u"cn\"$\uFF2D\uFF33 \u660E\u671D"});
  EXPECT_EQ(JGTestPeer::w_Font(g), u"\uFF2D\uFF33 \u660E\u671D");
  EXPECT_EQ(g.CurFont, u"\uFF2D\uFF33 \u660E\u671D");
}

TEST(ReadTempLine, FilePathKeepsSpacesAfterEqualsSign) {
  TJGdata g;
  // The equals sign has the same effect on spaces as a quote, but quotes after it stay in the path
  // as ordinary characters.
  Read(g, {u"file=C:\\My Drawings\\plan \"a\".jww"});
  EXPECT_EQ(g.ZumenFile, u"C:\\My Drawings\\plan \"a\".jww");
  EXPECT_EQ(g.EntN, 0);
}

TEST(ReadTempLine, WideCharactersStayInTokens) {
  TJGdata g;
  Read(g, {
              u"BL 0 0 a\U0001F600b",                  // surrogate pair
              u"BL 0 0 \uFF71\uFF72 \uFF73",           // half-width katakana
              u"ch 0 0 1 0 \"\uFF76\uFF85 \U00020BB7", // in literal text too
              u"BL 0 0 x\xD800y",                      // a lone surrogate stays
              u"BL 0 0 \u3042\u3000\u3044", // full-width space: no separator
          });
  ASSERT_EQ(g.EntBlkN, 4);
  EXPECT_EQ(g.EntBlk[0].nam, u"a\U0001F600b");
  // The ASCII space still separates here: the third katakana becomes a fifth token, and the name
  // is taken from the fourth alone.
  EXPECT_EQ(g.EntBlk[1].nam, u"\uFF71\uFF72");
  EXPECT_EQ(g.EntBlk[2].nam, u"x\xD800y");
  EXPECT_EQ(g.EntBlk[3].nam, u"\u3042\u3000\u3044");
  ASSERT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntText[0].st, u"\uFF76\uFF85 \U00020BB7");
}

TEST(ReadTempLine, ManyTokensAreReadWithoutLimit) {
  std::u16string line = u"hs";
  // Value i is the digit i % 10 and belongs to index i - 1. Index 9 therefore gets value 10, digit
  // 0, and index 15 gets value 16, digit 6; the other 584 values have no group to go to.
  for (int i = 1; i <= 600; ++i)
    line += {u' ', static_cast<char16_t>(u'0' + i % 10)};
  TJGdata g;
  Read(g, {line});
  EXPECT_EQ(g.LGrpScale[0], 1);
  EXPECT_EQ(g.LGrpScale[9], 0);
  EXPECT_EQ(g.LGrpScale[15], 6);
}

// --- Header records ---

TEST(ReadTempLine, HeaderRecordsFillTheSettings) {
  TJGdata g;
  // "$A" is a hexadecimal 10, which lets the colour check below use k for all ten types. "4e1"
  // checks that exponents are read, giving 40.
  Read(g, {u"hk 30.5", u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
           u"hzs 420 297", u"hcw 1 2 3 4 5 6 7 8 9 10",
           u"hch 11 12 13 14 15 16 17 18 19 20",
           u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1",
           u"hcc 1 2 3 4 5 6 7 8 9 $A", u"bz", u"hn -1 -2 3.5 4e1"});
  EXPECT_EQ(g.Jikukaku, 30.5);
  for (int gr = 0; gr < 16; ++gr)
    EXPECT_EQ(g.LGrpScale[gr], gr + 1);
  EXPECT_EQ(g.ZumenXsize, 420);
  EXPECT_EQ(g.ZumenYsize, 297);
  // Text types are indexed from 1 to 10, whereas the layer group scales above start at index 0.
  // The first value of "hcw" therefore goes to Mojisyu[1].
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(g.Mojisyu[k].W, k);
    EXPECT_EQ(g.Mojisyu[k].H, k + 10);
    EXPECT_DOUBLE_EQ(g.Mojisyu[k].D, k / 10.0);
    EXPECT_EQ(g.Mojisyu[k].C, k);
  }
  EXPECT_TRUE(g.Zusun);
  EXPECT_EQ(g.AreaX1, -1);
  EXPECT_EQ(g.AreaY1, -2);
  EXPECT_EQ(g.AreaX2, 3.5);
  EXPECT_EQ(g.AreaY2, 40);
}

TEST(ReadTempLine, ShortHeaderRecordsChangeNothing) {
  TJGdata g;
  // Each record is one value short of what it needs, and a short record is dropped whole instead
  // of filling the fields it has values for.
  Read(g, {u"hk", u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", u"hzs 420",
           u"hcw 1 2 3 4 5 6 7 8 9", u"hn 1 2 3", u"hrgb 1 2 3 4 5 6 7"});
  EXPECT_EQ(g.Jikukaku, 0);
  EXPECT_EQ(g.LGrpScale[0], 1);
  // 1189 is the size a new object starts with; had the short record been used in part, this would
  // be 420.
  EXPECT_EQ(g.ZumenXsize, 1189);
  EXPECT_EQ(g.Mojisyu[1].W, 3);
  EXPECT_EQ(g.AreaX1, 0);
  EXPECT_EQ(g.RGB[0], 0);
}

TEST(ReadTempLine, RgbStoresAtMostItsCapacity) {
  std::u16string line = u"hrgb";
  for (int i = 1; i <= 400; ++i)
    line += {u' ', static_cast<char16_t>(u'0' + i % 10)};
  TJGdata g;
  // Eight values are enough for "hrgb", while the seven of the previous test are not. Entries
  // beyond the values given keep their content, so RGB[8] is still 0.
  Read(g, {u"hrgb 1 2 3 4 5 6 7 $FF"});
  EXPECT_EQ(g.RGB[0], 1);
  EXPECT_EQ(g.RGB[7], 255);
  EXPECT_EQ(g.RGB[8], 0);
  Read(g, {line});
  EXPECT_EQ(g.RGB[0], 1);
  EXPECT_EQ(g.RGB[355], 6); // value 356; the last 44 have no place
}

// --- Names ---

TEST(ReadTempLine, NamesJoinTheirWordsWithSingleSpaces) {
  struct Case {
    std::u16string line;
    std::u16string name;
  };
  // The name starts with whatever follows "lgn" in the first token, and each further token is
  // added with one space before it. "lgn walls" is thus an empty start plus " walls", and runs of
  // spaces shrink to one.
  const Case cases[] = {
      {u"lgn walls", u" walls"},
      {u"lgnwalls", u"walls"},
      {u"lgn  outer   walls", u" outer walls"},
      {u"lgnouter walls ", u"outer walls "}, // the empty last token counts
      {u"lgn", u""},
  };
  for (const Case &c : cases) {
    TJGdata g;
    Read(g, {c.line});
    EXPECT_EQ(g.LGrpName[0], c.name) << ToUtf8(c.line);
  }
}

TEST(ReadTempLine, NamesGoToTheSelectedGroupAndLayer) {
  TJGdata g;
  // A name goes to the group and layer selected when it is read. "lgF" changes the group and
  // leaves layer 3 selected, so "roof" lands at 15 * 16 + 3 = 243, not at layer 0 of group F.
  Read(g, {u"lgn base", u"lg2", u"lgnsecond", u"ly3", u"lyn doors", u"lgF",
           u"lynroof"});
  EXPECT_EQ(g.LGrpName[0], u" base");
  EXPECT_EQ(g.LGrpName[2], u"second");
  EXPECT_EQ(g.LayName[2 * 16 + 3], u" doors");
  EXPECT_EQ(g.LayName[15 * 16 + 3], u"roof");
}

// --- Attribute records ---

TEST(ReadTempLine, FirstAttributeRecordSetsTheCurrentSettings) {
  TJGdata g;
  Read(g, {u"lg3 1", u"ly4 2", u"lc5", u"lt2", u"lw3", u"cn4"});
  // The second set uses different numbers throughout, so the checks can tell the current settings,
  // fixed by the first record of each type, from the running ones, which follow the latest.
  Read(g, {u"lg6 7", u"ly7 8", u"lc8", u"lt9", u"lw1", u"cn5"});
  EXPECT_EQ(g.CurLGrp, 3);
  EXPECT_EQ(g.CurLay, 4);
  EXPECT_EQ(g.CurCol, 5);
  EXPECT_EQ(g.CurLtp, 2);
  EXPECT_EQ(g.CurWid, 3);
  EXPECT_EQ(g.CurMjs, 4);
  EXPECT_EQ(JGTestPeer::w_LGrp(g), 6);
  EXPECT_EQ(JGTestPeer::w_Lay(g), 7);
  EXPECT_EQ(JGTestPeer::w_Col(g), 8);
  EXPECT_EQ(JGTestPeer::w_Ltp(g), 9);
  EXPECT_EQ(JGTestPeer::w_Wid(g), 1);
  EXPECT_EQ(JGTestPeer::w_Mjs(g), 5);
  EXPECT_TRUE(g.WidF);
  // The flag is true until the first record of its type has supplied the current setting; after
  // that, later records change the running value only.
  EXPECT_FALSE(JGTestPeer::w_FlgLGrp(g));
  EXPECT_FALSE(JGTestPeer::w_FlgMjs(g));
  EXPECT_TRUE(JGTestPeer::w_FlgMbs(g)); // "cc" has no current setting
  EXPECT_EQ(g.LGrpStat[3], 1);
  EXPECT_EQ(g.LGrpStat[6], 7);
  // The second value of "ly" is stored under the group in force at that moment: "ly4 2" after
  // "lg3" goes to index 52, and "ly7 8" after "lg6" to index 103.
  EXPECT_EQ(g.LayStat[3 * 16 + 4], 2);
  EXPECT_EQ(g.LayStat[6 * 16 + 7], 8);
}

TEST(ReadTempLine, GroupAndLayerDigitIsOneHexCharacter) {
  struct Case {
    std::u16string line;
    int32_t value;
  };
  const Case cases[] = {
      {u"lgA", 10}, {u"lgf", 15}, {u"lg", 0},   {u"lgZ", 0},
      {u"lg12", 1}, {u"lg-", 0},  {u"lyB", 11}, {u"ly", 0},
  };
  for (const Case &c : cases) {
    TJGdata g;
    // A new object may already hold 0, so both values are first set to 1. A missing or invalid
    // digit must then overwrite them with 0, not leave them as they were.
    Read(g, {u"lg1", u"ly1"}); // a value to be replaced
    Read(g, {c.line});
    const int32_t got =
        c.line[1] == u'g' ? JGTestPeer::w_LGrp(g) : JGTestPeer::w_Lay(g);
    EXPECT_EQ(got, c.value) << ToUtf8(c.line);
  }
}

TEST(ReadTempLine, ColourTenCarriesTheFillColour) {
  TJGdata g;
  Read(g, {u"lc10 12345"});
  EXPECT_EQ(JGTestPeer::w_SlCol(g), 12345);
  // The number after a colour other than 10 is not a fill colour, so 999 is ignored, and "lc10"
  // without a value falls back on the 12345 stored earlier.
  Read(g, {u"lc5 999", u"lc10"});
  EXPECT_EQ(JGTestPeer::w_SlCol(g), 12345);
  EXPECT_EQ(JGTestPeer::w_Col(g), 10);
}

TEST(ReadTempLine, EntitiesInColourTenKeepTheRGBInForce) {
  // Each kind in its own colour: the line colour, the point colour of
  // points and marks, the text colour of texts.
  TJGdata g;
  Read(g, {u"lc10 255",
           u"1 2 3 4",  // 0
           u"ci 0 0 1", // 1
           u"lc10 65280",
           u"ci 0 0 1 0 90 1 0", // 2
           u"lc3",
           u"1 2 3 4", // 3: colour 3, no entry
           u"pn10",
           u"pt 1 1",       // 4
           u"pt 1 1 1 0 2", // 5
           u"pn1",
           u"pt 2 2", // 6: point colour 1
           u"cn0 1 1 0 10",
           u"ch 0 0 1 0 \"t", // 7: text colour 10 on line colour 3
           u"cn1",
           u"ch 0 0 1 0 \"u", // 8: text colour 2 of text type 1
           u"lc10",           // without a value the last one stays
           u"BL 0 0 b",       // 9
           u"sl 0 0 1 1",     // 10
           u"msg",
           u"1 2 3 4",
           u"lc5",
           u"cs 0 0 1 0 \"d"}); // 11: its line in colour 10
  ASSERT_EQ(g.EntN, 12);
  // Each pair is an arrival position and its RGB value. Only entities whose own colour is 10 get
  // one, so positions 3, 6 and 8 are absent. The value 65280 outlives "lc3", which is why points 4
  // and 5 can still take it through "pn10".
  EXPECT_EQ(g.EntRGB, (std::vector<TJwwEntRGB>{{0, 255},
                                               {1, 255},
                                               {2, 65280},
                                               {4, 65280},
                                               {5, 65280},
                                               {7, 65280},
                                               {9, 65280},
                                               {10, 65280},
                                               {11, 65280}}));
  EXPECT_EQ(g.EntRGBOf(0), 255);
  EXPECT_EQ(g.EntRGBOf(11), 65280);
  // -1 and 12 lie outside the twelve entities, the others are entities without an entry; both
  // cases answer -1.
  for (int32_t none : {-1, 3, 6, 8, 12})
    EXPECT_EQ(g.EntRGBOf(none), -1) << none;
}

TEST(ReadTempLine, TextTypeRecordKeepsItsFreeSize) {
  TJGdata g;
  Read(g, {u"cn0 2.5 3.5 0.5 7"});
  EXPECT_EQ(g.CurMjs, 0);
  EXPECT_EQ(g.CurMjsW, 2.5);
  EXPECT_EQ(g.CurMjsH, 3.5);
  EXPECT_EQ(g.CurMjsD, 0.5);
  EXPECT_EQ(g.CurMjsC, 7);
  // The first record here has all four values and replaces the running size. The second has three,
  // so none of its nines may appear.
  Read(g, {u"cn0 4 5 6 8", u"cn0 9 9 9"}); // too few values: kept
  EXPECT_EQ(g.CurMjsW, 2.5);               // only the first record is current
  EXPECT_EQ(JGTestPeer::w_MjsW(g), 4);
  EXPECT_EQ(JGTestPeer::w_MjsH(g), 5);
  EXPECT_EQ(JGTestPeer::w_MjsD(g), 6);
  EXPECT_EQ(JGTestPeer::w_MjsC(g), 8);
}

TEST(ReadTempLine, FirstNamedFontIsCurrent) {
  TJGdata g;
  // The empty name must not use up the first-occurrence rule, or CurFont would stay empty and
  // "first" would never become current.
  Read(g, {u"cn$", u"cn$first", u"cn$second"});
  EXPECT_EQ(g.CurFont, u"first");
  EXPECT_EQ(JGTestPeer::w_Font(g), u"second");
}

TEST(ReadTempLine, CcCodeAndPointColour) {
  struct Case {
    std::u16string line;
    int32_t mbs;
  };
  // The code is one digit from 0 to 8: "cc12" reads the 1 and stops, and 9, a letter or nothing
  // gives 0. The preceding "cc3" shows that 0 is really written.
  const Case cases[] = {{u"cc5", 5}, {u"cc8", 8},  {u"cc9", 0},
                        {u"cc", 0},  {u"cc12", 1}, {u"ccx", 0}};
  for (const Case &c : cases) {
    TJGdata g;
    Read(g, {u"cc3", c.line});
    EXPECT_EQ(JGTestPeer::w_Mbs(g), c.mbs) << ToUtf8(c.line);
  }
  TJGdata g;
  Read(g, {u"pn3", u"pn12"});
  // Unlike the "cc" code, the point colour is read as a whole number, so both digits of 12 count.
  EXPECT_EQ(JGTestPeer::w_PtCol(g), 12);
}

TEST(ReadTempLine, AttributeBitsGoToTheNextEntityOnly) {
  TJGdata g;
  // "z" followed by n sets bit n - 1, and repeating it changes nothing: z1, z3, z1 give 1 | 4 = 5,
  // not 6. For the circle, z5 and z2 give 16 | 2 = 18. Every entity read clears the bits for the
  // one after it.
  Read(g, {u"z1", u"z3", u"z1", u"1 2 3 4", u"5 6 7 8", u"z5", u"z2",
           u"ci 0 0 1", u"pt 1 1"});
  ASSERT_EQ(g.EntLineN, 2);
  EXPECT_EQ(g.EntLine[0].att.Attr, 5);
  EXPECT_EQ(g.EntLine[1].att.Attr, 0);
  EXPECT_EQ(g.EntCirc[0].att.Attr, 18);
  EXPECT_EQ(g.EntPnt[0].att.Attr, 0);
}

// --- Indicated points ---

TEST(ReadTempLine, IndicatedPointsByNumberAndTag) {
  struct Case {
    std::u16string line;
    int32_t no; // 0: ignored
    int32_t sta;
  };
  // Valid numbers run from 1 to 99 and index the table directly, so 0 and 100 are ignored. The tag
  // after the number selects the state: none 0, "-" 1, "ln" 2, "ci" 3 and "ch" 4.
  const Case cases[] = {
      {u"hp1 10 20", 1, 0},   {u"hp1ln 10 20", 1, 2}, {u"hp2- 10 20", 2, 1},
      {u"hp3ci 10 20", 3, 3}, {u"hp4ch 10 20", 4, 4}, {u"hp99 10 20", 99, 0},
      {u"hp0 10 20", 0, 0},   {u"hp100 10 20", 0, 0}, {u"hp1 10", 0, 0},
      {u"hp 10 20", 0, 0},    {u"hpx 10 20", 0, 0},
  };
  for (const Case &c : cases) {
    TJGdata g;
    Read(g, {c.line});
    SCOPED_TRACE(ToUtf8(c.line));
    EXPECT_EQ(g.IPointN, c.no ? 1 : 0);
    // Counting the flags over the whole table also shows that no slot other than the expected one
    // was marked.
    int32_t flagged = 0;
    for (const TJwwIndPoint &p : g.IPoints)
      flagged += p.flg;
    EXPECT_EQ(flagged, c.no ? 1 : 0);
    if (!c.no)
      continue;
    EXPECT_EQ(g.IPoints[c.no], (TJwwIndPoint{true, 10, 20, c.sta}));
  }
}

TEST(ReadTempLine, RepeatedPointOverwritesAndCounts) {
  TJGdata g;
  Read(g, {u"hp1 1 2", u"hp2 3 4", u"hp1ln 5 6"});
  // IPointN counts accepted records, not occupied slots: three records fill only slots 1 and 2. It
  // is therefore no upper bound for walking the table.
  EXPECT_EQ(g.IPointN, 3);
  EXPECT_EQ(g.IPoints[1].x, 5);
  EXPECT_EQ(g.IPoints[1].sta, 2);
  EXPECT_EQ(g.IPoints[2].y, 4);
  EXPECT_FALSE(g.IPoints[0].flg);
}

TEST(ReadTempLine, PointNumberGoesToTheNextEntityOnly) {
  struct Case {
    std::u16string line;
    int32_t ipno;
  };
  // Only the digits after "hhp" matter; a tag or further values are accepted and have no effect on
  // the number, and no digits give 0.
  const Case cases[] = {{u"hhp2ci", 2},
                        {u"hhp12", 12},
                        {u"hhp3ln", 3},
                        {u"hhp4ch 1 2", 4},
                        {u"hhp", 0}};
  for (const Case &c : cases) {
    TJGdata g;
    Read(g, {c.line});
    EXPECT_EQ(JGTestPeer::w_IPNo(g), c.ipno) << ToUtf8(c.line);
  }
  TJGdata g;
  Read(g, {u"hhp2ci", u"ci 0 0 1", u"ci 0 0 2"});
  EXPECT_EQ(g.EntCirc[0].att.IPNo, 2);
  EXPECT_EQ(g.EntCirc[1].att.IPNo, 0);
}

// --- Entity fields ---

TEST(ReadTempLine, EntitiesCarryTheAttributesInForce) {
  TJGdata g;
  // "lc10 4660" leaves its fill value behind when "lc7" then changes the line colour. The solids
  // below therefore carry Col 7 together with Color 4660.
  Read(g,
       {u"lg3", u"ly4", u"lc5", u"lt2", u"lw3", u"pn6", u"lc10 4660", u"lc7"});
  Read(g, {u"1 2 3 4", u"ci 10 20 5", u"ci 1 2 3 10 20 0.5 30", u"pt 7 8",
           u"pt 1 2 1.5 45 3", u"BL 5 6 door", u"sl 0 0 1 1",
           u"sc 1 2 3 0.5 10 20 30 4", u"sg 1 2 3 0.5 10 20 30 1.5"});
  // Points and marks take the point colour, everything else the line colour.
  const TJwwEntAttr att{.LGrp = 3, .Lay = 4, .Col = 7, .Ltp = 2, .Wid = 3};
  TJwwEntAttr pointAtt = att;
  pointAtt.Col = 6;
  EXPECT_EQ(g.EntLine[0], (TJwwEntLine{att, 0, 1, 2, 3, 4}));
  EXPECT_EQ(g.EntCirc[0], (TJwwEntCircle{att, 10, 20, 5}));
  EXPECT_EQ(g.EntArc[0], (TJwwEntArc{att, 1, 2, 3, 10, 20, 0.5, 30}));
  EXPECT_EQ(g.EntPnt[0], (TJwwEntPnt{pointAtt, 7, 8}));
  EXPECT_EQ(g.EntMark[0], (TJwwEntMark{pointAtt, 1, 2, 1.5, 45, 3}));
  EXPECT_EQ(g.EntBlk[0], (TJwwEntBlk{att, 5, 6, u"door"}));
  EXPECT_EQ(g.EntSld2[0], (TJwwEntSld2{att, 4660, 0, 0, 1, 1}));
  EXPECT_EQ(g.EntSldC[0],
            (TJwwEntSldC{att, 4660, 1, 2, 3, 0.5, 10, 20, 30, 4}));
  // The last value of an "sg" record keeps its fraction, here 1.5.
  EXPECT_EQ(g.EntSldG[0],
            (TJwwEntSldD{att, 4660, 1, 2, 3, 0.5, 10, 20, 30, 1.5}));
}

TEST(ReadTempLine, TextVariantFollowsItsKeyword) {
  // The order of this list is the expected code: the position of a keyword is the value stored in
  // no, so "ch" is 0, "cs" is 2 and "c2" is 9. Reordering it breaks the check.
  const char16_t *keywords[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                u"cp", u"ct", u"ck", u"cz", u"c2"};
  TJGdata g;
  for (const char16_t *k : keywords)
    Read(g, {std::u16string(k) + u" 1 2 3 4 \"t"});
  ASSERT_EQ(g.EntTextN, 10);
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(g.EntText[i].no, i);
    EXPECT_EQ(g.EntNo[i].yn, kEntText);
    EXPECT_EQ(g.EntNo[i].no, i);
  }
}

TEST(ReadTempLine, TextTypeChoosesSizeAndColour) {
  TJGdata g;
  Read(g, {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hcc 11 12 13 14 15 16 17 18 19 20",
           u"lc4", u"cc6", u"cn3", u"cn$Gothic", u"ch 1 2 3 4 \"typed",
           u"cn0 2.5 3.5 0.5 7", u"cv 5 6 7 8 \"free", u"cn11",
           u"ch 0 0 1 0 \"beyond"});
  ASSERT_EQ(g.EntTextN, 3);
  const TJwwEntText &t = g.EntText[0];
  EXPECT_EQ(t.cc, 6);
  EXPECT_EQ(t.cn, 3);
  EXPECT_EQ(t.mw, 3);
  EXPECT_EQ(t.mh, 3); // H of type 3 is still the default
  // The colour comes from "hcc" for type 3, its third value 13, and not from the line colour 4 set
  // by "lc4".
  EXPECT_EQ(t.att.Col, 13);
  EXPECT_EQ(t.x1, 1);
  EXPECT_EQ(t.y2, 4);
  EXPECT_EQ(t.fo, u"Gothic");
  EXPECT_EQ(t.st, u"typed");
  const TJwwEntText &f = g.EntText[1];
  EXPECT_EQ(f.cn, 0);
  EXPECT_EQ(f.mw, 2.5);
  EXPECT_EQ(f.mh, 3.5);
  EXPECT_EQ(f.md, 0.5);
  EXPECT_EQ(f.att.Col, 7);
  // The number 11 is stored as it was read, although the measures come from the last "cn0" record.
  EXPECT_EQ(g.EntText[2].cn, 11); // outside 1..10: the free size
  EXPECT_EQ(g.EntText[2].mw, 2.5);
}

TEST(ReadTempLine, DefaultTextUsesTypeOneAndDefaultFont) {
  TJGdata g;
  Read(g, {u"ch 0 0 1 0 \"x"});
  const TJwwEntText &t = g.EntText[0];
  EXPECT_EQ(t.cn, 1);
  EXPECT_EQ(t.mw, 3);
  // The running line colour of a new object is 1, so the 2 can only have come from text type 1.
  EXPECT_EQ(t.att.Col, 2);
  EXPECT_EQ(t.fo, u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
}

// --- Polylines and dimensions ---

/// CrvNo of every line read, in order.
std::vector<int32_t> CrvNos(const TJGdata &g) {
  std::vector<int32_t> v;
  for (int32_t i = 0; i < g.EntLineN; ++i)
    v.push_back(g.EntLine[i].CrvNo);
  return v;
}

TEST(ReadTempLine, PolylineNumbersItsLines) {
  TJGdata g;
  Read(g, {u"0 0 1 0", u"pl", u"1 0 1 1", u"1 1 0 1", u"0 1 0 0", u"#",
           u"5 5 6 6", u"pl", u"2 2 3 3", u"#"});
  // Each "pl" takes the next number, which "#" does not give back: lines outside a polyline get 0,
  // and the second polyline is 2 instead of reusing 1.
  EXPECT_EQ(CrvNos(g), (std::vector<int32_t>{0, 1, 1, 1, 0, 2}));
  EXPECT_EQ(JGTestPeer::w_CrvNo(g), 2);
}

TEST(ReadTempLine, WhichRecordsEndAPolyline) {
  struct Case {
    std::u16string between;
    int32_t crvNo; // of the line after it
  };
  const Case cases[] = {
      // These end it.
      {u"#", 0},
      {u"msg", -1},
      {u"lg1", 0},
      {u"ly1", 0},
      {u"lc3", 0},
      {u"lt2", 0},
      {u"lw1", 0},
      {u"cn$x", 0},
      {u"cn2", 0},
      {u"cc1", 0},
      {u"pn2", 0},
      {u"ci 0 0 1", 0},
      {u"pt 1 1", 0},
      {u"ch 0 0 1 0 \"t", 0},
      {u"sl 0 0 1 1", 0},
      // These do not.
      {u"z1", 1},
      {u"hp1 0 0", 1},
      {u"hhp1", 1},
      {u"lgn a", 1},
      {u"lynb", 1},
      {u"hk 5", 1},
      {u"bz", 1},
      {u"file=x", 1},
      {u"junk", 1},
      {u"", 1},
  };
  for (const Case &c : cases) {
    TJGdata g;
    // The line before the tested record always belongs to curve 1. The line after it shows the
    // result: 1 while the polyline is still open, 0 once it was ended.
    Read(g, {u"pl", u"0 0 1 0", c.between, u"1 0 1 1"});
    SCOPED_TRACE(ToUtf8(c.between));
    if (c.crvNo < 0) { // "msg" turns the next line into a dimension line
      // The second line is held for the dimension and is not added to EntLine, so only the first
      // line remains to be checked.
      EXPECT_EQ(CrvNos(g), (std::vector<int32_t>{1}));
      continue;
    }
    EXPECT_EQ(CrvNos(g), (std::vector<int32_t>{1, c.crvNo}));
  }
}

TEST(ReadTempLine, DimensionIsOneEntityFromThreeRecords) {
  TJGdata g;
  Read(g, {u"lc3", u"z2", u"msg", u"1 2 3 4", u"lc5", u"cs 5 6 7 8 \"1,000"});
  EXPECT_EQ(g.EntN, 1);
  // The line and the text live inside the dimension and must not be counted in their own lists as
  // well, or they would be sent twice.
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_EQ(g.EntTextN, 0);
  ASSERT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntNo[0].yn, kEntDim);
  const TJwwEntDim &d = g.EntDim[0];
  // The line keeps its attributes as it was read; the bit went with it.
  const TJwwEntAttr lineAtt{.Col = 3, .Ltp = 1, .Attr = 2};
  EXPECT_EQ(d.lin,
            (TJwwEntLine{.att = lineAtt, .x1 = 1, .y1 = 2, .x2 = 3, .y2 = 4}));
  // "lc5" comes between the line and the text. It does not end the dimension, but colours the
  // dimension itself 5 while its line stays at 3. The bit of "z2" is missing here because the line
  // has already used it.
  EXPECT_EQ(d.att, (TJwwEntAttr{.Col = 5, .Ltp = 1}));
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.att.Col, 2); // text colour of text type 1
  EXPECT_EQ(d.txt.x1, 5);
  EXPECT_EQ(d.txt.y2, 8);
  EXPECT_EQ(d.txt.st, u"1,000");
  EXPECT_FALSE(JGTestPeer::w_DimFl(g));
}

TEST(ReadTempLine, DimensionWithoutLineTakesTheLastOne) {
  TJGdata g;
  Read(g, {u"msg", u"cs 0 0 1 0 \"a", u"msg", u"7 8 9 10", u"cs 0 0 1 0 \"b",
           u"msg", u"cs 0 0 1 0 \"c"});
  ASSERT_EQ(g.EntDimN, 3);
  // The first takes the default line, from (0, 0) to (1, 0).
  EXPECT_EQ(g.EntDim[0].lin, (TJwwEntLine{.att = kDefaultAttr, .x2 = 1}));
  // The line of the second dimension is remembered after use, so the third, which has none of its
  // own, repeats 7, 8, 9, 10.
  EXPECT_EQ(
      g.EntDim[2].lin,
      (TJwwEntLine{.att = kDefaultAttr, .x1 = 7, .y1 = 8, .x2 = 9, .y2 = 10}));
}

TEST(ReadTempLine, OtherRecordsEndADimension) {
  TJGdata g;
  // The circle cancels the pending dimension together with the line it had collected, so the "cs"
  // that follows is stored as an ordinary text.
  Read(g, {u"msg", u"1 2 3 4", u"ci 0 0 1", u"cs 0 0 1 0 \"t"});
  Read(g, {u"msg", u"#", u"cs 0 0 1 0 \"t", u"msg", u"pl", u"5 6 7 8"});
  EXPECT_EQ(g.EntDimN, 0);
  EXPECT_EQ(g.EntTextN, 2);
  EXPECT_EQ(g.EntCircN, 1);
  ASSERT_EQ(g.EntLineN, 1); // "1 2 3 4" was a dimension line
  // "pl" ends the open dimension too, so this line is a normal one and belongs to polyline 1.
  EXPECT_EQ(g.EntLine[0].x1, 5);
  EXPECT_EQ(g.EntLine[0].CrvNo, 1);
}

// --- Solids ---

struct SolidCase {
  std::u16string line;
  int32_t kind;
  std::vector<double> corners; // x1, y1, x2, y2, ...
};

std::vector<double> Corners(const TJGdata &g) {
  // The model must not be empty, and its last entity must be a solid given by corner points: any
  // kind other than the first two is looked up in EntSld4.
  const TJwwEntNo &e = g.EntNo[g.EntN - 1];
  if (e.yn == kEntSld2) {
    const TJwwEntSld2 &s = g.EntSld2[e.no];
    return {s.x1, s.y1, s.x2, s.y2};
  }
  if (e.yn == kEntSld3) {
    const TJwwEntSld3 &s = g.EntSld3[e.no];
    return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
  }
  const TJwwEntSld4 &s = g.EntSld4[e.no];
  return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
}

TEST(ReadTempLine, SolidCornersReduceToDistinctPoints) {
  // Corners: A (0, 0), B (1, 0), C (1, 1), D (0, 1).
  const SolidCase cases[] = {
      {u"sl 0 0 1 1", kEntSld2, {0, 0, 1, 1}},
      {u"sl 0 0 0 0 1 1", kEntSld2, {0, 0, 1, 1}},       // A A C
      {u"sl 0 0 1 0 1 0", kEntSld2, {0, 0, 1, 0}},       // A B B
      {u"sl 0 0 1 0 0 0", kEntSld3, {0, 0, 1, 0, 0, 0}}, // A B A: kept
      {u"sl 0 0 1 0 1 1", kEntSld3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 0 0 0 0 1 1", kEntSld2, {0, 0, 1, 1}},       // A A A C
      {u"sl 0 0 1 0 1 0 1 0", kEntSld2, {0, 0, 1, 0}},       // A B B B
      {u"sl 0 0 0 0 1 1 1 1", kEntSld2, {0, 0, 1, 1}},       // A A C C
      {u"sl 0 0 1 0 1 1 1 0", kEntSld3, {0, 0, 1, 0, 1, 1}}, // D = B
      {u"sl 0 0 1 0 1 1 0 0", kEntSld3, {0, 0, 1, 0, 1, 1}}, // D = A
      {u"sl 0 0 1 0 1 1 1 1", kEntSld3, {0, 0, 1, 0, 1, 1}}, // D = C
      {u"sl 0 0 1 0 0 0 0 1", kEntSld3, {0, 0, 1, 0, 0, 1}}, // C = A
      {u"sl 0 0 1 0 1 0 0 1", kEntSld3, {0, 0, 1, 0, 0, 1}}, // C = B
      {u"sl 0 0 0 0 1 1 0 1", kEntSld3, {0, 0, 1, 1, 0, 1}}, // B = A
      {u"sl 0 0 1 0 1 1 0 1", kEntSld4, {0, 0, 1, 0, 1, 1, 0, 1}},
      {u"sl 1 1 2 2 3 3 4 4 9 9", kEntSld4, {1, 1, 2, 2, 3, 3, 4, 4}},
      // Within 1E-12 the points are one; at 2E-12 they are two.
      {u"sl 0 0 1E-12 0 5 5", kEntSld2, {0, 0, 5, 5}},
      {u"sl 0 0 0 -1E-12 5 5", kEntSld2, {0, 0, 5, 5}},
      {u"sl 0 0 2E-12 0 5 5", kEntSld3, {0, 0, 2E-12, 0, 5, 5}},
      {u"sl 0 0 1E-12 1E-12 5 5", kEntSld2, {0, 0, 5, 5}},
      {u"sl 0 0 1E-12 2E-12 5 5", kEntSld3, {0, 0, 1E-12, 2E-12, 5, 5}},
  };
  for (const SolidCase &c : cases) {
    TJGdata g;
    Read(g, {u"lc10 65280", c.line});
    SCOPED_TRACE(ToUtf8(c.line));
    // This has to stop the test on failure, since Corners reads the entry at EntN - 1.
    ASSERT_EQ(g.EntN, 1);
    EXPECT_EQ(LastKind(g), c.kind);
    EXPECT_EQ(Corners(g), c.corners);
  }
}

// --- Arrival index ---

TEST(ReadTempLine, ArrivalIndexKeepsOrderAndCountsEveryKind) {
  TJGdata g;
  // The first records follow the order of the kind codes, which lets the loop below expect k + 1.
  // There are eighteen lines but seventeen entities, because "msg" only opens the dimension that
  // "cs" completes.
  Read(g,
       {u"1 2 3 4", u"ci 0 0 1", u"ci 0 0 1 0 90 1 0", u"ch 0 0 1 0 \"t",
        u"pt 1 1", u"pt 1 1 1 0 2", u"msg", u"cs 0 0 1 0 \"d", u"BL 0 0 b",
        u"sl 0 0 1 1", u"sl 0 0 1 0 1 1", u"sl 0 0 1 0 1 1 0 1",
        u"sc 0 0 1 1 0 0 90 1", u"se 0 0 1 1 0 0 90 1", u"so 0 0 1 1 0 0 90 1",
        u"sg 0 0 1 1 0 0 90 1", u"ci 5 5 1", u"5 6 7 8"});
  ASSERT_EQ(g.EntN, 17);
  for (int32_t k = 0; k < 15; ++k) {
    EXPECT_EQ(g.EntNo[k].yn, k + 1);
    EXPECT_EQ(g.EntNo[k].no, 0);
  }
  EXPECT_EQ(g.EntNo[15].yn, kEntCirc);
  // The second number of an entry is the position within the list of its own kind, so the later
  // circle is 1. The arc, also written with "ci", has its own list and does not count here.
  EXPECT_EQ(g.EntNo[15].no, 1);
  EXPECT_EQ(g.EntNo[16].yn, kEntLine);
  EXPECT_EQ(g.EntNo[16].no, 1);
  EXPECT_EQ(g.EntN, k726::test::EntityCount(g));
  EXPECT_EQ(g.EntNo.size(), static_cast<size_t>(g.EntN));
  EXPECT_EQ(g.EntCirc.size(), 2u);
}

} // namespace
