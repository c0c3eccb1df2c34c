//===- tests/exchange/AnswerLinesTest.cpp - The outgoing buffer's bytes ---===//
//
// The buffer keeps the lines as the answer file's bytes. What goes in must
// come out as it went in, whatever it holds, and the file's bytes must be
// those the line-by-line encoding gives.
//
//===----------------------------------------------------------------------===//
#include "exchange/AnswerLines.h"

#include "common/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using k726::AnswerLines;
using Lines = std::vector<std::u16string>;

namespace {

const Lines kMixed = {
    u"0 0 1 1",
    u"",
    u"ch 0 0 1 0 \"図形 ｱ\\~ é€",
    u"x\U0001F600y",
    std::u16string{u'a', 0xD800, u'b', 0xDC00}, // unpaired surrogates
    u"lg1",
};

AnswerLines Fill(const Lines &lines) {
  AnswerLines a;
  for (const std::u16string &line : lines)
    a.push_back(line);
  return a;
}

TEST(AnswerLines, GivesBackEveryLineAsItWentIn) {
  const AnswerLines a = Fill(kMixed);
  ASSERT_EQ(a.size(), kMixed.size());
  for (size_t i = 0; i < kMixed.size(); ++i)
    EXPECT_EQ(a[i], kMixed[i]) << i;
  EXPECT_EQ(a, kMixed);
  EXPECT_EQ(Lines(a.begin(), a.end()), kMixed);
  const Lines &list = a;
  EXPECT_EQ(list, kMixed);
  EXPECT_EQ(a[kMixed.size()], u""); // beyond the end: nothing

  AnswerLines copy = a;
  EXPECT_EQ(copy, a);
  copy.push_back(u"more");
  EXPECT_FALSE(copy == a);
  EXPECT_EQ(copy[kMixed.size()], u"more");
  const AnswerLines moved = std::move(copy);
  EXPECT_EQ(moved.size(), kMixed.size() + 1);
}

TEST(AnswerLines, LineBreaksAndNulInsideALineBecomeSpaces) {
  AnswerLines a;
  a.push_back(std::u16string(u"a\rb\nc\0d", 7));
  a.PushAscii(std::string("1\r2\n3\0", 6));
  EXPECT_EQ(a, (Lines{u"a b c d", u"1 2 3 "}));
}

TEST(AnswerLines, FileBytesAreTheLinesEncodedOneByOne) {
  for (const Lines &lines : {kMixed, Lines{u"hq", u"0 0 1 1"}}) {
    const AnswerLines a = Fill(lines);
    for (bool utf8 : {true, false}) {
      for (size_t count = 0; count <= lines.size(); ++count) {
        // The count is the authority: lines beyond it are not written.
        std::string scratch;
        EXPECT_EQ(a.FileBytes(count, utf8, scratch),
                  k726::EncodeLines(lines, count, utf8))
            << "utf8 " << utf8 << " count " << count;
      }
    }
  }
}

TEST(AnswerLines, ClearGivesBackTheMemoryAndStartsAgain) {
  AnswerLines a = Fill(kMixed);
  EXPECT_EQ(a[2], kMixed[2]);
  a.clear();
  EXPECT_TRUE(a.empty());
  EXPECT_TRUE(a.begin() == a.end());
  a.push_back(u"lc3");
  EXPECT_EQ(a[0], u"lc3");
  std::string scratch;
  EXPECT_EQ(a.FileBytes(1, false, scratch), "lc3\r\n");
}

} // namespace
