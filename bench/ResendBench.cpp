//===- bench/ResendBench.cpp - Cost of re-sending the model ---------------===//
//
// S_EntAllp on a model of lines spread over many polylines, ten lines per
// curve and the curves interleaved (line i belongs to curve i mod curves),
// which is the worst case for finding the lines of a curve by walking the
// whole arrival index once per curve. With the curve index the time grows
// linearly with the model: ten times the entities, about ten times the time.
//
//===----------------------------------------------------------------------===//
#include "exchange/JwwGaibu.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int32_t kLinesPerCurve = 10;

// Fills g through the public model fields, as the reader would.
void BuildInterleavedCurves(TJGdata &g, int32_t entities) {
  const int32_t curves = entities / kLinesPerCurve;
  g.EntLine.reserve(static_cast<std::size_t>(entities));
  g.EntNo.reserve(static_cast<std::size_t>(entities));
  for (int32_t i = 0; i < entities; ++i) {
    TJwwEntLine l;
    l.att.Col = 1 + i % 3; // some attribute lines between the coordinates
    l.att.Ltp = 1;
    l.CrvNo = 1 + i % curves;
    l.x1 = i;
    l.x2 = i + 0.5;
    l.y2 = 1;
    g.EntNo.push_back(TJwwEntNo{kEntLine, i});
    g.EntLine.push_back(l);
  }
  g.EntN = entities;
  g.EntLineN = entities;
}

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
