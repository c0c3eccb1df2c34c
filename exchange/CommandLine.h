//===- exchange/CommandLine.h - One outgoing command line -----*- C++ -*-===//
//
// Every line of the answer is a head ("pt", "lc", "cn0", or nothing) followed
// by fields separated by exactly one space. CommandLine is the one formatter
// for those lines: numbers go through the text of IntToText/FloatToText,
// appended in place into one working buffer; Take() hands over an exact-size
// copy, so a buffered line holds no slack however long the working buffer
// had to be (the answer may hold millions of lines).
//
// Two kinds of append: Put* writes verbatim, glued to what is there ("lc" +
// 5 = "lc5"); Real/Int write a field, preceded by one space unless the line
// is still empty (a bare line of four reals has no leading space).
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/MyFunc.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace k726::detail {

class CommandLine {
public:
  /// Starts a line with head; extra is room for verbatim text to come.
  explicit CommandLine(std::u16string_view head = {}, std::size_t extra = 0) {
    text_.reserve(head.size() + extra + kTypicalLength);
    text_.append(head);
  }

  CommandLine &Put(std::u16string_view s) {
    text_.append(s);
    return *this;
  }

  /// Decimal, glued.
  CommandLine &PutInt(int32_t v) {
    AppendIntText(text_, v);
    return *this;
  }

  /// Upper-case hexadecimal, as few digits as needed; a negative value gives
  /// the eight digits of its 32-bit two's complement.
  CommandLine &PutHex(int32_t v) {
    char16_t digits[8];
    std::size_t n = 0;
    auto u = static_cast<uint32_t>(v);
    do {
      digits[n++] = u"0123456789ABCDEF"[u & 0xF];
      u >>= 4;
    } while (u != 0);
    while (n > 0)
      text_.push_back(digits[--n]);
    return *this;
  }

  /// Reals as fields, in argument order.
  template <typename... T> CommandLine &Real(T... v) {
    (AppendReal(static_cast<double>(v)), ...);
    return *this;
  }

  /// A decimal field.
  CommandLine &Int(int32_t v) {
    Separate();
    AppendIntText(text_, v);
    return *this;
  }

  std::u16string Take() const { return std::u16string(text_); }

private:
  // Long enough for a head and eight 15-digit reals with exponent and sign.
  static constexpr std::size_t kTypicalLength = 8 * 24;

  void Separate() {
    if (!text_.empty())
      text_.push_back(u' ');
  }

  void AppendReal(double v) {
    Separate();
    AppendFloatText(text_, v);
  }

  std::u16string text_;
};

} // namespace k726::detail
