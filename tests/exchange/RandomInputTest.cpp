//===- tests/exchange/RandomInputTest.cpp - Hostile host files -----------===//
//
// Host files are outside input. Seeded random lines built from the record
// keywords, separators, quotes, odd numbers and stray code units go through
// the reader, both re-send walks and the answer: nothing may crash or break
// the model's invariants (run under the sanitizers, this is where an index
// or overflow fault shows).
//
//===----------------------------------------------------------------------===//
#include "exchange/JwwGaibu.h"
#include "tests/support/JGTestPeer.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

namespace {

const char16_t *const kPieces[] = {
    u"ci",     u"ch",     u"cs",     u"msg",    u"#",         u"pl",
    u"sl",     u"sc",     u"se",     u"so",     u"sg",        u"pt",
    u"BL",     u"lg",     u"lyF",    u"lc10",   u"lt",        u"lw",
    u"cn0",    u"cn$",    u"cc9",    u"z1",     u"z5",        u"pn",
    u"hp1",    u"hp99ln", u"hhp",    u"hrgb",   u"hs",        u"hk",
    u"lgn",    u"lyn",    u"file=",  u"\"",     u"=",         u"$",
    u"1",      u"-2.5",   u"1e308",  u"1e-320", u"$FFFFFFFF", u"2147483648",
    u" ",      u"\t",     u"\uFF71", u"\u3042", u"\xD800",    u"\xDC00",
    u"\uFFFD", u"\u0001"};

std::u16string RandomLine(std::mt19937 &rng) {
  std::u16string line;
  const unsigned pieces = rng() % 24;
  for (unsigned i = 0; i < pieces; ++i) {
    line += kPieces[rng() % std::size(kPieces)];
    if (rng() % 2)
      line += u' ';
  }
  return line;
}

TEST(RandomInput, ReaderAndResendSurviveHostileLines) {
  std::mt19937 rng(726);
  for (int file = 0; file < 60; ++file) {
    TJGdata g;
    for (int line = 0; line < 200; ++line)
      JGTestPeer::ReadTempLine(g, RandomLine(rng));
    EXPECT_EQ(g.EntN, k726::test::EntityCount(g));
    EXPECT_EQ(static_cast<std::size_t>(g.EntN), g.EntNo.size());
    EXPECT_EQ(g.IPoints.size(), 100u);

    g.S_Init();
    g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    g.S_EntAllp(static_cast<int32_t>(rng() % 20) - 2, -1,
                static_cast<int32_t>(rng() % 12) - 2, -1, 5, 3, 2, 255);
    EXPECT_EQ(static_cast<std::size_t>(g.t_MemN), g.t_Mem.size());
    for (const std::u16string &entry : g.t_Mem)
      EXPECT_EQ(entry.find_first_of(u"\r\n"), std::u16string::npos);
  }
}

} // namespace
