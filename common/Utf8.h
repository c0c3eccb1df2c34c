//===- common/Utf8.h - One UTF-8 sequence read or written -------*- C++ -*-===//
//
// The steps every UTF-8 conversion of the program takes. Reading: the text
// codec of TextFile.cpp (a broken sequence becomes U+FFFD) and the file
// names of NativePath.cpp (a broken sequence's bytes are escaped one by
// one) differ only in what they do with a broken sequence, so what is
// well-formed is decided here once: the Unicode standard's UTF-8, with no
// overlong forms, no encoded surrogates and nothing above U+10FFFF.
// Writing: those two and the answer's buffer (AnswerLines.cpp) share one
// encoder. Inline, because the reader decodes texts with it and the answer
// encodes every line with it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace k726::detail {

/// What ReadUtf8Sequence found: a whole sequence of length bytes, or a
/// broken one whose longest valid beginning is length bytes (at least 1);
/// the byte that broke it is not part of it.
struct Utf8Sequence {
  size_t length;
  bool whole;
};

/// Reads the sequence that begins at bytes[i], a byte of 0x80 or above;
/// its code point goes to c when it is whole.
inline Utf8Sequence ReadUtf8Sequence(std::string_view bytes, size_t i,
                                     uint32_t &c) {
  const auto b = static_cast<unsigned char>(bytes[i]);
  int trail;
  unsigned char lower = 0x80, upper = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    trail = 1;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    trail = 2;
    c = b & 0x0F;
    if (b == 0xE0)
      lower = 0xA0;
    if (b == 0xED)
      upper = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    trail = 3;
    c = b & 0x07;
    if (b == 0xF0)
      lower = 0x90;
    if (b == 0xF4)
      upper = 0x8F;
  } else {
    return {1, false};
  }
  size_t next = i + 1;
  for (int k = 0; k < trail; ++k) {
    if (next >= bytes.size())
      return {next - i, false}; // cut off at the end
    const auto t = static_cast<unsigned char>(bytes[next]);
    if (t < lower || t > upper)
      return {next - i, false};
    c = (c << 6) | (t & 0x3Fu);
    ++next;
    lower = 0x80;
    upper = 0xBF;
  }
  return {next - i, true};
}

/// Appends code point c (not a surrogate) as UTF-16.
inline void AppendCodePointAsUtf16(uint32_t c, std::u16string &out) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
    return;
  }
  c -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

/// Writes code point c, 0x80 or above, as UTF-8 at out, which has room for
/// four bytes; returns the end of what it wrote. A lone surrogate becomes
/// three bytes of its own, as the answer's buffer keeps one; the file codecs
/// never pass one. The answer's buffer calls this directly, having handled
/// ASCII itself.
inline char *WriteMultiByteUtf8(uint32_t c, char *out) {
  if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

/// Appends code point c (not a surrogate) as UTF-8.
inline void AppendCodePointAsUtf8(uint32_t c, std::string &out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
    return;
  }
  char bytes[4];
  out.append(bytes, WriteMultiByteUtf8(c, bytes));
}

} // namespace k726::detail
