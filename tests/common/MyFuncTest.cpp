//===- tests/common/MyFuncTest.cpp - Tests of the common routines ---------===//
//
// Number grammars and formats are file formats, so they are checked as
// tables of exact texts and exact doubles (EXPECT_EQ on doubles compares
// bits). The angle results carry the 15-digit pi in their last digits.
//
//===----------------------------------------------------------------------===//
#include "common/MyFunc.h"

#include "common/CrMath.h"

#include "common/TextFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace fs = std::filesystem;

namespace {

// One text and the integer StrToIntSafe must give for it. A refused text reads as 0, so a row that
// expects 0 cannot tell a refusal from a true zero such as "-0".
struct IntCase {
  const char16_t *text;
  int32_t value;
};

TEST(StrToIntSafe, FollowsTheStrictGrammar) {
  // Blanks may lead but not trail, and only the space counts as one: " 12" reads as 12, while "12
  // " and "\t12" read as 0. One sign may follow the blanks and must touch the digits, so "- 5"
  // fails. Leading zeros are free in decimals, unlike in the hexadecimal form, which is bound to
  // eight digits.
  const IntCase cases[] = {
      {u"", 0},       {u" 12", 12},
      {u"   12", 12}, {u"12 ", 0},
      {u"\t12", 0},   {u"+7", 7},
      {u"-0", 0},     {u"  -5", -5},
      {u"007", 7},    {u"00000000000000000042", 42},
      {u"1.5", 0},    {u"1a", 0},
      {u"-", 0},      {u"+", 0},
      {u"   ", 0},    {u"- 5", 0},
      {u"--5", 0},    {u"+-5", 0},
      {u"\uFF15", 0}, // full-width digit
  };
  for (const IntCase &c : cases)
    EXPECT_EQ(StrToIntSafe(c.text), c.value)
        << "text of length " << std::u16string_view(c.text).size();
}

TEST(StrToIntSafe, ReadsHexadecimalWithEveryPrefix) {
  // The prefix comes after the optional sign, and at most eight digits are taken as a 32-bit
  // pattern, so $FFFFFFFF is -1 rather than out of range. Negating $80000000 modulo 2^32 gives the
  // same pattern again, hence INT_MIN for both signs.
  const IntCase cases[] = {
      {u"$A", 10},
      {u"0x1f", 31},
      {u"0X1F", 31},
      {u"x10", 16},
      {u"X10", 16},
      {u"$aBcD", 0xABCD},
      {u"-$1F", -31},
      {u"+$1F", 31},
      {u" $F", 15},
      {u"$FFFFFFFF", -1},
      {u"$80000000", INT_MIN},
      {u"$7FFFFFFF", INT_MAX},
      {u"-$80000000", INT_MIN}, // the sign wraps like the digits
      {u"$", 0},
      {u"0x", 0},
      {u"-x", 0},
      {u"$G", 0},
      {u"$ A", 0},
      {u"$A ", 0},
      {u"0x1.8", 0},
      {u"$100000000", 0}, // a ninth digit
      {u"$000000001", 0}, // even as a leading zero
  };
  for (const IntCase &c : cases)
    EXPECT_EQ(StrToIntSafe(c.text), c.value)
        << "text of length " << std::u16string_view(c.text).size();
}

TEST(StrToIntSafe, DecimalsOutsideThe32BitRangeAreInvalid) {
  EXPECT_EQ(StrToIntSafe(u"2147483647"), INT_MAX);
  EXPECT_EQ(StrToIntSafe(u"-2147483648"), INT_MIN);
  // Decimals do not wrap as hexadecimals do: this is the value of $80000000, which reads as
  // INT_MIN, yet written in decimal it is refused. The signed rows put the bound one step further
  // out for negative numbers, so -2147483648 is still read.
  EXPECT_EQ(StrToIntSafe(u"2147483648"), 0);
  EXPECT_EQ(StrToIntSafe(u"+2147483648"), 0);
  EXPECT_EQ(StrToIntSafe(u"-2147483649"), 0);
  // Too long for a 64-bit accumulator as well, so a range check made only after all the digits are
  // summed would not be enough.
  EXPECT_EQ(StrToIntSafe(u"99999999999999999999999999"), 0);
}

TEST(IntToText, WritesPlainDecimalsThatReadBack) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(-15), u"-15");
  EXPECT_EQ(IntToText(255), u"255");
  EXPECT_EQ(IntToText(INT_MAX), u"2147483647");
  EXPECT_EQ(IntToText(INT_MIN), u"-2147483648");
  // INT_MIN belongs in the round trip because its magnitude does not fit in an int32_t: writing it
  // by negating first would overflow, and so would reading the digits as a positive number.
  for (int32_t v : {0, 1, -1, 9, 10, -10, 123456, INT_MAX, INT_MIN})
    EXPECT_EQ(StrToIntSafe(IntToText(v)), v);
}

struct FloatCase {
  const char16_t *text;
  double value;
};

TEST(StrToFloatSafe, FollowsTheStrictGrammar) {
  // A digit on either side of the point is enough ("5." and ".5"), but the point alone is not, and
  // an exponent needs at least one digit. "INF", "nan", "0x10" and "0x1p3" are forms strtod
  // accepts, so the grammar must be checked apart from the conversion.
  const FloatCase cases[] = {
      {u"", 0},
      {u"12.5", 12.5},
      {u" -3", -3},
      {u"+.5", 0.5},
      {u"1e3", 1000},
      {u"1E+2", 100},
      {u"2.5E-2", 0.025},
      {u"5.", 5},
      {u".5", 0.5},
      {u".", 0},
      {u"0.1", 0.1},
      {u"123456789012345678901234567890", 1.2345678901234568e29},
      {u"1.7976931348623157e308", DBL_MAX},
      {u"1,5", 0},
      {u"1 000", 0},
      {u"12 ", 0},
      {u"\t1", 0},
      {u"$10", 0},
      {u"0x10", 0},
      {u"0x1p3", 0},
      {u"INF", 0},
      {u"inf", 0},
      {u"nan", 0},
      {u"1e", 0},
      {u"1e+", 0},
      {u"1e 5", 0},
      {u"e5", 0},
      {u"1.2.3", 0},
      {u"-", 0},
      {u" ", 0},
      {u"+-1", 0},
      {u"\uFF11", 0}, // full-width digit
  };
  for (const FloatCase &c : cases)
    EXPECT_EQ(StrToFloatSafe(c.text), c.value)
        << "text of length " << std::u16string_view(c.text).size();
}

TEST(FloatToText, EveryFiniteValueReadsBackFinite) {
  // From about 1.797693134862315E308 up to DBL_MAX, 15 digits round up to
  // "1.79769313486232E308", beyond the largest double: such values are
  // written as the largest text that reads back.
  const double first = std::nextafter(kLargestWritten, INFINITY);
  struct Case {
    double v;
    const char16_t *text;
  };
  // The first two rows are neighbouring doubles on either side of the threshold. Both give the
  // same text, the first through ordinary rounding and the second because its rounded digits would
  // be too large. The last row has only 14 digits and lies below the threshold, so it is written
  // unchanged.
  const Case cases[] = {
      {kLargestWritten, u"1.79769313486231E308"},
      {first, u"1.79769313486231E308"},
      {DBL_MAX, u"1.79769313486231E308"},
      {-DBL_MAX, u"-1.79769313486231E308"},
      {1.7976931348623E308, u"1.7976931348623E308"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.v);
    const std::u16string text = FloatToText(c.v);
    EXPECT_EQ(text, c.text);
    // strtod turns an overflowing text into infinity, so this check does not depend on the
    // program's own reader.
    EXPECT_TRUE(
        std::isfinite(std::strtod(k726::Utf16ToUtf8(text).c_str(), nullptr)));
    // StrToFloatSafe turns an overflowing text into 0, so a nonzero result is the sign that the
    // text was accepted.
    EXPECT_NE(StrToFloatSafe(text), 0);
  }
  // These two checks tie kLargestWritten to the C library's rounding: it must be the last double
  // whose 15 digits end in 231, with the next one already ending in 232. The plus sign in the
  // exponent is printf's; FloatToText writes none.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15G", first);
  EXPECT_STREQ(buffer, "1.79769313486232E+308") << "the threshold moved";
  std::snprintf(buffer, sizeof buffer, "%.15G", kLargestWritten);
  EXPECT_STREQ(buffer, "1.79769313486231E+308");
}

TEST(StrToFloatSafe, ValuesBeyondTheRangeOfADoubleReadAsZero) {
  // Overflow gives the same 0 as a malformed text, never infinity: 1e309 is above DBL_MAX, about
  // 1.8e308. The very long exponent must not wrap into a small one while it is read, and a zero
  // mantissa stays zero whatever its exponent.
  EXPECT_EQ(StrToFloatSafe(u"1e309"), 0);
  EXPECT_EQ(StrToFloatSafe(u"-1e309"), 0);
  EXPECT_EQ(StrToFloatSafe(u"1e99999999999999999999"), 0);
  EXPECT_EQ(StrToFloatSafe(u"1e-400"), 0);
  EXPECT_EQ(StrToFloatSafe(u"4.9e-324"), 4.9e-324); // subnormals are in range
  EXPECT_EQ(StrToFloatSafe(u"0e99999"), 0);
}

TEST(NumbersFromBytes, ReadExactlyWhatTheTextReadersRead) {
  // The readers of a file's bytes take the same grammar: every text of the
  // cases above and the forms a fast path could get wrong.
  const char *const texts[] = {"",
                               "12.5",
                               " -3",
                               "+.5",
                               "1e3",
                               "1E+2",
                               "2.5E-2",
                               "5.",
                               ".5",
                               ".",
                               "0.1",
                               "123456789012345678901234567890",
                               "1.7976931348623157e308",
                               "1,5",
                               "1 000",
                               "12 ",
                               "\t1",
                               "$10",
                               "0x10",
                               "0x1p3",
                               "INF",
                               "inf",
                               "-inf",
                               "nan",
                               "-nan",
                               "infinity",
                               "1e",
                               "1e+",
                               "1e 5",
                               "e5",
                               "1.2.3",
                               "-",
                               "+",
                               " ",
                               "+-1",
                               "-+1",
                               "--1",
                               "-0",
                               "+0",
                               "-0.0",
                               "1e309",
                               "-1e309",
                               "1e-400",
                               "4.9e-324",
                               "0e99999",
                               "-.5e-3",
                               "00012",
                               "1e5e5",
                               "1-2",
                               "1.5e",
                               ".e5",
                               "-.",
                               "7",
                               "-2147483648",
                               "2147483648",
                               "$FF",
                               "-$1F",
                               "x10",
                               "0X1f",
                               "$FFFFFFFF",
                               "$100000000",
                               "12a",
                               "\xEF\xBC\x91"};
  for (const char *text : texts) {
    const std::string_view bytes(text);
    // Each byte becomes one code unit, which is exact for ASCII. The last text, the UTF-8 form of
    // a full-width digit, becomes three units of which none is a digit, so both kinds of reader
    // must refuse it.
    const std::u16string units(bytes.begin(), bytes.end());
    const double real = StrToFloatSafe(units);
    const double fromBytes = k726::RealFromBytes(bytes);
    // -0.0 and 0.0 compare equal, so the sign bit needs its own check; without it the "-0" and
    // "-0.0" rows could differ between the two readers unnoticed.
    EXPECT_EQ(std::signbit(fromBytes), std::signbit(real)) << text;
    EXPECT_EQ(fromBytes, real) << text;
    EXPECT_EQ(k726::IntFromBytes(bytes), StrToIntSafe(units)) << text;
  }
}

TEST(StrToFloatSafe, ReadsLongTexts) {
  // The value is 25 * 10^-302 * 10^302 = 25. With 308 units, the text gives a wrong result if it
  // is cut to a short buffer, since the digits that matter and the exponent stand at the very end.
  std::u16string small = u"0.";
  small.append(300, u'0');
  small.append(u"25E302");
  EXPECT_EQ(StrToFloatSafe(small), 25);

  std::u16string big(400, u'0');
  big.append(u"7.5");
  EXPECT_EQ(StrToFloatSafe(big), 7.5);
  // One bad unit after 403 good ones: the grammar must be checked to the end of the text, not just
  // as far as the number is already settled.
  big.append(u"x");
  EXPECT_EQ(StrToFloatSafe(big), 0);
}

struct TextCase {
  double value;
  const char16_t *text;
};

TEST(FloatToText, WritesTheGeneralFormatWith15Digits) {
  // Fixed notation runs from 1E-4 to below 1E15, scientific notation applies outside it, and
  // trailing zeros are dropped. The exponent has no plus sign and no leading zeros, and negative
  // zero loses its sign. 999999999999999.9 is below 1E15, but its 15 digits round up to 1 followed
  // by fifteen zeros, so it is written as 1E15.
  const TextCase cases[] = {
      {0.0, u"0"},
      {-0.0, u"0"},
      {0.5, u"0.5"},
      {-2, u"-2"},
      {100, u"100"},
      {123.456, u"123.456"},
      {1234.5, u"1234.5"},
      {5E7, u"50000000"},
      {0.001, u"0.001"},
      {0.000123, u"0.000123"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-5"},
      {0.00005, u"5E-5"},
      {1.5E-7, u"1.5E-7"},
      {-1.5E-7, u"-1.5E-7"},
      {123456789012345, u"123456789012345"},
      {-123456789012345, u"-123456789012345"},
      {1E14, u"100000000000000"},
      {1E15, u"1E15"},
      {1E20, u"1E20"},
      {1E100, u"1E100"},
      {12345678901234567890.0, u"1.23456789012346E19"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {0.1 + 0.2, u"0.3"},
      {1.23456789012345678, u"1.23456789012346"},
      {90.00000000000009, u"90.0000000000001"},
      // The notation is chosen after rounding.
      {999999999999999.9, u"1E15"},
      {0.00009999999999999999, u"0.0001"},
      {DBL_MAX, u"1.79769313486231E308"}, // reads back (see below)
      {5E-324, u"4.94065645841247E-324"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(FloatToText(c.value), c.text) << "value " << c.value;
}

TEST(FloatToText, KeepsAllFifteenDigitsInEveryNotation) {
  for (double v : {0.5, -2.0, 1E-5, 1.5E-7, 1E15, 1E20, 123.456, 5E7, -0.000123,
                   1.0 / 3, 2.0 / 3, 987654.321012345678, -3.14159265358979323,
                   6.02214076E23, 1.602176634E-19}) {
    // "%.14e" gives one digit before the point and 14 after it, 15 in all. The text is compared
    // with this rounded value and not with v, because 1.0 / 3 does not survive 15 digits. A digit
    // lost in either notation would give another double.
    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.14e", v);
    EXPECT_EQ(StrToFloatSafe(FloatToText(v)), std::strtod(rounded, nullptr))
        << "value " << rounded;
  }
}

TEST(AppendText, AppendsToTheExistingLine) {
  std::u16string line = u"x=";
  // Both functions add to the end of the caller's string, so a line is built in one buffer; one
  // that replaced the content would lose the "x=" here.
  k726::AppendFloatText(line, 1.5);
  line.push_back(u' ');
  k726::AppendIntText(line, -42);
  line.push_back(u' ');
  k726::AppendFloatText(line, 1E-5);
  EXPECT_EQ(line, u"x=1.5 -42 1E-5");
}

struct AngleCase {
  double dx, dy, degrees;
};

TEST(LineAngleDeg, CarriesThe15DigitPi) {
  // The 15-digit pi is too small by about 1 part in 10^15, so dividing by it makes 90 degrees come
  // out near 9E-14 too large. The full turn added to negative angles uses the same pi, so (0, -1)
  // gives 360 - 90.00000000000009 = 269.9999999999999. A vector counts as zero when both
  // components are smaller than 1E-14 in size.
  const AngleCase cases[] = {
      {1, 0, 0},
      {1, 1, 45.00000000000004},
      {0, 1, 90.00000000000009},
      {-1, 0, 180.00000000000017},
      {0, -1, 269.9999999999999},
      {0, 0, 0},
      {1E-15, -1E-15, 0},            // zero vector
      {0, 9.9E-15, 0},               // still a zero vector
      {0, 1E-14, 90.00000000000009}, // the bound itself is not
      {1, -1E-11, 0},                // within the equality tolerance of 0
  };
  for (const AngleCase &c : cases)
    EXPECT_EQ(LineAngleDeg(c.dx, c.dy), c.degrees)
        << "direction (" << c.dx << ", " << c.dy << ")";
}

TEST(LineAngleRad, SnapsToZeroBeforeWrappingButNotNearTheFullTurn) {
  // Just beyond the tolerance below 0: wrapped with the 15-digit full turn.
  const double a = LineAngleRad(1, -1E-9);
  // The arguments swap places: LineAngleRad takes dx first, CrAtan2 takes the y value first. An
  // angle of -1E-9 is outside the 1E-10 tolerance, so it is wrapped and not snapped to 0.
  EXPECT_EQ(a, k726::CrAtan2(-1E-9, 1) + kFullTurn15);
  EXPECT_LT(a, kFullTurn15);
  const double d = LineAngleDeg(1, -1E-9);
  // 1E-9 radians is about 5.7E-8 degrees, so the result is near 359.99999994.
  EXPECT_GT(d, 359.9999);
  EXPECT_LT(d, 360);

  EXPECT_EQ(LineAngleRad(0, -1), kFullTurn15 - k726::CrAtan2(1, 0));
  EXPECT_EQ(LineAngleRad(1, 0), 0);
  // The same snap on the positive side: 1E-11 is a valid small angle, yet it comes out as exactly
  // 0.
  EXPECT_EQ(LineAngleRad(1, 1E-11), 0);
}

TEST(RotatePoint, RotatesCounterClockwiseInDegrees) {
  double x = 0, y = 0;
  // The arguments are the point, the centre, the angle in degrees, and the two outputs. Turning
  // (1, 0) by 90 about the origin must give (0, 1), which fixes the direction as counterclockwise.
  RotatePoint(1, 0, 0, 0, 90, x, y);
  // The 15-digit pi leaves a trace instead of an exact 0.
  EXPECT_NE(x, 0);
  // Half the 15-digit pi falls short of the true quarter turn by about 1.6E-15, and near there the
  // cosine equals that shortfall. The sine differs from 1 by only about 1E-30, far below a
  // double's resolution, so y is exactly 1.
  EXPECT_GT(x, 1E-15);
  EXPECT_LT(x, 2E-15);
  EXPECT_EQ(y, 1);

  RotatePoint(3, 2, 2, 2, 0, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 2);

  RotatePoint(3, 2, 2, 2, 180, x, y);
  EXPECT_NEAR(x, 1, 1E-14);
  EXPECT_NEAR(y, 2, 1E-14);

  RotatePoint(0, 1, 0, 0, -90, x, y);
  EXPECT_NEAR(x, 1, 1E-14);
  EXPECT_NEAR(y, 0, 1E-14);
}

TEST(PointDistance, IsEuclidean) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(PointDistance(-1, -1, 2, 3), 5);
  EXPECT_EQ(PointDistance(7, 7, 7, 7), 0);
}

TEST(PointDistance, NeitherOverflowsNorVanishesFarFromOne) {
  // The squares of these differences overflow or underflow a double.
  struct Case {
    // Squaring 3E200 gives 9E400, far above the range, and squaring 3E-200 gives 9E-400, which
    // becomes 0; the distances themselves fit. In the last row the difference is already 2E308, so
    // infinity is the proper answer.
    double x1, y1, x2, y2, d;
  } cases[] = {
      {0, 0, 3E200, 4E200, 5E200},
      {-3E200, 0, 0, 4E200, 5E200},
      {0, 0, 3E-200, 4E-200, 5E-200},
      {0, 0, 1E308, 0, 1E308},
      {-1E308, 0, 1E308, 0, std::numeric_limits<double>::infinity()},
  };
  // EXPECT_DOUBLE_EQ allows 4 ulps, since avoiding the overflow may cost the last bits that the
  // small whole-number cases keep.
  for (const Case &c : cases)
    EXPECT_DOUBLE_EQ(PointDistance(c.x1, c.y1, c.x2, c.y2), c.d)
        << c.x2 << " " << c.y2;
}

TEST(SameValueEps, IncludesTheToleranceItself) {
  EXPECT_TRUE(SameValueEps(1, 1.00000000005));
  EXPECT_FALSE(SameValueEps(1, 1.0000000002));
  // The bound is tested against 0 because that difference is exact, whereas 1 + 1E-10 is not
  // representable and could fall on either side. The tolerance is absolute, and a NaN is equal to
  // nothing, itself included.
  EXPECT_TRUE(SameValueEps(0, 1E-10));
  EXPECT_TRUE(SameValueEps(-1E-10, 0));
  EXPECT_FALSE(SameValueEps(0, 1.0000001E-10));
  EXPECT_FALSE(SameValueEps(std::nan(""), std::nan("")));
}

const std::u16string kHigh(1, char16_t{0xD83D});
const std::u16string kLow(1, char16_t{0xDE00});

TEST(TextLength, CountsCodeUnits) {
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextLength(u"abc"), 3);
  EXPECT_EQ(TextLength(u"図形"), 2);
  EXPECT_EQ(TextLength(kHigh + kLow), 2);
}

TEST(CharAt, GivesOneCodeUnitOrNothingOutside) {
  EXPECT_EQ(CharAt(u"abc", 0), u"a");
  EXPECT_EQ(CharAt(u"abc", 2), u"c");
  // Positions count code units from 0, so a pair can be split and its second half returned alone.
  EXPECT_EQ(CharAt(kHigh + kLow, 1), kLow);
  EXPECT_EQ(CharAt(u"abc", 3), u"");
  EXPECT_EQ(CharAt(u"abc", -1), u"");
  EXPECT_EQ(CharAt(u"", 0), u"");
}

TEST(FindText, FindsTheFirstOccurrenceCaseSensitively) {
  struct Case {
    const char16_t *needle, *haystack;
    int32_t pos;
  };
  // An empty needle is never found, not even in an empty text, unlike std::u16string::find, which
  // would report position 0.
  const Case cases[] = {
      {u"lg", u"lgn", 0},   {u"x", u"abc", -1}, {u"", u"abc", -1},
      {u"a", u"", -1},      {u"", u"", -1},     {u"c", u"abc", 2},
      {u"bc", u"abcbc", 1}, {u"A", u"abc", -1}, {u"abcd", u"abc", -1},
      {u"形", u"図形", 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FindText(c.needle, c.haystack), c.pos);
}

TEST(TextFrom, ClampsTheStart) {
  EXPECT_EQ(TextFrom(u"file=abc", 5), u"abc");
  EXPECT_EQ(TextFrom(u"abc", 7), u"");
  EXPECT_EQ(TextFrom(u"abc", 3), u"");
  EXPECT_EQ(TextFrom(u"abc", -1), u"abc");
  EXPECT_EQ(TextFrom(u"abc", INT_MIN), u"abc");
  EXPECT_EQ(TextFrom(u"abc", 0), u"abc");
}

TEST(TextMid, ClampsTheStartBeforeTheCount) {
  EXPECT_EQ(TextMid(u"abcdef", 2, 10), u"cdef");
  EXPECT_EQ(TextMid(u"abcdef", 1, 2), u"bc");
  // The start moves from -2 to 0 first and then three units are taken. Counting from -2 would
  // leave only "a".
  EXPECT_EQ(TextMid(u"abcdef", -2, 3), u"abc");
  EXPECT_EQ(TextMid(u"abc", 1, -1), u"");
  EXPECT_EQ(TextMid(u"abc", 1, 0), u"");
  EXPECT_EQ(TextMid(u"abc", 3, 1), u"");
  EXPECT_EQ(TextMid(u"abc", 0, INT_MAX), u"abc");
  // With both extremes, an end computed before clamping would be INT_MIN + INT_MAX = -1 and the
  // result empty.
  EXPECT_EQ(TextMid(u"abc", INT_MIN, INT_MAX), u"abc");
}

TEST(RemoveSpaces, DropsBlanksFullWidthBlanksAndControls) {
  // Units up to U+0020 and the full-width blank U+3000 go; the no-break space U+00A0 and U+007F
  // stay. The expected literal is split because \x7F followed directly by f would be read as one
  // longer hexadecimal escape.
  EXPECT_EQ(RemoveSpaces(u" a\u3000b\tc\r\nd\u00A0e\x1F\x7F f "),
            u"abcd\u00A0e\x7F"
            u"f");
  EXPECT_EQ(RemoveSpaces(u" \u3000\t"), u"");
  // The NUL is pushed by hand because a literal converted through a pointer would end there and
  // the "b" would never be tested.
  std::u16string withNul = u"a";
  withNul.push_back(u'\0');
  withNul.push_back(u'b');
  EXPECT_EQ(RemoveSpaces(withNul), u"ab");
}

TEST(IsHalfWidthChar, ComparesTheWholeTextOrdinally) {
  struct Case {
    std::u16string text;
    bool halfWidth;
  };
  // The text as a whole must lie between " " and "~" or between U+FF61 and U+FF9F in code unit
  // order. "ab" does, as a sorts before ~, but "~a" is longer than the upper bound it starts with
  // and so sorts after it.
  const Case cases[] = {
      {u" ", true},       {u"~", true},      {u"A", true},
      {u"\t", false},     {u"\x7F", false},  {u"\uFF61", true},
      {u"\uFF71", true},  {u"\uFF9F", true}, {u"\uFF60", false},
      {u"\uFFA0", false}, {u"図", false},    {u"", false},
      {u"ab", true},      {u"~a", false},    {u"\uFF9F\u0001", false},
      {kHigh, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsHalfWidthChar(c.text), c.halfWidth)
        << "first unit " << (c.text.empty() ? 0 : int(c.text[0]));
}

TEST(SurrogateKind, JudgesTheFirstCodeUnit) {
  EXPECT_EQ(SurrogateKind(u"A"), 0);
  EXPECT_EQ(SurrogateKind(kHigh), 1);
  EXPECT_EQ(SurrogateKind(kLow), 2);
  EXPECT_EQ(SurrogateKind(kHigh + kLow), 1);
  EXPECT_EQ(SurrogateKind(kLow + u"A"), 2);
  // The ends of both ranges and the units just outside them: D800 to DBFF give 1, DC00 to DFFF
  // give 2, and D7FF and E000 give 0.
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xD800})), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xDBFF})), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xDC00})), 2);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xDFFF})), 2);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xD7FF})), 0);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xE000})), 0);
  EXPECT_EQ(SurrogateKind(u""), 0);
}

TEST(MakeRGB, PacksWithoutMasking) {
  EXPECT_EQ(MakeRGB(0, 192, 192), 192 * 256 + 192 * 65536);
  EXPECT_EQ(MakeRGB(255, 0, 0), 255);
  EXPECT_EQ(MakeRGB(255, 255, 255), 0xFFFFFF);
  // Red is the lowest byte, then green, then blue. A component beyond 255 is not cut off but
  // carries into the next: 256 * 256 = 65536, the same as a blue of 1.
  EXPECT_EQ(MakeRGB(0, 256, 0), 65536);
  EXPECT_EQ(MakeRGB(-1, 0, 0), -1);
}

using FileHelpers = TempDirTest;

TEST_F(FileHelpers, EmptyNamesAreRefused) {
  EXPECT_FALSE(FileExistsSafe(u""));
  EXPECT_FALSE(DeleteFileSafe(u""));
}

TEST_F(FileHelpers, FindsAndDeletesFilesButNotFolders) {
  const std::u16string file = MakeFile(u"図面.txt");
  EXPECT_TRUE(FileExistsSafe(file));
  EXPECT_TRUE(DeleteFileSafe(file));
  EXPECT_FALSE(FileExistsSafe(file));
  EXPECT_FALSE(DeleteFileSafe(file)); // already gone

  const std::u16string folder = Name(u"sub");
  fs::create_directory(fs::path(folder));
  // The folder is empty, so a plain remove would succeed on it; the type has to be checked before
  // deleting.
  EXPECT_FALSE(FileExistsSafe(folder));
  EXPECT_FALSE(DeleteFileSafe(folder));
  EXPECT_TRUE(fs::is_directory(fs::path(folder)));

  EXPECT_FALSE(FileExistsSafe(Name(u"missing.txt")));
  EXPECT_FALSE(DeleteFileSafe(Name(u"missing.txt")));
}

TEST_F(FileHelpers, MalformedNamesReachNoOtherFile) {
  const std::u16string file = MakeFile(u"a.txt");
  // Cut at the NUL, the name would denote a.txt.
  std::u16string withNul = file;
  withNul.push_back(u'\0');
  withNul.append(u"b");
  EXPECT_FALSE(FileExistsSafe(withNul));
  EXPECT_FALSE(DeleteFileSafe(withNul));
  EXPECT_TRUE(FileExistsSafe(file));
}

#ifndef _WIN32
TEST_F(FileHelpers, LinksCountWhenTheirTargetIsAFile) {
  const std::u16string target = MakeFile(u"target.txt");
  const std::u16string link = Name(u"link.txt");
  fs::create_symlink(fs::path(target), fs::path(link));
  EXPECT_TRUE(FileExistsSafe(link));

  const std::u16string dangling = Name(u"dangling.txt");
  fs::create_symlink(fs::path(Name(u"nothing.txt")), fs::path(dangling));
  // The link itself exists, but the question is about its target, which was never created.
  EXPECT_FALSE(FileExistsSafe(dangling));

  const std::u16string toFolder = Name(u"folder-link");
  fs::create_directory(dir_ / "folder");
  fs::create_directory_symlink(dir_ / "folder", fs::path(toFolder));
  EXPECT_FALSE(FileExistsSafe(toFolder));

  // Deleting a link removes the link, not its target.
  EXPECT_TRUE(DeleteFileSafe(link));
  EXPECT_TRUE(FileExistsSafe(target));
}

TEST_F(FileHelpers, UnpairedSurrogatesInANameAreRefused) {
  // A lone surrogate other than U+DC80..U+DCFF (which stand for single
  // bytes) has no byte form; an approximation such as U+FFFD must not reach
  // an existing file.
  const std::u16string replaced = MakeFile(u"x\uFFFD.txt");
  std::u16string lone = Name(u"x");
  lone.push_back(char16_t{0xD800});
  lone.append(u".txt");
  EXPECT_FALSE(FileExistsSafe(lone));
  EXPECT_FALSE(DeleteFileSafe(lone));
  EXPECT_TRUE(FileExistsSafe(replaced));
}
#endif

bool AlwaysPressed() { return true; }
bool NeverPressed() { return false; }

TEST(EscapePressed, AnswersFromAnInstalledProbe) {
  // The probe is shared by the whole process, and installing one returns the one before. The test
  // puts the first one back at the end, or later tests would go on getting the answers of
  // NeverPressed.
  const k726::EscapeProbe before = k726::SetEscapeProbe(AlwaysPressed);
  EXPECT_TRUE(EscapePressed());
  EXPECT_EQ(k726::SetEscapeProbe(NeverPressed), AlwaysPressed);
  EXPECT_FALSE(EscapePressed());
  EXPECT_EQ(k726::SetEscapeProbe(before), NeverPressed);
#ifndef _WIN32
  EXPECT_FALSE(EscapePressed()); // no keyboard to ask
#endif
}

} // namespace
