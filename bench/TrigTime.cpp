//===- bench/TrigTime.cpp - Cost of the correctly rounded trigonometry ----===//
//
// Times a construction of 10 000 points (/R11 dividing a selected circle:
// one cosine and one sine per point) and, over the same angles, the
// program's CrSinCos against the C library's std::sin and std::cos, and
// CrAtan2 against std::atan2 over 10 000 directions between drawing
// coordinates. Prints the medians in milliseconds on one line:
//
//   construction cr-sincos std-sincos cr-atan2 std-atan2
//
//   trig-time [REPEAT]
//
//===----------------------------------------------------------------------===//
#include "app/Construct.h"
#include "bench/MedianMs.h"
#include "common/CrMath.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kPoints = 10000;

volatile double g_sink;

} // namespace

int main(int argc, char **argv) {
  const int repeat = argc > 1 ? std::atoi(argv[1]) : 101;

  TJGdata jg;
  TJwwEntCircle c;
  c.cx = 1234.5;
  c.cy = -678.25;
  c.cr = 910;
  jg.EntCirc.push_back(c);
  jg.EntCircN = 1;
  const double construction = MedianMs(repeat, [&] {
    jg.StopJwwGaibu();
    jg.S_Init();
    k726::DrawR11(jg, kPoints);
    g_sink = static_cast<double>(jg.t_MemN);
  });

  std::vector<double> angles(kPoints);
  for (int32_t i = 0; i < kPoints; ++i)
    angles[i] = i * (kFullTurn15 / kPoints);
  const double crSinCos = MedianMs(repeat, [&] {
    double s = 0;
    for (double t : angles) {
      const k726::SinCos u = k726::CrSinCos(t);
      s += u.cos + u.sin;
    }
    g_sink = s;
  });
  const double stdSinCos = MedianMs(repeat, [&] {
    double s = 0;
    for (double t : angles)
      s += std::cos(t) + std::sin(t);
    g_sink = s;
  });

  std::vector<double> dx(kPoints), dy(kPoints);
  for (int32_t i = 0; i < kPoints; ++i) {
    dx[i] = ((i * 7919) % 20001 - 10000) / 8.0;
    dy[i] = ((i * 104729) % 20001 - 10000) / 8.0;
  }
  const double crAtan2 = MedianMs(repeat, [&] {
    double s = 0;
    for (int32_t i = 0; i < kPoints; ++i)
      s += k726::CrAtan2(dy[i], dx[i]);
    g_sink = s;
  });
  const double stdAtan2 = MedianMs(repeat, [&] {
    double s = 0;
    for (int32_t i = 0; i < kPoints; ++i)
      s += std::atan2(dy[i], dx[i]);
    g_sink = s;
  });

  std::printf("%.4f %.4f %.4f %.4f %.4f\n", construction, crSinCos, stdSinCos,
              crAtan2, stdAtan2);
  return 0;
}
