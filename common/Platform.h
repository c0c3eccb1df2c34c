//===- common/Platform.h - Operating system access ------------*- C++ -*-===//
//
// The few operations the common routines need from the operating system,
// behind one portable interface: PlatformWin.cpp implements them with the
// wide Win32 API, PlatformPosix.cpp with POSIX calls and iconv. Paths are
// UTF-16 here; each backend turns them into its native form and refuses a
// path that cannot name a file (an embedded NUL, or on POSIX unpaired
// surrogates), so that a malformed name never reaches a different file.
//
// Internal to k726_common: the public face is MyFunc.h and TextFile.h.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace k726::detail {

/// True when path names an existing file that is not a folder (links are
/// followed).
bool IsExistingFile(const std::u16string &path);

/// Deletes the file path names; false when the platform refuses.
bool RemoveFile(const std::u16string &path);

/// The live state of the Esc key; false where there is no keyboard to ask.
bool IsEscapeKeyDown();

/// Reads the whole file into bytes (replacing its content). False when the
/// file cannot be opened or read; bytes is then unspecified.
bool ReadFileBytes(const std::u16string &path, std::string &bytes);

enum class CreateResult { Ok, Exists, Failed };

/// Creates path exclusively and writes bytes into it. On Failed nothing is
/// left behind: a file this call created is removed again.
CreateResult WriteNewFile(const std::u16string &path, std::string_view bytes);

/// Renames from over to, replacing an existing to.
bool RenameOver(const std::u16string &from, const std::u16string &to);

/// Why the last failed operation of this interface failed, as a short
/// English text (the system's message for its error code).
std::string LastErrorText();

/// A number that differs between processes running at the same time.
uint32_t ProcessId();

/// Decodes bytes of the ANSI code page onto out; one U+FFFD per undecodable
/// byte or sequence.
void AppendAnsiAsUtf16(std::string_view bytes, std::u16string &out);

/// Encodes text in the ANSI code page onto out; one "?" per character the
/// code page cannot represent.
void AppendUtf16AsAnsi(std::u16string_view text, std::string &out);

/// The strict UTF-8 codec of TextFile.cpp, shared with a backend whose ANSI
/// code page is UTF-8: malformed input becomes U+FFFD, unpaired surrogates
/// are written as U+FFFD.
void AppendUtf8AsUtf16(std::string_view bytes, std::u16string &out);
void AppendUtf16AsUtf8(std::u16string_view text, std::string &out);

} // namespace k726::detail
