//===- tests/common/Cp932Test.cpp - The built-in code page 932 table ------===//
//
// The table is the code page of the POSIX build and is compiled everywhere,
// so these tests run on every system. Every character the table can write
// must read back as itself; the places where Windows' conversion differs
// from other converters are pinned one by one.
//
//===----------------------------------------------------------------------===//
#include "common/Cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using k726::detail::AppendCp932AsUtf16;
using k726::detail::AppendUtf16AsCp932;
using k726::detail::EncodeCp932Char;

namespace {

std::string Encode(std::u16string_view text) {
  std::string out;
  AppendUtf16AsCp932(text, out);
  return out;
}

std::u16string Decode(std::string_view bytes) {
  std::u16string out;
  AppendCp932AsUtf16(bytes, out);
  return out;
}

TEST(Cp932, EveryRepresentableCharacterReadsBackAsItself) {
  int representable = 0;
  for (uint32_t u = 0; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF)
      continue;
    const auto c = static_cast<char16_t>(u);
    char b[2];
    const int n = EncodeCp932Char(c, b);
    if (n == 0) {
      EXPECT_EQ(Encode(std::u16string(1, c)), "?") << std::hex << u;
      continue;
    }
    ++representable;
    const std::string bytes(b, static_cast<size_t>(n));
    ASSERT_EQ(Decode(bytes), std::u16string(1, c)) << std::hex << u;
    if (u < 0x80) {
      EXPECT_EQ(bytes, std::string(1, static_cast<char>(u)));
    }
  }
  // JIS X 0208 with the NEC and IBM extensions, ASCII, half-width katakana
  // and the user-defined area: far more than any single-byte page.
  EXPECT_GT(representable, 9000);
}

TEST(Cp932, EveryDecodablePairHasAWrittenForm) {
  // Duplicates decode to one character; writing it gives a pair that
  // decodes to the same character again.
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string text = Decode(std::string_view(pair, 2));
      if (text.size() != 1 || text[0] == u'\uFFFD')
        continue;
      EXPECT_EQ(Decode(Encode(text)), text) << std::hex << lead << trail;
    }
  }
}

TEST(Cp932, ConvertsAsWindowsDoes) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      // Single bytes that other converters reject.
      {"\x80", u"\u0080"},
      {"\xA0", u"\uF8F0"},
      {"\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3"},
      // ASCII stays ASCII: backslash and tilde, not yen and overline.
      {"\\~", u"\\~"},
      // Of duplicated characters Windows writes the IBM extension, not the
      // NEC-selected copy, and the JIS row before both.
      {"\xFA\x40", u"\u2170"},
      {"\x81\xE0", u"\u2252"},
      {"\x81\xCA", u"\uFFE2"},
      {"\x87\x54", u"\u2160"},
      // The user-defined area maps to the private-use area.
      {"\xF0\x40", u"\uE000"},
      {"\x90\x7D\x8C\x60\xB1", u"図形ｱ"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(Encode(c.text), c.bytes) << c.bytes;
  }
  EXPECT_EQ(Decode("\xEE\xEF"), u"\u2170"); // the copy still reads
}

TEST(Cp932, CharactersWithoutABytePairBecomeQuestionMarks) {
  // Yen sign and overline have no byte of their own; nor have the
  // characters that some converters map one way only.
  EXPECT_EQ(Encode(u"\u00A5\u203E\u00A2\u00A3\u00AC\u2016\u2212\u301C"),
            "????????");
  EXPECT_EQ(Encode(u"a\U0001F600b"), "a?b");
}

} // namespace
