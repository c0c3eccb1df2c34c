//===- bench/RoofTime.cpp - Cost of a roof plan
//-----------------------------===//
//
// Times the roof plan of three outlines: an orthogonal comb of 500 teeth
// (2000 sides at one pitch, whose equal spans meet in many events at
// once), and outlines of 200 and 2000 sides with a slope of their own on
// every side. Goal: the 200 sides well under a second (about 3 ms on the
// build machine), 2000 sides in a second or less (about 30 and 210 ms).
// Prints the medians in milliseconds on one line:
//
//   comb500 sides200 sides2000
//
//   roof-time [REPEAT]
//
//===----------------------------------------------------------------------===//
#include "app/RoofSkeleton.h"
#include "bench/MedianMs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using k726::RoofPoint;

volatile size_t g_sink;

std::vector<RoofPoint> Comb(int teeth) {
  std::vector<RoofPoint> p{{0, 1820}};
  double x = 0;
  for (int i = 0; i < teeth; ++i) {
    p.push_back({x, -2730});
    p.push_back({x + 910, -2730});
    x += 910;
    if (i + 1 == teeth)
      break;
    p.push_back({x, 0});
    p.push_back({x + 910, 0});
    x += 910;
  }
  p.push_back({x, 1820});
  return p;
}

/// A wavy star of n corners about the origin: every other corner inner.
std::vector<RoofPoint> Star(int n) {
  std::vector<RoofPoint> p;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * 3.141592653589793 * i / n;
    const double r = 1000 * (i % 2 ? 0.8 : 1.0) * (1 + 0.1 * std::sin(5.0 * a));
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

std::vector<double> Slopes(size_t n) {
  std::vector<double> t;
  for (size_t i = 0; i < n; ++i)
    t.push_back(0.3 + 0.05 * static_cast<double>(i % 9));
  return t;
}

double Time(int repeat, const std::vector<RoofPoint> &p,
            const std::vector<double> &t) {
  return MedianMs(repeat, [&] {
    const auto plan = k726::BuildRoofPlan(p, t);
    g_sink = plan ? plan->segments.size() : 0;
    if (!plan)
      std::abort();
  });
}

} // namespace

int main(int argc, char **argv) {
  const int repeat = argc > 1 ? std::atoi(argv[1]) : 5;
  if (repeat < 1)
    return 2;
  const auto comb = Comb(500);
  const auto s200 = Star(200), s2000 = Star(2000);
  std::printf("%.2f %.2f %.2f\n",
              Time(repeat, comb, std::vector<double>(comb.size(), 0.4)),
              Time(repeat, s200, Slopes(s200.size())),
              Time(repeat, s2000, Slopes(s2000.size())));
  return 0;
}
