//===- bench/WriteAnswer.cpp - A large answer through the exchange object -===//
//
// N lines sent with S_Line and written by SaveTempFile in the ANSI code
// page, the same numbers as bench/FloorWrite.cpp.
//
//   write-answer N ANSWER_FILE
//
//===----------------------------------------------------------------------===//
#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"

#include <cstdlib>

int main(int argc, char **argv) {
  if (argc != 3)
    return 2;
  const long n = std::atol(argv[1]);
  TJGdata g;
  g.S_Init();
  for (long i = 0; i < n; ++i)
    g.S_Line(static_cast<double>(i), 0.5 * i, i + 1E-3, 1.0 / (i + 1));
  g.SaveTempFile(k726::Utf8ToUtf16(argv[2]));
  return g.t_MemN == n ? 0 : 1;
}
