//===- tests/app/OutOfMemoryTest.cpp - Runs whose memory runs out ---------===//
//
// This executable replaces the global operator new with one that can fail
// the n-th allocation from a chosen moment. A run is repeated with n = 1,
// 2, ... until it no longer reaches the failure, so every allocation of the
// run fails once. Whatever failed, the run must end normally with status
// 1, the answer must be whole (the full one, or the one of the empty model
// when the host file could not be read) or absent, never the host's own
// file, and the settings file the previous or the new one.
//
//===----------------------------------------------------------------------===//
#include "app/Program.h"
#include "app/Unit1.h"
#include "tests/support/SettingsFile.h"
#include "tests/support/TempDir.h"
#include "ui/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <new>
#include <random>
#include <string>

namespace {

/// > 0: that many allocations from now, the last one fails; <= 0: none.
std::atomic<long> gCountdown{0};

bool AllocationFails() {
  return gCountdown.load(std::memory_order_relaxed) > 0 &&
         gCountdown.fetch_sub(1, std::memory_order_relaxed) == 1;
}

void *Allocate(std::size_t n) {
  if (AllocationFails())
    throw std::bad_alloc();
  if (void *p = std::malloc(n ? n : 1))
    return p;
  throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t n) { return Allocate(n); }
void *operator new[](std::size_t n) { return Allocate(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
  return AllocationFails() ? nullptr : std::malloc(n ? n : 1);
}
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept {
  return AllocationFails() ? nullptr : std::malloc(n ? n : 1);
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

const std::string kHost = Lines({"hk 0", "lg0", "ly2", "lc1", "lt1", "lw0",
                                 "hp1 0 0", "hp2 3 4", "0 0 10 0"});
const std::string kOldDat = DatText({"60", "70", "-1"});
const std::string kNewDat = SettingsFile({"60", "70"});

class OutOfMemory : public TempDirTest {
protected:
  void TearDown() override {
    gCountdown = 0;
    TempDirTest::TearDown();
  }

  /// One run with the n-th allocation failing; false when the run ended
  /// before it reached the n-th allocation.
  bool RunFailing(long n, std::vector<std::u16string> args, bool dialog,
                  int &status, k726::RunReport &report) {
    Write("JWC_TEMP.TXT", kHost);
    Write("k726.dat", kOldDat);
    std::u16string exe = (dir_ / "k726").u16string();
    report.problems.reserve(4); // before the countdown starts
    ui::HeadlessBackend backend;
    if (dialog)
      backend.Interact = [n](ui::TForm &f) {
        gCountdown = n; // from OK on
        static_cast<TForm1 &>(f).Button1->Click();
      };
    else
      gCountdown = n;
    status =
        k726::RunProgram(backend, std::move(exe), std::move(args), &report);
    const bool reached = gCountdown <= 0;
    gCountdown = 0;
    return reached;
  }
};

TEST_F(OutOfMemory, ImmediateRunFailingAnywhereLeavesAWholeAnswerOrNone) {
  const std::string full =
      Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "ci 0 0 5"});
  const std::string emptyModel = Lines({"lg0", "ly0", "lc9", "lt1"});
  bool sawEmptyModel = false, sawAbsent = false;
  long n = 1;
  for (;; ++n) {
    SCOPED_TRACE(n);
    int status = -1;
    k726::RunReport report;
    if (!RunFailing(n, {u"/R9"}, false, status, report)) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(Read("JWC_TEMP.TXT"), full);
      break;
    }
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(std::any_of(report.problems.begin(), report.problems.end(),
                            [](const std::string &p) {
                              return p.find("out of memory") !=
                                     std::string::npos;
                            }));
    std::string answer = Read("JWC_TEMP.TXT");
    if (answer.empty())
      answer = "<absent>"; // emptied where it could not be deleted
    EXPECT_TRUE(answer == full || answer == emptyModel || answer == "<absent>")
        << answer;
    sawEmptyModel |= answer == emptyModel;
    sawAbsent |= answer == "<absent>";
    const std::string dat = Read("k726.dat");
    EXPECT_TRUE(dat == kOldDat || dat == kNewDat) << dat;
    EXPECT_LE(EntryCount(), 2u); // no temporary file stays
    if (HasFatalFailure() || HasNonfatalFailure())
      break;
  }
  EXPECT_GT(n, 10);
  EXPECT_TRUE(sawEmptyModel) << "no failure while reading the host file";
  EXPECT_TRUE(sawAbsent) << "no failure while answering";
}

TEST_F(OutOfMemory, DialogRunFailingAfterOkLeavesAWholeAnswerOrNone) {
  // /R12 with its defaults: two circles of radius 100 and 110.
  const std::string full =
      Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "ci 0 0 100", "ci 0 0 110"});
  long n = 1;
  for (;; ++n) {
    SCOPED_TRACE(n);
    int status = -1;
    k726::RunReport report;
    if (!RunFailing(n, {u"/R12"}, true, status, report)) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(Read("JWC_TEMP.TXT"), full);
      break;
    }
    EXPECT_EQ(status, 1);
    std::string answer = Read("JWC_TEMP.TXT");
    if (answer.empty())
      answer = "<absent>";
    EXPECT_TRUE(answer == full || answer == "<absent>") << answer;
    const std::string dat = Read("k726.dat");
    EXPECT_TRUE(dat == kOldDat || dat == kNewDat) << dat;
    EXPECT_LE(EntryCount(), 2u);
    if (HasFatalFailure() || HasNonfatalFailure())
      break;
  }
  EXPECT_GT(n, 10);
}

TEST_F(OutOfMemory, QuietRunFailingAnywhereNeverStoresItsValues) {
  const std::string circles = Lines({"ci 0 0 10", "ci 0 0 6", "ci 0 0 2"});
  const std::string full = Lines({"lg0", "ly2", "lc9", "lt1", "lw0"}) + circles;
  // The host file unread: the same circles about (0, 0) in the host's
  // defaults.
  const std::string emptyModel = Lines({"lg0", "ly0", "lc9", "lt1"}) + circles;
  long n = 1;
  for (;; ++n) {
    SCOPED_TRACE(n);
    int status = -1;
    k726::RunReport report;
    if (!RunFailing(n, {u"/QR12", u"10", u"-4", u"5"}, false, status, report)) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(Read("JWC_TEMP.TXT"), full);
      EXPECT_EQ(Read("k726.dat"), kNewDat);
      break;
    }
    EXPECT_EQ(status, 1);
    std::string answer = Read("JWC_TEMP.TXT");
    if (answer.empty())
      answer = "<absent>";
    EXPECT_TRUE(answer == full || answer == emptyModel || answer == "<absent>")
        << answer;
    // The stored inputs of /R12 stay at their defaults in either file.
    const std::string dat = Read("k726.dat");
    EXPECT_TRUE(dat == kOldDat || dat == kNewDat) << dat;
    EXPECT_LE(EntryCount(), 2u);
    if (HasFatalFailure() || HasNonfatalFailure())
      break;
  }
  EXPECT_GT(n, 10);
}

} // namespace
