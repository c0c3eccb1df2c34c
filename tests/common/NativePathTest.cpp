//===- tests/common/NativePathTest.cpp - Names between UTF-16 and bytes ---===//
//
// Every byte string must come back exactly from its UTF-16 form, or the
// program works in a folder that is not its own; names with no byte form
// are refused. On POSIX the file helpers reach files whose names are not
// UTF-8.
//
//===----------------------------------------------------------------------===//
#include "common/NativePath.h"

#include "common/MyFunc.h"
#include "common/TextFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(NativePath, EveryByteStringRoundTrips) {
  struct Case {
    const char *what;
    std::string bytes;
    std::u16string name;
  } cases[] = {
      {"ASCII", "/opt/k726/k726", u"/opt/k726/k726"},
      {"UTF-8", "/図面/é", u"/図面/é"},
      {"beyond the basic plane", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a Latin-1 byte", "/caf\xE9/k726", u"/caf\xDCE9/k726"},
      {"every byte of a broken sequence", "\xE6\x97", u"\xDCE6\xDC97"},
      {"an overlong form", "\xC0\xAF", u"\xDCC0\xDCAF"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
      {"a stray trail byte",
       "a\x80"
       "b",
       u"a\xDC80"
       "b"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(k726::NativeToPath(c.bytes), c.name);
    std::string back;
    ASSERT_TRUE(k726::PathToNative(k726::NativeToPath(c.bytes), back));
    EXPECT_EQ(back, c.bytes);
  }
  // All 256 single bytes, and all pairs of bytes from 0x80 on.
  for (int a = 1; a < 256; ++a)
    for (int b = a < 0x80 ? 0 : 0x80; b < (a < 0x80 ? 1 : 256); ++b) {
      std::string bytes(1, static_cast<char>(a));
      if (a >= 0x80)
        bytes.push_back(static_cast<char>(b));
      std::string back;
      ASSERT_TRUE(k726::PathToNative(k726::NativeToPath(bytes), back));
      ASSERT_EQ(back, bytes) << a << " " << b;
    }
}

TEST(NativePath, NamesWithoutAByteFormAreRefused) {
  std::string bytes;
  for (const std::u16string &name :
       {std::u16string(u"a\0b", 3), std::u16string(1, char16_t{0xD800}),
        std::u16string(1, char16_t{0xDC00}),
        std::u16string(1, char16_t{0xDC7F}), std::u16string{0xDBFF, u'x'}})
    EXPECT_FALSE(k726::PathToNative(name, bytes));
}

#ifndef _WIN32
using NativeFiles = TempDirTest;

TEST(NativePath, ExecutablePathNamesTheRunningProgramWhateverArgv0Says) {
  // The host's files are found beside the program, so a relative or wrong
  // argv[0] must not decide where.
  const std::u16string exe = k726::ExecutablePath("not/the/program");
  ASSERT_FALSE(exe.empty());
  std::string bytes;
  ASSERT_TRUE(k726::PathToNative(exe, bytes));
  const std::filesystem::path path(bytes);
  EXPECT_TRUE(path.is_absolute()) << bytes;
  EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe")) << bytes;
}

TEST_F(NativeFiles, FilesInAFolderWhoseNameIsNotUtf8AreTheirOwn) {
  // The folder "x\xFF" must not be mistaken for "x\uFFFD", which exists too.
  const fs::path bad = dir_ / std::string("x\xFF");
  const fs::path lookalike = dir_ / std::string("x\xEF\xBF\xBD");
  fs::create_directories(bad);
  fs::create_directories(lookalike);
  const std::u16string folder = k726::NativeToPath(bad.string()) + u"/";

  ASSERT_TRUE(k726::WriteFileAtomic(folder + u"JWC_TEMP.TXT", "hq\r\n"));
  EXPECT_TRUE(fs::exists(bad / "JWC_TEMP.TXT"));
  EXPECT_TRUE(fs::is_empty(lookalike));
  EXPECT_TRUE(FileExistsSafe(folder + u"JWC_TEMP.TXT"));
  std::vector<std::u16string> lines;
  k726::TextEncoding encoding;
  ASSERT_TRUE(k726::LoadTextLines(folder + u"JWC_TEMP.TXT", lines, encoding));
  EXPECT_EQ(lines, std::vector<std::u16string>{u"hq"});
  EXPECT_TRUE(DeleteFileSafe(folder + u"JWC_TEMP.TXT"));
  EXPECT_TRUE(fs::is_empty(bad));
}
#endif

} // namespace
