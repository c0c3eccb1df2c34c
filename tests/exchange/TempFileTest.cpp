//===- tests/exchange/TempFileTest.cpp - Loading and answering the file ---===//
//
// OpenTempFile on small fixture files in every encoding and line-end style,
// and SaveTempFile compared byte for byte with the expected answer, including
// writes that fail.
//
//===----------------------------------------------------------------------===//
#include "tests/support/JGTestPeer.h"
#include "tests/support/TempDir.h"

#include "common/TextFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Fixture(const char *name) {
  const char *root = std::getenv("K726_TEST_DATA");
  return fs::path(root ? root : "data") / "reader" / name;
}

using k726::test::FileBytes;

std::u16string U16(const fs::path &p) { return p.u16string(); }

/// A fresh folder per test, removed afterwards.
class TempFile : public TempDirTest {
protected:
  void SetUp() override {
    TempDirTest::SetUp();
    Target = dir_ / "JWC_TEMP.TXT";
  }

  /// The fixture copied to where the host puts its file, then loaded.
  void Load(TJGdata &g, const char *fixture) {
    fs::copy_file(Fixture(fixture), Target);
    g.OpenTempFile(U16(Target));
  }

  /// Every entry of the folder, to see that no temporary file stays behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    return names;
  }

  fs::path Target;
};

/// The ANSI fixtures are in code page 932, the page of the host's Japanese
/// systems; elsewhere (a Western Windows) they cannot match.
bool AnsiIsCp932() {
  return k726::Utf16ToAnsi(u"\u65E5\u672C") == "\x93\xFA\x96\x7B";
}

void SendAnswer(TJGdata &g) {
  g.SendMem(u"lg2");
  g.SendMem(u"ch 0 0 1 0 \"\u65E5\u672C \uFF76\uFF85");
}

// --- Reading ---

TEST_F(TempFile, MissingFileKeepsDefaultsAndAnswersHq) {
  TJGdata g;
  EXPECT_FALSE(g.OpenTempFile(U16(Target)));
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.IPointN, 0);
  EXPECT_EQ(g.EntN, 0);
  EXPECT_TRUE(JGTestPeer::w_FlgLGrp(g));
  EXPECT_FALSE(g.SaveTempFile(U16(Target)));
  EXPECT_EQ(FileBytes(Target), "hq\r\n");
}

TEST_F(TempFile, FolderInsteadOfFileReadsNothing) {
  fs::create_directory(Target);
  TJGdata g;
  g.MojiCode = true;
  g.OpenTempFile(U16(Target));
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.EntN, 0);
}

TEST_F(TempFile, EncodingFollowsTheByteOrderMark) {
  struct Case {
    const char *fixture;
    bool mojiCode;
  };
  const Case cases[] = {
      {"host_utf8_bom.txt", true},
      {"host_utf16le.txt", false},
      {"host_utf16be.txt", false},
      {"host_cp932.txt", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fixture);
    if (!c.mojiCode && !AnsiIsCp932() &&
        std::string_view(c.fixture) == "host_cp932.txt")
      continue;
    TJGdata g;
    g.OpenTempFile(U16(Fixture(c.fixture)));
    EXPECT_EQ(g.MojiCode, c.mojiCode);
    EXPECT_EQ(g.Jikukaku, 30);
    EXPECT_EQ(g.CurLGrp, 2);
    EXPECT_EQ(JGTestPeer::w_SlCol(g), 255);
    ASSERT_EQ(g.EntBlkN, 1);
    EXPECT_EQ(g.EntBlk[0].nam, u"\u65E5\u672C");
    ASSERT_EQ(g.EntCircN, 1);
    EXPECT_EQ(g.EntCirc[0].cr, 5);
  }
}

TEST_F(TempFile, Utf8WithoutMarkIsReadAsAnsi) {
  TJGdata g;
  g.OpenTempFile(U16(Fixture("host_utf8_nobom.txt")));
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.Jikukaku, 30); // ASCII records read the same
  ASSERT_EQ(g.EntBlkN, 1);
  EXPECT_NE(g.EntBlk[0].nam, u"\u65E5\u672C");
  EXPECT_EQ(g.EntBlk[0].nam, k726::AnsiToUtf16("\xE6\x97\xA5\xE6\x9C\xAC"));
  EXPECT_EQ(g.EntCircN, 1);
}

TEST_F(TempFile, EveryLineEndGivesTheSameLines) {
  const char *fixtures[] = {"lines_crlf.txt", "lines_lf.txt", "lines_cr.txt",
                            "lines_mixed.txt"};
  for (const char *f : fixtures) {
    SCOPED_TRACE(f);
    TJGdata g;
    g.OpenTempFile(U16(Fixture(f)));
    EXPECT_EQ(g.Jikukaku, 30);
    ASSERT_EQ(g.EntLineN, 3); // the last line has no break in some files
    EXPECT_EQ(g.EntLine[0].CrvNo, 1);
    EXPECT_EQ(g.EntLine[1].CrvNo, 1);
    EXPECT_EQ(g.EntLine[2].CrvNo, 0);
    EXPECT_EQ(g.EntLine[2].y2, 6);
  }
}

TEST_F(TempFile, EmptyFilesAndNulReadNoRecords) {
  struct Case {
    const char *fixture;
    bool mojiCode;
    double jikukaku;
  };
  const Case cases[] = {
      {"empty.txt", false, 0},
      {"bom_only.txt", true, 0},
      {"lines_nul.txt", false, 30}, // the NUL ends the text
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fixture);
    TJGdata g;
    g.OpenTempFile(U16(Fixture(c.fixture)));
    EXPECT_EQ(g.MojiCode, c.mojiCode);
    EXPECT_EQ(g.Jikukaku, c.jikukaku);
    EXPECT_EQ(g.EntN, 0);
  }
}

// --- Answering ---

TEST_F(TempFile, AnswerIsUtf8WithMarkAfterUtf8WithMark) {
  TJGdata g;
  Load(g, "host_utf8_bom.txt");
  g.S_Init();
  SendAnswer(g);
  g.SaveTempFile(U16(Target));
  EXPECT_EQ(FileBytes(Target), FileBytes(Fixture("answer_utf8.txt")));
  EXPECT_EQ(Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(TempFile, AnswerIsAnsiAfterAnyOtherEncoding) {
  if (!AnsiIsCp932())
    GTEST_SKIP() << "the ANSI code page is not 932";
  const char *fixtures[] = {"host_utf16le.txt", "host_utf8_nobom.txt",
                            "host_cp932.txt"};
  for (const char *f : fixtures) {
    SCOPED_TRACE(f);
    TJGdata g;
    fs::remove(Target);
    Load(g, f);
    SendAnswer(g);
    g.SaveTempFile(U16(Target));
    EXPECT_EQ(FileBytes(Target), FileBytes(Fixture("answer_ansi.txt")));
  }
}

TEST_F(TempFile, StoppedAnswerIsHqInTheHostsEncoding) {
  TJGdata g;
  Load(g, "host_utf8_bom.txt");
  SendAnswer(g);
  g.StopJwwGaibu();
  g.SaveTempFile(U16(Target));
  EXPECT_EQ(FileBytes(Target), "\xEF\xBB\xBFhq\r\n");
}

TEST_F(TempFile, AnswerReplacesTheHostsLongerFile) {
  TJGdata g;
  Load(g, "host_utf16le.txt");
  g.SendMem(u"");
  g.SendMem(u"lg1");
  g.SaveTempFile(U16(Target));
  EXPECT_EQ(FileBytes(Target),
            "\r\nlg1\r\n"); // an empty entry is an empty line
}

// --- The forms that say what happened ---

TEST_F(TempFile, ReadAndWriteSayWhatHappenedToWhichFile) {
  fs::copy_file(Fixture("host_utf8_bom.txt"), Target);
  TJGdata g;
  const TempFileResult read = g.ReadTempFile(U16(Target));
  EXPECT_TRUE(read.ok());
  EXPECT_TRUE(static_cast<bool>(read));
  EXPECT_EQ(read.status, TempFileStatus::Done);
  EXPECT_EQ(read.file, U16(Target));
  EXPECT_EQ(read.reason, "");
  EXPECT_GT(g.EntN, 0);
  SendAnswer(g);
  const TempFileResult written = g.WriteTempFile(U16(Target));
  EXPECT_TRUE(written.ok());
  EXPECT_EQ(written.file, U16(Target));
  EXPECT_EQ(g.SaveError, "");
  EXPECT_NE(FileBytes(Target).find("lg2\r\n"), std::string::npos);

  // Each failure: its status, the file, the reason OpenError or SaveError
  // holds; the model and the file as OpenTempFile and SaveTempFile leave
  // them.
  TJGdata h;
  const fs::path absent = dir_ / "none.txt";
  const TempFileResult none = h.ReadTempFile(U16(absent));
  EXPECT_FALSE(none);
  EXPECT_EQ(none.status, TempFileStatus::Absent);
  EXPECT_EQ(none.file, U16(absent));
  EXPECT_EQ(none.reason, "no such file");
  EXPECT_EQ(h.EntN, 0);

  fs::create_directory(dir_ / "folder");
  const TempFileResult folder = h.ReadTempFile(U16(dir_ / "folder"));
  EXPECT_FALSE(folder);
  EXPECT_NE(folder.reason, "");
  EXPECT_EQ(folder.reason, h.OpenError);

  h.SendMem(u"lg1");
  const fs::path nowhere = dir_ / "missing" / "JWC_TEMP.TXT";
  const TempFileResult cannot = h.WriteTempFile(U16(nowhere));
  EXPECT_FALSE(cannot);
  EXPECT_EQ(cannot.status, TempFileStatus::CannotWrite);
  EXPECT_EQ(cannot.file, U16(nowhere));
  EXPECT_NE(cannot.reason, "");
  EXPECT_EQ(cannot.reason, h.SaveError);
  EXPECT_FALSE(fs::exists(nowhere));
}

// --- Failed writes ---

TEST_F(TempFile, AnswerIntoMissingFolderFailsQuietly) {
  TJGdata g;
  g.SendMem(u"lg1");
  const fs::path target = dir_ / "missing" / "JWC_TEMP.TXT";
  EXPECT_FALSE(g.SaveTempFile(U16(target)));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(TempFile, AnswerOntoAFolderLeavesTheFolder) {
  fs::create_directory(Target);
  TJGdata g;
  g.SendMem(u"lg1");
  EXPECT_FALSE(g.SaveTempFile(U16(Target)));
  EXPECT_TRUE(fs::is_directory(Target));
  EXPECT_EQ(Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(TempFile, AnswerThatCannotBeReplacedIsWrittenInPlace) {
  // The longest name a folder entry may have: the temporary file, whose name
  // extends the target's, cannot be made beside it. The host's file must not
  // stay behind as the answer: it is overwritten in place.
#ifdef _WIN32
  GTEST_SKIP() << "relies on the 255-unit limit of a POSIX folder entry";
#endif
  const fs::path target = dir_ / std::string(255, 'J');
  {
    std::ofstream host(target, std::ios::binary);
    host << "hk 30\r\nci 1 2 3\r\n";
  }
  ASSERT_TRUE(fs::exists(target));
  TJGdata g;
  g.OpenTempFile(U16(target));
  EXPECT_EQ(g.EntCircN, 1);
  g.SendMem(u"lg1");
  EXPECT_FALSE(g.SaveTempFile(U16(target)));
  EXPECT_EQ(FileBytes(target), "lg1\r\n");
  EXPECT_EQ(Entries().size(), 1u);
}

} // namespace
