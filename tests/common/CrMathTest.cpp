//===- tests/common/CrMathTest.cpp - Tests of the correct rounding --------===//
//
// The hard cases give their expected bits; the sweeps hash their result
// bits to committed values, which the native build and the Windows build
// under Wine must both reproduce (CrMathMpfrTest holds the same sweeps to
// MPFR natively). A changed hash means changed digits in some answer.
//
//===----------------------------------------------------------------------===//
#include "common/CrMathCases.h"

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
