//===- tests/common/CrMathTest.cpp - Tests of the correct rounding --------===//
//
// The hard cases give their expected bits; the sweeps hash their result
// bits to committed values, which the native build and the Windows build
// under Wine must both reproduce (CrMathMpfrTest holds the same sweeps to
// MPFR natively). A changed hash means changed digits in some answer.
//
//===----------------------------------------------------------------------===//
#include "tests/common/CrMathCases.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

namespace k726::crmath_test {
namespace {

std::string Describe(const HardCase &c) {
  char text[160];
  std::snprintf(text, sizeof text, "fn %d (%a, %a)", static_cast<int>(c.fn),
                c.a, c.b);
  return text;
}

TEST(CrMath, HardCasesGiveTheirExpectedBits) {
  for (const HardCase &c : kHardCases)
    EXPECT_EQ(Bits(Call(c.fn, c.a, c.b)), Bits(c.want)) << Describe(c);
}

TEST(CrMath, OutsideTheDomainAndNaNGiveNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(CrSin(kInf)));
  EXPECT_TRUE(std::isnan(CrCos(-kInf)));
  EXPECT_TRUE(std::isnan(CrSin(nan)));
  EXPECT_TRUE(std::isnan(CrAsin(0x1.0000000000001p+0)));
  EXPECT_TRUE(std::isnan(CrAcos(-2)));
  EXPECT_TRUE(std::isnan(CrAtan2(nan, 1)));
  EXPECT_TRUE(std::isnan(CrAtan2(0, nan)));
}

// The 128-bit evaluation is the reference the fast path's rounding test
// must agree with wherever that test lets the fast result through.
TEST(CrMath, Atan2FastPathAgreesWithTheAccurateEvaluation) {
  int differ = 0;
  for (const HardCase &c : Sweep(Fn::Atan2)) {
    const double fast = CrAtan2(c.a, c.b);
    const double slow = detail::Atan2Accurate(c.a, c.b);
    if (Bits(fast) != Bits(slow) && !(std::isnan(fast) && std::isnan(slow)) &&
        differ++ == 0)
      ADD_FAILURE() << "atan2(" << std::hexfloat << c.a << ", " << c.b
                    << ") = " << fast << ", accurate " << slow;
  }
  EXPECT_EQ(differ, 0);
}

// The joint evaluation is only a faster way to the same bits.
TEST(CrMath, SinCosGivesTheBitsOfSinAndCos) {
  int differ = 0;
  std::vector<HardCase> inputs = Sweep(Fn::Sin);
  inputs.insert(inputs.end(), std::begin(kHardCases), std::end(kHardCases));
  for (const HardCase &c : inputs) {
    const SinCos sc = CrSinCos(c.a);
    if ((Bits(sc.sin) != Bits(CrSin(c.a)) ||
         Bits(sc.cos) != Bits(CrCos(c.a))) &&
        !std::isnan(sc.sin) && differ++ == 0)
      ADD_FAILURE() << "sincos(" << std::hexfloat << c.a << ") = " << sc.sin
                    << ", " << sc.cos;
  }
  EXPECT_EQ(differ, 0);
}

// Directions in degrees: whole quarter turns are exact, any multiple of a
// turn and either sign agree by symmetry, and no zero comes out negative.
TEST(CrMath, SinCosDegIsExactOnQuarterTurnsAndSymmetric) {
  const struct {
    double deg, sin, cos;
  } exact[] = {{0, 0, 1},
               {90, 1, 0},
               {180, 0, -1},
               {270, -1, 0},
               {360, 0, 1},
               {-90, -1, 0},
               {-180, 0, -1},
               {-270, 1, 0},
               {450, 1, 0},
               {-720, 0, 1},
               {3.6e20, 0, 1},
               {-0.0, 0, 1},
               {540, 0, -1},
               {-540, 0, -1},
               {197912092999860.0, 0, -1}}; // 180 (2^40 + 1)
  for (const auto &e : exact) {
    const SinCos sc = SinCosDeg(e.deg);
    EXPECT_EQ(Bits(sc.sin), Bits(e.sin)) << e.deg;
    EXPECT_EQ(Bits(sc.cos), Bits(e.cos)) << e.deg;
  }
  EXPECT_EQ(Bits(SinCosDeg(45).sin), Bits(SinCosDeg(45).cos));
  // Angles whose sums with the turns below are exact.
  for (const double x :
       {0.5, 1.0, 15.0, 30.0, 44.75, 45.0, 45.25, 60.0, 89.75}) {
    SCOPED_TRACE(x);
    const SinCos a = SinCosDeg(x);
    const SinCos complement = SinCosDeg(90 - x);
    EXPECT_EQ(Bits(complement.sin), Bits(a.cos));
    EXPECT_EQ(Bits(complement.cos), Bits(a.sin));
    const SinCos minus = SinCosDeg(-x);
    EXPECT_EQ(Bits(minus.sin), Bits(-a.sin));
    EXPECT_EQ(Bits(minus.cos), Bits(a.cos));
    for (const double turn : {90.0, 180.0, 270.0, 360.0, -360.0, 7200.0}) {
      const SinCos b = SinCosDeg(x + turn);
      const SinCos want = turn == 90    ? SinCos{a.cos, -a.sin}
                          : turn == 180 ? SinCos{-a.sin, -a.cos}
                          : turn == 270 ? SinCos{-a.cos, a.sin}
                                        : a;
      EXPECT_EQ(Bits(b.sin), Bits(want.sin)) << turn;
      EXPECT_EQ(Bits(b.cos), Bits(want.cos)) << turn;
    }
  }
  const SinCos nan = SinCosDeg(kInf);
  EXPECT_TRUE(std::isnan(nan.sin) && std::isnan(nan.cos));
  EXPECT_TRUE(std::isnan(SinCosDeg(std::nan("")).sin));
}

// Committed hashes of the sweeps: the same bits on every build.
TEST(CrMath, SweepsGiveTheCommittedBits) {
  struct Expected {
    Fn fn;
    uint64_t hash;
  };
  const Expected expected[] = {
      {Fn::Sin, 0x0c186c6a2e73cc42},   {Fn::Cos, 0x0e5587c384aa4b30},
      {Fn::Asin, 0xa243c8a20ef78630},  {Fn::Acos, 0xadc5582d095ac2ad},
      {Fn::Atan2, 0x25aac502afccdc92},
  };
  for (const Expected &e : expected) {
    const uint64_t got = SweepHash(e.fn);
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, got);
    EXPECT_EQ(got, e.hash) << "function " << static_cast<int>(e.fn)
                           << " hashes to " << text;
  }
}

} // namespace
} // namespace k726::crmath_test
