//===- tests/fuzz/RunFuzzer.cpp - libFuzzer entry: a whole run ------------===//
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

// An empty string means the run held its invariants and yields 0; other text is printed, then the
// process aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string problem = k726::fuzz::Run(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "run invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
