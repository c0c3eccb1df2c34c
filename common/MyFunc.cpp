//===- common/MyFunc.cpp - Conversions, geometry and text helpers ---------===//
//
// The number grammars are checked by hand before any conversion: the
// standard parsers accept more than the file formats allow (hexadecimal
// floats, "inf", trailing text), and a text that breaks the grammar must read
// as 0. Numbers are formatted with std::to_chars into a stack buffer, so a
// command line is built without a temporary string per number.
//
//===----------------------------------------------------------------------===//
#include "common/MyFunc.h"

#include "common/CrMath.h"
#include "common/Platform.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace {

template <typename C> bool IsDecimalDigit(C c) { return c >= '0' && c <= '9'; }

/// Value of a hexadecimal digit, or -1.
template <typename C> int HexDigitValue(C c) {
  if (IsDecimalDigit(c))
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

/// Skips the leading U+0020 blanks and an optional sign; returns the index
/// of the first character after them.
template <typename C>
size_t SkipBlanksAndSign(std::basic_string_view<C> s, bool &negative) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ')
    ++i;
  negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  return i;
}

/// Length of the hexadecimal prefix at s[i] ("$", "x", "X", "0x", "0X"), or
/// 0 when there is none.
template <typename C>
size_t HexPrefixLength(std::basic_string_view<C> s, size_t i) {
  if (i >= s.size())
    return 0;
  if (s[i] == '$' || s[i] == 'x' || s[i] == 'X')
    return 1;
  if (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X'))
    return 2;
  return 0;
}

template <typename S> void AppendDigits(S &out, const char *digits, int count) {
  out.append(digits, digits + count);
}

template <typename S> void AppendZeros(S &out, int count) {
  if (count > 0)
    out.append(static_cast<size_t>(count), '0');
}

template <typename C> int32_t ParseInt(std::basic_string_view<C> s) {
  bool negative = false;
  size_t i = SkipBlanksAndSign(s, negative);

  if (size_t prefix = HexPrefixLength(s, i)) {
    i += prefix;
    size_t digits = s.size() - i;
    if (digits == 0 || digits > 8)
      return 0;
    uint32_t value = 0;
    for (; i < s.size(); ++i) {
      int d = HexDigitValue(s[i]);
      if (d < 0)
        return 0;
      value = value * 16 + static_cast<uint32_t>(d);
    }
    // Eight digits wrap into the sign bit ($FFFFFFFF is -1); the sign then
    // applies in the same modular arithmetic.
    if (negative)
      value = 0u - value;
    return static_cast<int32_t>(value);
  }

  if (i == s.size())
    return 0;
  // Accumulate the magnitude in 64 bits and stop as soon as it leaves the
  // 32-bit range, so any number of leading zeros is fine.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (!IsDecimalDigit(s[i]))
      return 0;
    value = value * 10 + (s[i] - '0');
    if (value > limit)
      return 0;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

/// The digits of a valid real, without blanks and sign, for from_chars.
double ConvertReal(const char *text, size_t length, bool negative) {
  double value = 0;
  auto [end, ec] = std::from_chars(text, text + length, value);
  // Beyond the range of a double reads as 0, so no infinity reaches the
  // geometry; an underflow is 0 as well.
  if (ec != std::errc() || end != text + length || !std::isfinite(value))
    return 0;
  return negative ? -value : value;
}

template <typename C> double ParseReal(std::basic_string_view<C> s) {
  bool negative = false;
  const size_t start = SkipBlanksAndSign(s, negative);
  if (start == s.size())
    return 0;

  size_t i = start;
  size_t mantissaDigits = 0;
  while (i < s.size() && IsDecimalDigit(s[i])) {
    ++i;
    ++mantissaDigits;
  }
  bool hasPoint = false;
  if (i < s.size() && s[i] == '.') {
    hasPoint = true;
    ++i;
    while (i < s.size() && IsDecimalDigit(s[i])) {
      ++i;
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0 && !hasPoint)
    return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
      ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && IsDecimalDigit(s[i])) {
      ++i;
      ++exponentDigits;
    }
    if (exponentDigits == 0)
      return 0;
  }
  if (i != s.size())
    return 0;
  // "." and ".E5" are valid and have no digit to convert.
  if (mantissaDigits == 0)
    return negative ? -0.0 : 0.0;

  if constexpr (sizeof(C) == 1)
    return ConvertReal(s.data() + start, s.size() - start, negative);
  // The text is now known to be ASCII; narrow it for std::from_chars, on the
  // stack unless it is unusually long.
  const size_t length = s.size() - start;
  char small[128];
  std::string large;
  char *text = small;
  if (length > sizeof small) {
    large.resize(length);
    text = large.data();
  }
  for (size_t k = 0; k < length; ++k)
    text[k] = static_cast<char>(s[start + k]);
  return ConvertReal(text, length, negative);
}

} // namespace

int32_t StrToIntSafe(std::u16string_view s) { return ParseInt(s); }

double StrToFloatSafe(std::u16string_view s) { return ParseReal(s); }

std::u16string IntToText(int32_t v) {
  std::u16string out;
  k726::AppendIntText(out, v);
  return out;
}

std::u16string FloatToText(double v) {
  std::u16string out;
  k726::AppendFloatText(out, v);
  return out;
}

void RotatePoint(double x, double y, double cx, double cy, double angle,
                 double &rx, double &ry) {
  const double a = angle * kDegFactor;
  const k726::SinCos u = k726::CrSinCos(a);
  const double c = u.cos;
  const double s = u.sin;
  rx = cx + (x - cx) * c - (y - cy) * s;
  ry = cy + (x - cx) * s + (y - cy) * c;
}

double LineAngleRad(double dx, double dy) {
  if (std::fabs(dx) < kZeroVectorEps && std::fabs(dy) < kZeroVectorEps)
    return 0;
  double a = k726::CrAtan2(dy, dx);
  // The snap to 0 comes before the wrap: a hair below 0 becomes 0, not a
  // hair below the full turn.
  if (SameValueEps(a, 0))
    return 0;
  if (a < 0)
    a += kFullTurn15;
  return a;
}

double LineAngleDeg(double dx, double dy) {
  return LineAngleRad(dx, dy) / kDegFactor;
}

double PointDistance(double x1, double y1, double x2, double y2) {
  double dx = std::fabs(x2 - x1);
  double dy = std::fabs(y2 - y1);
  // The squares overflow beyond about 1.3E154 (and vanish below 1E-154):
  // there both differences are scaled by the same power of two, which is
  // exact. Between, the plain formula keeps the digits every answer has
  // printed (std::hypot may differ in the last bit, and between libraries).
  constexpr double kLarge = 1E150, kSmall = 1E-150;
  const double m = std::max(dx, dy);
  if (!(m > kLarge || (m < kSmall && m > 0)))
    return std::sqrt(dx * dx + dy * dy);
  if (std::isinf(m))
    return m;
  const int e = std::ilogb(m);
  dx = std::ldexp(dx, -e);
  dy = std::ldexp(dy, -e);
  return std::ldexp(std::sqrt(dx * dx + dy * dy), e);
}

bool SameValueEps(double a, double b) { return std::fabs(a - b) <= kEqualEps; }

int32_t TextLength(std::u16string_view s) {
  return static_cast<int32_t>(s.size());
}

std::u16string CharAt(std::u16string_view s, int32_t pos) {
  if (pos < 0 || static_cast<size_t>(pos) >= s.size())
    return {};
  return std::u16string(1, s[static_cast<size_t>(pos)]);
}

int32_t FindText(std::u16string_view needle, std::u16string_view haystack) {
  if (needle.empty() || haystack.empty())
    return -1;
  const size_t pos = haystack.find(needle);
  if (pos == std::u16string_view::npos)
    return -1;
  return static_cast<int32_t>(pos);
}

std::u16string TextFrom(std::u16string_view s, int32_t start) {
  const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
  if (from >= s.size())
    return {};
  return std::u16string(s.substr(from));
}

std::u16string TextMid(std::u16string_view s, int32_t start, int32_t count) {
  const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
  if (count <= 0 || from >= s.size())
    return {};
  return std::u16string(s.substr(from, static_cast<size_t>(count)));
}

std::u16string RemoveSpaces(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s)
    if (c > u' ' && c != u'\u3000')
      out.push_back(c);
  return out;
}

bool IsHalfWidthChar(std::u16string_view s) {
  // Whole-text ordinal comparison: char_traits<char16_t> orders by code
  // unit value.
  using namespace std::string_view_literals;
  if (s >= u" "sv && s <= u"~"sv)
    return true;
  return s >= u"\uFF61"sv && s <= u"\uFF9F"sv;
}

int32_t SurrogateKind(std::u16string_view s) {
  if (s.empty())
    return 0;
  const char16_t c = s.front();
  if (c >= 0xD800 && c <= 0xDBFF)
    return 1;
  if (c >= 0xDC00 && c <= 0xDFFF)
    return 2;
  return 0;
}

bool FileExistsSafe(const std::u16string &fn) {
  if (fn.empty())
    return false;
  return k726::detail::IsExistingFile(fn);
}

bool DeleteFileSafe(const std::u16string &fn) {
  if (fn.empty())
    return false;
  return k726::detail::RemoveFile(fn);
}

namespace {
std::atomic<k726::EscapeProbe> gEscapeProbe{nullptr};
} // namespace

bool EscapePressed() {
  if (k726::EscapeProbe probe = gEscapeProbe.load())
    return probe();
  return k726::detail::IsEscapeKeyDown();
}

int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  // Unmasked, as callers expect; unsigned arithmetic keeps out-of-range
  // components from being undefined behaviour.
  return static_cast<int32_t>(static_cast<uint32_t>(r) +
                              static_cast<uint32_t>(g) * 256u +
                              static_cast<uint32_t>(b) * 65536u);
}

namespace k726 {

namespace {

template <typename S> void AppendAscii(S &out, std::string_view text) {
  out.append(text.begin(), text.end());
}

template <typename S> void AppendInt(S &out, int32_t v) {
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  (void)ec; // 16 characters always hold a 32-bit integer
  out.append(buffer, end);
}

template <typename S> void AppendFloat(S &out, double v) {
  if (std::isnan(v)) {
    AppendAscii(out, "NAN");
    return;
  }
  if (std::isinf(v)) {
    AppendAscii(out, v < 0 ? "-INF" : "INF");
    return;
  }
  if (v == 0) { // -0 too
    out.push_back('0');
    return;
  }
  if (std::fabs(v) > kLargestWritten)
    v = std::copysign(kLargestWritten, v); // not a text that overflows

  // "d.dddddddddddddde+XX": the value correctly rounded to 15 significant
  // digits, which is all the format needs.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                 std::chars_format::scientific, 14);
  (void)ec; // 32 characters always hold 15 digits and a 3-digit exponent
  // Precision 14 gives "d." and 14 digits before the 'e': the digits fill
  // the array exactly, and a format of another shape would overrun it.
  assert(ec == std::errc() && buffer[1] == '.' && buffer[16] == 'e');

  char digits[15];
  digits[0] = buffer[0];
  const char *p = buffer + 2; // skip the first digit and the point
  int count = 1;
  while (*p != 'e')
    digits[count++] = *p++;
  assert(count == 15);
  while (count > 1 && digits[count - 1] == '0')
    --count;
  ++p; // 'e'
  const bool negativeExponent = *p == '-';
  ++p;
  int exponent = 0;
  for (; p != end; ++p)
    exponent = exponent * 10 + (*p - '0');
  if (negativeExponent)
    exponent = -exponent;

  if (v < 0)
    out.push_back('-');
  // e is the exponent of the value written as 0.d1d2... x 10^e.
  const int e = exponent + 1;
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      AppendAscii(out, "0.");
      AppendZeros(out, -e);
      AppendDigits(out, digits, count);
      return;
    }
    if (count <= e) {
      AppendDigits(out, digits, count);
      AppendZeros(out, e - count);
      return;
    }
    AppendDigits(out, digits, e);
    out.push_back('.');
    AppendDigits(out, digits + e, count - e);
    return;
  }

  out.push_back(digits[0]);
  if (count > 1) {
    out.push_back('.');
    AppendDigits(out, digits + 1, count - 1);
  }
  out.push_back('E');
  if (exponent < 0)
    out.push_back('-');
  AppendInt(out, exponent < 0 ? -exponent : exponent);
}

/// The text of one number, built on the stack and appended at once. The
/// longest is a sign, 15 digits and the exponent "E-308" with its point.
class NumberText {
public:
  void push_back(char c) {
    assert(size_ < sizeof data_);
    data_[size_++] = c;
  }
  void append(const char *first, const char *last) {
    assert(static_cast<size_t>(last - first) <= sizeof data_ - size_);
    std::memcpy(data_ + size_, first, static_cast<size_t>(last - first));
    size_ += static_cast<size_t>(last - first);
  }
  void append(size_t count, char c) {
    assert(count <= sizeof data_ - size_);
    std::memset(data_ + size_, c, count);
    size_ += count;
  }
  template <typename S> void AppendTo(S &out) const {
    out.append(data_, data_ + size_);
  }

private:
  char data_[48];
  size_t size_ = 0;
};

template <typename S> void AppendFloatAtOnce(S &out, double v) {
  NumberText text;
  AppendFloat(text, v);
  text.AppendTo(out);
}

} // namespace

void AppendIntText(std::u16string &out, int32_t v) { AppendInt(out, v); }
void AppendIntText(std::string &out, int32_t v) { AppendInt(out, v); }
void AppendFloatText(std::u16string &out, double v) {
  AppendFloatAtOnce(out, v);
}
void AppendFloatText(std::string &out, double v) { AppendFloatAtOnce(out, v); }

int32_t IntFromBytes(std::string_view s) { return ParseInt(s); }
double RealFromBytes(std::string_view s) {
  // Most numbers of a host file are plain: an optional sign, then a digit or
  // a point. std::from_chars then reads exactly the grammar's rest (digits,
  // point, exponent) and must take all of it; any other text, or a number
  // it refuses, goes through the full check.
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+'))
    i = 1;
  if (i < s.size() && (IsDecimalDigit(s[i]) || s[i] == '.')) {
    double value = 0;
    const char *end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data() + i, end, value);
    if (ec == std::errc() && ptr == end && std::isfinite(value))
      return negative ? -value : value;
  }
  return ParseReal(s);
}

EscapeProbe SetEscapeProbe(EscapeProbe probe) {
  return gEscapeProbe.exchange(probe);
}

} // namespace k726
