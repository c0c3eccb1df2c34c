//===- app/Measure.cpp - Measures as drafters type them -------------------===//
//
// Each grammar is checked on the UTF-16 text first; only a text that passes
// is narrowed to ASCII for std::from_chars, which rounds correctly and never
// looks at the locale. A span list is counted before it is expanded, so
// "100000000@1" is refused without allocating a span for it.
//
//===----------------------------------------------------------------------===//
#include "app/Measure.h"

#include "common/MyFunc.h"

#include <charconv>
#include <cmath>
#include <string>

namespace k726 {
namespace {

constexpr char16_t kFullWidthZero = u'\uFF10';
constexpr char16_t kFullWidthPoint = u'\uFF0E';

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000'; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

/// The digit's value, or -1 for any other character.
int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9')
    return c - u'0';
  if (c >= kFullWidthZero && c <= kFullWidthZero + 9)
    return c - kFullWidthZero;
  return -1;
}

bool IsPoint(char16_t c) { return c == u'.' || c == kFullWidthPoint; }

bool IsSpanSeparator(char16_t c) {
  return IsBlank(c) || c == u',' || c == u'\uFF0C';
}

bool IsTimes(char16_t c) {
  return c == u'@' || c == u'\uFF20' || c == u'*' || c == u'\u00D7';
}

bool IsSlash(char16_t c) { return c == u'/' || c == u'\uFF0F'; }

} // namespace

std::optional<double> ParseLength(std::u16string_view text) {
  text = Trim(text);
  size_t digits = 0;
  size_t points = 0;
  std::string ascii;
  ascii.reserve(text.size());
  for (char16_t c : text) {
    if (const int d = DigitValue(c); d >= 0) {
      ++digits;
      ascii.push_back(static_cast<char>('0' + d));
    } else if (IsPoint(c) && ++points == 1) {
      ascii.push_back('.');
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0)
    return std::nullopt;
  double value = 0;
  const char *end = ascii.data() + ascii.size();
  const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
  // Out of range either way (beyond a double, or below its smallest value)
  // is not a length anyone drew.
  if (ec != std::errc() || ptr != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<double> ParseSignedLength(std::u16string_view text) {
  text = Trim(text);
  const bool negative =
      !text.empty() && (text.front() == u'-' || text.front() == u'\uFF0D');
  if (negative)
    text.remove_prefix(1);
  // A blank between the sign and the digits is no longer around the
  // measure: "- 5" is refused.
  if (!text.empty() && IsBlank(text.front()))
    return std::nullopt;
  const std::optional<double> v = ParseLength(text);
  if (!v)
    return std::nullopt;
  return negative ? -*v : *v;
}

std::optional<int32_t> ParseCount(std::u16string_view text) {
  text = Trim(text);
  if (text.empty())
    return std::nullopt;
  int64_t value = 0;
  for (char16_t c : text) {
    const int d = DigitValue(c);
    if (d < 0)
      return std::nullopt;
    value = value * 10 + d;
    if (value > INT32_MAX)
      return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

std::optional<std::vector<double>> ParseSpanList(std::u16string_view text) {
  std::vector<double> spans;
  size_t i = 0;
  while (i < text.size()) {
    if (IsSpanSeparator(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !IsSpanSeparator(text[end]))
      ++end;
    const std::u16string_view item = text.substr(i, end - i);
    i = end;

    size_t times = 0;
    while (times < item.size() && !IsTimes(item[times]))
      ++times;
    int32_t k = 1;
    std::u16string_view length = item;
    if (times < item.size()) {
      const std::optional<int32_t> count = ParseCount(item.substr(0, times));
      if (!count || *count < 1)
        return std::nullopt;
      k = *count;
      length = item.substr(times + 1);
    }
    const std::optional<double> d = ParseLength(length);
    if (!d || *d <= kEqualEps)
      return std::nullopt;
    if (static_cast<size_t>(k) > kMaxSpans - spans.size())
      return std::nullopt;
    spans.insert(spans.end(), static_cast<size_t>(k), *d);
  }
  if (spans.empty())
    return std::nullopt;
  return spans;
}

std::optional<Slope> ParseSlope(std::u16string_view text) {
  text = Trim(text);
  size_t slash = 0;
  while (slash < text.size() && !IsSlash(text[slash]))
    ++slash;
  if (slash < text.size()) {
    const std::optional<double> rise = ParseLength(text.substr(0, slash));
    const std::optional<double> run = ParseLength(text.substr(slash + 1));
    if (!rise || !run || *run <= kEqualEps)
      return std::nullopt;
    return Slope{*rise, *run};
  }
  // 寸勾配: so many 寸 of rise per 尺 (10 寸) of run.
  if (!text.empty() && text.back() == u'寸')
    text.remove_suffix(1);
  const std::optional<double> rise = ParseLength(text);
  if (!rise)
    return std::nullopt;
  return Slope{*rise, 10};
}

} // namespace k726
