//===- tests/exchange/JwwGaibuTest.cpp - Defaults, S_Init and the buffer --===//
//
// The exchange object's life before and after the host's file: every default
// of a new object, what S_Init resets for the answer and what it leaves, the
// outgoing buffer and the bookkeeping operations shared by reader and store.
//
//===----------------------------------------------------------------------===//
#include "tests/support/JGTestPeer.h"
#include "tests/support/Printers.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nine UTF-16 code units, with the angle brackets as part of the name. This is the running font of
// a new object and the one S_Init puts back; CurFont starts empty instead.
const std::u16string kDefaultFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

TEST(JwwGaibu, NewObjectHoldsEveryDefault) {
  TJGdata g;
  EXPECT_TRUE(JGTestPeer::w_FlgLGrp(g) && JGTestPeer::w_FlgLay(g) &&
              JGTestPeer::w_FlgCol(g) && JGTestPeer::w_FlgLtp(g) &&
              JGTestPeer::w_FlgWid(g) && JGTestPeer::w_FlgMjs(g) &&
              JGTestPeer::w_FlgMbs(g) && JGTestPeer::w_FlgFont(g) &&
              JGTestPeer::w_FlgPCol(g) && JGTestPeer::w_FlgSCol(g));
  EXPECT_EQ(JGTestPeer::w_IPNo(g), 0);
  EXPECT_EQ(JGTestPeer::w_LGrp(g), 0);
  EXPECT_EQ(JGTestPeer::w_Lay(g), 0);
  EXPECT_EQ(JGTestPeer::w_Col(g), 1);
  EXPECT_EQ(JGTestPeer::w_Ltp(g), 1);
  EXPECT_EQ(JGTestPeer::w_Wid(g), 0);
  EXPECT_EQ(JGTestPeer::w_Mjs(g), 1);
  EXPECT_EQ(JGTestPeer::w_MjsW(g), 2.0);
  EXPECT_EQ(JGTestPeer::w_MjsH(g), 2.0);
  EXPECT_EQ(JGTestPeer::w_MjsD(g), 0.0);
  EXPECT_EQ(JGTestPeer::w_MjsC(g), 1);
  EXPECT_EQ(JGTestPeer::w_Mbs(g), 0);
  EXPECT_EQ(JGTestPeer::w_Font(g), kDefaultFont);
  EXPECT_EQ(JGTestPeer::w_Font(g).size(), 9u);
  EXPECT_EQ(JGTestPeer::w_Attr(g), 0);
  EXPECT_EQ(JGTestPeer::w_CrvNo(g), 0);
  EXPECT_FALSE(JGTestPeer::w_CrvFl(g));
  EXPECT_FALSE(JGTestPeer::w_DimFl(g));
  EXPECT_EQ(JGTestPeer::w_PtCol(g), 1);
  EXPECT_EQ(JGTestPeer::w_SlCol(g), 0);

  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.Jikukaku, 0);
  EXPECT_TRUE(g.ZumenFile.empty());
  for (double s : g.LGrpScale)
    EXPECT_EQ(s, 1.0);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.ZumenYsize, 841.0);
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(g.Mojisyu[k], (TJwwMojisyu{3.0, 3.0, 0.0, 2})) << k;
  for (int32_t v : g.RGB)
    EXPECT_EQ(v, 0);
  EXPECT_FALSE(g.Zusun);
  EXPECT_EQ(g.AreaX1, 0);
  EXPECT_EQ(g.AreaY2, 0);
  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_EQ(g.CurLay, 0);
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_EQ(g.CurLtp, 1);
  EXPECT_EQ(g.CurWid, 0);
  EXPECT_EQ(g.CurMjs, 1);
  EXPECT_EQ(g.CurMjsW, 2.0);
  EXPECT_EQ(g.CurMjsH, 2.0);
  EXPECT_EQ(g.CurMjsD, 0.0);
  EXPECT_EQ(g.CurMjsC, 1);
  EXPECT_TRUE(g.CurFont.empty());
  ASSERT_EQ(g.IPoints.size(), 100u);
  for (const TJwwIndPoint &p : g.IPoints)
    EXPECT_EQ(p, (TJwwIndPoint{false, 0, 0, 0}));
  EXPECT_EQ(g.IPointN, 0);
  EXPECT_FALSE(g.WidF);
  EXPECT_EQ(g.LGrpStat.size(), 16u);
  EXPECT_EQ(g.LGrpName.size(), 16u);
  EXPECT_EQ(g.LayStat.size(), 256u);
  EXPECT_EQ(g.LayName.size(), 256u);

  EXPECT_EQ(g.EntSunLine, (TJwwEntLine{.att = {0, 0, 0, 1, 1, 0, 0},
                                       .CrvNo = 0,
                                       .x1 = 0,
                                       .y1 = 0,
                                       .x2 = 1.0,
                                       .y2 = 0}));

  EXPECT_EQ(g.EntN, 0);
  EXPECT_TRUE(g.EntNo.empty());
  EXPECT_EQ(k726::test::EntityCount(g), 0);
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(g.t_Mem.empty());
  EXPECT_EQ(g.t_PLineN, 0);
  EXPECT_EQ(g.aCol, 0);
  EXPECT_EQ(g.aSCol, 0);
}

// Values are moved away from their defaults first, so that DataInit has something to restore. The
// circle is read in colour 10 so that it leaves an entry in EntRGB.
TEST(JwwGaibu, DataInitRestoresDefaultsButNotRgb) {
  TJGdata g;
  JGTestPeer::ReadTempLine(g, u"hrgb 1 2 3 4 5 6 7 8");
  JGTestPeer::ReadTempLine(g, u"lg5");
  JGTestPeer::ReadTempLine(g, u"lc10 255");
  JGTestPeer::ReadTempLine(g, u"ci 0 0 1");
  g.SendMem(u"x");
  // Without this precondition the later check for an empty EntRGB would prove nothing.
  ASSERT_EQ(g.EntRGB.size(), 1u);
  g.DataInit();
  EXPECT_TRUE(g.EntRGB.empty());
  EXPECT_EQ(g.RGB[0], 1); // only "hrgb" records change it
  EXPECT_EQ(g.RGB[7], 8);
  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_TRUE(JGTestPeer::w_FlgLGrp(g));
  EXPECT_EQ(g.EntN, 0);
  EXPECT_TRUE(g.EntCirc.empty());
  EXPECT_EQ(g.t_MemN, 0);
}

TEST(JwwGaibu, SInitResetsTheAnswerStateOnly) {
  TJGdata g;
  // A host file that moves every field S_Init knows about, and the ones it
  // must leave: current settings, one-shot values and polyline/dimension state.
  const char16_t *lines[] = {
      u"lg3",       u"ly4", u"lc10 99", u"lt5", u"lw2", u"cn0 4 5 6 7", u"cc3",
      u"cn$Mincho", u"pn6", u"pl",      u"msg", u"z2",  u"hhp8",
  };
  for (const char16_t *line : lines)
    JGTestPeer::ReadTempLine(g, line);
  g.SendMem(u"kept");
  // Cleared by hand, so that the check after S_Init does not depend on which of the records above
  // clear these flags.
  JGTestPeer::w_FlgMbs(g) = JGTestPeer::w_FlgFont(g) = false;
  JGTestPeer::w_FlgPCol(g) = JGTestPeer::w_FlgSCol(g) = false;

  g.S_Init();

  EXPECT_TRUE(JGTestPeer::w_FlgLGrp(g) && JGTestPeer::w_FlgLay(g) &&
              JGTestPeer::w_FlgCol(g) && JGTestPeer::w_FlgLtp(g) &&
              JGTestPeer::w_FlgWid(g) && JGTestPeer::w_FlgMjs(g) &&
              JGTestPeer::w_FlgMbs(g) && JGTestPeer::w_FlgFont(g) &&
              JGTestPeer::w_FlgPCol(g) && JGTestPeer::w_FlgSCol(g));
  EXPECT_EQ(JGTestPeer::w_LGrp(g), 0);
  EXPECT_EQ(JGTestPeer::w_Lay(g), 0);
  EXPECT_EQ(JGTestPeer::w_Col(g), 1);
  EXPECT_EQ(JGTestPeer::w_Ltp(g), 1);
  EXPECT_EQ(JGTestPeer::w_Wid(g), 0);
  EXPECT_EQ(JGTestPeer::w_Mjs(g), 1);
  EXPECT_EQ(JGTestPeer::w_MjsW(g), 2.0);
  EXPECT_EQ(JGTestPeer::w_MjsH(g), 2.0);
  EXPECT_EQ(JGTestPeer::w_MjsD(g), 0.0);
  EXPECT_EQ(JGTestPeer::w_MjsC(g), 1);
  EXPECT_EQ(JGTestPeer::w_Mbs(g), 0);
  EXPECT_EQ(JGTestPeer::w_Font(g), kDefaultFont);
  EXPECT_EQ(JGTestPeer::w_PtCol(g), 1);
  EXPECT_EQ(JGTestPeer::w_SlCol(g), 0);

  // Left as the host's file left them.
  EXPECT_EQ(JGTestPeer::w_IPNo(g), 8);
  EXPECT_EQ(JGTestPeer::w_Attr(g), 2);
  EXPECT_EQ(JGTestPeer::w_CrvNo(g), 1);
  EXPECT_TRUE(JGTestPeer::w_DimFl(g));
  EXPECT_FALSE(JGTestPeer::w_CrvFl(g)); // "msg" cleared it
  EXPECT_TRUE(g.WidF);
  EXPECT_EQ(g.CurLGrp, 3);
  EXPECT_EQ(g.CurLay, 4);
  EXPECT_EQ(g.CurCol, 10);
  EXPECT_EQ(g.CurLtp, 5);
  EXPECT_EQ(g.CurWid, 2);
  EXPECT_EQ(g.CurMjs, 0);
  EXPECT_EQ(g.CurMjsW, 4);
  EXPECT_EQ(g.CurMjsC, 7);
  EXPECT_EQ(g.CurFont, u"Mincho");
  ASSERT_EQ(g.t_MemN, 1);
  EXPECT_EQ(g.t_Mem[0], u"kept");

  // The earlier "pl" was ended by "msg", so a second one is opened here to show that S_Init leaves
  // an open polyline open as well.
  JGTestPeer::ReadTempLine(g, u"pl");
  g.S_Init(); // again: still no line sent, the buffer stays
  EXPECT_TRUE(JGTestPeer::w_CrvFl(g));
  EXPECT_EQ(g.t_MemN, 1);
}

// One call adds exactly one entry, and an empty string counts as one. The NUL is appended as a
// string of length 1 because a NUL inside the literal would end it there.
TEST(JwwGaibu, SendMemAppendsExactlyOneLine) {
  TJGdata g;
  const std::u16string moved = u"lg1";
  g.SendMem(u"hk 0");
  g.SendMem(u"");
  g.SendMem(std::u16string(moved));
  // A line break or NUL inside a text must not start a command of its own.
  g.SendMem(u"ch 0 0 1 0 \"a\r\nhq\rb\nc" + std::u16string(1, u'\0') + u"d");
  ASSERT_EQ(g.t_MemN, 4);
  ASSERT_EQ(g.t_Mem.size(), 4u);
  EXPECT_EQ(g.t_Mem[0], u"hk 0");
  EXPECT_EQ(g.t_Mem[1], u"");
  EXPECT_EQ(g.t_Mem[2], u"lg1");
  // Each CR, LF or NUL becomes one space, so the pair after "a" gives two spaces and the single
  // ones give one each.
  EXPECT_EQ(g.t_Mem[3], u"ch 0 0 1 0 \"a  hq b c d");
}

// The buffer stays usable after StopJwwGaibu: the next line lands at index 0, so count and list
// were reset together.
TEST(JwwGaibu, StopJwwGaibuEmptiesTheBuffer) {
  TJGdata g;
  g.SendMem(u"lg1");
  g.SendMem(u"ly2");
  g.StopJwwGaibu();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(g.t_Mem.empty());
  g.SendMem(u"lc3");
  ASSERT_EQ(g.t_MemN, 1);
  EXPECT_EQ(g.t_Mem[0], u"lc3");
}

TEST(JwwGaibu, BookkeepingOperations) {
  TJGdata g;
  // AddEntNo records just the kind and the index within that kind's list. It does not add an arc,
  // so the caller has to store the entity itself.
  JGTestPeer::AddEntNo(g, kEntArc, 4);
  ASSERT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntNo[0].yn, kEntArc);
  EXPECT_EQ(g.EntNo[0].no, 4);

  const char16_t *lines[] = {u"hhp3", u"lg2", u"ly5", u"lc6",
                             u"lt7",  u"lw8", u"z4"};
  for (const char16_t *line : lines)
    JGTestPeer::ReadTempLine(g, line);
  TJwwEntAttr a;
  // GetCurAttr gathers the running values into one record. The attribute is a bit mask: "z4" sets
  // the fourth bit, which is 8.
  JGTestPeer::GetCurAttr(g, a);
  EXPECT_EQ(a.IPNo, 3);
  EXPECT_EQ(a.LGrp, 2);
  EXPECT_EQ(a.Lay, 5);
  EXPECT_EQ(a.Col, 6);
  EXPECT_EQ(a.Ltp, 7);
  EXPECT_EQ(a.Wid, 8);
  EXPECT_EQ(a.Attr, 8);

  // The target is filled with ones, a value that none of the source fields has, so a field that
  // CopyEntAttr skipped would show. The target is the first argument.
  TJwwEntAttr b{1, 1, 1, 1, 1, 1, 1};
  g.CopyEntAttr(b, a);
  EXPECT_EQ(b.IPNo, 3);
  EXPECT_EQ(b.LGrp, 2);
  EXPECT_EQ(b.Lay, 5);
  EXPECT_EQ(b.Col, 6);
  EXPECT_EQ(b.Ltp, 7);
  EXPECT_EQ(b.Wid, 8);
  EXPECT_EQ(b.Attr, 8);
}

// DataFree releases the fixed tables too, unlike DataInit, which leaves a new object's sizes.
// Reading may go on afterwards: the point, group and layer records have no place to write, while
// the final circle is appended to a list that grows, so it is the one entity counted.
TEST(JwwGaibu, ReleasedListsReadAsEmpty) {
  TJGdata g;
  const char16_t *lines[] = {u"1 2 3 4", u"ci 0 0 1", u"hp1 0 0"};
  for (const char16_t *line : lines)
    JGTestPeer::ReadTempLine(g, line);
  g.SendMem(u"x");
  g.DataFree();
  EXPECT_EQ(g.EntN, 0);
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_EQ(g.EntCircN, 0);
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(g.IPoints.empty());
  // Records that index the released arrays are dropped, not written out of
  // bounds.
  const char16_t *more[] = {u"hp1 5 5", u"lg2 1", u"ly3 1",
                            u"lgn a",   u"lyn b", u"ci 0 0 2"};
  for (const char16_t *line : more)
    JGTestPeer::ReadTempLine(g, line);
  EXPECT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntCircN, 1);
}

} // namespace
