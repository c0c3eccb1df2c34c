//===- bench/ExchangeFileBench.cpp - Cost of reading and answering --------===//
//
// A host file of N selected entities (lines, circles, texts with Japanese
// words, points) in code page 932 is read by OpenTempFile, and an answer of
// N lines is written by SaveTempFile. Both are single passes: the time per
// entity stays flat as N grows. One line of N mebibytes, read through a
// file system that returns at most 64 KiB per read (a pipe, a network or
// FUSE file system; the table of file operations stands in for one),
// costs its length too: the time per byte stays flat.
//
//===----------------------------------------------------------------------===//
#include "common/SystemCalls.h"
#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path ScratchFolder() {
  auto dir = std::filesystem::temp_directory_path() / "k726-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

std::u16string HostFile(int32_t entities) {
  const auto path = ScratchFolder() / "JWC_TEMP.TXT";
  std::vector<std::u16string> lines = {u"hk 0",       u"lg0",        u"ly2",
                                       u"lc1",        u"lt1",        u"lw0",
                                       u"hp1 100 50", u"hp2 250 120"};
  for (int32_t i = 0; i < entities; ++i) {
    switch (i % 4) {
    case 0:
      lines.push_back(u"0 0 300.25 100.5");
      break;
    case 1:
      lines.push_back(u"ci 10 20 5.125");
      break;
    case 2:
      lines.push_back(u"ch 0 0 1 0 \"通り芯 X1 \u30EC\u30A4\u30E4");
      break;
    default:
      lines.push_back(u"pt 123.5 -7.75");
      break;
    }
  }
  const std::string bytes = k726::EncodeLines(lines, lines.size(), false);
  k726::WriteFileAtomic(path.u16string(), bytes);
  return path.u16string();
}

void BM_OpenTempFile(benchmark::State &state) {
  const auto entities = static_cast<int32_t>(state.range(0));
  const std::u16string path = HostFile(entities);
  for (auto _ : state) {
    TJGdata g;
    g.OpenTempFile(path);
    benchmark::DoNotOptimize(g.EntN);
  }
  state.SetItemsProcessed(state.iterations() * entities);
  state.SetComplexityN(entities);
}

void BM_SaveTempFile(benchmark::State &state) {
  const auto entities = static_cast<int32_t>(state.range(0));
  const std::u16string path = (ScratchFolder() / "answer.txt").u16string();
  TJGdata g;
  g.S_Init();
  for (int32_t i = 0; i < entities; ++i)
    g.S_Line(i, 0.5 * i, i + 1E-3, 1.0 / (i + 1));
  for (auto _ : state)
    g.SaveTempFile(path);
  state.SetItemsProcessed(state.iterations() * entities);
  state.SetComplexityN(entities);
}

#ifndef _WIN32
ssize_t ShortRead(int fd, void *data, size_t size) {
  return k726::detail::RealSystemCalls().read(fd, data,
                                              std::min<size_t>(size, 64 << 10));
}

void BM_LongLineInShortReads(benchmark::State &state) {
  const auto mib = static_cast<size_t>(state.range(0));
  const auto path = ScratchFolder() / "long-line.txt";
  const std::string line(mib << 20, ' ');
  k726::WriteFileAtomic(path.u16string(), line + "\r\n");
  k726::detail::Sys().read = ShortRead;
  for (auto _ : state) {
    TJGdata g;
    g.OpenTempFile(path.u16string());
    benchmark::DoNotOptimize(g.EntN);
  }
  k726::detail::Sys() = k726::detail::RealSystemCalls();
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * line.size()));
  state.SetComplexityN(static_cast<int64_t>(mib));
}
#endif

BENCHMARK(BM_OpenTempFile)
    ->Arg(10)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_SaveTempFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
#ifndef _WIN32
BENCHMARK(BM_LongLineInShortReads)
    ->Arg(4)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
#endif

} // namespace
