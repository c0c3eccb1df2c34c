//===- bench/GridBench.cpp - Cost of 通り芯 and columns -------------------===//
//
// "/C17" as a run does it, check and construction, on 100 x 100 spans with
// symbols and dimensions on both sides (202 axes, 404 circles and names,
// 400 dimensions); and "/C18" on square grids of n x n lines up to 300 x 300
// (90 000 columns), whose time may grow with the pairs of lines but no
// worse (Google Benchmark's fit in the lines says oNSquared), well under a
// second at 300 x 300.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructGrid.h"
#include "exchange/JwwGaibu.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_AxisGridWithSymbols(benchmark::State &state) {
  TJGdata jg;
  jg.LGrpScale.fill(100);
  const k726::C17Texts in{u"100@910", u"100@910", u"X1 Y1",
                          u"10",      3,          k726::kC17BothSides};
  for (auto _ : state) {
    jg.S_Init();
    if (!k726::CheckC17(in))
      state.SkipWithError("refused by the check");
    k726::DrawC17(jg, in, -1);
    benchmark::DoNotOptimize(jg.t_MemN);
    state.PauseTiming();
    jg.StopJwwGaibu();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AxisGridWithSymbols)->Unit(benchmark::kMillisecond);

/// n vertical and n horizontal lines 910 apart, each reaching past the
/// outer ones.
void BuildGrid(TJGdata &jg, int32_t n) {
  const double far = 910.0 * n;
  for (int32_t i = 0; i < 2 * n; ++i) {
    const double at = 910.0 * (i % n);
    TJwwEntLine l;
    if (i < n) {
      l.x1 = l.x2 = at;
      l.y1 = -910;
      l.y2 = far;
    } else {
      l.y1 = l.y2 = at;
      l.x1 = -910;
      l.x2 = far;
    }
    jg.EntLine.push_back(l);
  }
  jg.EntLineN = 2 * n;
}

void BM_ColumnsAtCrossings(benchmark::State &state) {
  const auto n = static_cast<int32_t>(state.range(0));
  TJGdata jg;
  BuildGrid(jg, n);
  for (auto _ : state) {
    jg.S_Init();
    if (!k726::CheckC18(jg, u"105"))
      state.SkipWithError("refused by the check");
    k726::DrawC18(jg, u"105");
    benchmark::DoNotOptimize(jg.t_MemN);
    state.PauseTiming();
    jg.StopJwwGaibu();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * int64_t{n} * n);
  state.SetComplexityN(2 * n);
}
BENCHMARK(BM_ColumnsAtCrossings)
    ->Arg(100)
    ->Arg(200)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

} // namespace
