//===- tests/exchange/ResendTest.cpp - S_EntAll and S_EntAllp -------------===//
//
// Whole outgoing buffers of the two re-send operations: the walk in arrival
// order, the polyline blocks of S_EntAllp, the overrides, the points where
// Esc is polled and what a stop discards, the curve index against the
// literal one-walk-per-curve algorithm, and a round trip through the reader.
//
//===----------------------------------------------------------------------===//
#include "tests/exchange/ResendSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace k726::test;

namespace {

using Lines = std::vector<std::string>;

const std::string kDefaultFontLine =
    ToUtf8(u"cn\"$<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");

class Resend : public ::testing::Test {
protected:
  EscapeScript esc_; // no key unless a test installs its own script
  TJGdata g_;
};

TJwwEntText Text(int32_t cn, double mw, double mh, double md, int32_t col,
                 const std::u16string &st) {
  TJwwEntText t;
  t.att = Att(0, 0, col);
  t.cn = cn;
  t.mw = mw;
  t.mh = mh;
  t.md = md;
  t.x2 = 1;
  t.fo = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";
  t.st = st;
  return t;
}

// The walk of the examples: line of curve 2, circle, line of curve 2, line
// without curve, line of curve 5.
void PutExampleWalk(TJGdata &g) {
  PutLine(g, 0, 0, 1, 0, 2);
  PutCircle(g, 5, 5, 2);
  PutLine(g, 1, 0, 2, 0, 2);
  PutLine(g, 0, 1, 1, 1, 0);
  PutLine(g, 3, 3, 4, 4, 5);
}

TEST_F(Resend, EmptyModelSendsBzAndTheClosingLayerOnly) {
  g_.Zusun = true;
  g_.CurLGrp = 2;
  g_.CurLay = 3;
  g_.S_Init();
  g_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), (Lines{"bz", "lg2", "ly3"}));
  // "bz" goes out on every call; the closing layer only on a change.
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), (Lines{"bz", "lg2", "ly3", "bz"}));
}

TEST_F(Resend, EntAllSendsEveryEntityInArrivalOrderWithoutBlocks) {
  PutExampleWalk(g_);
  g_.S_Init();
  g_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "ci 5 5 2",
                             "1 0 2 0", "0 1 1 1", "3 3 4 4"}));
}

TEST_F(Resend, EntAllpSendsCurvesAsBlocksAfterTheRest) {
  PutExampleWalk(g_);
  g_.S_Init();
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_),
            (Lines{"lg0", "ly0", "lc1", "lt1", "ci 5 5 2", "0 1 1 1", "pl",
                   "0 0 1 0", "1 0 2 0", "#", "pl", "3 3 4 4", "#"}));
}

TEST_F(Resend, NegativeCurveNumberIsAPlainLine) {
  PutLine(g_, 0, 0, 1, 0, -3);
  PutLine(g_, 1, 0, 2, 0, -3);
  g_.S_Init();
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  const Lines plain{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "1 0 2 0"};
  EXPECT_EQ(Sent(g_), plain);
  g_.StopJwwGaibu();
  g_.S_Init();
  g_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), plain);
}

TEST_F(Resend, BlocksAndUnknownCodesSendNothingAndDoNotBreakACurve) {
  PutLine(g_, 0, 0, 1, 0, 1);
  PutBlock(g_);
  for (int32_t code : {0, 16, -2})
    JGTestPeer::AddEntNo(g_, code, 0);
  PutLine(g_, 1, 0, 2, 0, 1);
  g_.S_Init();
  g_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_),
            (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "1 0 2 0"}));

  g_.StopJwwGaibu();
  g_.S_Init();
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), (Lines{"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0",
                             "1 0 2 0", "#"}));
}

TEST_F(Resend, BlockOpensAfterTheFirstLinesAttributesAndCarriesLaterChanges) {
  PutLine(g_, 0, 0, 1, 0, 1);
  PutLine(g_, 1, 0, 2, 0, 1, Att(0, 0, 4, 1, 0, 1));
  g_.S_Init();
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), (Lines{"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0", "lc4",
                             "z1", "1 0 2 0", "#"}));
}

TEST_F(Resend, CurveOfRejectedLinesStillSendsItsBrackets) {
  PutLine(g_, 0, 0, 0, 0, 1);
  PutLine(g_, 1, 1, 1 + 5e-11, 1, 1);
  g_.S_Init();
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), (Lines{"lg0", "ly0", "lc1", "lt1", "pl", "#"}));
}

// --- Overrides ---

TEST_F(Resend, LayerGroupAndLayerOverrides) {
  struct Case {
    int32_t a1, a2;
    Lines expected;
  };
  const Case cases[] = {
      {-1,
       -1,
       {"lg3", "ly4", "lc1", "lt1", "0 0 1 0", "lg5", "ly6", "1 0 2 0", "lg0",
        "ly0"}},
      {16,
       16,
       {"lg3", "ly4", "lc1", "lt1", "0 0 1 0", "lg5", "ly6", "1 0 2 0", "lg0",
        "ly0"}},
      {0, 0, {"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "1 0 2 0"}},
      {15,
       -1,
       {"lgF", "ly4", "lc1", "lt1", "0 0 1 0", "ly6", "1 0 2 0", "lg0", "ly0"}},
      {-1,
       9,
       {"lg3", "ly9", "lc1", "lt1", "0 0 1 0", "lg5", "ly9", "1 0 2 0", "lg0",
        "ly0"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "a1 " << c.a1 << ", a2 " << c.a2);
    TJGdata g;
    PutLine(g, 0, 0, 1, 0, 0, Att(3, 4));
    PutLine(g, 1, 0, 2, 0, 0, Att(5, 6));
    g.S_Init();
    g.S_EntAll(c.a1, c.a2, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(Sent(g), c.expected);
  }
}

TEST_F(Resend, ColourOverrideGivesLinesLcAndPointsPnButLeavesTexts) {
  TJwwEntPnt pnt;
  pnt.att = Att(0, 0, 6);
  pnt.px = pnt.py = 1;
  Put(g_, g_.EntPnt, g_.EntPntN, kEntPnt, pnt);
  TJwwEntMark mark;
  mark.att = Att(0, 0, 6);
  mark.px = mark.py = 2;
  mark.bai = 1;
  mark.cod = 1;
  Put(g_, g_.EntMark, g_.EntMarkN, kEntMark, mark);
  PutLine(g_, 0, 0, 1, 0, 0, Att(0, 0, 6));
  Put(g_, g_.EntText, g_.EntTextN, kEntText, Text(0, 2, 2, 0, 7, u"A"));
  TJwwEntDim dim;
  dim.att = Att();
  dim.lin.att = Att(0, 0, 6);
  dim.lin.x1 = 5;
  dim.lin.x2 = 8;
  dim.lin.y2 = 4;
  dim.txt = Text(0, 2, 2, 0, 7, u"");
  dim.txt.no = 2;
  dim.txt.x1 = 6;
  dim.txt.y1 = 1;
  Put(g_, g_.EntDim, g_.EntDimN, kEntDim, dim);
  TJwwEntSld2 sld;
  sld.att = Att(0, 0, 6);
  sld.x2 = sld.y2 = 2;
  Put(g_, g_.EntSld2, g_.EntSld2N, kEntSld2, sld);
  g_.S_Init();
  g_.S_EntAll(-1, -1, 3, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), (Lines{"lg0", "ly0", "pn3", "pt 1 1", "pt 2 2 1 0 1",
                             "lc3", "lt1", "0 0 1 0", "cn0 2 2 0 7", "cc0",
                             kDefaultFontLine, "ch 0 0 1 0 \"A", "msg",
                             "5 0 8 4", "cs 6 1 1 0 \"", "5", "sl 0 0 2 2"}));
}

TEST_F(Resend, SolidColourIsTheRgbFillForColourTen) {
  struct Case {
    const char *name;
    int32_t a3, a8;
    Lines expected;
  };
  const Case cases[] = {
      // A line given colour 10 selects the colour number alone.
      {"override 10 with RGB 255",
       10,
       255,
       {"lg0", "ly0", "lc10 255", "sl 0 0 1 0 0 1", "sl 0 0 2 2", "lt1",
        "0 0 1 0"}},
      {"own colours",
       -1,
       255,
       {"lg0", "ly0", "lc1", "sl 0 0 1 0 0 1", "lc10 77", "sl 0 0 2 2", "lc1",
        "lt1", "0 0 1 0"}},
      {"override 4",
       4,
       255,
       {"lg0", "ly0", "lc4", "sl 0 0 1 0 0 1", "sl 0 0 2 2", "lt1", "0 0 1 0"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    TJwwEntSld3 tri;
    tri.att = Att(0, 0, 1);
    tri.Color = 99; // not colour 10: its fill value is not used
    tri.x2 = 1;
    tri.y3 = 1;
    Put(g, g.EntSld3, g.EntSld3N, kEntSld3, tri);
    TJwwEntSld2 rgb;
    rgb.att = Att(0, 0, 10);
    rgb.Color = 77;
    rgb.x2 = rgb.y2 = 2;
    Put(g, g.EntSld2, g.EntSld2N, kEntSld2, rgb);
    PutLine(g, 0, 0, 1, 0);
    g.S_Init();
    g.S_EntAll(-1, -1, c.a3, -1, -1, -1, -1, c.a8);
    EXPECT_EQ(Sent(g), c.expected);
  }
}

TEST_F(Resend, TextColourOverrideSwitchesToFreeSizeWithOwnMeasures) {
  g_.WidF = true;
  TJwwEntText t = Text(3, 2.5, 3.5, 0.5, 2, u"Hi");
  t.cc = 1;
  t.no = 3;
  Put(g_, g_.EntText, g_.EntTextN, kEntText, t);
  g_.S_Init();
  // Colour, line type and width overrides do not reach a text.
  g_.S_EntAll(-1, -1, 3, 2, 7, 5, 4, -1);
  EXPECT_EQ(Sent(g_), (Lines{"lg0", "ly0", "cn0 2.5 3.5 0.5 5", "cc4",
                             kDefaultFontLine, "cr 0 0 1 0 \"Hi"}));

  g_.StopJwwGaibu();
  g_.S_Init();
  g_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), (Lines{"lg0", "ly0", "cn3", "cc1", kDefaultFontLine,
                             "cr 0 0 1 0 \"Hi"}));
}

TEST_F(Resend, LineTypeAndWidthOverridesReachOnlyTheKindsThatUseThem) {
  g_.WidF = true;
  PutLine(g_, 0, 0, 1, 0, 0, Att(0, 0, 1, 2, 5));
  TJwwEntSld3 tri;
  tri.att = Att(0, 0, 1, 2, 8);
  tri.x2 = 1;
  tri.y3 = 1;
  Put(g_, g_.EntSld3, g_.EntSld3N, kEntSld3, tri);
  TJwwEntSldC ring;
  ring.att = Att(0, 0, 1, 2, 8);
  ring.cr = 3;
  ring.he = 1;
  ring.fl = 0;
  Put(g_, g_.EntSldE, g_.EntSldEN, kEntSldE, ring);
  TJwwEntPnt pnt;
  pnt.att = Att(0, 0, 1, 2, 9);
  Put(g_, g_.EntPnt, g_.EntPntN, kEntPnt, pnt);
  g_.S_Init();
  g_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  // The three-point solid sends no width, the ring and the point do.
  EXPECT_EQ(Sent(g_), (Lines{"lg0", "ly0", "lc1", "lt2", "lw5", "0 0 1 0",
                             "sl 0 0 1 0 0 1", "lw8", "se 0 0 3 1 0 0 0 0",
                             "pn1", "lw9", "pt 0 0"}));

  g_.StopJwwGaibu();
  g_.S_Init();
  g_.S_EntAll(-1, -1, -1, 6, 40000, -1, -1, -1);
  EXPECT_EQ(Sent(g_),
            (Lines{"lg0", "ly0", "lc1", "lt6", "lw0", "0 0 1 0",
                   "sl 0 0 1 0 0 1", "se 0 0 3 1 0 0 0 0", "pn1", "pt 0 0"}));
}

TEST_F(Resend,
       DimensionTakesLayerFromItselfLineStyleFromItsLineTextFromItsText) {
  g_.WidF = true;
  TJwwEntDim dim;
  dim.att = Att(2, 3, 9, 9, 9, 2);
  dim.lin.att = Att(7, 7, 4, 5, 6);
  dim.lin.x2 = 3;
  dim.lin.y2 = 4;
  dim.txt = Text(0, 1.5, 2, 0, 8, u"L");
  dim.txt.cc = 2;
  Put(g_, g_.EntDim, g_.EntDimN, kEntDim, dim);
  g_.S_Init();
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(g_), (Lines{"lg2", "ly3", "lc4", "lt5", "lw6", "cn0 1.5 2 0 8",
                             "cc2", kDefaultFontLine, "z2", "msg", "0 0 3 4",
                             "cs 0 0 1 0 \"", "L", "lg0", "ly0"}));
}

// --- Esc ---

TEST_F(Resend, EscAtTheStartDiscardsTheWholeAnswer) {
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "S_EntAllp" : "S_EntAll");
    EscapeScript esc({true});
    TJGdata g;
    PutExampleWalk(g);
    g.Zusun = true;
    g.CurLGrp = 2;
    g.CurLay = 3;
    g.S_Init();
    g.SendMem(u"h#queued before");
    if (grouped)
      g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    else
      g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(Sent(g), (Lines{"lg2", "ly3"}));
    EXPECT_EQ(esc.polls(), 1u);
  }
}

TEST_F(Resend, EscIsPolledEveryHundredPositionsAndOncePerCurveNumber) {
  for (int32_t i = 0; i < 243; ++i)
    PutLine(g_, 0, i, 1, i);
  for (int32_t crv = 1; crv <= 7; ++crv)
    PutLine(g_, 0, -crv, 1, -crv, crv == 4 ? 7 : crv); // no line of curve 4
  g_.S_Init();
  {
    EscapeScript esc;
    g_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(esc.polls(), 3u); // positions 0, 100, 200
  }
  EscapeScript esc;
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(esc.polls(), 3u + 7u);
}

TEST_F(Resend, EscAtTheSecondPollStopsAfterAHundredEntities) {
  EscapeScript esc({false, true});
  for (int32_t i = 0; i < 150; ++i)
    PutLine(g_, 0, i, 1, i);
  g_.CurLGrp = 1;
  g_.S_Init();
  g_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(esc.polls(), 2u);
  EXPECT_EQ(Sent(g_), (Lines{"lg1", "ly0"}));
}

TEST_F(Resend, EscInTheCurvePassIsSeenBetweenCurvesOnly) {
  EscapeScript esc({false, false, true}); // pass 1, curve 1, curve 2
  PutExampleWalk(g_);
  g_.CurLGrp = 1;
  g_.S_Init();
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(esc.polls(), 3u);
  EXPECT_EQ(Sent(g_), (Lines{"lg1", "ly0"}));
}

TEST_F(Resend, EscInTheMainPassSkipsTheCurvePass) {
  EscapeScript esc({true});
  PutExampleWalk(g_);
  g_.S_Init();
  g_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(esc.polls(), 1u);
  EXPECT_EQ(Sent(g_), (Lines{"lg0", "ly0"}));
}

// --- The curve index against the literal algorithm ---

bool IsLineOfCurve(const TJGdata &g, int32_t pos, int32_t crv) {
  const TJwwEntNo &e = g.EntNo[static_cast<std::size_t>(pos)];
  return e.yn == kEntLine &&
         g.EntLine[static_cast<std::size_t>(e.no)].CrvNo == crv;
}

// S_EntAllp for a model of lines and blocks, spelled as the plain algorithm:
// pass 2 walks the whole arrival index once per curve number and scans
// forward from each line for the next line of its curve.
void LiteralEntAllp(TJGdata &g, int32_t a1, int32_t a3) {
  int32_t maxCrv = 0;
  for (int32_t i = 0; i < g.EntN; ++i) {
    const TJwwEntNo &e = g.EntNo[static_cast<std::size_t>(i)];
    if (e.yn != kEntLine)
      continue;
    const int32_t crv = g.EntLine[static_cast<std::size_t>(e.no)].CrvNo;
    if (crv > 0) {
      maxCrv = std::max(maxCrv, crv);
      continue;
    }
    int32_t open = 0;
    JGTestPeer::SendEntLineP(g, e.no, i, open, a1, -1, a3, -1, -1);
  }
  for (int32_t j = 1; j <= maxCrv; ++j) {
    int32_t open = 0;
    for (int32_t p = 0; p < g.EntN; ++p) {
      if (!IsLineOfCurve(g, p, j))
        continue;
      int32_t k = p + 1;
      while (k < g.EntN && !IsLineOfCurve(g, k, j))
        ++k;
      const int32_t probe = k < g.EntN ? k - 1 : g.EntN + 1;
      JGTestPeer::SendEntLineP(g, g.EntNo[static_cast<std::size_t>(p)].no,
                               probe, open, a1, -1, a3, -1, -1);
    }
  }
  g.S_LGrp(g.CurLGrp);
  g.S_Lay(g.CurLay);
}

// Lines of interleaved curves, plain lines, zero-length lines and blocks.
// The raw engine output keeps the model the same on every platform.
void PutRandomModel(TJGdata &g, uint32_t seed, int32_t count, int32_t maxCrv) {
  std::mt19937 rng(seed);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t r = rng();
    if (r % 10 == 0) {
      PutBlock(g);
      continue;
    }
    int32_t crv =
        static_cast<int32_t>(rng() % static_cast<uint32_t>(maxCrv + 2)) -
        1; // -1..max
    if (crv > 0 && maxCrv > 50)
      crv = 1 + static_cast<int32_t>(rng() % 8) * (maxCrv / 8); // sparse
    const double len = r % 17 == 0 ? 0.0 : 1.0 + (r % 5);
    PutLine(g, i, 0, i + len, 1, crv,
            Att(static_cast<int32_t>(r % 3), 0,
                1 + static_cast<int32_t>((r >> 3) % 3), 1, 0,
                static_cast<int32_t>((r >> 6) % 2)));
  }
}

TEST_F(Resend, CurveIndexSendsWhatTheLiteralWalkSends) {
  struct Case {
    uint32_t seed;
    int32_t count, maxCrv, a1, a3;
  };
  const Case cases[] = {
      {1, 400, 40, -1, -1},  {2, 400, 3, -1, -1}, {3, 250, 120, 2, 4},
      {4, 60, 5000, -1, -1}, {5, 1, 1, -1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    TJGdata fast, literal;
    PutRandomModel(fast, c.seed, c.count, c.maxCrv);
    PutRandomModel(literal, c.seed, c.count, c.maxCrv);
    fast.CurLGrp = literal.CurLGrp = 1;
    fast.S_Init();
    literal.S_Init();
    fast.S_EntAllp(c.a1, -1, c.a3, -1, -1, -1, -1, -1);
    LiteralEntAllp(literal, c.a1, c.a3);
    EXPECT_EQ(Sent(fast), Sent(literal));
  }
}

// --- Round trip through the reader ---

std::u16string Widen(const std::string &s) {
  return std::u16string(s.begin(), s.end()); // the paths here are ASCII
}

std::string DataDir() {
  if (const char *dir = std::getenv("K726_TEST_DATA"))
    return dir;
  return K726_TEST_DATA_DIR;
}

void ReadBack(const TJGdata &answer, TJGdata &copy) {
  for (int32_t i = 0; i < answer.t_MemN; ++i)
    JGTestPeer::ReadTempLine(copy, answer.t_Mem[static_cast<std::size_t>(i)]);
}

// Only what the host receives of each entity is compared, as whole records:
// a point, for instance, is sent without line type, so the copy's point has
// the line type in force when it was read back. Received() zeroes the rest.
enum Sent : unsigned { kCol = 1, kLtp = 2, kWid = 4 };

// Layer group, layer, bits and point number always travel; colour, line
// type and width as sent says.
TJwwEntAttr Received(TJwwEntAttr a, unsigned sent) {
  if (!(sent & kCol))
    a.Col = 0;
  if (!(sent & kLtp))
    a.Ltp = 0;
  if (!(sent & kWid))
    a.Wid = 0;
  return a;
}

template <typename T> T Received(T e, unsigned sent) {
  e.att = Received(e.att, sent);
  return e;
}

// A dimension: layer and bits of its own, the line's style (not its layer,
// bits or curve) and the text's style and geometry. Its free text is the
// line after the "cs" line, which the host reads and this reader does not,
// so it is left out.
TJwwEntDim Received(TJwwEntDim d) {
  d.att = Received(d.att, 0);
  d.lin.att = TJwwEntAttr{
      .Col = d.lin.att.Col, .Ltp = d.lin.att.Ltp, .Wid = d.lin.att.Wid};
  d.lin.CrvNo = 0;
  d.txt.att = TJwwEntAttr{.Col = d.txt.att.Col};
  d.txt.st.clear();
  return d;
}

template <typename T, typename Check>
void ForEachPair(const std::vector<T> &a, const std::vector<T> &b,
                 Check check) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "element " << i);
    check(a[i], b[i]);
  }
}

template <typename T>
void ExpectSameReceived(const std::vector<T> &a, const std::vector<T> &b,
                        unsigned sent) {
  ForEachPair(a, b, [sent](const T &x, const T &y) {
    EXPECT_EQ(Received(x, sent), Received(y, sent));
  });
}

// Every entity of the host's file; the lines are those the copy should
// hold, in its order. Curve numbers are compared only when the re-send
// grouped the polylines.
void ExpectSameModel(const TJGdata &a, const std::vector<TJwwEntLine> &lines,
                     const TJGdata &b, bool withCurves) {
  ForEachPair(lines, b.EntLine, [&](TJwwEntLine x, const TJwwEntLine &y) {
    if (!withCurves)
      x.CrvNo = 0;
    EXPECT_EQ(Received(x, kCol | kLtp | kWid), Received(y, kCol | kLtp | kWid));
  });
  ExpectSameReceived(a.EntCirc, b.EntCirc, kCol | kLtp | kWid);
  ExpectSameReceived(a.EntArc, b.EntArc, kCol | kLtp | kWid);
  ExpectSameReceived(a.EntText, b.EntText, kCol);
  ExpectSameReceived(a.EntPnt, b.EntPnt, kCol | kWid);
  ExpectSameReceived(a.EntMark, b.EntMark, kCol | kWid);
  ForEachPair(a.EntDim, b.EntDim, [](const auto &x, const auto &y) {
    EXPECT_EQ(Received(x), Received(y));
  });
  ExpectSameReceived(a.EntSld2, b.EntSld2, kCol | kWid);
  ExpectSameReceived(a.EntSld3, b.EntSld3, kCol);
  ExpectSameReceived(a.EntSld4, b.EntSld4, kCol);
  ExpectSameReceived(a.EntSldC, b.EntSldC, kCol);
  ExpectSameReceived(a.EntSldE, b.EntSldE, kCol | kWid);
  ExpectSameReceived(a.EntSldO, b.EntSldO, kCol);
  ExpectSameReceived(a.EntSldG, b.EntSldG, kCol);
}

std::vector<int32_t> Kinds(const TJGdata &g) {
  std::vector<int32_t> kinds;
  for (int32_t i = 0; i < g.EntN; ++i)
    kinds.push_back(g.EntNo[static_cast<std::size_t>(i)].yn);
  return kinds;
}

class RoundTrip : public Resend {
protected:
  void SetUp() override {
    host_.OpenTempFile(Widen(DataDir() + "/resend/host.txt"));
    ASSERT_GT(host_.EntN, 20) << "fixture not read";
    host_.S_Init();
    // The text-type table is the host's setting, not part of the answer.
    copy_.Mojisyu = host_.Mojisyu;
  }

  TJGdata host_, copy_;
};

TEST_F(RoundTrip, EntAllGivesTheSameEntitiesInTheSameOrder) {
  host_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  ReadBack(host_, copy_);
  EXPECT_TRUE(copy_.Zusun);
  EXPECT_EQ(Kinds(copy_), Kinds(host_));
  ExpectSameModel(host_, host_.EntLine, copy_, false);
}

TEST_F(RoundTrip, EntAllpKeepsThePolylinesAndMovesThemLast) {
  host_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  ReadBack(host_, copy_);
  std::vector<int32_t> expected;
  std::vector<int32_t> curveLines;
  for (int32_t i = 0; i < host_.EntN; ++i) {
    const TJwwEntNo &e = host_.EntNo[static_cast<std::size_t>(i)];
    const bool curve = e.yn == kEntLine &&
                       host_.EntLine[static_cast<std::size_t>(e.no)].CrvNo > 0;
    (curve ? curveLines : expected).push_back(e.yn);
  }
  expected.insert(expected.end(), curveLines.begin(), curveLines.end());
  EXPECT_EQ(Kinds(copy_), expected);
  // The host's curves are numbered in arrival order, so moving them behind
  // the other lines keeps them sorted by curve.
  std::vector<TJwwEntLine> lines = host_.EntLine;
  std::stable_partition(lines.begin(), lines.end(),
                        [](const TJwwEntLine &l) { return l.CrvNo <= 0; });
  ExpectSameModel(host_, lines, copy_, true);
}

} // namespace
