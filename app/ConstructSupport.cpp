//===- app/ConstructSupport.cpp - Small geometry the modes share ----------===//
//
// Angles are brought into range by one std::fmod and one correction instead
// of repeated whole turns: std::fmod is exact, and so is every whole-turn
// step of the repeated rule while 360 is a multiple of the value's ulp, so
// both give the same double for every ordinary value; the bounded form also
// ends for magnitudes where adding 360 no longer changes the value.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructSupport.h"

#include "app/Measure.h"

#include <cmath>

namespace k726 {

void SendAuxLine(TJGdata &jg, double bx, double by, double phi) {
  const double back = phi + kPi15;
  const SinCos u = CrSinCos(phi);
  const SinCos v = CrSinCos(back);
  jg.S_Line(bx + kAuxHalfLength * u.cos, by + kAuxHalfLength * u.sin,
            bx + kAuxHalfLength * v.cos, by + kAuxHalfLength * v.sin);
}

double NormalizeAngle360(double deg) {
  double r = std::fmod(deg, kFullCircleDeg); // exact; NaN for NaN and +-inf
  if (r < 0)
    r += kFullCircleDeg; // a tiny negative value rounds up to 360 here
  if (r >= kFullCircleDeg)
    r -= kFullCircleDeg;
  return r + 0.0; // -0 (from a negative multiple of 360) becomes 0
}

double NormalizeSweep360(double deg) {
  double r = std::fmod(deg, kFullCircleDeg); // exact, in (-360, 360)
  if (r <= 0)
    r += kFullCircleDeg; // 0 and whole turns are a whole ellipse: 360
  return r;
}

std::optional<double> PositiveLengthOf(std::u16string_view text) {
  const std::optional<double> d = ParseLength(text);
  if (!d || !(*d > kEqualEps))
    return std::nullopt;
  return d;
}

} // namespace k726
