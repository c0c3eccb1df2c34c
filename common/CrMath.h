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
double CrAsin(double x);
double CrAcos(double x);
/// Angle of (x, y) in (-pi, pi]; zeros, infinities and NaN as C's Annex F.
double CrAtan2(double y, double x);

namespace detail {
/// The 128-bit evaluation alone that CrAtan2 falls back to; for tests.
double Atan2Accurate(double y, double x);
} // namespace detail

} // namespace k726
