//===- bench/ResendBench.cpp - Cost of re-sending the model ---------------===//
//
// S_EntAllp on the interleaved curves of InterleavedCurves.h. With the
// curve index the time grows linearly with the model: ten times the
// entities, about ten times the time.
//
//===----------------------------------------------------------------------===//
#include "bench/InterleavedCurves.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_EntAllpInterleavedCurves(benchmark::State &state) {
  const auto entities = static_cast<int32_t>(state.range(0));
  TJGdata g;
  BuildInterleavedCurves(g, entities);
  for (auto _ : state) {
    g.S_Init();
    g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    benchmark::DoNotOptimize(g.t_MemN);
    state.PauseTiming();
    g.StopJwwGaibu();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * entities);
  state.SetComplexityN(entities);
}

BENCHMARK(BM_EntAllpInterleavedCurves)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
