//===- common/FileName.h - Folder and extension of a path -------*- C++ -*-===//
//
// The two file-name operations the program needs to find its files beside
// its executable: the folder of a path and the path with another extension.
// Separators are the platform's: "\", "/" and the drive's ":" on Windows,
// "/" elsewhere. Pure text operations; nothing touches the file system.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>

namespace k726 {

/// The path up to and including its last separator ("C:\k\" of
/// "C:\k\k726.exe"); empty when the path has none.
std::u16string ExtractFilePath(std::u16string_view path);

/// The path with its extension (from the last "." of the name) replaced by
/// ext, or ext appended when the name has none.
std::u16string ChangeFileExt(std::u16string_view path, std::u16string_view ext);

} // namespace k726
