//===- bench/LayoutBench.cpp - Cost of the layout along chains ------------===//
//
// "/C19" as a run does it, the check and then the construction, along a
// zigzag polyline whose sides each take a given number of pieces: 100 000
// lines into about a million points. The time should follow the points
// sent, not the lines walked or the pieces counted twice: ten times the
// points, about ten times the time (Google Benchmark's fit says oN).
//
//===----------------------------------------------------------------------===//
#include "app/ConstructLayout.h"
#include "exchange/JwwGaibu.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr double kPitch = 2000;

/// A polyline of `lines` lines, each `pieces` pitches long, every one
/// turning against the one before: each joint is a corner.
void BuildZigzag(TJGdata &jg, int32_t lines, int32_t pieces) {
  const double run = kPitch * pieces * 0.6;
  const double rise = kPitch * pieces * 0.8;
  for (int32_t i = 0; i < lines; ++i) {
    TJwwEntLine l;
    l.CrvNo = 1;
    l.x1 = i * run;
    l.y1 = i % 2 ? rise : 0;
    l.x2 = (i + 1) * run;
    l.y2 = i % 2 ? 0 : rise;
    jg.EntLine.push_back(l);
  }
  jg.EntLineN = lines;
}

void BM_LayoutAlongChain(benchmark::State &state) {
  const auto lines = static_cast<int32_t>(state.range(0));
  const auto pieces = static_cast<int32_t>(state.range(1));
  TJGdata jg;
  BuildZigzag(jg, lines, pieces);
  for (auto _ : state) {
    jg.S_Init();
    if (!k726::CheckC19(jg, u"2000", 0))
      state.SkipWithError("refused by the check");
    k726::DrawC19(jg, u"2000", 0);
    benchmark::DoNotOptimize(jg.t_MemN);
    state.PauseTiming();
    jg.StopJwwGaibu();
    state.ResumeTiming();
  }
  // Corners between the lines and the divisions of each: the points sent.
  const int64_t points = int64_t{lines} * pieces - 1;
  state.SetItemsProcessed(state.iterations() * points);
  state.SetComplexityN(points);
}

BENCHMARK(BM_LayoutAlongChain)
    ->Args({10000, 10})
    ->Args({100000, 1})
    ->Args({100000, 10})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
