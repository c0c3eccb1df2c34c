//===- tests/common/CrMathCases.h - Hard cases and sweeps of CrMath -*- C++
//-*-===//
//
// What the trigonometry tests walk: a table of hard cases with their
// expected bits (MPFR's, rounding to nearest), and seeded sweeps of about a
// million inputs per function. The sweeps are built from raw random bits
// (no std:: distribution, whose results differ between libraries), so every
// build walks the same inputs and must produce the same result bits.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/CrMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace k726::crmath_test {

enum class Fn { Sin, Cos, Asin, Acos, Atan2 };

/// One input: a for the functions of one argument; atan2(a, b).
struct HardCase {
  Fn fn;
  double a;
  double b;
  double want;
};

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// The program's angles k/10000 degrees are (k / 10000.0) / 180 * the
// 15-digit pi; those listed are the ones of 0 <= k < 3600000 whose sine or
// cosine lies closest to a midpoint of two doubles. The pi/2 +- t pairs put
// the angle within 2^-105 .. 2^-109 (relative) of a midpoint, those found
// among many y closer still.
inline const HardCase kHardCases[] = {
    {Fn::Sin, 0x1.6ac5b262ca1ffp+849, 0, 0x1p+0}, // LLVM's tricky arguments
    {Fn::Sin, 0x1.fff781921b61fp+15, 0, -0x1.e94ccb041a686p-1},    // LLVM
    {Fn::Sin, 0x1.921fb5443p-7, 0, 0x1.921d1fcdd9a72p-7},          // LLVM
    {Fn::Sin, 0x1.5f09cad750ab1p+3, 0, -0x1.ffd4f49eb5973p-1},     // LLVM
    {Fn::Sin, -0x1.a880417b7b119p+1023, 0, -0x1.32c71270b2b6bp-2}, // LLVM
    {Fn::Cos, 0x1.f6d7518808571p+1023, 0, 0x1.f6620874c5b2dp-1},   // LLVM
    {Fn::Cos, 0x1.8000000000009p-23, 0, 0x1.fffffffffff7p-1},      // LLVM
    {Fn::Cos, 0x1.e0000000001c2p-20, 0, 0x1.fffffffffc7cp-1},      // LLVM
    {Fn::Cos, 0x1.ae945054939c2p+10, 0, 0x1.7f5b92a02f652p-1},     // LLVM
    {Fn::Cos, 0x1.fffffffffef4ep+199, 0, -0x1.898d00075f584p-1},   // LLVM
    {Fn::Sin, 0x1.245b5d3f63f27p+2, 0,
     -0x1.faad81cbdcc8ep-1}, // k/10000 degrees closest to a midpoint
    {Fn::Sin, 0x1.6639f8f9e2d02p+1, 0, 0x1.5855efdfd0f72p-2}, // k/10000 degrees
    {Fn::Sin, 0x1.0f41400c73f48p-2, 0,
     0x1.0c17f8ed63b0bp-2}, // k/10000 degrees, glibc misrounds
    {Fn::Sin, 0x1.804853130ce05p+1, 0,
     0x1.1c89bc6744a0fp-3}, // k/10000 degrees, glibc misrounds
    {Fn::Cos, 0x1.1fe860be63a23p+0, 0,
     0x1.b9db9551b953p-2}, // k/10000 degrees closest to a midpoint
    {Fn::Cos, 0x1.0ebff103294b4p+1, 0,
     -0x1.092ee64786a54p-1}, // k/10000 degrees
    {Fn::Cos, 0x1.513e7bf84e9cp+2, 0,
     0x1.0eafb4bdeac49p-1},         // k/10000 degrees, glibc misrounds
    {Fn::Sin, -0x0p+0, 0, -0x0p+0}, // signed zero
    {Fn::Cos, -0x0p+0, 0, 0x1p+0},  // signed zero
    {Fn::Sin, 0x1p-1074, 0, 0x0.0000000000001p-1022}, // smallest subnormal
    {Fn::Sin, -0x1.bad9a3822fefdp-1020, 0,
     -0x1.bad9a3822fefdp-1020}, // LLVM without FMA: one ulp low
    {Fn::Asin, 0x1p+0, 0, 0x1.921fb54442d18p+0},                 // edge
    {Fn::Asin, -0x1p+0, 0, -0x1.921fb54442d18p+0},               // edge
    {Fn::Asin, 0x1.fffffffffffffp-1, 0, 0x1.921fb50442d18p+0},   // next to 1
    {Fn::Asin, -0x1.fffffffffffffp-1, 0, -0x1.921fb50442d18p+0}, // next to -1
    {Fn::Asin, -0x0p+0, 0, -0x0p+0},                             // signed zero
    {Fn::Asin, 0x1p-1074, 0, 0x0.0000000000001p-1022}, // smallest subnormal
    {Fn::Asin, 0x1.5798ee2308c3ap-27, 0, 0x1.5798ee2308c3ap-27}, // tiny
    {Fn::Acos, 0x1p+0, 0, 0x0p+0},                               // edge
    {Fn::Acos, -0x1p+0, 0, 0x1.921fb54442d18p+1},                // edge
    {Fn::Acos, 0x1.fffffffffffffp-1, 0, 0x1p-26},                // next to 1
    {Fn::Acos, -0x1.fffffffffffffp-1, 0, 0x1.921fb52442d18p+1},  // next to -1
    {Fn::Acos, 0x1p-1074, 0, 0x1.921fb54442d18p+0},              // tiny
    {Fn::Acos, -0x1.5798ee2308c3ap-27, 0, 0x1.921fb56f35ef5p+0}, // tiny
    {Fn::Atan2, 0x1p+0, -0x1.cb3b399d747f2p-55,
     0x1.921fb54442d18p+0}, // pi/2 + t beside a midpoint (2^-109)
    {Fn::Atan2, 0x1p+0, -0x1.cb3b399d747f3p-55,
     0x1.921fb54442d19p+0}, // pi/2 + t, the other side
    {Fn::Atan2, -0x1p+0, -0x1.cb3b399d747f2p-55,
     -0x1.921fb54442d18p+0}, // -(pi/2 + t)
    {Fn::Atan2, 0x1p+0, 0x1.8d313198a2e03p-53,
     0x1.921fb54442d18p+0}, // pi/2 - t beside a midpoint
    {Fn::Atan2, 0x1p+0, 0x1.8d313198a2e04p-53,
     0x1.921fb54442d17p+0}, // pi/2 - t, the other side
    // pi/2 +- |x / y| closer to a midpoint than 128 bits tell (found among
    // 20 million y).
    {Fn::Atan2, 0x1.6527b7f52ec18p+0, -0x1.40586baec217cp-54,
     0x1.921fb54442d19p+0},
    {Fn::Atan2, 0x1.0f1d322b19128p+0, -0x1.e65811b216563p-55,
     0x1.921fb54442d19p+0},
    {Fn::Atan2, 0x1.1c5d36bef8648p+0, 0x1.b93332d505808p-53,
     0x1.921fb54442d17p+0},
    {Fn::Atan2, 0x1.62de353f7ceep+6, 0x1.d44b851eb851ep+9,
     0x1.82d53879a73fcp-4}, // Ziv's test fails, glibc misrounds
    {Fn::Atan2, 0x1.afc8b439581p+6, -0x1.0f50c49ba5e35p+9,
     0x1.78fd257b07169p+1}, // Ziv's test fails, glibc misrounds
    {Fn::Atan2, -0x1.b50851eb851ecp+9, 0x1.03c978d4fdf3cp+8,
     -0x1.482a3fc845cdap+0}, // Ziv's test fails, glibc misrounds
    {Fn::Atan2, 0x1.0853408534085p-2, 0x1.e7b54166c6126p-2,
     0x1.fc9495294a41fp-2}, // LLVM's tricky pair
    {Fn::Atan2, 0x1.8p-1073, 0x1p+1,
     0x0.0000000000001p-1022}, // subnormal midpoint: atan below it rounds down
    {Fn::Atan2, -0x1.8p-1073, 0x1p+1,
     -0x0.0000000000001p-1022}, // the same, negative
    {Fn::Atan2, 0x1p-1074, 0x1p-1073,
     0x1.dac670561bb4fp-2}, // subnormal operands
    {Fn::Atan2, 0x1p-1000, 0x1.8p+30, 0x0.00aaaaaaaaaabp-1022}, // tiny quotient
    {Fn::Atan2, 0x1p-1074, 0x1p+1023, 0x0p+0},   // underflow to zero
    {Fn::Atan2, -0x1p-1074, 0x1p+1023, -0x0p+0}, // underflow to minus zero
    {Fn::Atan2, 0x1p+1023, 0x1p-1074,
     0x1.921fb54442d18p+0}, // quotient beyond every double
    {Fn::Atan2, 0x1p+1023, -0x1p+1023, 0x1.2d97c7f3321d2p+1}, // huge operands
    {Fn::Atan2, 0x0p+0, 0x0p+0, 0x0p+0},                      // Annex F
    {Fn::Atan2, -0x0p+0, 0x0p+0, -0x0p+0},                    // Annex F
    {Fn::Atan2, 0x0p+0, -0x0p+0, 0x1.921fb54442d18p+1},       // Annex F
    {Fn::Atan2, -0x0p+0, -0x0p+0, -0x1.921fb54442d18p+1},     // Annex F
    {Fn::Atan2, 0x0p+0, -0x1p+0, 0x1.921fb54442d18p+1},       // Annex F
    {Fn::Atan2, -0x0p+0, -0x1p+0, -0x1.921fb54442d18p+1},     // Annex F
    {Fn::Atan2, 0x1p+0, 0x0p+0, 0x1.921fb54442d18p+0},        // Annex F
    {Fn::Atan2, -0x1p+0, -0x0p+0, -0x1.921fb54442d18p+0},     // Annex F
    {Fn::Atan2, kInf, kInf, 0x1.921fb54442d18p-1},            // Annex F
    {Fn::Atan2, kInf, -kInf, 0x1.2d97c7f3321d2p+1},           // Annex F
    {Fn::Atan2, -kInf, -kInf, -0x1.2d97c7f3321d2p+1},         // Annex F
    {Fn::Atan2, 0x1p+0, kInf, 0x0p+0},                        // Annex F
    {Fn::Atan2, -0x1p+0, kInf, -0x0p+0},                      // Annex F
    {Fn::Atan2, 0x1p+0, -kInf, 0x1.921fb54442d18p+1},         // Annex F
    {Fn::Atan2, -kInf, 0x1p+0, -0x1.921fb54442d18p+0},        // Annex F
    {Fn::Atan2, kInf, 0x1p-1074, 0x1.921fb54442d18p+0}, // LLVM's tricky pair
};

inline double Call(Fn fn, double a, double b) {
  switch (fn) {
  case Fn::Sin:
    return CrSin(a);
  case Fn::Cos:
    return CrCos(a);
  case Fn::Asin:
    return CrAsin(a);
  case Fn::Acos:
    return CrAcos(a);
  case Fn::Atan2:
    return CrAtan2(a, b);
  }
  return 0;
}

inline uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

/// splitmix64: the same stream on every platform.
struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, 1), 53 random bits.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
  /// Any finite double: random sign, fraction and exponent field.
  double AnyFinite() {
    for (;;) {
      const double v = std::bit_cast<double>(Next());
      if (std::isfinite(v))
        return v;
    }
  }
  /// Random sign and fraction with an exponent in [lo, hi].
  double Scaled(int lo, int hi) {
    const int e =
        lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    const double m = 1 + Unit();
    return std::ldexp(Next() & 1 ? -m : m, e);
  }
};

inline constexpr int kSweepSize = 1 << 20;
inline constexpr double kPi15 = 3.14159265358979;

/// The program's angle of k/10000 degrees.
inline double DegreeAngle(int64_t k) { return (k / 10000.0) / 180 * kPi15; }

/// The inputs of one function's sweep (b is used by atan2 only).
inline std::vector<HardCase> Sweep(Fn fn) {
  Random r{0x6b373236 + static_cast<uint64_t>(fn)};
  std::vector<HardCase> in(kSweepSize);
  for (int i = 0; i < kSweepSize; ++i) {
    double a = 0, b = 0;
    const int kind = i % 4;
    switch (fn) {
    case Fn::Sin:
    case Fn::Cos:
      // Angles of the program, ordinary radians, a wide exponent range and
      // any double (the large reduction).
      if (kind == 0)
        a = DegreeAngle(static_cast<int64_t>(r.Next() % 7200001) - 3600000);
      else if (kind == 1)
        a = r.Unit() * 16 - 8;
      else if (kind == 2)
        a = r.Scaled(-30, 60);
      else
        a = r.AnyFinite();
      break;
    case Fn::Asin:
    case Fn::Acos:
      // The whole domain, next to +-1, tiny values, and beyond the domain.
      if (kind == 0)
        a = r.Unit() * 2 - 1;
      else if (kind == 1) {
        a = 1 - r.Scaled(-53, -10) * 0.5;
        if (r.Next() & 1)
          a = -a;
      } else if (kind == 2)
        a = r.Scaled(-60, -1);
      else
        a = r.Scaled(-1074 + 52, 3);
      break;
    case Fn::Atan2:
      if (kind == 0) {
        // Differences of drawing coordinates in 1/1000 units.
        a = static_cast<double>(static_cast<int64_t>(r.Next() % 20000001) -
                                10000000) /
            1000;
        b = static_cast<double>(static_cast<int64_t>(r.Next() % 20000001) -
                                10000000) /
            1000;
      } else if (kind == 1) {
        a = r.AnyFinite();
        b = r.AnyFinite();
      } else if (kind == 2) {
        // Nearly along an axis: quotients from 2^-60 to 2^-20, either way.
        a = r.Scaled(-10, 10);
        b = a * r.Scaled(-60, -20);
        if (r.Next() & 1)
          std::swap(a, b);
      } else {
        // pi/2 + t and pi/2 - t next to a midpoint, for any y.
        a = r.Scaled(-20, 20);
        const double t =
            r.Next() & 1 ? -0x1.cb3b399d747f2p-55 : 0x1.8d313198a2e03p-53;
        b = std::fabs(a) * t;
      }
      break;
    }
    in[i] = {fn, a, b, 0};
  }
  return in;
}

/// FNV-1a over the result bits; every NaN counts as one value, since
/// platforms differ in the sign and payload of a NaN they make.
inline uint64_t SweepHash(Fn fn) {
  uint64_t h = 0xcbf29ce484222325;
  for (const HardCase &c : Sweep(fn)) {
    const double v = Call(fn, c.a, c.b);
    uint64_t bits = std::isnan(v) ? 0x7ff8000000000000 : Bits(v);
    for (int i = 0; i < 8; ++i, bits >>= 8)
      h = (h ^ (bits & 0xff)) * 0x100000001b3;
  }
  return h;
}

} // namespace k726::crmath_test
