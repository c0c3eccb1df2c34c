//===- common/FileName.cpp - Folder and extension of a path ---------------===//
//
// See the header; a name begins after the last separator, so a "." in a
// folder's name is never taken for the extension.
//
//===----------------------------------------------------------------------===//
#include "common/FileName.h"

namespace k726 {

namespace {

bool IsPathSeparator(char16_t c) {
#ifdef _WIN32
  return c == u'\\' || c == u'/' || c == u':';
#else
  return c == u'/';
#endif
}

/// Position just after the last separator; 0 when there is none.
size_t NameStart(std::u16string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsPathSeparator(path[i - 1]))
      return i;
  return 0;
}

} // namespace

std::u16string ExtractFilePath(std::u16string_view path) {
  return std::u16string(path.substr(0, NameStart(path)));
}

std::u16string ChangeFileExt(std::u16string_view path,
                             std::u16string_view ext) {
  size_t dot = path.rfind(u'.');
  if (dot == std::u16string_view::npos || dot < NameStart(path))
    dot = path.size();
  std::u16string out(path.substr(0, dot));
  out += ext;
  return out;
}

} // namespace k726
