//===- tests/common/CrMathMpfrTest.cpp - The correct rounding against MPFR ===//
//
// The hard cases and the sweeps of CrMathTest, each result compared with
// MPFR's rounding to nearest in double's precision and exponent range
// (subnormals included). Native only: MPFR is a test dependency.
//
//===----------------------------------------------------------------------===//
#include "tests/common/CrMathCases.h"

#include <gtest/gtest.h>
#include <mpfr.h>

namespace k726::crmath_test {
namespace {

/// MPFR's correctly rounded value of fn at (a, b).
class Reference {
public:
  // Narrows MPFR's exponent range to that of a double. MPFR's significands lie in [0.5, 1), so the
  // smallest subnormal, 2^-1074, is 0.5 * 2^-1073 and needs emin -1073. The range is MPFR's own
  // global state, and the destructor does not put it back.
  Reference() {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_inits2(53, x_, y_, r_, static_cast<mpfr_ptr>(nullptr));
  }
  ~Reference() { mpfr_clears(x_, y_, r_, static_cast<mpfr_ptr>(nullptr)); }
  Reference(const Reference &) = delete;
  Reference &operator=(const Reference &) = delete;

  double operator()(Fn fn, double a, double b) {
    mpfr_set_d(x_, a, MPFR_RNDN);
    mpfr_set_d(y_, b, MPFR_RNDN);
    // t holds the sign of the first rounding's error, which the subnormal step below needs.
    int t = 0;
    switch (fn) {
    case Fn::Sin:
      t = mpfr_sin(r_, x_, MPFR_RNDN);
      break;
    case Fn::Cos:
      t = mpfr_cos(r_, x_, MPFR_RNDN);
      break;
    case Fn::Asin:
      t = mpfr_asin(r_, x_, MPFR_RNDN);
      break;
    case Fn::Acos:
      t = mpfr_acos(r_, x_, MPFR_RNDN);
      break;
    case Fn::Atan2:
      t = mpfr_atan2(r_, x_, y_, MPFR_RNDN);
      break;
    }
    // A subnormal result has fewer than 53 bits and is rounded a second time here. With t, a tie
    // made by the first rounding is broken towards the exact value. Without it, the result could
    // be off by one last bit.
    mpfr_subnormalize(r_, t, MPFR_RNDN);
    return mpfr_get_d(r_, MPFR_RNDN);
  }

private:
  mpfr_t x_, y_, r_;
};

// Comparing bits tells -0 from 0. NaNs match whatever their payload.
bool SameResult(double got, double want) {
  return Bits(got) == Bits(want) || (std::isnan(got) && std::isnan(want));
}

TEST(CrMathMpfr, HardCaseTableHoldsMpfrsBits) {
  Reference ref;
  for (const HardCase &c : kHardCases)
    EXPECT_EQ(Bits(c.want), Bits(ref(c.fn, c.a, c.b)))
        << std::hexfloat << "fn " << static_cast<int>(c.fn) << " (" << c.a
        << ", " << c.b << ")";
}

class CrMathSweep : public testing::TestWithParam<Fn> {};

TEST_P(CrMathSweep, EveryResultIsMpfrsRoundingToNearest) {
  Reference ref;
  int wrong = 0;
  for (const HardCase &c : Sweep(GetParam())) {
    const double got = Call(c.fn, c.a, c.b);
    const double want = ref(c.fn, c.a, c.b);
    // The count rises only on a mismatch, and only the first one is printed.
    if (!SameResult(got, want) && wrong++ == 0)
      ADD_FAILURE() << std::hexfloat << "first difference: fn "
                    << static_cast<int>(c.fn) << " (" << c.a << ", " << c.b
                    << ") gives " << got << ", MPFR " << want;
  }
  EXPECT_EQ(wrong, 0) << "of " << kSweepSize;
}

// Degrees: within 2 ulps of the exact sine and cosine of the angle in
// degrees, over the turn and far beyond it (the 15-digit pi of
// deg / 180 * pi is itself 1E-15 off, about 9 ulps of the angle).
TEST(CrMathMpfr, SinCosDegIsWithinTwoUlpsOfTheExactValue) {
  mpfr_t x, r, pi;
  mpfr_inits2(256, x, r, pi, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(pi, MPFR_RNDN);
  Random random{0x5eed0028};
  double worst = 0;
  for (int i = 0; i < 100000; ++i) {
    const double deg =
        i < 50000 ? random.Unit() * 360 - 180 : random.Scaled(-20, 30);
    const SinCos got = SinCosDeg(deg);
    for (int f = 0; f < 2; ++f) {
      mpfr_set_d(x, deg, MPFR_RNDN);
      mpfr_fmod_ui(x, x, 360, MPFR_RNDN); // exact: the angle within a turn
      mpfr_mul(x, x, pi, MPFR_RNDN);
      mpfr_div_ui(x, x, 180, MPFR_RNDN);
      if (f == 0)
        mpfr_sin(r, x, MPFR_RNDN);
      else
        mpfr_cos(r, x, MPFR_RNDN);
      const double want = mpfr_get_d(r, MPFR_RNDN);
      const double value = f == 0 ? got.sin : got.cos;
      // Ulps of the exact value; below 2^-1000 the absolute error counts.
      mpfr_sub_d(r, r, value, MPFR_RNDN);
      const double ulp =
          std::fabs(want) < 0x1p-1000
              ? 0x1p-1052
              : std::nextafter(std::fabs(want), kInf) - std::fabs(want);
      const double err = std::fabs(mpfr_get_d(r, MPFR_RNDN)) / ulp;
      if (err > worst)
        worst = err;
      if (err > 2)
        ADD_FAILURE() << std::hexfloat << "deg " << deg << " fn " << f
                      << " gives " << value << ", exact " << want;
    }
  }
  mpfr_clears(x, r, pi, static_cast<mpfr_ptr>(nullptr));
  RecordProperty("worst_ulps", std::to_string(worst));
  EXPECT_LE(worst, 2);
}

// Indexed by the enum's value, so the names must stay in Fn's order.
std::string FnName(const testing::TestParamInfo<Fn> &info) {
  static const char *const names[] = {"Sin", "Cos", "Asin", "Acos", "Atan2"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AllFunctions, CrMathSweep,
                         testing::Values(Fn::Sin, Fn::Cos, Fn::Asin, Fn::Acos,
                                         Fn::Atan2),
                         FnName);

} // namespace
} // namespace k726::crmath_test
