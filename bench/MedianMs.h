//===- bench/MedianMs.h - Median wall time of a repeated step -*- C++ -*-===//
//
// The timing loop of the small timing programs: runs a step repeat times
// and gives the median in milliseconds, which a busy machine disturbs less
// than the mean.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

template <typename F> double MedianMs(int repeat, F f) {
  std::vector<double> ms;
  for (int r = 0; r < repeat; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}
