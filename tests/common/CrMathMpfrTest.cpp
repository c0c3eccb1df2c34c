//===- tests/common/CrMathMpfrTest.cpp - The correct rounding against MPFR ===//
//
// The hard cases and the sweeps of CrMathTest, each result compared with
// MPFR's rounding to nearest in double's precision and exponent range
// (subnormals included). Native only: MPFR is a test dependency.
//
//===----------------------------------------------------------------------===//
#include "common/CrMathCases.h"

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
