//===- tests/fuzz/CorpusReplayTest.cpp - The fuzz corpus as unit tests ----===//
//
// Every input of the seed corpus, and every input that once broke a harness,
// runs through the harness body it was found with. Built with the test
// command's sanitizer preset this needs no clang, and a fixed fault stays
// fixed.
//
//===----------------------------------------------------------------------===//
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path CorpusDir(const char *target) {
  const char *root = std::getenv("K726_FUZZ_CORPUS");
  return fs::path(root ? root : K726_FUZZ_CORPUS_DIR) / target;
}

/// Replays every file of the target's corpus in name order.
void Replay(const char *target, std::string (*body)(const uint8_t *, size_t)) {
  std::vector<fs::path> inputs;
  for (const auto &e : fs::directory_iterator(CorpusDir(target)))
    if (e.is_regular_file())
      inputs.push_back(e.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << CorpusDir(target);
  for (const fs::path &p : inputs) {
    const std::string bytes = k726::test::FileBytes(p);
    EXPECT_EQ(
        body(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()), "")
        << p.filename();
  }
}

TEST(FuzzCorpus, HostFilesThroughReaderResendAndAnswer) {
  Replay("host_file", k726::fuzz::HostFile);
}

TEST(FuzzCorpus, WholeRuns) { Replay("run", k726::fuzz::Run); }

TEST(FuzzCorpus, SimulatorScripts) {
  Replay("sim_script", k726::fuzz::SimScript);
}

TEST(FuzzCorpus, Pictures) { Replay("picture", k726::fuzz::Picture); }

TEST(FuzzCorpus, MeasuresAgainstTheModel) {
  Replay("measure", k726::fuzz::Measure);
}

TEST(FuzzCorpus, QuietRunsKeepTheStoredInputs) {
  Replay("quiet_run", k726::fuzz::QuietRun);
}

} // namespace
