//===- tests/exchange/StoreTest.cpp - The A_ entity store -----------------===//
//
// What each adder accepts and records (kind code in the arrival index, the
// running attributes, its own fields), the normalisation done by the
// attribute setters, the text fields taken from the text type in force, the
// dimension's measured text, the corner rules of the four-corner solid, and
// that stored entities go out through S_EntAll.
//
//===----------------------------------------------------------------------===//
#include "tests/exchange/ResendSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace k726::test;

namespace {

using Lines = std::vector<std::string>;

// The framework builds a new fixture for each test, so g_ starts from its defaults every time and
// no test depends on what another stored. esc_ is declared before g_, hence constructed first and
// destroyed last; keep that order so it is in place for the whole life of g_.
class Store : public ::testing::Test {
protected:
  EscapeScript esc_;
  TJGdata g_;
};

// Runs every adder on its own store and checks only two things: whether something was stored and
// under which kind. The tests further down look at the fields themselves.
TEST_F(Store, AddersStoreOnlyWhatTheCommandsAccept) {
  struct Case {
    const char *name;
    std::function<void(TJGdata &)> add;
    int32_t kind; // 0: nothing stored
  };
  // Cases sit in pairs on either side of each limit. A circle of radius 1e-10 is dropped and one
  // of 2e-10 kept, so the tolerance itself still counts as zero. Flatness 0 is accepted for an arc
  // but refused for the round solids and rings. Codes differ by adder: A_SolidC takes -1 and 5 but
  // not 7, while A_SolidD refuses 5, takes 100 and records it as kEntSldE.
  const Case cases[] = {
      {"line within tolerance", [](TJGdata &g) { g.A_Line(0, 0, 5e-11, 0); },
       0},
      {"line", [](TJGdata &g) { g.A_Line(0, 0, 1, 0); }, kEntLine},
      {"point at the origin", [](TJGdata &g) { g.A_Ten(0, 0); }, kEntPnt},
      {"mark", [](TJGdata &g) { g.A_Mark(0, 0, 0, 0, 20); }, kEntMark},
      {"circle of radius 0", [](TJGdata &g) { g.A_Circle(0, 0, 0); }, 0},
      {"circle of radius 1E-10", [](TJGdata &g) { g.A_Circle(0, 0, 1e-10); },
       0},
      {"circle", [](TJGdata &g) { g.A_Circle(0, 0, 2e-10); }, kEntCirc},
      {"arc of radius 0", [](TJGdata &g) { g.A_Arc(0, 0, 0, 0, 90, 1, 0); }, 0},
      {"arc of flatness 0", [](TJGdata &g) { g.A_Arc(0, 0, 1, 0, 90, 0, 0); },
       kEntArc},
      {"text of blanks",
       [](TJGdata &g) { g.A_Text(0, 0, 0, 1, 0, u" \u3000 \t"); }, 0},
      {"text without direction",
       [](TJGdata &g) { g.A_Text(0, 0, 0, 1e-10, -1e-10, u"A"); }, 0},
      {"text", [](TJGdata &g) { g.A_Text(0, 0, 0, 0, 1, u"A"); }, kEntText},
      {"dimension of zero length",
       [](TJGdata &g) { g.A_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"x"); }, 0},
      {"dimension without text direction",
       [](TJGdata &g) { g.A_Dim(0, 0, 1, 0, 0, 0, 0, 0, u"x"); }, 0},
      {"dimension", [](TJGdata &g) { g.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u""); },
       kEntDim},
      {"two-point solid collapsed",
       [](TJGdata &g) { g.A_Solid2(1, 1, 1, 1 + 5e-11); }, 0},
      {"two-point solid", [](TJGdata &g) { g.A_Solid2(0, 0, 1, 1); }, kEntSld2},
      {"triangle 1-2 collapsed",
       [](TJGdata &g) { g.A_Solid3(0, 0, 0, 0, 1, 1); }, 0},
      {"triangle 2-3 collapsed",
       [](TJGdata &g) { g.A_Solid3(0, 0, 1, 1, 1, 1); }, 0},
      {"triangle 3-1 collapsed",
       [](TJGdata &g) { g.A_Solid3(0, 0, 1, 1, 0, 0); }, 0},
      {"triangle", [](TJGdata &g) { g.A_Solid3(0, 0, 1, 0, 0, 1); }, kEntSld3},
      {"round solid of code 7",
       [](TJGdata &g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 360, 7); }, 0},
      {"round solid of flatness 0",
       [](TJGdata &g) { g.A_SolidC(0, 0, 1, 0, 0, 0, 360, 0); }, 0},
      {"round solid of code -1",
       [](TJGdata &g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 360, -1); }, kEntSldC},
      {"round solid of code 5",
       [](TJGdata &g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 360, 5); }, kEntSldC},
      {"second round solid of code 5",
       [](TJGdata &g) { g.A_SolidD(0, 0, 1, 1, 0, 0, 360, 5); }, 0},
      {"second round solid of code 100",
       [](TJGdata &g) { g.A_SolidD(0, 0, 1, -1, 0, 0, 360, 100); }, kEntSldE},
      {"ring with inner radius equal to radius",
       [](TJGdata &g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 360, 2); }, 0},
      {"ring with inner radius within tolerance of radius",
       [](TJGdata &g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 360, 2 - 5e-11); }, 0},
      {"ring without inner radius",
       [](TJGdata &g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 360, 0); }, 0},
      {"ring", [](TJGdata &g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 360, 1); },
       kEntSldO},
      {"second ring with inner radius equal to radius",
       [](TJGdata &g) { g.A_SolidG(0, 0, 2, 1, 0, 0, 360, 2); }, 0},
      {"second ring of flatness 0",
       [](TJGdata &g) { g.A_SolidG(0, 0, 2, 0, 0, 0, 360, 1); }, 0},
      {"second ring", [](TJGdata &g) { g.A_SolidG(0, 0, 2, 1, 0, 0, 360, 1); },
       kEntSldG},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    // This line occupies slot 0 of the arrival index, so a refused case must leave EntN at 1 and
    // an accepted one must land in EntNo[1].
    PutLine(g, 0, 0, 1, 0); // the store appends after what is there
    c.add(g);
    if (c.kind == 0) {
      EXPECT_EQ(g.EntN, 1);
      continue;
    }
    // Fatal on purpose: with fewer than two entries the reads of EntNo[1] below would be out of
    // range.
    ASSERT_EQ(g.EntN, 2);
    EXPECT_EQ(g.EntNo[1].yn, c.kind);
    EXPECT_EQ(g.EntNo[1].no, c.kind == kEntLine ? 1 : 0);
  }
}

// Each attribute gets a different value, so that two swapped fields cannot cancel out in the
// comparison.
TEST_F(Store, EntitiesTakeTheRunningAttributes) {
  g_.A_LGrp(3);
  g_.A_Lay(4);
  g_.A_Col(5, 0);
  g_.A_Ltp(6, 0);
  g_.A_Wid(7);
  g_.A_Attr(9);
  g_.A_PCol(8, 0);
  // Set through the peer rather than by a setter; it has to end up as the first attribute of every
  // entity stored afterwards.
  JGTestPeer::w_IPNo(g_) = 2;
  g_.A_Line(0, 0, 1, 0);
  g_.A_Circle(0, 0, 1);
  g_.A_Ten(1, 2);
  g_.A_Solid2(0, 0, 1, 1);

  // Positional values: indicated point 2, layer group 3, layer 4, colour 5, line type 6, width 7,
  // bits 9. The bits stay 9 because 1 and 8 may stand together. The point colour 8 is absent, as
  // only the point entity uses it.
  const TJwwEntAttr running{2, 3, 4, 5, 6, 7, 9};
  EXPECT_EQ(g_.EntLine[0], (TJwwEntLine{.att = running, .CrvNo = 0, .x2 = 1}));
  // The store never resets the indicated-point number or the bits.
  EXPECT_EQ(g_.EntCirc[0].att, running);
  EXPECT_EQ(g_.EntSld2[0].att, running);
  // A point carries the point colour, not the line colour.
  TJwwEntAttr point = running;
  point.Col = 8;
  EXPECT_EQ(g_.EntPnt[0], (TJwwEntPnt{.att = point, .px = 1, .py = 2}));
}

// Covers arguments that are replaced rather than refused. A mark scale of 0 becomes 1 and code 20
// becomes -3, while -2 and -7 pass through unchanged; an arc flatness of 0 becomes 1.
TEST_F(Store, MarkAndArcAreNormalised) {
  g_.A_PCol(6, 0);
  g_.A_Mark(1, 2, 0, 45, 20);
  g_.A_Mark(1, 2, -2, 45, -7);
  g_.A_Arc(1, 2, 3, 10, 20, 0, 30);
  ASSERT_EQ(g_.EntMarkN, 2);
  // Marks take the point colour 6. Line type 1 is the default, since no A_Ltp was called.
  const TJwwEntAttr mark{.Col = 6, .Ltp = 1};
  EXPECT_EQ(
      g_.EntMark[0],
      (TJwwEntMark{
          .att = mark, .px = 1, .py = 2, .bai = 1.0, .ang = 45, .cod = -3}));
  EXPECT_EQ(
      g_.EntMark[1],
      (TJwwEntMark{
          .att = mark, .px = 1, .py = 2, .bai = -2, .ang = 45, .cod = -7}));
  ASSERT_EQ(g_.EntArcN, 1);
  // Colour is 1 here, not 6: A_PCol leaves the line colour alone, and an arc uses the line colour.
  EXPECT_EQ(g_.EntArc[0], (TJwwEntArc{.att = {.Col = 1, .Ltp = 1},
                                      .cx = 1,
                                      .cy = 2,
                                      .cr = 3,
                                      .sa = 10,
                                      .ea = 20,
                                      .he = 1.0,
                                      .ka = 30}));
}

TEST_F(Store, SettersNormaliseAndRecordRgb) {
  // Host values that the setters fall back on: mapped colour 0 gives 7, mapped line type 0 gives 4
  // and width -1 gives 50. They differ from the results of the other cases, so a wrong fallback
  // shows.
  g_.CurCol = 7;
  g_.CurLtp = 4;
  g_.CurWid = 50;
  g_.CurFont = u"Host font";
  struct Case {
    const char *name;
    std::function<void(TJGdata &)> set;
    std::function<int32_t(TJGdata &)> field;
    int32_t expected;
  };
  auto col = [](TJGdata &g) { return JGTestPeer::w_Col(g); };
  // aCol is shared: A_Col and A_PCol both write the RGB of their colour to it, so it reflects the
  // latest of them. The fill has its own record, aSCol.
  auto aCol = [](TJGdata &g) { return g.aCol; };
  auto wid = [](TJGdata &g) { return JGTestPeer::w_Wid(g); };
  auto slCol = [](TJGdata &g) { return JGTestPeer::w_SlCol(g); };
  auto aSCol = [](TJGdata &g) { return g.aSCol; };
  auto attr = [](TJGdata &g) { return JGTestPeer::w_Attr(g); };
  // Some worked values. Mapping turns colour 10 into 101, 25 into 116 and line type 19 into 31. A
  // fill component out of range becomes 0 instead of being clamped, so (300, 128, 0) gives 128 *
  // 256 = 32768. Bit 16 drives out bit 8, so 24 becomes 16, and -1 becomes 1 + 2 + 4 + 16 = 23.
  const Case cases[] = {
      {"colour, host numbering", [](TJGdata &g) { g.A_Col(3, 0); }, col, 3},
      {"its RGB", [](TJGdata &g) { g.A_Col(3, 0); }, aCol, MakeRGB(0, 192, 0)},
      {"colour, mapped", [](TJGdata &g) { g.A_Col(10, 1); }, col, 101},
      {"colour 0, mapped", [](TJGdata &g) { g.A_Col(0, 1); }, col, 7},
      {"colour unchecked", [](TJGdata &g) { g.A_Col(-9, 0); }, col, -9},
      {"colour without table entry", [](TJGdata &g) { g.A_Col(50, 0); }, aCol,
       0},
      {"line type, mapped", [](TJGdata &g) { g.A_Ltp(19, 1); },
       [](TJGdata &g) { return JGTestPeer::w_Ltp(g); }, 31},
      {"line type 0, mapped", [](TJGdata &g) { g.A_Ltp(0, 1); },
       [](TJGdata &g) { return JGTestPeer::w_Ltp(g); }, 4},
      {"width -1", [](TJGdata &g) { g.A_Wid(-1); }, wid, 50},
      {"width too large", [](TJGdata &g) { g.A_Wid(40000); }, wid, 0},
      {"width -2", [](TJGdata &g) { g.A_Wid(-2); }, wid, 0},
      {"width 30000", [](TJGdata &g) { g.A_Wid(30000); }, wid, 30000},
      {"cc code 9", [](TJGdata &g) { g.A_Mbs(9); },
       [](TJGdata &g) { return JGTestPeer::w_Mbs(g); }, 0},
      {"cc code 8", [](TJGdata &g) { g.A_Mbs(8); },
       [](TJGdata &g) { return JGTestPeer::w_Mbs(g); }, 8},
      {"point colour, mapped", [](TJGdata &g) { g.A_PCol(25, 1); },
       [](TJGdata &g) { return JGTestPeer::w_PtCol(g); }, 116},
      {"its RGB", [](TJGdata &g) { g.A_PCol(25, 1); }, aCol,
       MakeRGB(128, 128, 128)},
      {"fill -5", [](TJGdata &g) { g.A_SCol(-5); }, slCol, 0},
      {"fill -5 recorded", [](TJGdata &g) { g.A_SCol(-5); }, aSCol, 0},
      {"fill above FFFFFF", [](TJGdata &g) { g.A_SCol(0x1000000); }, slCol, 0},
      {"fill FFFFFF", [](TJGdata &g) { g.A_SCol(0xFFFFFF); }, aSCol, 0xFFFFFF},
      {"fill leaves the colour", [](TJGdata &g) { g.A_SCol(255); }, col, 1},
      {"fill components", [](TJGdata &g) { g.A_SColRGB(300, 128, 0); }, slCol,
       32768},
      {"fill components recorded", [](TJGdata &g) { g.A_SColRGB(1, -1, 2); },
       aSCol, 1 + 2 * 65536},
      {"bits 8 and 16", [](TJGdata &g) { g.A_Attr(24); }, attr, 16},
      {"bits 1 and 8", [](TJGdata &g) { g.A_Attr(9); }, attr, 9},
      {"bit 32", [](TJGdata &g) { g.A_Attr(32); }, attr, 0},
      {"all bits", [](TJGdata &g) { g.A_Attr(-1); }, attr, 1 + 2 + 4 + 16},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A new object per case, because several expectations rest on untouched defaults, such as
    // colour 1 after a fill is set. Only the three numeric host values are carried over from g_;
    // the font is checked separately below.
    TJGdata g;
    g.CurCol = g_.CurCol;
    g.CurLtp = g_.CurLtp;
    g.CurWid = g_.CurWid;
    c.set(g);
    EXPECT_EQ(c.field(g), c.expected);
  }

  g_.A_Font(u"");
  EXPECT_EQ(ToUtf8(JGTestPeer::w_Font(g_)), "Host font");
  // Storing another font first proves that "<>" actively brings the host's font back. Without this
  // step, a setter that ignored "<>" would pass as well.
  g_.A_Font(u"X");
  g_.A_Font(u"<>");
  EXPECT_EQ(ToUtf8(JGTestPeer::w_Font(g_)), "Host font");
  g_.A_Font(u"<X>");
  EXPECT_EQ(ToUtf8(JGTestPeer::w_Font(g_)), "<X>");
}

// A_Col and S_Col work on the same stored value, but only sending lowers the force flag. Changing
// the value through A_Col therefore neither sends anything nor cancels a pending forced send.
TEST_F(Store, SettersLeaveTheForceFlags) {
  g_.S_Init();
  g_.A_Col(5, 0);
  g_.S_Col(5, 0); // the flag is still set: sent
  g_.A_Col(7, 0);
  g_.S_Col(7, 0); // the stored value counts as sent: nothing
  // Differs from the stored 7, so it goes out even though the flag is already down.
  g_.S_Col(1, 0);
  EXPECT_EQ(Sent(g_), (Lines{"lc5", "lc1"}));
  EXPECT_FALSE(JGTestPeer::w_FlgCol(g_));
}

// A_Text copies the style when it is called, so the second A_Mjs must not alter the text already
// stored. The colour 9 set here must reach neither text, since texts take the colour of their
// type.
TEST_F(Store, TextFieldsComeFromTheTextTypeInForce) {
  g_.Mojisyu[3] = TJwwMojisyu{2.5, 3.5, 0.5, 6};
  g_.A_Mbs(4);
  g_.A_Font(u"F");
  g_.A_LGrp(2);
  g_.A_Col(9, 0);

  // The nines are decoys: for type 3 the measures and colour must come from Mojisyu[3], which is
  // indexed directly by the type number.
  g_.A_Mjs(3, 9, 9, 9, 9, 0);
  g_.A_Text(12, 1, 2, 3, 4, u"  two words ");
  // Type 0 has no table entry behind it, so this time the measures and colour given here are the
  // ones the text receives.
  g_.A_Mjs(0, 2.5, 3.0, 0.5, 4, 0);
  g_.A_Text(3, 0, 0, 1, 0, u"free");
  ASSERT_EQ(g_.EntTextN, 2);

  const TJwwEntText &typed = g_.EntText[0];
  // The number 12 passed to A_Text is replaced by 0, while the 3 of the second text is kept.
  EXPECT_EQ(typed.no, 0);
  EXPECT_EQ(typed.cn, 3);
  EXPECT_EQ(typed.cc, 4);
  EXPECT_EQ(typed.mw, 2.5);
  EXPECT_EQ(typed.mh, 3.5);
  EXPECT_EQ(typed.md, 0.5);
  EXPECT_EQ(typed.att.Col, 6);
  EXPECT_EQ(typed.att.LGrp, 2);
  EXPECT_EQ(ToUtf8(typed.fo), "F");
  EXPECT_EQ(ToUtf8(typed.st), "  two words ");
  EXPECT_EQ(typed.x1, 1);
  EXPECT_EQ(typed.y1, 2);
  // The direction is stored as given, not added to the position: an end point would read 4 and 6
  // here.
  EXPECT_EQ(typed.x2, 3);
  EXPECT_EQ(typed.y2, 4);

  const TJwwEntText &free = g_.EntText[1];
  EXPECT_EQ(free.no, 3);
  EXPECT_EQ(free.cn, 0);
  EXPECT_EQ(free.mw, 2.5);
  EXPECT_EQ(free.mh, 3.0);
  EXPECT_EQ(free.md, 0.5);
  EXPECT_EQ(free.att.Col, 4);
}

TEST_F(Store, TextStyleKeepsMeasuresOfEveryTypeAndFallsBackToTheHost) {
  // Unlike S_Mjs, the measures are kept whatever the type.
  g_.A_Mjs(2, 1.5, 2.5, 0.25, 3, 0);
  EXPECT_EQ(JGTestPeer::w_Mjs(g_), 2);
  EXPECT_EQ(JGTestPeer::w_MjsW(g_), 1.5);
  EXPECT_EQ(JGTestPeer::w_MjsH(g_), 2.5);
  EXPECT_EQ(JGTestPeer::w_MjsD(g_), 0.25);
  EXPECT_EQ(JGTestPeer::w_MjsC(g_), 3);
  EXPECT_EQ(g_.aCol, MakeRGB(0, 192, 0));

  g_.CurMjs = 0;
  g_.CurMjsW = 4;
  g_.CurMjsH = 5;
  g_.CurMjsD = 1;
  g_.CurMjsC = 8;
  // Type 11 is not accepted, and the whole style then comes from the host: type, three measures
  // and colour 8, with aCol following that colour. None of the ones passed in may survive.
  g_.A_Mjs(11, 1, 1, 1, 1, 0);
  EXPECT_EQ(JGTestPeer::w_Mjs(g_), 0);
  EXPECT_EQ(JGTestPeer::w_MjsW(g_), 4);
  EXPECT_EQ(JGTestPeer::w_MjsH(g_), 5);
  EXPECT_EQ(JGTestPeer::w_MjsD(g_), 1);
  EXPECT_EQ(JGTestPeer::w_MjsC(g_), 8);
  EXPECT_EQ(g_.aCol, MakeRGB(255, 0, 128));

  g_.CurMjs = 5;
  // Type -1 replaces the type alone. The measures passed are kept, and colour 10 is still mapped
  // to 101.
  g_.A_Mjs(-1, 1, 2, 3, 10, 1);
  EXPECT_EQ(JGTestPeer::w_Mjs(g_), 5);
  EXPECT_EQ(JGTestPeer::w_MjsW(g_), 1);
  EXPECT_EQ(JGTestPeer::w_MjsC(g_), 101);
}

// Blank text makes A_Text store nothing, but makes A_Dim write the distance between its two
// points. From (0,0) to (3,4) that is "5", without trailing zeros; from (0,0) to (1,1) it is
// rounded to ten decimals. Text with any content is kept, outer blanks included.
TEST_F(Store, DimensionTextIsTheMeasuredLengthWhenBlank) {
  g_.Mojisyu[1] = TJwwMojisyu{1, 2, 0, 5};
  g_.A_Col(3, 0);
  g_.A_Lay(6);
  g_.A_Dim(0, 0, 3, 4, 1, 1, 1, 0, u" ");
  g_.A_Dim(0, 0, 1, 1, 1, 1, 1, 0, u"");
  g_.A_Dim(0, 0, 1, 1, 1, 1, 0, 1, u" own ");
  g_.A_Dim(0, 0, 1e300, 0, 1, 1, 0, 1, u""); // no integer overflow
  ASSERT_EQ(g_.EntDimN, 4);
  EXPECT_EQ(ToUtf8(g_.EntDim[0].txt.st), "5");
  EXPECT_EQ(ToUtf8(g_.EntDim[1].txt.st), "1.4142135624");
  EXPECT_EQ(ToUtf8(g_.EntDim[2].txt.st), " own ");
  // Only asks for some text, leaving the exact digits of so large a length open.
  EXPECT_FALSE(g_.EntDim[3].txt.st.empty());

  const TJwwEntDim &d = g_.EntDim[0];
  EXPECT_EQ(d.att.Col, 3);
  EXPECT_EQ(d.att.Lay, 6);
  // The dimension's line carries the same attributes as the dimension. Its text shares the layer
  // but takes the colour of its text type, as checked below.
  EXPECT_EQ(d.lin, (TJwwEntLine{.att = d.att, .x2 = 3, .y2 = 4}));
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.cn, 1);
  EXPECT_EQ(d.txt.mh, 2);
  EXPECT_EQ(d.txt.att.Col, 5); // the text colour
  EXPECT_EQ(d.txt.att.Lay, 6);
  EXPECT_EQ(d.txt.x1, 1);
  EXPECT_EQ(d.txt.x2, 1);
}

// Two equal neighbouring corners, P4 and P1 included, reduce the solid to a triangle of the
// remaining three in their order. Equal opposite corners, or two coincidences at once, store
// nothing.
TEST_F(Store, FourCornerSolidFollowsTheCornerRules) {
  struct Case {
    const char *name;
    double p[8];
    int32_t kind;      // 0: nothing stored
    double corners[8]; // the stored corners
  };
  const Case cases[] = {
      {"P1 = P2", {0, 0, 0, 0, 1, 0, 1, 1}, kEntSld3, {0, 0, 1, 0, 1, 1}},
      {"P1 = P3", {0, 0, 1, 0, 0, 0, 1, 1}, 0, {}},
      {"P1 = P4", {0, 0, 1, 0, 1, 1, 0, 0}, kEntSld3, {0, 0, 1, 0, 1, 1}},
      {"P2 = P3", {0, 0, 1, 0, 1, 0, 1, 1}, kEntSld3, {0, 0, 1, 0, 1, 1}},
      {"P2 = P4", {0, 0, 1, 0, 1, 1, 1, 0}, 0, {}},
      {"P3 = P4", {0, 0, 1, 0, 1, 1, 1, 1}, kEntSld3, {0, 0, 1, 0, 1, 1}},
      {"P1 = P2 = P3", {0, 0, 0, 0, 0, 0, 1, 1}, 0, {}},
      {"P1 = P2 and P3 = P4", {0, 0, 0, 0, 1, 1, 1, 1}, 0, {}},
      {"four corners",
       {0, 0, 1, 0, 1, 1, 0, 1},
       kEntSld4,
       {0, 0, 1, 0, 1, 1, 0, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    // A fill other than the default shows that the colour is handed on even when the solid ends up
    // stored as a triangle.
    g.A_SCol(77);
    g.A_Solid4(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7]);
    if (c.kind == 0) {
      EXPECT_EQ(g.EntN, 0);
      continue;
    }
    ASSERT_EQ(g.EntN, 1);
    EXPECT_EQ(g.EntNo[0].yn, c.kind);
    // A reduced solid goes into the array of triangles, so only the first six expected coordinates
    // apply.
    if (c.kind == kEntSld3) {
      const TJwwEntSld3 &s = g.EntSld3[0];
      EXPECT_EQ(s.Color, 77);
      const double got[6] = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      for (int k = 0; k < 6; ++k)
        EXPECT_EQ(got[k], c.corners[k]) << "coordinate " << k;
    } else {
      const TJwwEntSld4 &s = g.EntSld4[0];
      EXPECT_EQ(s.Color, 77);
      const double got[8] = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
      for (int k = 0; k < 8; ++k)
        EXPECT_EQ(got[k], c.corners[k]) << "coordinate " << k;
    }
  }
}

// The arguments follow another order than in A_Arc: flatness and tilt come before the start angle
// here, after both angles there. The last argument is the code for A_SolidC but the inner radius
// for A_SolidG, where 1.5 is accepted as it lies below the radius 3.
TEST_F(Store, RoundSolidsAndRingsKeepTheirFields) {
  g_.A_SColRGB(1, 2, 3);
  g_.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 100);
  g_.A_SolidG(1, 2, 3, 0.5, 10, 20, 30, 1.5);
  ASSERT_EQ(g_.EntSldCN, 1);
  const TJwwEntSldC &c = g_.EntSldC[0];
  EXPECT_EQ(c.Color, MakeRGB(1, 2, 3));
  EXPECT_EQ(c.cx, 1);
  EXPECT_EQ(c.cy, 2);
  EXPECT_EQ(c.cr, 3);
  EXPECT_EQ(c.he, 0.5);
  EXPECT_EQ(c.ka, 10);
  EXPECT_EQ(c.sa, 20);
  EXPECT_EQ(c.da, 30);
  EXPECT_EQ(c.fl, 100);
  ASSERT_EQ(g_.EntSldGN, 1);
  EXPECT_EQ(g_.EntSldG[0].ri, 1.5);
  EXPECT_EQ(g_.EntSldG[0].da, 30);
  EXPECT_EQ(g_.EntSldG[0].Color, MakeRGB(1, 2, 3));
}

// Traces four stored entities to the exact lines sent. After S_Init the force flags are up, so
// even the default ly0 goes out; later entities send only what changed.
TEST_F(Store, StoredEntitiesGoOutThroughEntAll) {
  g_.S_Init();
  g_.A_LGrp(1);
  g_.A_Col(10, 0);
  g_.A_SCol(255);
  g_.A_Solid2(0, 0, 1, 1); // colour 10: re-sent with its fill
  g_.A_Col(3, 0);
  g_.A_Solid2(0, 0, 2, 2); // the fill alone does not make an RGB solid
  // Stored as 17, since bit 16 drives out bit 8, which is why z1 and z5 go out but no z4.
  g_.A_Attr(16 + 8 + 1);
  g_.A_Line(0, 0, 1, 0);
  g_.A_Attr(0);
  g_.A_Text(1, 0, 0, 1, 0, u"T");
  g_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  const std::string font =
      ToUtf8(u"cn\"$<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  // The line type appears only before the line, as solids do not need it. The closing lg0 and ly0
  // follow the last entity, although everything was stored in group 1.
  EXPECT_EQ(Sent(g_), (Lines{"lg1", "ly0", "lc10 255", "sl 0 0 1 1", "lc3",
                             "sl 0 0 2 2", "lt1", "z1", "z5", "0 0 1 0", "cn1",
                             "cc0", font, "cv 0 0 1 0 \"T", "lg0", "ly0"}));
}

} // namespace
