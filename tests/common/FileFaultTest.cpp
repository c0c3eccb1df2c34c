//===- tests/common/FileFaultTest.cpp - Reads and questions that fail -----===//
//
// A read that fails part-way through a file, or a question about an open
// file (its type, its size) that the system cannot answer, makes the whole
// read fail: a reader never takes the part before the fault for the file.
// A replacement that cannot take over the old file's permissions is not
// made.
//
//===----------------------------------------------------------------------===//
#include "common/TextFile.h"

#include "tests/fault/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using k726::fault::Op;

class FileFault : public TempDirTest {
protected:
  /// Arms op to fail at its n-th call, runs f, and tells whether it fired.
  template <typename F> bool Failing(Op op, long n, F f) {
    k726::fault::Plan plan;
    plan.op = op;
    plan.n = n;
    plan.kind = k726::fault::Kind::IoError;
    k726::fault::Arm(plan);
    f();
    const bool fired = k726::fault::Fired();
    k726::fault::Disarm();
    return fired;
  }
};

/// Counts the lines handed over.
struct Counter : k726::LineSink {
  size_t lines = 0;
  void Begin(k726::TextEncoding, uint64_t) override {}
  void Bytes(std::string_view) override { ++lines; }
  void Text(std::u16string_view) override { ++lines; }
};

TEST_F(FileFault, AReadThatFailsPartWayFailsTheWholeRead) {
  // 200 000 bytes: the first piece is read, then the read of the rest
  // fails, as a disk does on a bad sector.
  std::string big;
  for (int i = 0; big.size() < 200000; ++i)
    big += std::to_string(i) + " 0 " + std::to_string(i) + " 10\r\n";
  const std::u16string path = MakeFile(u"JWC_TEMP.TXT", big);
  Counter whole;
  ASSERT_TRUE(k726::ForEachLine(path, whole));
  for (long n = 1;; ++n) {
    SCOPED_TRACE("read #" + std::to_string(n));
    Counter part;
    bool ok = true;
    if (!Failing(Op::Read, n, [&] { ok = k726::ForEachLine(path, part); }))
      break; // past the last read
    EXPECT_FALSE(ok);
    EXPECT_LE(part.lines, whole.lines); // and the caller drops them
  }
  // The whole-file reader too, wherever its reads fail.
  for (long n = 1;; ++n) {
    SCOPED_TRACE("whole file, read #" + std::to_string(n));
    std::vector<std::u16string> lines{u"kept"};
    k726::TextEncoding encoding = k726::TextEncoding::Utf8Bom;
    bool ok = true;
    if (!Failing(Op::Read, n,
                 [&] { ok = k726::LoadTextLines(path, lines, encoding); }))
      break;
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines, std::vector<std::u16string>{u"kept"});
  }
}

#ifndef _WIN32
// A file's type comes from fstat on POSIX; on Windows the read needs no
// answer from the table (its size is a hint, its type is asked outside).
TEST_F(FileFault, AnOpenFileThatCannotBeAskedAboutIsNotRead) {
  const std::u16string path = MakeFile(u"k726.dat", "10\r\n20\r\n");
  std::vector<std::u16string> lines{u"kept"};
  k726::TextEncoding encoding = k726::TextEncoding::Utf8Bom;
  bool ok = true;
  ASSERT_TRUE(Failing(
      Op::Stat, 1, [&] { ok = k726::LoadTextLines(path, lines, encoding); }));
  EXPECT_FALSE(ok);
  EXPECT_EQ(lines, std::vector<std::u16string>{u"kept"});
  Counter sink;
  ASSERT_TRUE(
      Failing(Op::Stat, 1, [&] { ok = k726::ForEachLine(path, sink); }));
  EXPECT_FALSE(ok);
}

TEST_F(FileFault, AReplacementThatCannotTakeThePermissionsIsNotMade) {
  const std::u16string path = MakeFile(u"k726.dat", "old\r\n");
  std::string why;
  ASSERT_TRUE(Failing(Op::Chmod, 1,
                      [&] { why = k726::WriteSettingsFile(path, "new\r\n"); }));
  EXPECT_NE(why, "");
  EXPECT_EQ(Read("k726.dat"), "old\r\n");
  EXPECT_EQ(EntryCount(), 1u);
  // Another owner is for root to give: a refusal changes nothing.
  ASSERT_TRUE(Failing(Op::Chown, 1,
                      [&] { why = k726::WriteSettingsFile(path, "new\r\n"); }));
  EXPECT_EQ(why, "");
}
#endif

} // namespace
