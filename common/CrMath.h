//===- common/CrMath.h - Correctly rounded trigonometry ---------*- C++ -*-===//
//
// sin, cos, asin, acos and atan2 rounded correctly to nearest, so every
// build (glibc, MinGW against msvcrt.dll, Windows itself, Wine) prints the
// same last digits of an answer. Every computation that reaches an answer
// calls these instead of the C library's. Internal: not part of the SDK.
//
//===----------------------------------------------------------------------===//
#pragma once

namespace k726 {

double CrSin(double x);
double CrCos(double x);
/// The sine and cosine of one argument, the same bits as CrSin and CrCos,
/// about half again as fast as both (one reduction and one evaluation).
struct SinCos {
  double sin;
  double cos;
};
SinCos CrSinCos(double x);
/// The sine and cosine of an angle in degrees, for directions the drafter
/// gives in degrees: whole multiples of 90 give exactly 0 and +-1, so an
/// axis at 0 degrees puts 1000 at 1000. The angle is brought within a turn
/// and folded into 0 ... 45 degrees by exact symmetries, then converted to
/// radians and taken correctly rounded (CrSinCos). Zeros are +0; NaN for a
/// NaN or infinite angle.
SinCos SinCosDeg(double deg);
double CrAsin(double x);
double CrAcos(double x);
/// Angle of (x, y) in (-pi, pi]; zeros, infinities and NaN as C's Annex F.
double CrAtan2(double y, double x);

namespace detail {
/// The 128-bit evaluation alone that CrAtan2 falls back to; for tests.
double Atan2Accurate(double y, double x);
} // namespace detail

} // namespace k726
