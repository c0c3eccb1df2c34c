//===- common/NativePath.cpp - File names between UTF-16 and POSIX bytes --===//
//
// The decoder accepts exactly the well-formed UTF-8 of the Unicode standard
// (no overlong forms, no encoded surrogates, nothing above U+10FFFF); any
// other byte is escaped on its own, so decoding then encoding gives back the
// very bytes, whatever they were.
//
//===----------------------------------------------------------------------===//
#include "common/NativePath.h"

#include "common/Platform.h"
#include "common/TextFile.h"
#include "common/Utf8.h"

#include <cstdint>

namespace k726 {

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // byte b >= 0x80 is U+DC00 + b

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
    const detail::Utf8Sequence seq = detail::ReadUtf8Sequence(bytes, i, c);
    if (!seq.whole) {
      name.push_back(static_cast<char16_t>(kEscapeBase + b));
      ++i;
      continue;
    }
    detail::AppendCodePointAsUtf16(c, name);
    i += seq.length;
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
    detail::AppendCodePointAsUtf8(c, bytes);
  }
  return true;
}

std::u16string ExecutablePath(const char *argv0) {
  std::u16string path = detail::ExecutableFile();
#ifndef _WIN32
  if (path.empty() && argv0)
    path = NativeToPath(argv0);
#else
  (void)argv0; // an ANSI name, which the module's wide name replaces
#endif
  return path;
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
