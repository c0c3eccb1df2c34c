//===- common/TextFile.h - Lines of text in the host encodings -*- C++ -*-===//
//
// The one place where bytes become UTF-16 text and back. Both the exchange
// file and the settings file are lists of lines: read with byte-order-mark
// detection (UTF-8, UTF-16 LE, UTF-16 BE, otherwise the ANSI code page),
// split at CR LF, LF and CR, a NUL ending the text; written with CR LF after
// every line.
//
// Writing replaces a file atomically where the folder allows: the bytes go
// into a new file beside it, under a name nobody can guess ahead (random
// bits from the operating system, created exclusively), which is renamed
// over it. The answer to the host and the settings file differ in what
// happens when that cannot be done; see their functions.
//
// The ANSI code page is the system's (CP_ACP) on Windows and code page 932
// from a built-in table elsewhere (Cp932.h). Undecodable bytes become
// U+FFFD; characters the code page cannot represent are written as "?".
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace k726 {

enum class TextEncoding { Ansi, Utf8Bom, Utf16LE, Utf16BE };

/// Decodes a whole file's bytes; the mark, when present, picks the encoding
/// and is not part of the text.
std::u16string DecodeText(std::string_view bytes, TextEncoding &encoding);

/// Splits at CR LF, lone LF and lone CR. A final separator makes no empty
/// last line; a NUL ends the text. Appends to lines.
void SplitLines(std::u16string_view text, std::vector<std::u16string> &lines);

/// Reads a file as lines, which replace the content of lines. False when it
/// cannot be opened or read, is not a regular file (a FIFO or a device is
/// never waited on) or holds more than maxBytes bytes; lines and encoding
/// are then left untouched.
bool LoadTextLines(const std::u16string &path,
                   std::vector<std::u16string> &lines, TextEncoding &encoding,
                   size_t maxBytes = SIZE_MAX);

/// The most a settings file is read of unless its reader names its own
/// limit (the program's covers every line at its longest).
constexpr size_t kSettingsFileLimit = 256u << 10;

/// How a settings file was read.
enum class SettingsRead {
  Whole,     // every line
  Cut,       // more than the limit: the lines that end within it
  NotPlain,  // a FIFO or a device in its place, never waited on: no lines
  Unreadable // cannot be opened or read: lines untouched
};

/// Reads a settings file as lines, which replace the content of lines. A
/// NUL does not end the text here: it stays in its line, for the reader to
/// take that line (and only that one) for damaged. A file of more than
/// maxBytes bytes gives the lines that end within its first maxBytes
/// bytes (Cut), so that what can be read of it is kept.
SettingsRead LoadSettingsLines(const std::u16string &path,
                               std::vector<std::u16string> &lines,
                               TextEncoding &encoding, size_t maxBytes);

/// Receives the lines of a file from ForEachLine, in file order.
class LineSink {
public:
  /// The file's encoding and size in bytes (0 when unknown), once, before
  /// its first line.
  virtual void Begin(TextEncoding encoding, uint64_t fileSize) = 0;
  /// One line of an ANSI or UTF-8 file: its bytes in that encoding, without
  /// the mark and the line break. The view lasts for the call only.
  virtual void Bytes(std::string_view line) = 0;
  /// One line of a UTF-16 file, decoded.
  virtual void Text(std::u16string_view line) = 0;

protected:
  ~LineSink() = default;
};

/// Reads a file in pieces and hands over the lines LoadTextLines would find
/// (same marks, line ends and NUL), without decoding the bytes of an ANSI or
/// UTF-8 file. Holds one piece of the file and its longest line at a time,
/// whatever the file's size. False when the file cannot be opened or read;
/// lines handed over before a read error are not taken back.
bool ForEachLine(const std::u16string &path, LineSink &sink);

/// The bytes of lines [0, count) with CR LF after each: UTF-8 preceded by
/// EF BB BF when utf8Bom, otherwise the ANSI code page without a mark.
std::string EncodeLines(const std::vector<std::u16string> &lines, size_t count,
                        bool utf8Bom);

/// Writes bytes into a temporary file beside path, then renames it over
/// path; on POSIX the new file keeps the replaced file's permissions. On
/// failure the temporary file is removed and false is returned; path itself
/// is left as it was, and why (when given) says what failed.
bool WriteFileAtomic(const std::u16string &path, std::string_view bytes,
                     std::string *why = nullptr);

/// Writes the answer for the host: atomically when possible, not flushed
/// (the host reads it the moment the program ends); otherwise in place
/// over path. When that fails too, path is deleted, or emptied when it
/// cannot be deleted, so that the host never reads part of an answer or
/// its own file back. Empty when written, otherwise why not (UTF-8).
std::string WriteAnswerFile(const std::u16string &path, std::string_view bytes);

/// Writes the settings file: not at all when it already holds bytes;
/// otherwise atomically, its data and the rename flushed to the disk, so a
/// power cut leaves the old file or the new one (a folder that could not
/// be flushed after the rename is reported too). When it cannot be
/// replaced safely the old file stays. A name too long for the temporary
/// suffix takes a short temporary name in the same folder. Empty when
/// written, otherwise why not (UTF-8). maxBytes: the most of the present
/// file read to see whether it is unchanged.
std::string WriteSettingsFile(const std::u16string &path,
                              std::string_view bytes,
                              size_t maxBytes = kSettingsFileLimit);

/// For a run that cannot answer (out of memory): deletes path, or empties
/// it when it cannot be deleted.
void DiscardAnswerFile(const std::u16string &path);

std::u16string AnsiToUtf16(std::string_view bytes);
std::string Utf16ToAnsi(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace k726
