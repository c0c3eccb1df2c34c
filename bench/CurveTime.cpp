//===- bench/CurveTime.cpp - Cost of the constructions along curves -------===//
//
// Times the two divisions whose work grows with more than the points they
// send: "/C16" dividing a thin ellipse (ratio 1E-3, whose flat ends split
// the length table into many panels) into 10 000 equal lengths, and "/C11"
// dividing a polyline of 100 000 lines into 10 000, which walks every line
// once. Goal: each well below 100 ms, so that no division keeps a drafter
// waiting (about 30 and 5 ms on the build machine). Prints the medians in
// milliseconds on one line:
//
//   ellipse polyline
//
//   curve-time [REPEAT]
//
//===----------------------------------------------------------------------===//
#include "app/ConstructCurves.h"
#include "bench/MedianMs.h"
#include "exchange/JwwGaibu.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kPoints = 10000;
constexpr int32_t kLines = 100000;

volatile int32_t g_sink;

/// Runs draw on jg afresh, as one run of the mode would.
template <typename Draw> double Time(int repeat, TJGdata &jg, Draw draw) {
  return MedianMs(repeat, [&] {
    jg.StopJwwGaibu();
    jg.S_Init();
    draw(jg);
    g_sink = jg.t_MemN;
  });
}

} // namespace

int main(int argc, char **argv) {
  const int repeat = argc > 1 ? std::atoi(argv[1]) : 21;

  TJGdata ellipse;
  TJwwEntArc a;
  a.cx = 1234.5;
  a.cy = -678.25;
  a.cr = 910;
  a.he = 1E-3;
  a.ka = 30;
  ellipse.EntArc.push_back(a);
  ellipse.EntArcN = 1;
  const double e =
      Time(repeat, ellipse, [](TJGdata &jg) { k726::DrawC16(jg, kPoints); });

  // A zigzag polyline, each line turned round against the one before.
  TJGdata polyline;
  for (int32_t i = 0; i < kLines; ++i) {
    TJwwEntLine l;
    l.CrvNo = 1;
    l.x1 = i * 10.0;
    l.y1 = i % 2 ? 5 : 0;
    l.x2 = (i + 1) * 10.0;
    l.y2 = i % 2 ? 0 : 5;
    if (i % 3 == 0)
      std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
    polyline.EntLine.push_back(l);
  }
  polyline.EntLineN = kLines;
  const double p =
      Time(repeat, polyline, [](TJGdata &jg) { k726::DrawC11(jg, kPoints); });

  std::printf("%.4f %.4f\n", e, p);
  return 0;
}
