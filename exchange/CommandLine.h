//===- exchange/CommandLine.h - One outgoing command line -----*- C++ -*-===//
//
// Every line of the answer is a head ("pt", "lc", "cn0", or nothing) followed
// by fields separated by exactly one space. CommandLine is the one formatter
// for those lines: numbers go through the text of IntToText/FloatToText,
// appended in place into one working buffer, and SendTo() appends the line
// to the exchange object's outgoing buffer.
//
// A line is built as ASCII bytes, which every head, number and keyword is,
// and goes to the buffer as they stand; only when a text that is not ASCII
// joins it (a text entity, a font or comment) does the line continue as
// UTF-16.
//
// Two kinds of append: Put* writes verbatim, glued to what is there ("lc" +
// 5 = "lc5"); Real/Int write a field, preceded by one space unless the line
// is still empty (a bare line of four reals has no leading space).
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace k726::detail {

class CommandLine {
public:
  /// Starts a line with head (ASCII); extra is room for verbatim text to
  /// come.
  explicit CommandLine(std::u16string_view head = {}, std::size_t extra = 0) {
    bytes_.reserve(head.size() + extra + kTypicalLength);
    for (char16_t c : head)
      bytes_.push_back(static_cast<char>(c));
  }

  CommandLine &Put(std::u16string_view s) {
    if (!wide_) {
      bool ascii = true;
      for (char16_t c : s)
        ascii = ascii && c < 0x80;
      if (ascii) {
        for (char16_t c : s)
          bytes_.push_back(static_cast<char>(c));
        return *this;
      }
      // The line goes on as UTF-16 from here.
      wide_ = true;
      text_.assign(bytes_.begin(), bytes_.end());
    }
    text_.append(s);
    return *this;
  }

  /// Decimal, glued.
  CommandLine &PutInt(int32_t v) {
    if (wide_)
      AppendIntText(text_, v);
    else
      AppendIntText(bytes_, v);
    return *this;
  }

  /// Upper-case hexadecimal, as few digits as needed; a negative value gives
  /// the eight digits of its 32-bit two's complement.
  CommandLine &PutHex(int32_t v) {
    char digits[8];
    std::size_t n = 0;
    auto u = static_cast<uint32_t>(v);
    do {
      digits[n++] = "0123456789ABCDEF"[u & 0xF];
      u >>= 4;
    } while (u != 0);
    while (n > 0)
      PutChar(digits[--n]);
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
    return PutInt(v);
  }

  /// Appends the line to g's outgoing buffer, as SendMem does.
  void SendTo(TJGdata &g) const {
    if (wide_)
      g.t_Mem.push_back(text_);
    else
      g.t_Mem.PushAscii(bytes_);
    g.t_MemN = static_cast<int32_t>(g.t_Mem.size());
  }

private:
  // Long enough for a head and eight 15-digit reals with exponent and sign.
  static constexpr std::size_t kTypicalLength = 8 * 24;

  void PutChar(char c) {
    if (wide_)
      text_.push_back(static_cast<char16_t>(c));
    else
      bytes_.push_back(c);
  }

  void Separate() {
    if (wide_ ? !text_.empty() : !bytes_.empty())
      PutChar(' ');
  }

  void AppendReal(double v) {
    Separate();
    if (wide_)
      AppendFloatText(text_, v);
    else
      AppendFloatText(bytes_, v);
  }

  std::string bytes_;
  std::u16string text_; // the line, once a text that is not ASCII joined it
  bool wide_ = false;
};

} // namespace k726::detail
