//===- common/Platform.h - Operating system access ------------*- C++ -*-===//
//
// The few operations the common routines need from the operating system,
// behind one portable interface: PlatformWin.cpp implements them with the
// wide Win32 API, PlatformPosix.cpp with POSIX calls. Paths are
// UTF-16 here; each backend turns them into its native form and refuses a
// path that cannot name a file (an embedded NUL, or on POSIX a lone
// surrogate that stands for no byte, see NativePath.h), so that a malformed
// name never reaches a different file.
//
// Operations that write report why they failed in reason (UTF-8, for a
// message), which is left alone when they succeed.
//
// Internal to k726_common: the public face is MyFunc.h and TextFile.h.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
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
/// file cannot be opened or read, is not a regular file (a FIFO, a device,
/// a folder: never waited on) or holds more than limit bytes; bytes is then
/// unspecified. With cut, a file of more than limit bytes is read to its
/// first limit bytes instead, and *cut tells whether it was. notPlain, when
/// given, tells a refusal for the file's kind (a FIFO, a device) from one
/// for a failed read.
bool ReadFileBytes(const std::u16string &path, std::string &bytes,
                   size_t limit = SIZE_MAX, bool *cut = nullptr,
                   bool *notPlain = nullptr);

/// A file opened for reading in pieces from its start; closed when the
/// reader goes.
class FileReader {
public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader &) = delete;
  FileReader &operator=(const FileReader &) = delete;

  /// False when path cannot be opened as a file for reading.
  bool Open(const std::u16string &path);
  /// Reads up to size bytes into data: the count, 0 at the end, -1 when
  /// reading fails.
  long long Read(char *data, size_t size);
  /// The file's size in bytes when it is known, else 0.
  uint64_t Size() const;

private:
  intptr_t handle_ = -1;
};

enum class CreateResult {
  Ok,
  Exists,      // temp was taken; nothing was done
  NameTooLong, // temp's name is too long for the folder; nothing was done
  Failed,      // path is as it was and temp is gone
  NotDurable,  // path was replaced, but the folder could not be flushed
};

/// Replaces path by a new file holding bytes: temp is created exclusively
/// in path's folder, written and renamed over path. On POSIX the new file
/// takes the permission bits (and, where allowed, the owner and group) of
/// the file it replaces. durable: the data is flushed before the rename and
/// the folder after it. Nothing is allocated between the creation of temp
/// and its end, so running out of memory cannot strand it.
CreateResult ReplaceWith(const std::u16string &temp, const std::u16string &path,
                         std::string_view bytes, bool durable,
                         std::string &reason);

/// Overwrites the content of path (created when missing) with bytes, in
/// place, and flushes it. Only a regular file is written: a link (or on
/// Windows a reparse point) is not followed, and a device, a FIFO or a
/// folder is refused. When writing fails after the file was opened, the
/// file is emptied again, so it never holds part of bytes.
bool OverwriteFile(const std::u16string &path, std::string_view bytes,
                   std::string &reason);

/// Empties an existing regular file, not what a link points at; false when
/// it cannot be opened or cut.
bool TruncateFile(const std::u16string &path);

/// Fills out with n bytes from the operating system's random source;
/// false when it has none to give.
bool RandomBytes(void *out, size_t n);

/// A number that differs between processes running at the same time.
uint32_t ProcessId();

/// The running executable's full path; empty when the system cannot tell.
/// On POSIX the path it was started by (a link's own name, not its
/// target's), else the running file's; on Windows the module's file name.
std::u16string ExecutableFile();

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
