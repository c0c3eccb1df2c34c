//===- tests/common/WriteFileTest.cpp - Replacing the answer and settings -===//
//
// The write side of TextFile: the answer for the host, which must be whole
// or gone, and the settings file, which must be the old one or the new one.
// The folder cases run unprivileged (see Unprivileged.h), since root is not
// bound by a read-only folder.
//
//===----------------------------------------------------------------------===//
#include "common/TextFile.h"

#include "tests/common/Unprivileged.h"
#include "tests/fault/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifndef _WIN32
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class WriteFile : public TempDirTest {
protected:
  fs::path Path(const char *name) const { return dir_ / name; }
  std::u16string U16(const char *name) const { return Path(name).u16string(); }
};

TEST_F(WriteFile, AnswerReplacesTheHostsFileAndLeavesNothingElse) {
  MakeFile(u"JWC_TEMP.TXT", "hk 0\r\nhp1 0 0\r\n");
  EXPECT_EQ(k726::WriteAnswerFile(U16("JWC_TEMP.TXT"), "hq\r\n"), "");
  EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), "hq\r\n");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(WriteFile, AnswerThatCannotBeWrittenAnywhereDoesNotLeaveTheHostsFile) {
  // A folder in the answer's place: nothing can be written, and the folder
  // stays as it is.
  fs::create_directories(Path("JWC_TEMP.TXT") / "keep");
  EXPECT_NE(k726::WriteAnswerFile(U16("JWC_TEMP.TXT"), "hq\r\n"), "");
  EXPECT_TRUE(fs::is_directory(Path("JWC_TEMP.TXT") / "keep"));
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(WriteFile, DiscardedAnswerIsGone) {
  MakeFile(u"JWC_TEMP.TXT", "hk 0\r\n");
  k726::DiscardAnswerFile(U16("JWC_TEMP.TXT"));
  EXPECT_EQ(EntryCount(), 0u);
  k726::DiscardAnswerFile(U16("JWC_TEMP.TXT")); // nothing there: no harm
}

TEST_F(WriteFile, SettingsFileIsReplacedOnlyWhenItsBytesChange) {
  const std::string bytes = "\xEF\xBB\xBF"
                            "50\r\n50\r\n";
  MakeFile(u"k726.dat", bytes);
  const auto before = fs::last_write_time(Path("k726.dat"));
#ifndef _WIN32
  struct stat st;
  ASSERT_EQ(stat(Path("k726.dat").c_str(), &st), 0);
  const ino_t inode = st.st_ino;
#endif
  EXPECT_EQ(k726::WriteSettingsFile(U16("k726.dat"), bytes), "");
  EXPECT_EQ(fs::last_write_time(Path("k726.dat")), before);
#ifndef _WIN32
  ASSERT_EQ(stat(Path("k726.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, inode); // not even replaced by an equal file
#endif

  EXPECT_EQ(k726::WriteSettingsFile(U16("k726.dat"), bytes + "7\r\n"), "");
  EXPECT_EQ(Read(Path("k726.dat")), bytes + "7\r\n");
  EXPECT_EQ(k726::WriteSettingsFile(U16("new.dat"), bytes), "");
  EXPECT_EQ(Read(Path("new.dat")), bytes);
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(WriteFile, NamesTooLongForTheTemporarySuffixStillGetWritten) {
  // 240 bytes: the name fits the limit of 255, the name with
  // ".<16 hex>.tmp" does not.
  for (const size_t length : {size_t{234}, size_t{240}, size_t{255}}) {
    const std::string name = std::string(length - 4, 'k') + ".dat";
    SCOPED_TRACE(length);
    MakeFile(fs::path(name).u16string(), "old\r\n");
    EXPECT_EQ(k726::WriteSettingsFile(U16(name.c_str()), "new\r\n"), "");
    EXPECT_EQ(Read(Path(name.c_str())), "new\r\n");
    EXPECT_EQ(k726::WriteAnswerFile(U16(name.c_str()), "hq\r\n"), "");
    EXPECT_EQ(Read(Path(name.c_str())), "hq\r\n");
    EXPECT_EQ(EntryCount(), 1u);
    fs::remove(Path(name.c_str()));
  }
}

#ifndef _WIN32

TEST_F(WriteFile, TemporaryNamesCannotBePlantedAhead) {
  // Names made of this process's id and a counter were the old scheme:
  // planting them all made every write fail and the answer be deleted.
  MakeFile(u"JWC_TEMP.TXT", "hk 0\r\n");
  for (int n = 0; n < 100; ++n)
    MakeFile(u"JWC_TEMP.TXT." + fs::path(std::to_string(getpid())).u16string() +
                 u"-" + fs::path(std::to_string(n)).u16string() + u".tmp",
             "planted");
  EXPECT_EQ(k726::WriteAnswerFile(U16("JWC_TEMP.TXT"), "hq\r\n"), "");
  EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), "hq\r\n");
  EXPECT_EQ(EntryCount(), 101u); // the planted files are not touched
}

TEST_F(WriteFile, SettingsFileThatIsAFifoIsReplacedWithoutReadingIt) {
  // A writer that offers the new bytes themselves: a reader that waited for
  // it would find the file unchanged and leave the FIFO, which then hangs
  // every later run.
  const std::string bytes = "\xEF\xBB\xBF"
                            "10\r\n";
  ASSERT_EQ(mkfifo(Path("k726.dat").c_str(), 0600), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    const int fd = open(Path("k726.dat").c_str(), O_WRONLY);
    if (fd >= 0 && write(fd, bytes.data(), bytes.size()) > 0)
      close(fd);
    _exit(0);
  }
  ASSERT_GT(writer, 0);
  EXPECT_EQ(k726::WriteSettingsFile(U16("k726.dat"), bytes), "");
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(Path("k726.dat"))));
  EXPECT_EQ(Read(Path("k726.dat")), bytes);
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(WriteFile, SettingsFileWhoseFolderCannotBeFlushedIsReported) {
  // The second flush is the folder's, after the rename: the new file is in
  // place, but a power cut could still bring back the old one.
  MakeFile(u"k726.dat", "old\r\n");
  k726::fault::Plan plan;
  plan.op = k726::fault::Op::Flush;
  plan.n = 2;
  plan.kind = k726::fault::Kind::IoError;
  k726::fault::Arm(plan);
  const std::string why = k726::WriteSettingsFile(U16("k726.dat"), "new\r\n");
  const bool fired = k726::fault::Fired();
  k726::fault::Disarm();
  ASSERT_TRUE(fired);
  EXPECT_NE(why.find("folder"), std::string::npos) << why;
  EXPECT_EQ(Read(Path("k726.dat")), "new\r\n");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(WriteFile, ReplacedFilesKeepTheirPermissions) {
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read}) {
    for (const char *name : {"JWC_TEMP.TXT", "k726.dat"}) {
      SCOPED_TRACE(name);
      fs::remove(Path(name));
      MakeFile(fs::path(name).u16string(), "old\r\n");
      fs::permissions(Path(name), mode);
      if (name[0] == 'J')
        EXPECT_EQ(k726::WriteAnswerFile(U16(name), "new\r\n"), "");
      else
        EXPECT_EQ(k726::WriteSettingsFile(U16(name), "new\r\n"), "");
      EXPECT_EQ(Read(Path(name)), "new\r\n");
      EXPECT_EQ(fs::status(Path(name)).permissions(), mode);
    }
  }
}

/// A folder of one file that the unprivileged user may write but not the
/// folder; permissions are restored afterwards so it can be removed.
class ReadOnlyFolder : public WriteFile {
protected:
  void SetUp() override {
    WriteFile::SetUp();
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_all |
                              fs::perms::others_all);
  }
  void Seal() {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec |
                              fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    WriteFile::TearDown();
  }
  void WritableFile(const char *name, const std::string &bytes) {
    MakeFile(fs::path(name).u16string(), bytes);
    fs::permissions(Path(name), fs::perms::all & ~fs::perms::owner_exec &
                                    ~fs::perms::group_exec &
                                    ~fs::perms::others_exec);
  }
};

TEST_F(ReadOnlyFolder, AnswerIsWrittenInPlaceWhenNoFileCanBeCreated) {
  WritableFile("JWC_TEMP.TXT", "hk 0\r\nhp1 0 0\r\nhp2 3 4\r\n");
  Seal();
  const std::u16string answer = U16("JWC_TEMP.TXT");
  const int status = RunUnprivileged([&] {
    // The replacement cannot be made beside the file...
    if (k726::WriteFileAtomic(answer, "x"))
      return 2;
    // ...but the host must get the answer, not its own file.
    return k726::WriteAnswerFile(answer, "lg0\r\nci 0 0 5\r\n").empty() ? 0 : 1;
  });
  if (status == -1)
    GTEST_SKIP() << "cannot become an unprivileged user";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), "lg0\r\nci 0 0 5\r\n");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(ReadOnlyFolder, DiscardedAnswerIsEmptiedWhenItCannotBeDeleted) {
  WritableFile("JWC_TEMP.TXT", "hk 0\r\nhp1 0 0\r\n");
  Seal();
  const std::u16string answer = U16("JWC_TEMP.TXT");
  const int status = RunUnprivileged([&] {
    k726::DiscardAnswerFile(answer);
    return 0;
  });
  if (status == -1)
    GTEST_SKIP() << "cannot become an unprivileged user";
  EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), "");
}

TEST_F(ReadOnlyFolder, InPlaceWritesNeverFollowALinkOutOfTheFolder) {
  // The link's target lies outside the sealed folder and is writable; a
  // dangling link names a file there that must not come into being.
  const fs::path outside = dir_.string() + "-outside";
  fs::create_directory(outside);
  fs::permissions(outside, fs::perms::all);
  struct Case {
    const char *what;
    bool targetExists;
  };
  for (const Case c :
       {Case{"existing target", true}, Case{"dangling", false}}) {
    SCOPED_TRACE(c.what);
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove(Path("JWC_TEMP.TXT"));
    fs::remove(outside / "target");
    if (c.targetExists) {
      std::ofstream(outside / "target", std::ios::binary) << "theirs";
      fs::permissions(outside / "target", fs::perms::all);
    }
    fs::create_symlink(outside / "target", Path("JWC_TEMP.TXT"));
    Seal();
    const std::u16string answer = U16("JWC_TEMP.TXT");
    const int status = RunUnprivileged([&] {
      if (k726::WriteAnswerFile(answer, "lg0\r\nci 0 0 5\r\n").empty())
        return 1; // written, or claimed so
      k726::DiscardAnswerFile(answer);
      return 0;
    });
    if (status == -1)
      GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_EQ(status, 0) << "the refusal is reported";
    EXPECT_EQ(Read(outside / "target"), c.targetExists ? "theirs" : "<absent>");
    EXPECT_TRUE(fs::is_symlink(Path("JWC_TEMP.TXT")));
  }
  fs::remove_all(outside);
}

TEST_F(ReadOnlyFolder, SettingsFileThatCannotBeReplacedSafelyStays) {
  // Writing it in place could lose it halfway; the previous one stays.
  WritableFile("k726.dat", "\xEF\xBB\xBF"
                           "10\r\n20\r\n");
  Seal();
  const std::u16string dat = U16("k726.dat");
  const int status = RunUnprivileged([&] {
    return k726::WriteSettingsFile(dat, "\xEF\xBB\xBF"
                                        "30\r\n40\r\n")
                   .empty()
               ? 1
               : 0;
  });
  if (status == -1)
    GTEST_SKIP() << "cannot become an unprivileged user";
  EXPECT_EQ(status, 0) << "the failure is reported";
  EXPECT_EQ(Read(Path("k726.dat")), "\xEF\xBB\xBF"
                                    "10\r\n20\r\n");
  EXPECT_EQ(EntryCount(), 1u);
}

#endif // _WIN32

} // namespace
