//===- common/NativePath.cpp - File names between UTF-16 and POSIX bytes --===//
//
// The decoder accepts exactly the well-formed UTF-8 of the Unicode standard
// (no overlong forms, no encoded surrogates, nothing above U+10FFFF); any
// other byte is escaped on its own, so decoding then encoding gives back the
// very bytes, whatever they were.
//
//===----------------------------------------------------------------------===//
#include "common/NativePath.h"

#include "common/TextFile.h"

#include <cstdint>

namespace k726 {

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // byte b >= 0x80 is U+DC00 + b

/// Length of the well-formed sequence at i and its code point; 0 when the
/// byte at i begins none.
size_t WellFormed(std::string_view s, size_t i, uint32_t &c) {
  const auto b = static_cast<unsigned char>(s[i]);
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
      upper = 0x9F; // no encoded surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    trail = 3;
    c = b & 0x07;
    if (b == 0xF0)
      lower = 0x90;
    if (b == 0xF4)
      upper = 0x8F;
  } else {
    return 0;
  }
  if (i + static_cast<size_t>(trail) >= s.size())
    return 0; // cut off at the end
  for (int k = 1; k <= trail; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if (t < lower || t > upper)
      return 0;
    c = (c << 6) | (t & 0x3Fu);
    lower = 0x80;
    upper = 0xBF;
  }
  return static_cast<size_t>(trail) + 1;
}

void AppendUtf8(uint32_t c, std::string &out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

} // namespace

std::u16string NativeToPath(std::string_view bytes) {
  std::u16string name;
  name.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      name.push_back(b);
      ++i;
      continue;
    }
    uint32_t c = 0;
    const size_t n = WellFormed(bytes, i, c);
    if (n == 0) {
      name.push_back(static_cast<char16_t>(kEscapeBase + b));
      ++i;
      continue;
    }
    if (c < 0x10000) {
      name.push_back(static_cast<char16_t>(c));
    } else {
      c -= 0x10000;
      name.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      name.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
    i += n;
  }
  return name;
}

bool PathToNative(std::u16string_view name, std::string &bytes) {
  bytes.clear();
  bytes.reserve(name.size() * 3);
  for (size_t i = 0; i < name.size(); ++i) {
    uint32_t c = name[i];
    if (c == 0)
      return false;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() &&
        name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00u);
      ++i;
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      bytes.push_back(static_cast<char>(c - kEscapeBase));
      continue;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return false; // a lone surrogate that stands for no byte
    }
    AppendUtf8(c, bytes);
  }
  return true;
}

std::string PathForMessage(std::u16string_view name) {
#ifndef _WIN32
  std::string bytes;
  if (PathToNative(name, bytes))
    return bytes;
#endif
  return Utf16ToUtf8(name);
}

} // namespace k726
