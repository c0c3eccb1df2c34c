//===- tests/common/TextFileTest.cpp - Tests of the text files ------------===//
//
// The fixture files in data/ hold the same three lines in each encoding and
// line-end form; the codecs and the splitter are also checked on bytes in
// memory, where each malformed sequence can be named. Tests of the ANSI
// code page expect code page 932: always so on POSIX, and on Windows when the
// system's code page is 932 (they are skipped otherwise).
//
//===----------------------------------------------------------------------===//
#include "common/TextFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

using k726::TextEncoding;
using Lines = std::vector<std::u16string>;
namespace fs = std::filesystem;

namespace {

// The middle line mixes two-byte kanji, a one-byte katakana, and a backslash and tilde, which code
// page 932 keeps at their ASCII codes. LoadsBackWhatEncodeLinesMade encodes this list and compares
// it byte for byte with sjis_crlf.txt, so a change here needs the same change in the fixture
// files.
const Lines kFixtureLines = {u"hq", u"図形 ｱ\\~", u"end"};

// EXPECT, not ASSERT, because ASSERT can only return from a void function. Without the variable
// the test has already failed, and "." keeps a null pointer out of fs::path.
std::u16string DataFile(const char *name) {
  const char *dir = std::getenv("K726_TEST_DATA");
  EXPECT_NE(dir, nullptr) << "K726_TEST_DATA is not set";
  return (fs::path(dir ? dir : ".") / name).u16string();
}

using k726::test::FileBytes;

bool AnsiIsCodePage932() {
#ifdef _WIN32
  return GetACP() == 932;
#else
  return true;
#endif
}

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in:
// inside a helper it would end only the helper, and the test would run on.
#define SKIP_UNLESS_CODE_PAGE_932()                                            \
  if (!AnsiIsCodePage932())                                                    \
  GTEST_SKIP() << "the system's ANSI code page is not 932"

std::u16string Units(std::initializer_list<char16_t> units) {
  return std::u16string(units);
}

struct FixtureCase {
  const char *file;
  TextEncoding encoding;
};

// A failed ASSERT leaves only this helper, so the loops that call it still go on to the remaining
// files.
void ExpectFixtureLines(const FixtureCase &c) {
  Lines lines;
  TextEncoding encoding = TextEncoding::Utf16BE;
  ASSERT_TRUE(k726::LoadTextLines(DataFile(c.file), lines, encoding)) << c.file;
  EXPECT_EQ(lines, kFixtureLines) << c.file;
  EXPECT_EQ(encoding, c.encoding) << c.file;
}

// Needs no code page 932: the mark at the start of each file settles how it is decoded.
TEST(LoadTextLines, ReadsEveryMarkedEncoding) {
  for (const FixtureCase &c : {
           FixtureCase{"utf8_bom.txt", TextEncoding::Utf8Bom},
           FixtureCase{"utf16le_bom.txt", TextEncoding::Utf16LE},
           FixtureCase{"utf16be_bom.txt", TextEncoding::Utf16BE},
       })
    ExpectFixtureLines(c);
}

// The file without a final break must give the same three lines, so the end of the text closes the
// last line just as a line end does.
TEST(LoadTextLines, ReadsEveryLineEndInTheAnsiCodePage) {
  SKIP_UNLESS_CODE_PAGE_932();
  for (const char *file : {"sjis_crlf.txt", "sjis_lf.txt", "sjis_cr.txt",
                           "sjis_no_final_break.txt"})
    ExpectFixtureLines({file, TextEncoding::Ansi});
}

TEST(LoadTextLines, Utf8WithoutMarkIsReadInTheAnsiCodePage) {
  SKIP_UNLESS_CODE_PAGE_932();
  Lines lines;
  TextEncoding encoding = TextEncoding::Utf8Bom;
  ASSERT_TRUE(
      k726::LoadTextLines(DataFile("utf8_no_bom.txt"), lines, encoding));
  EXPECT_EQ(encoding, TextEncoding::Ansi);
  // An ASSERT, so that a wrong count stops the test before the indexing below reads past the end.
  // Of the middle line, five units are compared: E5 9B and E5 BD are pairs, B3 and A2 single
  // bytes, and the space follows.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], u"hq");
  // E5 9B B3 E5 BD A2 ("図形" in UTF-8) are two kanji and two katakana here.
  EXPECT_EQ(lines[1].substr(0, 5), u"蝗ｳ蠖｢ ");
  EXPECT_EQ(lines[2], u"end");
}

TEST(LoadTextLines, NulEndsTheTextAndEmptyFilesHaveNoLines) {
  Lines lines;
  TextEncoding encoding = TextEncoding::Utf8Bom;
  ASSERT_TRUE(k726::LoadTextLines(DataFile("nul_inside.txt"), lines, encoding));
  EXPECT_EQ(lines, (Lines{u"hq", u"ab"}));

  lines = {u"old"};
  ASSERT_TRUE(k726::LoadTextLines(DataFile("empty.txt"), lines, encoding));
  EXPECT_TRUE(lines.empty()); // the file's lines replace earlier content
  EXPECT_EQ(encoding, TextEncoding::Ansi);
}

TEST(LoadTextLines, UndecodableBytesBecomeReplacementCharacters) {
  SKIP_UNLESS_CODE_PAGE_932();
  Lines lines;
  TextEncoding encoding;
  ASSERT_TRUE(
      k726::LoadTextLines(DataFile("sjis_invalid.txt"), lines, encoding));
  // A lead byte before an ASCII byte stands alone; a bad pair is one
  // character; a lead byte cut off at the end is one more.
  EXPECT_EQ(lines, (Lines{u"A\uFFFD B", u"\uFFFDC", u"D\uFFFD"}));
}

// A suite of its own, because googletest wants one fixture class per suite and the LoadTextLines
// tests above use plain TEST.
class LoadTextLinesFailure : public TempDirTest {};

TEST_F(LoadTextLinesFailure, LeavesLinesAndEncodingUntouched) {
  Lines lines = {u"keep"};
  TextEncoding encoding = TextEncoding::Utf16BE;
  EXPECT_FALSE(k726::LoadTextLines(Name(u"missing.txt"), lines, encoding));
  // Some systems let a folder be opened like a file and fail only when it is read, so this case
  // can fail at a later step than a missing file.
  EXPECT_FALSE(k726::LoadTextLines(dir_.u16string(), lines, encoding));
  EXPECT_FALSE(k726::LoadTextLines(u"", lines, encoding));
  EXPECT_EQ(lines, Lines{u"keep"});
  EXPECT_EQ(encoding, TextEncoding::Utf16BE);
}

TEST_F(LoadTextLinesFailure, FileBeyondTheLimitIsNotRead) {
  // Ten of these lines make exactly 100 bytes. The limit is inclusive: 100 still loads the file,
  // 99 refuses it and leaves the list as it was.
  const std::string line = "12345678\r\n"; // 10 bytes
  std::string bytes;
  for (int i = 0; i < 10; ++i)
    bytes += line;
  MakeFile(u"k726.dat", bytes);
  Lines lines;
  TextEncoding encoding;
  EXPECT_TRUE(k726::LoadTextLines(Name(u"k726.dat"), lines, encoding, 100));
  EXPECT_EQ(lines.size(), 10u);
  lines = {u"keep"};
  EXPECT_FALSE(k726::LoadTextLines(Name(u"k726.dat"), lines, encoding, 99));
  EXPECT_EQ(lines, Lines{u"keep"});
}

TEST(DecodeText, MarksPickTheEncodingAndAreNotText) {
  TextEncoding encoding;
  EXPECT_EQ(k726::DecodeText("\xEF\xBB\xBF", encoding), u"");
  EXPECT_EQ(encoding, TextEncoding::Utf8Bom);
  EXPECT_EQ(k726::DecodeText("\xFF\xFE", encoding), u"");
  EXPECT_EQ(encoding, TextEncoding::Utf16LE);
  EXPECT_EQ(k726::DecodeText("\xFE\xFF", encoding), u"");
  EXPECT_EQ(encoding, TextEncoding::Utf16BE);
  EXPECT_EQ(k726::DecodeText("", encoding), u"");
  EXPECT_EQ(encoding, TextEncoding::Ansi);
  // Part of a mark is no mark.
  k726::DecodeText("\xEF\xBB", encoding);
  // The decoded text is ignored here, because what these two bytes mean depends on the ANSI code
  // page and this test runs under any.
  EXPECT_EQ(encoding, TextEncoding::Ansi);
}

TEST(DecodeText, Utf16KeepsSurrogatesAndReplacesAnOddByte) {
  TextEncoding encoding;
  // The length is given because the text contains NUL bytes. After the mark, 41 00 is 'A', 3D D8
  // and 00 DE are the two halves of a pair, and the ninth byte, 42, has no partner and becomes
  // U+FFFD.
  EXPECT_EQ(k726::DecodeText(std::string("\xFF\xFE"
                                         "A\0"
                                         "\x3D\xD8"
                                         "\x00\xDE"
                                         "B",
                                         9),
                             encoding),
            Units({u'A', 0xD83D, 0xDE00, 0xFFFD}));
  EXPECT_EQ(k726::DecodeText(std::string("\xFE\xFF"
                                         "\xD8\x3D"
                                         "\0A",
                                         6),
                             encoding),
            Units({0xD83D, u'A'})); // an unpaired surrogate stays as it is
}

TEST(Utf8ToUtf16, EachBadSequenceBecomesOneReplacement) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // The longest valid start of a sequence becomes one U+FFFD, and a byte that cannot continue it
  // is judged afresh. E2 82 could still have become a character, so it gives one; A0 may not
  // follow ED, so ED A0 80 gives three. Unlike NativeToPath, this loses the original bytes.
  // Literals are split where the next letter would be read as a hex digit.
  const Case cases[] = {
      {"a\x80"
       "b",
       u"a\uFFFDb"},
      {"\xFF", u"\uFFFD"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},           // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
      {"\xE2\x82", u"\uFFFD"},                           // cut off at the end
      {"\xE2\x82"
       "A",
       u"\uFFFDA"}, // cut off by ASCII
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", Units({0xD83D, 0xDE00})},
      {"\xC3\xA9\xE5\x9B\xB3", u"\u00E9図"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(k726::Utf8ToUtf16(c.bytes), c.text) << c.bytes.size();
}

TEST(Utf16ToUtf8, WritesPairsAndReplacesUnpairedSurrogates) {
  EXPECT_EQ(k726::Utf16ToUtf8(Units({0xD83D, 0xDE00})), "\xF0\x9F\x98\x80");
  // A low half without a high one before it and a high half at the very end each become U+FFFD,
  // which is EF BF BD in UTF-8.
  EXPECT_EQ(k726::Utf16ToUtf8(Units({u'a', 0xDE00, u'b', 0xD83D})),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(k726::Utf16ToUtf8(u"図\u00E9~"), "\xE5\x9B\xB3\xC3\xA9~");
}

TEST(AnsiCodePage, DecodesCodePage932) {
  SKIP_UNLESS_CODE_PAGE_932();
  // Backslash and tilde are ASCII in code page 932, not yen and overline.
  EXPECT_EQ(k726::AnsiToUtf16("\x90\x7D\x8C\x60\xB1\x5C\x7E"), u"図形ｱ\\~");
  // The byte after a lead byte decides how much is lost. The space is not a possible second byte,
  // so only 81 is replaced and the space is kept.
  EXPECT_EQ(k726::AnsiToUtf16("A\x81 B"), u"A\uFFFD B");
  // 40 could be a second byte, but the pair 85 40 has no character. As 40 is ASCII, it survives as
  // '@'.
  EXPECT_EQ(k726::AnsiToUtf16("\x85\x40"), u"\uFFFD@");
  // Here the second byte is not ASCII, so the bad pair is consumed whole and gives a single
  // U+FFFD.
  EXPECT_EQ(k726::AnsiToUtf16("\xEB\x80Z"), u"\uFFFDZ");
  EXPECT_EQ(k726::AnsiToUtf16("Z\x82"), u"Z\uFFFD");
  // The codec passes NUL through; ending the text there is left to SplitLines.
  EXPECT_EQ(k726::AnsiToUtf16(std::string("a\0b", 3)),
            std::u16string(u"a\0b", 3));
}

TEST(AnsiCodePage, UnrepresentableCharactersBecomeOneQuestionMarkEach) {
  SKIP_UNLESS_CODE_PAGE_932();
  // An accented letter outside the code page becomes a question mark, not the similar plain
  // letter.
  EXPECT_EQ(k726::Utf16ToAnsi(u"a€b\u00E9図"), "a?b?\x90\x7D");
  EXPECT_EQ(k726::Utf16ToAnsi(u"x😀y"), "x?y"); // a pair is one character
  EXPECT_EQ(k726::Utf16ToAnsi(Units({0xDE00, u'z', 0xD83D})), "?z?");
  EXPECT_EQ(k726::Utf16ToAnsi(u""), "");
}

TEST(AnsiCodePage, RoundTripsItsCharacters) {
  SKIP_UNLESS_CODE_PAGE_932();
  const std::u16string text =
      u"作図(&1) 設定(&2) ＯＫ (&Y) キャンセル (&N) ｱｲｳｴｵﾟ <ＭＳ ゴシック> \\~";
  EXPECT_EQ(k726::AnsiToUtf16(k726::Utf16ToAnsi(text)), text);
}

TEST(SplitLines, SplitsAtEveryLineEnd) {
  struct Case {
    std::u16string text;
    Lines lines;
  };
  // CR LF is one line end, but LF CR is two, and in CR CR LF the first CR stands alone. A line end
  // closes a line and does not open another, so "a\nb\n" has two lines while "\n" has one blank
  // line. A NUL hides all that follows: "a\nb\0c\nd" stops after "b", and a text that starts with
  // NUL has no lines.
  const Case cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\nb\n", {u"a", u"b"}},
      {u"a\rb\r", {u"a", u"b"}},
      {u"a\r\r\nb", {u"a", u"", u"b"}},
      {u"a\n\rb", {u"a", u"", u"b"}},
      {u"a\n\nb", {u"a", u"", u"b"}},
      {u"\n", {u""}},
      {u"\r\n\r\n", {u"", u""}},
      {u" a \r\n", {u" a "}},
      {std::u16string(u"a\nb\0c\nd", 7), {u"a", u"b"}},
      {std::u16string(u"\0abc", 4), {}},
  };
  for (const Case &c : cases) {
    Lines lines;
    k726::SplitLines(c.text, lines);
    EXPECT_EQ(lines, c.lines) << "text of length " << c.text.size();
  }
}

// LoadTextLines replaces the list, SplitLines adds to it, so a caller that reuses a list must
// clear it first.
TEST(SplitLines, AppendsToTheList) {
  Lines lines = {u"first"};
  k726::SplitLines(u"a\nb", lines);
  EXPECT_EQ(lines, (Lines{u"first", u"a", u"b"}));
}

TEST(EncodeLines, EndsEveryLineWithCrLf) {
  const Lines lines = {u"hq", u"", u"図"};
  EXPECT_EQ(k726::EncodeLines(lines, 3, true),
            "\xEF\xBB\xBFhq\r\n\r\n\xE5\x9B\xB3\r\n");
  // Only the first count lines, and never more than there are.
  EXPECT_EQ(k726::EncodeLines(lines, 1, false), "hq\r\n");
  EXPECT_EQ(k726::EncodeLines(lines, 2, true), "\xEF\xBB\xBFhq\r\n\r\n");
  // The mark is written even with no lines, so the file is still recognised as UTF-8 when read
  // back.
  EXPECT_EQ(k726::EncodeLines(lines, 0, true), "\xEF\xBB\xBF");
  EXPECT_EQ(k726::EncodeLines({}, 5, false), "");
}

TEST(EncodeLines, WritesTheAnsiCodePageWithoutMark) {
  SKIP_UNLESS_CODE_PAGE_932();
  const Lines lines = {u"hq", u"", u"図"};
  EXPECT_EQ(k726::EncodeLines(lines, 3, false), "hq\r\n\r\n\x90\x7D\r\n");
  EXPECT_EQ(k726::EncodeLines(lines, 99, false), "hq\r\n\r\n\x90\x7D\r\n");
}

TEST(EncodeLines, ReadsBackAsTheSameLines) {
  const Lines lines = {u"hq", u"ch 0 0 1 1 0 \"図形 ｱ\\~", u"", u"end"};
  for (bool utf8 : {true, false}) {
    // Passes over only the ANSI round; the skip macro would end the whole test and lose the UTF-8
    // round on other code pages.
    if (!utf8 && !AnsiIsCodePage932())
      continue;
    TextEncoding encoding;
    Lines back;
    k726::SplitLines(
        k726::DecodeText(k726::EncodeLines(lines, lines.size(), utf8),
                         encoding),
        back);
    EXPECT_EQ(back, lines) << "utf8 " << utf8;
    EXPECT_EQ(encoding, utf8 ? TextEncoding::Utf8Bom : TextEncoding::Ansi);
  }
}

// --- ForEachLine ---------------------------------------------------------

/// Collects what ForEachLine hands over, decoded, to compare with
/// LoadTextLines.
struct CollectedLines final : k726::LineSink {
  // Bytes picks its decoder by this value, so Begin must arrive before the first line.
  TextEncoding encoding = TextEncoding::Utf16BE;
  // Must be exactly 1 after a successful read and 0 when the file could not be read.
  int begins = 0;
  Lines lines;
  void Begin(TextEncoding e, uint64_t) override {
    encoding = e;
    ++begins;
  }
  // Decodes as UTF-8 or as the ANSI code page and nothing else, so lines of a UTF-16 file have to
  // arrive through Text for the comparison to hold.
  void Bytes(std::string_view line) override {
    lines.push_back(encoding == TextEncoding::Utf8Bom
                        ? k726::Utf8ToUtf16(line)
                        : k726::AnsiToUtf16(line));
  }
  // Builds a string that owns its characters, so the collected line does not depend on the view
  // after the call.
  void Text(std::u16string_view line) override { lines.emplace_back(line); }
};

using ForEachLine = TempDirTest;

TEST_F(ForEachLine, FindsTheLinesOfEveryFixture) {
  for (const char *file :
       {"utf8_bom.txt", "utf16le_bom.txt", "utf16be_bom.txt", "sjis_crlf.txt",
        "sjis_lf.txt", "sjis_cr.txt", "sjis_no_final_break.txt",
        "sjis_invalid.txt", "nul_inside.txt", "empty.txt", "utf8_no_bom.txt"}) {
    // LoadTextLines supplies the expected lines. Both sides decode with the same code page, so no
    // skip is needed, even for the sjis files.
    Lines expected;
    TextEncoding encoding;
    ASSERT_TRUE(k726::LoadTextLines(DataFile(file), expected, encoding));
    CollectedLines got;
    ASSERT_TRUE(k726::ForEachLine(DataFile(file), got)) << file;
    EXPECT_EQ(got.begins, 1) << file;
    EXPECT_EQ(got.encoding, encoding) << file;
    EXPECT_EQ(got.lines, expected) << file;
  }
  CollectedLines none;
  EXPECT_FALSE(k726::ForEachLine(Name(u"missing.txt"), none));
  EXPECT_FALSE(k726::ForEachLine(dir_.u16string(), none));
  EXPECT_EQ(none.begins, 0);
}

TEST_F(ForEachLine, LinesAcrossThePiecesOfALargeFile) {
  // The file is read a mebibyte at a time: line ends, a CR LF pair, a
  // character of two bytes and a mark-less start fall on the boundaries of
  // the pieces, and single lines span several of them.
  const size_t piece = 1u << 20;
  // The seed is fixed and the standard defines the output of mt19937, so the same file is built on
  // every platform. Taking remainders instead of using a library distribution keeps it so.
  std::mt19937 rng(10);
  for (const char *mark : {"", "\xEF\xBB\xBF", "\xFF\xFE"}) {
    const bool utf16 = mark[0] == '\xFF';
    std::string bytes = mark;
    // Appends ASCII as single bytes, or as little-endian UTF-16 with a zero high byte.
    auto put = [&](std::string_view ascii) {
      for (char c : ascii) {
        bytes.push_back(c);
        if (utf16)
          bytes.push_back('\0');
      }
    };
    // Fills up to offset without passing it. With one-byte units, padding to piece - 1 leaves the
    // next character at byte 1048575, the last of the first piece; in UTF-16, padding to piece - 2
    // lets a two-byte CR end at the same boundary.
    auto padTo = [&](size_t offset) {
      while (bytes.size() + (utf16 ? 2 : 1) <= offset)
        put("x");
    };
    padTo(piece - (utf16 ? 2 : 1));
    put("\r\n"); // CR ends the first piece, its LF starts the second
    padTo(2 * piece - (utf16 ? 2 : 1));
    put("\r"); // a lone CR at a boundary, a blank line behind it
    put("\r\n");
    for (int i = 0; i < 300; ++i) {
      // Every fiftieth line, six in all, has at least 3 * 1048576 characters and so covers whole
      // pieces. The others have fewer than 30000 and may be empty.
      const size_t length = rng() % 30000 + (i % 50 == 0 ? 3 * piece : 0);
      for (size_t k = 0; k < length; ++k)
        put(k % 7 == 0 ? " " : "a");
      // An empty line can let a CR meet the LF after it and join into one line end, so the number
      // of lines is not known here and is taken from LoadTextLines.
      put(std::array<const char *, 3>{"\r\n", "\n", "\r"}[rng() % 3]);
    }
    put("last");
    const std::u16string path = MakeFile(u"big.txt", bytes);

    Lines expected;
    TextEncoding encoding;
    ASSERT_TRUE(k726::LoadTextLines(path, expected, encoding));
    CollectedLines got;
    ASSERT_TRUE(k726::ForEachLine(path, got));
    EXPECT_EQ(got.encoding, encoding);
    // Sizes first, then a plain EXPECT_TRUE: EXPECT_EQ on the lists would print megabytes of text
    // on a failure.
    ASSERT_EQ(got.lines.size(), expected.size()) << "mark " << bytes[0];
    EXPECT_TRUE(got.lines == expected) << "mark " << bytes[0];
    std::filesystem::remove(std::filesystem::path(path));
  }
}

TEST_F(ForEachLine, BlankLinesCostNoMoreThanTheirCount) {
  // Five million blank lines in every line-end form: each is handed over,
  // empty, and nothing accumulates.
  std::string bytes;
  // Each round holds five line ends: CR LF, LF, CR, CR LF, CR. The closing CR is followed by the
  // CR of the next round or by "end", never by LF, so rounds do not merge and a million of them
  // give five million blank lines.
  for (int i = 0; i < 1000000; ++i)
    bytes += "\r\n\n\r\r\n\r";
  bytes += "end";
  struct Counter final : k726::LineSink {
    size_t blank = 0, other = 0;
    void Begin(TextEncoding, uint64_t) override {}
    void Bytes(std::string_view line) override {
      (line.empty() ? blank : other) += 1;
    }
    // Counted as other, so a line delivered as UTF-16 would break the expected count of one.
    void Text(std::u16string_view) override { ++other; }
  } counter;
  ASSERT_TRUE(k726::ForEachLine(MakeFile(u"blank.txt", bytes), counter));
  EXPECT_EQ(counter.blank, 5000000u);
  EXPECT_EQ(counter.other, 1u);
}

using WriteFileAtomic = TempDirTest;

TEST_F(WriteFileAtomic, CreatesOrReplacesTheTargetAndLeavesNothingElse) {
  const std::u16string target = Name(u"JWC_TEMP.TXT");
  ASSERT_TRUE(k726::WriteFileAtomic(target, "first\r\n"));
  EXPECT_EQ(FileBytes(fs::path(target)), "first\r\n");

  // Shorter than the first content, so leftover bytes of the old file would show.
  ASSERT_TRUE(k726::WriteFileAtomic(target, "hq\r\n"));
  EXPECT_EQ(FileBytes(fs::path(target)), "hq\r\n");
  // One entry means that the temporary file is gone as well.
  EXPECT_EQ(EntryCount(), 1u);

  // Empty content leaves an empty file; it does not delete the target.
  ASSERT_TRUE(k726::WriteFileAtomic(target, ""));
  EXPECT_EQ(FileBytes(fs::path(target)), "");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(WriteFileAtomic, WritesLargeFilesWhole) {
  std::string bytes(3 << 20, '\0');
  // The quotient shifts the pattern, which would otherwise repeat every 256 bytes: byte 0 is 0,
  // byte 256 is 1. A lost or doubled block therefore shows, and the CR, LF and NUL values among
  // the bytes would reveal any text conversion.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 7 + i / 251);
  const std::u16string target = Name(u"図面.dat");
  ASSERT_TRUE(k726::WriteFileAtomic(target, bytes));
  EXPECT_TRUE(FileBytes(fs::path(target)) == bytes);
}

TEST_F(WriteFileAtomic, FailsWithoutTouchingAnything) {
  // The folder does not exist.
  EXPECT_FALSE(k726::WriteFileAtomic(Name(u"missing/out.txt"), "x"));
  // The missing parent folder must not be created on the way.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  // The parent is a regular file.
  const std::u16string file = MakeFile(u"plain.txt", "keep");
  EXPECT_FALSE(k726::WriteFileAtomic(file + u"/out.txt", "x"));
  EXPECT_EQ(FileBytes(fs::path(file)), "keep");

  // The target is a folder: the temporary file is written, the rename
  // fails, and the temporary file goes again.
  fs::create_directory(dir_ / "folder");
  EXPECT_FALSE(k726::WriteFileAtomic(Name(u"folder"), "x"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));

  EXPECT_FALSE(k726::WriteFileAtomic(u"", "x"));
  // Counted after all four failures, so a temporary file left by any of them would show up here.
  EXPECT_EQ(EntryCount(), 2u); // plain.txt and folder
}

TEST_F(WriteFileAtomic, LoadsBackWhatEncodeLinesMade) {
  SKIP_UNLESS_CODE_PAGE_932();
  const std::u16string target = Name(u"JWC_TEMP.TXT");
  ASSERT_TRUE(k726::WriteFileAtomic(
      target, k726::EncodeLines(kFixtureLines, kFixtureLines.size(), false)));
  // Compares the raw bytes, so the missing mark and the CR LF after the last line are checked too,
  // which reading the lines back would not reveal.
  EXPECT_EQ(FileBytes(fs::path(target)),
            FileBytes(fs::path(DataFile("sjis_crlf.txt"))));
  Lines lines;
  TextEncoding encoding;
  ASSERT_TRUE(k726::LoadTextLines(target, lines, encoding));
  EXPECT_EQ(lines, kFixtureLines);
}

} // namespace
