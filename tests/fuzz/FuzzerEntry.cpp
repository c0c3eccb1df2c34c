//===- tests/fuzz/FuzzerEntry.cpp - libFuzzer entry of one harness --------===//
//
// Built once per harness with K726_FUZZ_BODY naming its body in
// FuzzTargets.h; a broken invariant aborts, which libFuzzer keeps as a
// finding.
//
//===----------------------------------------------------------------------===//
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string problem = k726::fuzz::K726_FUZZ_BODY(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
