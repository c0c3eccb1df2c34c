//===- common/CrMath.cpp - Correctly rounded trigonometry -----------------===//
//
// sin, cos, asin and acos are those of LLVM's C library (third_party/
// llvm-libc), whose double versions are correctly rounded. Its atan2 is
// only within 1 ulp: it returns hi + lo of a double-double without asking
// whether that sum rounds like the exact angle, and pairs exist whose angle
// lies next to a midpoint of two doubles (x / y near -5E-17 puts
// pi/2 + |x / y| beside one). CrAtan2 therefore runs LLVM's double-double
// evaluation, rounds it only when Ziv's test shows that every value within
// the evaluation's error rounds alike, and otherwise (and for quotients
// beyond 2^+-52) evaluates again in 128 bits with LLVM's float128 atan2
// algorithm on its dyadic floats, fed the two doubles exactly; quotients
// below 2^-26 take a 256-bit series instead.
//
// This is the one file that sees the vendored headers, a system include
// directory of this file alone; callers get plain out-of-line functions.
//
//===----------------------------------------------------------------------===//
#include "common/CrMath.h"

#include "shared/math/acos.h"
#include "shared/math/asin.h"
#include "shared/math/cos.h"
#include "shared/math/sin.h"
#include "src/__support/FPUtil/FPBits.h"
#include "src/__support/FPUtil/double_double.h"
#include "src/__support/FPUtil/dyadic_float.h"
#include "src/__support/FPUtil/nearest_integer.h"
#include "src/__support/integer_literals.h"
#include "src/__support/math/atan_utils.h"
#include "src/__support/math/range_reduction_double_common.h"
#include "src/__support/math/sincos_eval.h"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace {

namespace llvm_libc = LIBC_NAMESPACE;
namespace fputil = llvm_libc::fputil;
using llvm_libc::Sign;
using llvm_libc::operator""_u128;
using DoubleDouble = fputil::DoubleDouble;
using Float128 = fputil::DyadicFloat<128>;
using FPBits = fputil::FPBits<double>;

/// atan2(y, x) after the sign and reciprocal reductions of LLVM's atan2:
/// the angle is +-(constant + atan(num / den)) with 0 < num <= den, the
/// constant 0, -pi/2, -pi or pi/2 by the signs of x and y and whether
/// |y| > |x| (recip). Both are finite and non-zero.
struct Atan2Operands {
  double num;
  double den;
  bool x_neg;
  bool y_neg;
  bool recip;
  /// floor(log2 den) - floor(log2 num): num / den lies in
  /// (2^(-exp_diff - 1), 2^(-exp_diff + 1)).
  int exp_diff;

  bool NegateResult() const { return (x_neg != y_neg) != recip; }
  /// The constant is zero: x > 0 and |y| <= x.
  bool ZeroConstant() const { return !x_neg && !recip; }
};

/// floor(log2 |v|) of a finite non-zero double, subnormals included.
int Log2Floor(double v) {
  const uint64_t bits = FPBits(v).abs().uintval();
  const int biased = static_cast<int>(bits >> FPBits::FRACTION_LEN);
  if (biased == 0)
    return -1074 + static_cast<int>(std::bit_width(bits)) - 1;
  return biased - FPBits::EXP_BIAS;
}

/// False for the operands that Annex F answers (a NaN, an infinity or a
/// zero).
bool ReduceAtan2(double y, double x, Atan2Operands &op) {
  FPBits x_bits(x), y_bits(y);
  if (x_bits.is_inf_or_nan() || y_bits.is_inf_or_nan() || x == 0 || y == 0)
    return false;
  op.x_neg = x_bits.is_neg();
  op.y_neg = y_bits.is_neg();
  const uint64_t x_abs = x_bits.abs().uintval();
  const uint64_t y_abs = y_bits.abs().uintval();
  op.recip = x_abs < y_abs;
  op.num = FPBits(op.recip ? x_abs : y_abs).get_val();
  op.den = FPBits(op.recip ? y_abs : x_abs).get_val();
  op.exp_diff = Log2Floor(op.den) - Log2Floor(op.num);
  return true;
}

/// LLVM's double-double evaluation of its atan2 (src/__support/math/
/// atan2.h) for exp_diff <= 52, returning hi + lo unrounded. Error bound:
/// num_dd is exact (Sterbenz: num and den * k differ by at most a factor
/// 1 + 1/(128 k)), den_dd and the division lose about 2^-104 relative, the
/// table entries 2^-106, the two additions 2^-104 each; the polynomial
/// atan_eval is within 2^-66 relative of atan(q) (|q| <= 2^-7), and
/// atan(q) is at most the whole angle (the constant and the table entry
/// never cancel it: the angle is at least pi/4 whenever the constant is
/// not 0). So |angle - (hi + lo)| < 2^-65.9 |angle|.
DoubleDouble Atan2DoubleDouble(const Atan2Operands &op) {
  using namespace llvm_libc::atan_internal;
  constexpr DoubleDouble ZERO = {0.0, 0.0};
  constexpr DoubleDouble MZERO = {-0.0, -0.0};
  constexpr DoubleDouble MPI = {-0x1.1a62633145c07p-53, -0x1.921fb54442d18p+1};
  constexpr DoubleDouble PI_OVER_2 = {0x1.1a62633145c07p-54,
                                      0x1.921fb54442d18p0};
  constexpr DoubleDouble MPI_OVER_2 = {-0x1.1a62633145c07p-54,
                                       -0x1.921fb54442d18p0};
  constexpr DoubleDouble CONST_ADJ[2][2][2] = {
      {{ZERO, MPI_OVER_2}, {MZERO, MPI_OVER_2}},
      {{MPI, PI_OVER_2}, {MPI, PI_OVER_2}}};

  double num = op.num;
  double den = op.den;
  // Subnormal or huge operands are scaled by 2^+-64 together, as LLVM
  // does; with exp_diff <= 52 never only one of them.
  const unsigned min_exp = static_cast<unsigned>(FPBits(num).uintval() >> 52);
  const unsigned max_exp = static_cast<unsigned>(FPBits(den).uintval() >> 52);
  if (min_exp < 128U) {
    num *= 0x1.0p64;
    den *= 0x1.0p64;
  } else if (max_exp > 0x7ffU - 128U) {
    num *= 0x1.0p-64;
    den *= 0x1.0p-64;
  }

  const double final_sign = op.NegateResult() ? -1.0 : 1.0;
  const DoubleDouble const_term = CONST_ADJ[op.x_neg][op.y_neg][op.recip];

  double k = fputil::nearest_integer(64.0 * num / den);
  const unsigned idx = static_cast<unsigned>(k);
  k *= 0x1.0p-6;

  // atan(n/d) - atan(k) = atan((n - d * k) / (d + n * k))
  const DoubleDouble num_k = fputil::exact_mult(num, k);
  const DoubleDouble den_k = fputil::exact_mult(den, k);
  const DoubleDouble num_dd = fputil::exact_add(num - den_k.hi, -den_k.lo);
  DoubleDouble den_dd = fputil::exact_add(den, num_k.hi);
  den_dd.lo += num_k.lo;

  const DoubleDouble q = fputil::div(num_dd, den_dd);
  const DoubleDouble p = atan_eval(q);
  DoubleDouble r = fputil::add(const_term, fputil::add(ATAN_I[idx], p));
  r.hi *= final_sign;
  r.lo *= final_sign;
  return r;
}

/// RN(atan(num / den)) for exp_diff >= 55 with a zero constant. Here
/// u = num / den < 2^-54 and atan(u) lies below u by a relative
/// u^2 / 3 < 2^-109. A quotient of two doubles that is not itself a double
/// lies at least 2^-107 (relative) from every midpoint between normal
/// doubles and is never one, so atan(u) and u round alike: one division.
/// Among the subnormals a quotient can be a midpoint exactly
/// (3 * 2^-1074 / 2); atan(u) lies just below it and rounds down, where
/// the division's tie might go up to the even neighbour.
double TinyAngle(const Atan2Operands &op) {
  double q = op.num / op.den;
  if (q <= 0x1p-1022) {
    // num = No 2^en, den = Do 2^ed with No, Do odd; u is the midpoint
    // (2m + 1) 2^-1075 exactly when No 2^(en - ed + 1075) = (2m + 1) Do,
    // which for odd numbers means en - ed + 1075 = 0 and Do | No.
    struct Odd {
      uint64_t m;
      int e;
    };
    auto odd = [](double v) {
      const uint64_t bits = FPBits(v).uintval();
      const uint64_t biased = bits >> FPBits::FRACTION_LEN;
      uint64_t m = bits & FPBits::FRACTION_MASK;
      int e = -1074;
      if (biased != 0) {
        m |= uint64_t(1) << FPBits::FRACTION_LEN;
        e = static_cast<int>(biased) - 1075;
      }
      const int tz = std::countr_zero(m);
      return Odd{m >> tz, e + tz};
    };
    const Odd n = odd(op.num), d = odd(op.den);
    if (n.e - d.e + 1075 == 0 && n.m % d.m == 0)
      q = FPBits((n.m / d.m - 1) / 2).get_val(); // m 2^-1074, just below
  }
  return op.y_neg ? -q : q;
}

/// +-(constant + atan(u)) for u = num / den < 2^-26 (exp_diff >= 27) in
/// 256 bits. Here the angle is a constant plus a near-linear term, so pairs
/// are easily found whose angle lies within 2^-107 / N of a midpoint among
/// N tries (pi/2 + |x / y| with y running through N doubles): closer than
/// the 128-bit evaluation can tell. The quotient is within 2^-252 (LLVM's
/// Newton reciprocal, then a product), atan(u) = u (1 - v/3 + v^2/5 - ... -
/// v^5/11) with v = u^2 leaves out less than u^13 / 13 < 2^-338 u, and each of
/// the dozen steps and the 256-bit pi is within 2^-254 relative: the result is
/// within 2^-250 of the angle, far below the 2^-213 or so that the closest of
/// all 2^106 such pairs can be expected at.
double Atan2SmallQuotient(const Atan2Operands &op) {
  using Float256 = fputil::DyadicFloat<256>;
  using llvm_libc::operator""_u256;
  // pi in 256 bits (the mantissa's 256 leading bits of pi, rounded).
  constexpr auto kPiMantissa =
      0xc90fdaa2'2168c234'c4c6628b'80dc1cd1'29024e08'8a67cc74'020bbea6'3b139b22_u256;
  // The series' coefficients (-1)^k / (2k + 1), k = 5 down to 0, filled in
  // place once: clang 14 cannot move a std::array of them (substituting
  // the dyadic float's conversion template into its own type fails).
  static Float256 kCoefficients[6];
  [[maybe_unused]] static const bool filled = [] {
    for (int k = 5; k >= 0; --k) {
      kCoefficients[5 - k] = fputil::approx_reciprocal(Float256(2.0 * k + 1));
      if (k % 2)
        kCoefficients[5 - k].sign = Sign::NEG;
    }
    return true;
  }();

  const Float256 u = fputil::quick_mul(
      Float256(op.num), fputil::approx_reciprocal(Float256(op.den)));
  const Float256 v = fputil::quick_mul(u, u);
  Float256 p = kCoefficients[0];
  for (int i = 1; i < 6; ++i)
    p = fputil::multiply_add(p, v, kCoefficients[i]);
  Float256 r = fputil::quick_mul(u, p);
  // The constant: 0 (x > 0, |y| <= x), -pi/2 (x > 0, |y| > x), -pi
  // (x < 0, |y| <= |x|) or pi/2 (x < 0, |y| > |x|), then the sign.
  if (op.x_neg || op.recip) {
    const Sign sign = op.x_neg && op.recip ? Sign::POS : Sign::NEG;
    const int exponent = op.recip ? -255 : -254;
    r = fputil::quick_add(Float256(sign, exponent, kPiMantissa), r);
  }
  if (op.NegateResult())
    r.sign = r.sign.negate();
  return static_cast<double>(r);
}

/// LLVM's float128 atan2 algorithm (src/__support/math/atan2f128.h) on two
/// exact doubles, rounded once to double. Error bound: the operands, k and
/// the reduced numerator and denominator are exact (a 53-bit by 6-bit
/// product fits in 128 bits), the reciprocal and the quotient are within
/// 2^-125, the polynomial within 2^-121 absolute for |q| <= 2^-7 (2^-114
/// relative), the table entry and the constant within 2^-128 and each
/// quick_add within 2^-126 of the sum. The result is thus within 2^-112 of
/// the angle, 59 bits below the rounding of a double: it misrounds only if
/// the exact angle of two doubles lies that close to a midpoint. With a
/// quotient of 2^-26 or more the angle moves by about 2^-53 of itself with
/// the rounding of either operand, so no family of pairs homes in on a
/// midpoint and chance puts one there at about 2^-59 per fallback; smaller
/// quotients, where pairs are easily made to, go to Atan2SmallQuotient.
double Atan2Float128(const Atan2Operands &op) {
  using namespace llvm_libc::atan_internal;
  if (op.ZeroConstant() && op.exp_diff >= 55)
    return TinyAngle(op);
  if (op.exp_diff >= 27)
    return Atan2SmallQuotient(op);

  // The constants of LLVM's float128 atan2.
  constexpr Float128 ZERO = {Sign::POS, 0, 0_u128};
  constexpr Float128 MZERO = {Sign::NEG, 0, 0_u128};
  constexpr Float128 MPI = {Sign::NEG, -126,
                            0xc90fdaa2'2168c234'c4c6628b'80dc1cd1_u128};
  constexpr Float128 PI_OVER_2 = {Sign::POS, -127,
                                  0xc90fdaa2'2168c234'c4c6628b'80dc1cd1_u128};
  constexpr Float128 MPI_OVER_2 = {Sign::NEG, -127,
                                   0xc90fdaa2'2168c234'c4c6628b'80dc1cd1_u128};
  constexpr Float128 CONST_ADJ[2][2][2] = {
      {{ZERO, MPI_OVER_2}, {MZERO, MPI_OVER_2}},
      {{MPI, PI_OVER_2}, {MPI, PI_OVER_2}}};

  const Float128 num(op.num);
  const Float128 den(op.den);
  const Float128 const_term = CONST_ADJ[op.x_neg][op.y_neg][op.recip];

  // Any idx with |num / den - idx / 64| <= 1/128 will do; num / den <= 1
  // cannot overflow where 64 * num might.
  const unsigned idx =
      static_cast<unsigned>(fputil::nearest_integer(64.0 * (op.num / op.den)));
  const Float128 k(Sign::POS, -6, Float128::MantissaType(idx));

  const Float128 num_k = fputil::multiply_add(den, -k, num);
  const Float128 den_k = fputil::multiply_add(num, k, den);
  const Float128 q = fputil::quick_mul(num_k, fputil::approx_reciprocal(den_k));
  const Float128 p = atan_eval(q);
  Float128 r =
      fputil::quick_add(const_term, fputil::quick_add(ATAN_I_F128[idx], p));
  if (op.NegateResult())
    r.sign = r.sign.negate();
  return static_cast<double>(r);
}

/// atan2 where an operand is a NaN, an infinity or a zero, as C's Annex F
/// asks (the doubles nearest pi, pi/2, pi/4 and 3 pi/4).
double Atan2Special(double y, double x) {
  if (std::isnan(x) || std::isnan(y))
    return x + y;
  constexpr double kPi = 0x1.921fb54442d18p+1;
  constexpr double kHalfPi = 0x1.921fb54442d18p+0;
  double r;
  if (y == 0)
    r = std::signbit(x) ? kPi : 0; // -0 counts as negative
  else if (std::isinf(y))
    r = !std::isinf(x)    ? kHalfPi
        : std::signbit(x) ? 0x1.2d97c7f3321d2p+1
                          : 0x1.921fb54442d18p-1;
  else if (x == 0)
    r = kHalfPi;
  else // x infinite, y finite and not zero
    r = std::signbit(x) ? kPi : 0;
  return std::copysign(r, y);
}

/// Ziv's margin for the double-double result: 16 times its proven error
/// (2^-65.9 relative). One angle in about 250 falls back to 128 bits.
constexpr double kAtan2Margin = 0x1p-62;

} // namespace

namespace k726 {

double CrSin(double x) {
  // For |x| < 2^-26, sin x lies within |x|^3 / 6 < ulp(x) / 4 below |x|:
  // the answer is x. LLVM's sin without FMA computes x - x * 2^-54 there,
  // whose product rounds to a subnormal first for |x| < 2^-968 and then
  // gives x less one ulp (tie to even) for about half of those x.
  if (std::fabs(x) < 0x1p-26)
    return x;
  return llvm_libc::shared::sin(x);
}
double CrCos(double x) { return llvm_libc::shared::cos(x); }
SinCos CrSinCos(double x) {
  // LLVM's sincos (not among its header-only functions) on the pieces its
  // sin and cos share: for 2^-7 <= |x| < 2^16 the small range reduction,
  // the evaluation of sin and cos of the remainder with its error bound,
  // and Ziv's test on both results; every other argument, and a failed
  // test, goes to CrSin and CrCos one by one.
  using namespace llvm_libc::math::range_reduction_double_internal;
  const unsigned x_e = FPBits(x).get_biased_exponent();
  if (x_e < FPBits::EXP_BIAS - 7 ||
      x_e >= FPBits::EXP_BIAS + FAST_PASS_EXPONENT)
    return {CrSin(x), CrCos(x)};

  DoubleDouble y;
  const unsigned k = range_reduction_small(x, y);
  DoubleDouble sin_y, cos_y;
  const double err =
      llvm_libc::math::sincos_eval_internal::sincos_eval(y, sin_y, cos_y);
  // sin(k pi/128) and cos(k pi/128) = sin((k + 64) pi/128).
  const DoubleDouble sin_k = SIN_K_PI_OVER_128[k & 255];
  const DoubleDouble cos_k = SIN_K_PI_OVER_128[(k + 64) & 255];
  const DoubleDouble msin_k{-sin_k.lo, -sin_k.hi};

  const DoubleDouble sin_k_cos_y = fputil::quick_mult(cos_y, sin_k);
  const DoubleDouble cos_k_sin_y = fputil::quick_mult(sin_y, cos_k);
  const DoubleDouble cos_k_cos_y = fputil::quick_mult(cos_y, cos_k);
  const DoubleDouble msin_k_sin_y = fputil::quick_mult(sin_y, msin_k);
  DoubleDouble sin_dd =
      fputil::exact_add<false>(sin_k_cos_y.hi, cos_k_sin_y.hi);
  DoubleDouble cos_dd =
      fputil::exact_add<false>(cos_k_cos_y.hi, msin_k_sin_y.hi);
  sin_dd.lo += sin_k_cos_y.lo + cos_k_sin_y.lo;
  cos_dd.lo += msin_k_sin_y.lo + cos_k_cos_y.lo;

  const double sin_upper = sin_dd.hi + (sin_dd.lo + err);
  const double cos_upper = cos_dd.hi + (cos_dd.lo + err);
  if (sin_upper == sin_dd.hi + (sin_dd.lo - err) &&
      cos_upper == cos_dd.hi + (cos_dd.lo - err))
    return {sin_upper, cos_upper};
  return {CrSin(x), CrCos(x)};
}

SinCos SinCosDeg(double deg) {
  // Every step before the conversion is exact: fmod is, and so are the
  // subtractions of 90, 180, 270 and from 90 (Sterbenz: each pair lies
  // within a factor of 2). Only the folded angle meets a rounding, the
  // product with the nearest double to pi / 180, so the error no longer
  // grows with the angle's quadrant, and 90 degrees is not pi15 / 2.
  const double r = std::fmod(deg, 360.0);
  if (std::isnan(r))
    return {r, r};
  const bool negative = r < 0;
  double a = std::fabs(r);
  int quadrant = 0;
  if (a >= 270) {
    quadrant = 3;
    a -= 270;
  } else if (a >= 180) {
    quadrant = 2;
    a -= 180;
  } else if (a >= 90) {
    quadrant = 1;
    a -= 90;
  }
  // The folding is exact, and the evaluation below covers [0, 90) alone.
  assert(a >= 0 && a < 90);
  constexpr double kRadPerDeg = 0.017453292519943295; // pi / 180, rounded
  // sqrt(1/2) rounded: sine and cosine of 45 degrees are one number, which
  // the two roundings of the same radian angle would part by an ulp.
  constexpr double kSqrtHalf = 0x1.6a09e667f3bcdp-1;
  double s = kSqrtHalf;
  double c = kSqrtHalf;
  if (a < 45) {
    const SinCos t = CrSinCos(a * kRadPerDeg);
    s = t.sin;
    c = t.cos;
  } else if (a > 45) {
    const SinCos t = CrSinCos((90 - a) * kRadPerDeg);
    s = t.cos;
    c = t.sin;
  }
  SinCos q{s, c};
  switch (quadrant) {
  case 1:
    q = {c, -s};
    break;
  case 2:
    q = {-s, -c};
    break;
  case 3:
    q = {-c, s};
    break;
  default:
    break;
  }
  if (negative)
    q.sin = -q.sin;
  // Adding +0 turns a -0 into +0 and changes nothing else: a direction of
  // 180 degrees must not print "-0" into an answer.
  return {q.sin + 0.0, q.cos + 0.0};
}

double CrAsin(double x) { return llvm_libc::shared::asin(x); }
double CrAcos(double x) { return llvm_libc::shared::acos(x); }

double CrAtan2(double y, double x) {
  Atan2Operands op;
  if (!ReduceAtan2(y, x, op))
    return Atan2Special(y, x);
  if (op.exp_diff <= 52) {
    const DoubleDouble r = Atan2DoubleDouble(op);
    // Every value within the error of hi + lo rounds like both ends of
    // the interval (rounding is monotonic); the two sums' own rounding
    // errors are 2^-53 of the margin.
    const double err = (r.hi < 0 ? -r.hi : r.hi) * kAtan2Margin;
    const double up = r.hi + (r.lo + err);
    if (up == r.hi + (r.lo - err))
      return up;
  }
  return Atan2Float128(op);
}

namespace detail {

double Atan2Accurate(double y, double x) {
  Atan2Operands op;
  if (!ReduceAtan2(y, x, op))
    return Atan2Special(y, x);
  return Atan2Float128(op);
}

} // namespace detail

} // namespace k726
