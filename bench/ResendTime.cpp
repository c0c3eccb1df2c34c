//===- bench/ResendTime.cpp - Time of one S_EntAllp on a large model ------===//
//
// The model of InterleavedCurves.h (lines in interleaved polylines of ten
// lines each, the hardest order for grouping them), re-sent REPEAT times;
// prints the median time of one S_EntAllp in milliseconds. Building the
// model is not timed.
//
//   resend-time N [REPEAT]
//
//===----------------------------------------------------------------------===//
#include "bench/InterleavedCurves.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv) {
  if (argc < 2)
    return 2;
  const int32_t n = std::atoi(argv[1]);
  const int repeat = argc > 2 ? std::atoi(argv[2]) : 5;
  TJGdata g;
  BuildInterleavedCurves(g, n);
  std::vector<double> ms;
  for (int r = 0; r < repeat; ++r) {
    g.S_Init();
    const auto t0 = std::chrono::steady_clock::now();
    g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    g.StopJwwGaibu();
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%.3f\n", ms[ms.size() / 2]);
  return 0;
}
