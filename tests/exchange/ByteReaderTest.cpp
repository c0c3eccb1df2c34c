//===- tests/exchange/ByteReaderTest.cpp - The file read on its bytes -----===//
//
// OpenTempFile interprets the bytes of each line and decodes only texts and
// names; ReadTempLine interprets a decoded line. Both must build the same
// model from any file: seeded hostile lines mixing record keywords, Japanese
// words, broken byte sequences, quotes, "=" and control characters are read
// both ways and the models compared field by field. Then the shapes the
// byte path treats specially: a mixed file, very long lines, many tokens,
// a file of blank lines.
//
//===----------------------------------------------------------------------===//
#include "tests/support/JGTestPeer.h"
#include "tests/support/TempDir.h"

#include "common/TextFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool AnsiIsCp932() {
  return k726::Utf16ToAnsi(u"\u65E5\u672C") == "\x93\xFA\x96\x7B";
}

class ByteReader : public TempDirTest {
protected:
  /// The host's file holding bytes; its name.
  std::u16string HostFile(const std::string &bytes) {
    return MakeFile(u"JWC_TEMP.TXT", bytes);
  }
};

// --- A dump of everything the reader can change -------------------------

struct Dumper {
  std::ostringstream out;
  Dumper &operator<<(double v) {
    out << std::bit_cast<uint64_t>(v) << ' ';
    return *this;
  }
  Dumper &operator<<(int32_t v) {
    out << v << ' ';
    return *this;
  }
  Dumper &operator<<(bool v) {
    out << (v ? 'T' : 'F') << ' ';
    return *this;
  }
  Dumper &operator<<(const std::u16string &s) {
    out << '[';
    for (char16_t c : s)
      out << static_cast<unsigned>(c) << ',';
    out << "] ";
    return *this;
  }
  Dumper &operator<<(const TJwwEntAttr &a) {
    return *this << a.IPNo << a.LGrp << a.Lay << a.Col << a.Ltp << a.Wid
                 << a.Attr;
  }
  Dumper &operator<<(const TJwwEntLine &l) {
    return *this << l.att << l.CrvNo << l.x1 << l.y1 << l.x2 << l.y2;
  }
  Dumper &operator<<(const TJwwEntText &t) {
    return *this << t.att << t.no << t.cc << t.cn << t.mw << t.mh << t.md
                 << t.x1 << t.y1 << t.x2 << t.y2 << t.fo << t.st;
  }
  template <typename T> void List(const char *name, const std::vector<T> &v) {
    out << '\n' << name << ' ';
    for (const T &e : v)
      Entity(e);
  }
  void Entity(const TJwwEntLine &l) { *this << l; }
  void Entity(const TJwwEntText &t) { *this << t; }
  void Entity(const TJwwEntCircle &c) {
    *this << c.att << c.cx << c.cy << c.cr;
  }
  void Entity(const TJwwEntArc &a) {
    *this << a.att << a.cx << a.cy << a.cr << a.sa << a.ea << a.he << a.ka;
  }
  void Entity(const TJwwEntPnt &p) { *this << p.att << p.px << p.py; }
  void Entity(const TJwwEntMark &m) {
    *this << m.att << m.px << m.py << m.bai << m.ang << m.cod;
  }
  void Entity(const TJwwEntDim &d) { *this << d.att << d.lin << d.txt; }
  void Entity(const TJwwEntBlk &b) { *this << b.att << b.px << b.py << b.nam; }
  void Entity(const TJwwEntSld2 &s) {
    *this << s.att << s.Color << s.x1 << s.y1 << s.x2 << s.y2;
  }
  void Entity(const TJwwEntSld3 &s) {
    *this << s.att << s.Color << s.x1 << s.y1 << s.x2 << s.y2 << s.x3 << s.y3;
  }
  void Entity(const TJwwEntSld4 &s) {
    *this << s.att << s.Color << s.x1 << s.y1 << s.x2 << s.y2 << s.x3 << s.y3
          << s.x4 << s.y4;
  }
  void Entity(const TJwwEntSldC &s) {
    *this << s.att << s.Color << s.cx << s.cy << s.cr << s.he << s.ka << s.sa
          << s.da << s.fl;
  }
  void Entity(const TJwwEntSldD &s) {
    *this << s.att << s.Color << s.cx << s.cy << s.cr << s.he << s.ka << s.sa
          << s.da << s.ri;
  }
  void Entity(const TJwwEntNo &e) { *this << e.yn << e.no; }
  void Entity(const TJwwEntRGB &e) { *this << e.ent << e.rgb; }
  void Entity(const TJwwIndPoint &p) { *this << p.flg << p.x << p.y << p.sta; }
  void Entity(const int32_t &v) { *this << v; }
  void Entity(const std::u16string &s) { *this << s; }
};

std::string Dump(TJGdata &g) {
  Dumper d;
  d << g.Jikukaku << g.ZumenFile << g.ZumenXsize << g.ZumenYsize << g.Zusun
    << g.AreaX1 << g.AreaY1 << g.AreaX2 << g.AreaY2 << g.CurLGrp << g.CurLay
    << g.CurCol << g.CurLtp << g.CurWid << g.CurMjs << g.CurMjsW << g.CurMjsH
    << g.CurMjsD << g.CurMjsC << g.CurFont << g.IPointN << g.WidF << g.EntN;
  for (double s : g.LGrpScale)
    d << s;
  for (const TJwwMojisyu &m : g.Mojisyu)
    d << m.W << m.H << m.D << m.C;
  for (int32_t v : g.RGB)
    d << v;
  d << JGTestPeer::w_IPNo(g) << JGTestPeer::w_LGrp(g) << JGTestPeer::w_Lay(g)
    << JGTestPeer::w_Col(g) << JGTestPeer::w_Ltp(g) << JGTestPeer::w_Wid(g)
    << JGTestPeer::w_Mjs(g) << JGTestPeer::w_MjsW(g) << JGTestPeer::w_MjsH(g)
    << JGTestPeer::w_MjsD(g) << JGTestPeer::w_MjsC(g) << JGTestPeer::w_Mbs(g)
    << JGTestPeer::w_Font(g) << JGTestPeer::w_Attr(g) << JGTestPeer::w_CrvNo(g)
    << JGTestPeer::w_CrvFl(g) << JGTestPeer::w_DimFl(g)
    << JGTestPeer::w_PtCol(g) << JGTestPeer::w_SlCol(g) << g.EntSunLine;
  d.List("ip", g.IPoints);
  d.List("gs", g.LGrpStat);
  d.List("gn", g.LGrpName);
  d.List("ls", g.LayStat);
  d.List("ln", g.LayName);
  d.List("no", g.EntNo);
  d.List("rgb", g.EntRGB);
  d.List("line", g.EntLine);
  d.List("circ", g.EntCirc);
  d.List("arc", g.EntArc);
  d.List("text", g.EntText);
  d.List("pnt", g.EntPnt);
  d.List("mark", g.EntMark);
  d.List("dim", g.EntDim);
  d.List("blk", g.EntBlk);
  d.List("s2", g.EntSld2);
  d.List("s3", g.EntSld3);
  d.List("s4", g.EntSld4);
  d.List("sc", g.EntSldC);
  d.List("se", g.EntSldE);
  d.List("so", g.EntSldO);
  d.List("sg", g.EntSldG);
  return d.out.str();
}

/// The reference: the file decoded whole, each line read as UTF-16.
std::string DumpOfDecodedLines(const std::u16string &path) {
  TJGdata g;
  std::vector<std::u16string> lines;
  k726::TextEncoding encoding;
  EXPECT_TRUE(k726::LoadTextLines(path, lines, encoding));
  for (const std::u16string &line : lines)
    JGTestPeer::ReadTempLine(g, line);
  return Dump(g);
}

std::string DumpOfFile(const std::u16string &path) {
  TJGdata g;
  g.OpenTempFile(path);
  return Dump(g);
}

// Pieces of hostile lines, as bytes of code page 932 and of UTF-8.
const char *const kAsciiPieces[] = {
    "ci",  "ch",   "cs",  "msg", "#",     "pl",    "sl",   "sc",
    "so",  "pt",   "BL",  "lg",  "lyF",   "lc10",  "lw",   "cn0",
    "cn$", "cc3",  "z1",  "pn",  "hp1",   "hp2ln", "hhp",  "hrgb",
    "hs",  "hk",   "lgn", "lyn", "file=", "\"",    "=",    "$",
    "1",   "-2.5", "1e3", " ",   "\t",    "\x01",  "\x7F", "0x1f"};
const char *const kCp932Pieces[] = {
    "\x90\x7D",     // 図
    "\x82\xA0",     // あ
    "\x81",         // a lead byte alone, or with whatever follows
    "\x85\x40",     // a pair the page lacks, ASCII behind the lead byte
    "\xEB\x80",     // a pair the page lacks
    "\xB1",         // half-width katakana
    "\x80\xA0\xFD", // single bytes of Windows' own
    "\x83\x5C",     // a pair whose second byte is a backslash
    "\x81\x40",     // full-width space
    "\x81\x01\x40", // a control character between lead and trail byte
    "\x82\"\xA0",   // a quote there
};
const char *const kUtf8Pieces[] = {
    "\xE5\x9B\xB3",     // 図
    "\xE3\x81",         // cut short
    "\xC0\xAF",         // overlong
    "\xED\xA0\x80",     // a surrogate
    "\xF0\x9F\x98\x80", // beyond the basic plane
    "\xEF\xBD\xB1",     // half-width katakana
    "\x80",             // a lone continuation byte
    "\xE3\x01\x81\x82", // a control character inside a sequence
    "\xE3\"\x81\x82",   // a quote there
};

template <size_t N>
std::string RandomFile(std::mt19937 &rng, const char *const (&local)[N],
                       const char *mark) {
  std::string bytes = mark;
  for (int line = 0; line < 400; ++line) {
    const unsigned pieces = rng() % 14;
    for (unsigned i = 0; i < pieces; ++i) {
      if (rng() % 3 == 0)
        bytes += local[rng() % N];
      else
        bytes += kAsciiPieces[rng() % std::size(kAsciiPieces)];
      if (rng() % 2)
        bytes += ' ';
    }
    bytes += std::array<const char *, 3>{"\r\n", "\n", "\r"}[rng() % 3];
  }
  return bytes;
}

TEST_F(ByteReader, BuildsTheModelOfTheDecodedLinesFromHostileFiles) {
  std::mt19937 rng(1010);
  for (int file = 0; file < 40; ++file) {
    const bool utf8 = file % 2 == 1;
    if (!utf8 && !AnsiIsCp932())
      continue;
    const std::string bytes = utf8
                                  ? RandomFile(rng, kUtf8Pieces, "\xEF\xBB\xBF")
                                  : RandomFile(rng, kCp932Pieces, "");
    const std::u16string path = HostFile(bytes);
    ASSERT_EQ(DumpOfFile(path), DumpOfDecodedLines(path)) << "file " << file;
  }
}

TEST_F(ByteReader, MixedAsciiAndJapaneseLines) {
  if (!AnsiIsCp932())
    GTEST_SKIP() << "the fixture is in code page 932";
  // Japanese in a layer name, a font, a text, a block name, a path, and a
  // keyword that is not ASCII (read as a line with a first coordinate 0).
  const std::u16string path = HostFile(k726::Utf16ToAnsi(
      u"hk 30\r\nfile=C:\\図面\\平面 図.jww\r\nlg2\r\nlgn 通り芯 X1\r\n"
      u"ly3\r\nlyn寸法\r\ncn\"$ＭＳ 明朝\r\n0 0 100 50\r\n"
      u"ch 1 2 1 0 \"通り芯 \"X1\" ｱｲｳ\r\nBL 5 6 部品\r\n図 1 2 3\r\n"
      u"hp1ln 10 20\r\nci 0 0 5\r\n"));
  TJGdata g;
  g.OpenTempFile(path);
  EXPECT_EQ(g.Jikukaku, 30);
  EXPECT_EQ(g.ZumenFile, u"C:\\図面\\平面 図.jww");
  EXPECT_EQ(g.LGrpName[2], u" 通り芯 X1");
  EXPECT_EQ(g.LayName[2 * 16 + 3], u"寸法");
  EXPECT_EQ(g.CurFont, u"ＭＳ 明朝");
  ASSERT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntText[0].st, u"通り芯 \"X1\" ｱｲｳ");
  ASSERT_EQ(g.EntBlkN, 1);
  EXPECT_EQ(g.EntBlk[0].nam, u"部品");
  ASSERT_EQ(g.EntLineN, 2);
  EXPECT_EQ(g.EntLine[1].x1, 0);
  EXPECT_EQ(g.EntLine[1].y1, 1);
  EXPECT_EQ(g.IPoints[1].sta, 2);
  EXPECT_EQ(g.EntCircN, 1);
  EXPECT_EQ(DumpOfFile(path), DumpOfDecodedLines(path));
}

TEST_F(ByteReader, VeryLongLinesAndMoreTokensThanTheArray) {
  // A text of three mebibytes, a layer name of 1000 words, an "hrgb"
  // record beyond the 356 values, and a line of 2000 numbers (no record).
  std::string text(3 << 20, 'a');
  for (size_t i = 0; i < text.size(); i += 97)
    text[i] = ' ';
  // Each word appended in two steps: GCC 12 warns falsely (-Wrestrict)
  // on a literal + std::string temporary.
  std::string name = "lgn";
  for (int i = 0; i < 1000; ++i)
    name.append(" w").append(std::to_string(i));
  std::string rgb = "hrgb";
  for (int i = 0; i < 500; ++i)
    rgb.append(" ").append(std::to_string(i));
  std::string numbers;
  for (int i = 0; i < 2000; ++i)
    numbers += "1 ";
  const std::u16string path = HostFile("\xEF\xBB\xBFlg1\r\n" + name + "\r\n" +
                                       rgb + "\r\nch 0 0 1 0 \"" + text +
                                       "\r\n" + numbers + "\r\n0 0 1 1\r\n");
  TJGdata g;
  g.OpenTempFile(path);
  ASSERT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntText[0].st.size(), text.size());
  EXPECT_EQ(g.LGrpName[1].substr(0, 7), u" w0 w1 ");
  EXPECT_EQ(g.LGrpName[1].size(), name.size() - 3);
  EXPECT_EQ(g.RGB[355], 355);
  EXPECT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntN, 2);
  EXPECT_EQ(DumpOfFile(path), DumpOfDecodedLines(path));
}

TEST_F(ByteReader, AFileOfBlankLinesAndSpaces) {
  // Two million blank lines and lines of blanks around two records: the
  // records are read, the rest changes nothing.
  std::string bytes;
  for (int i = 0; i < 1000000; ++i)
    bytes += i % 1000 == 0 ? "    \t \r\n\r\n" : "\r\n\r\n";
  bytes += "hk 45\r\n" + std::string(1 << 20, ' ') + "\r\n0 0 1 1";
  TJGdata g;
  g.OpenTempFile(HostFile(bytes));
  EXPECT_EQ(g.Jikukaku, 45);
  EXPECT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntLineN, 1);
}

} // namespace
