//===- common/NativePath.h - UTF-16 file names as POSIX bytes ---*- C++ -*-===//
//
// A POSIX file name is a string of bytes, not necessarily UTF-8. Inside the
// program names are UTF-16, so the conversion must be lossless or the
// program reads and writes files in another folder than its own: well-formed
// UTF-8 becomes its characters, and every byte that is not part of
// well-formed UTF-8 becomes one lone surrogate U+DC80..U+DCFF, which turns
// back into that byte on the way out. A name with any other lone surrogate,
// or an embedded NUL, has no byte form and is refused.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>

namespace k726 {

/// The UTF-16 form of a POSIX name (or argument); never fails.
std::u16string NativeToPath(std::string_view bytes);

/// The bytes of name; false (bytes unspecified) when it has none.
bool PathToNative(std::u16string_view name, std::string &bytes);

/// The running executable's full path, beside which the host's files lie,
/// whatever the working directory: on POSIX the path it was started by,
/// made absolute (started through a symbolic link, the link's folder is
/// the program's, where the host put its file), or the target of
/// /proc/self/exe when that path no longer names the program; the
/// module's file name on Windows. argv0 as given when the system cannot
/// tell (on POSIX; empty on Windows).
std::u16string ExecutablePath(const char *argv0);

/// name as UTF-8 for a message: on POSIX its own bytes, so the terminal
/// shows the real name; elsewhere, or when it has no byte form, UTF-8 with
/// U+FFFD for what cannot be shown.
std::string PathForMessage(std::u16string_view name);

} // namespace k726
