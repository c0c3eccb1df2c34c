//===- tests/fuzz/HostFileFuzzer.cpp - libFuzzer entry: the host file -----===//
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

// The harness body reports a broken invariant as text; it goes to stderr first because abort ends
// the process without returning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string problem = k726::fuzz::HostFile(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "host-file invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
