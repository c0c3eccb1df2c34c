//===- common/TextFile.cpp - Text files of lines in the host's encodings --===//
//
// Decoding runs once over the whole file into one UTF-16 string, which is
// then cut into lines; encoding builds the whole file in one byte string.
// The UTF-8 codec (its steps in Utf8.h) and the UTF-16 codec are here; the ANSI
// code page belongs to the platform backend. No input, however malformed, stops
// a conversion: each bad byte or sequence becomes one U+FFFD and decoding goes
// on behind it.
//
//===----------------------------------------------------------------------===//
#include "common/TextFile.h"

#include "common/FileName.h"
#include "common/Platform.h"
#include "common/Utf8.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>

namespace k726 {

namespace detail {

void AppendUtf8AsUtf16(std::string_view bytes, std::u16string &out) {
  out.reserve(out.size() + bytes.size());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // A broken sequence yields one U+FFFD for its longest valid beginning;
    // the byte that broke it is read afresh.
    uint32_t c = 0;
    const Utf8Sequence seq = ReadUtf8Sequence(bytes, i, c);
    if (seq.whole)
      AppendCodePointAsUtf16(c, out);
    else
      out.push_back(u'\uFFFD');
    i += seq.length;
  }
}

void AppendUtf16AsUtf8(std::u16string_view text, std::string &out) {
  out.reserve(out.size() + text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDFFF) {
      const bool pair = c <= 0xDBFF && i + 1 < text.size() &&
                        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      if (pair) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
        ++i;
      } else {
        c = 0xFFFD; // UTF-8 has no form for an unpaired surrogate
      }
    }
    AppendCodePointAsUtf8(c, out);
  }
}

} // namespace detail

namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

/// Unpaired surrogates are kept as they are: they are valid code units of
/// the text model. A final odd byte becomes U+FFFD.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2 + 1);
  const size_t pairs = bytes.size() / 2;
  for (size_t i = 0; i < pairs; ++i) {
    const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
    const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
    out.push_back(
        static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0));
  }
  if (bytes.size() % 2 != 0)
    out.push_back(u'\uFFFD');
  return out;
}

} // namespace

std::u16string DecodeText(std::string_view bytes, TextEncoding &encoding) {
  using namespace std::string_view_literals;
  std::u16string text;
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) {
    encoding = TextEncoding::Utf8Bom;
    detail::AppendUtf8AsUtf16(bytes.substr(3), text);
    return text;
  }
  if (StartsWith(bytes, "\xFF\xFE"sv)) {
    encoding = TextEncoding::Utf16LE;
    return DecodeUtf16(bytes.substr(2), false);
  }
  if (StartsWith(bytes, "\xFE\xFF"sv)) {
    encoding = TextEncoding::Utf16BE;
    return DecodeUtf16(bytes.substr(2), true);
  }
  encoding = TextEncoding::Ansi;
  detail::AppendAnsiAsUtf16(bytes, text);
  return text;
}

namespace {

/// The lines of text at CR LF, LF and CR, a NUL kept where it stands.
void SplitAt(std::u16string_view text, std::vector<std::u16string> &lines) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) {
      lines.emplace_back(text.substr(start));
      return;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == u'\r' && start < text.size() && text[start] == u'\n')
      ++start;
  }
}

} // namespace

void SplitLines(std::u16string_view text, std::vector<std::u16string> &lines) {
  SplitAt(text.substr(0, text.find(u'\0')), lines);
}

namespace {

// Bytes read at a time: a small file is read into a small buffer (a start
// should not pay for touching a mebibyte), a large one a mebibyte at a time.
constexpr size_t kFirstPiece = 64u << 10;
constexpr size_t kPiece = 1u << 20;

/// The first c in data[from, to), or to.
template <typename C>
size_t FindUnit(const C *data, size_t from, size_t to, C c) {
  if constexpr (sizeof(C) == 1) {
    if (const void *p = std::memchr(data + from, c, to - from))
      return static_cast<size_t>(static_cast<const C *>(p) - data);
    return to;
  } else {
    for (size_t k = from; k < to; ++k)
      if (data[k] == c)
        return k;
    return to;
  }
}

/// Cuts the lines out of data[0, size) and hands each to emit. A line is
/// only taken once its end is in sight (or at the end of the file); returns
/// the number of units consumed. pendingCr is true when the last unit seen
/// was a CR, so that an LF at the start of the next piece is skipped.
/// data[0, scanned) is known to hold no line end (the waiting line of the
/// last call): the search starts behind it, so a long line that arrives in
/// many pieces is scanned once, not once per piece.
template <typename C, typename Emit>
size_t CutLines(const C *data, size_t size, bool atEnd, bool &pendingCr,
                size_t scanned, Emit &&emit) {
  size_t begin = 0;
  if (pendingCr && size > 0) {
    if (data[0] == C('\n'))
      begin = 1;
    pendingCr = false;
  }
  // The next LF is looked up once and reused while lines end before it, so
  // that a file of lone CRs is not searched to its end for every line.
  size_t nextLf = 0;
  bool lfKnown = false;
  while (begin < size) {
    const size_t from = std::max(begin, std::min(scanned, size));
    if (!lfKnown || nextLf < begin) {
      nextLf = FindUnit(data, from, size, C('\n'));
      lfKnown = true;
    }
    const size_t cr = FindUnit(data, std::min(from, nextLf), nextLf, C('\r'));
    if (cr < nextLf) { // CR, or CR LF when the LF follows at once
      emit(data + begin, cr - begin);
      if (cr + 1 == size) {
        pendingCr = true;
        return size;
      }
      begin = cr + 1 < nextLf ? cr + 1 : cr + 2;
      continue;
    }
    if (nextLf < size) {
      emit(data + begin, nextLf - begin);
      begin = nextLf + 1;
      continue;
    }
    if (!atEnd)
      return begin; // the rest waits for its line end
    emit(data + begin, size - begin);
    return size;
  }
  return begin;
}

/// Buffer management for ForEachLine: bytes [begin, end) of buf are read
/// and not yet consumed.
class PieceReader {
public:
  explicit PieceReader(detail::FileReader &file) : file_(file) {}

  /// Moves the unconsumed bytes to the front and reads behind them. The
  /// buffer grows to a full piece once the file proves larger than the
  /// first, and beyond only while one line fills it. False on a read error.
  bool Fill(size_t consumed) {
    begin_ += consumed;
    if (begin_ > 0) {
      std::memmove(buf_.get(), buf_.get() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    if (size_ == 0) {
      Grow(kFirstPiece);
    } else if (size_ - end_ < size_ / 2) {
      Grow(std::max(kPiece, size_ * 2));
    }
    const long long n = file_.Read(buf_.get() + end_, size_ - end_);
    if (n < 0)
      return false;
    if (n == 0)
      atEnd_ = true;
    // A NUL ends the text; what follows it is never looked at.
    if (const void *p =
            std::memchr(buf_.get() + end_, 0, static_cast<size_t>(n)))
      nul_ = static_cast<size_t>(static_cast<const char *>(p) - buf_.get());
    end_ += static_cast<size_t>(n);
    return true;
  }

  const char *data() const { return buf_.get() + begin_; }
  size_t size() const { return end_ - begin_; }
  bool atEnd() const { return atEnd_; }
  /// Offset of the first NUL byte from data(), or npos.
  size_t nul() const {
    return nul_ == std::string::npos ? nul_ : nul_ - begin_;
  }

private:
  void Grow(size_t size) {
    // Not zero-filled: only what was read is ever looked at.
    auto grown = std::make_unique_for_overwrite<char[]>(size);
    if (end_ > 0)
      std::memcpy(grown.get(), buf_.get(), end_);
    buf_ = std::move(grown);
    size_ = size;
  }

  detail::FileReader &file_;
  std::unique_ptr<char[]> buf_;
  size_t size_ = 0;
  size_t begin_ = 0, end_ = 0;
  size_t nul_ = std::string::npos;
  bool atEnd_ = false;
};

} // namespace

bool ForEachLine(const std::u16string &path, LineSink &sink) {
  detail::FileReader file;
  if (!file.Open(path))
    return false;
  PieceReader in(file);
  // The mark needs three bytes, or the end of a shorter file.
  do {
    if (!in.Fill(0))
      return false;
  } while (in.size() < 3 && !in.atEnd());

  using namespace std::string_view_literals;
  const std::string_view head(in.data(), in.size());
  TextEncoding encoding = TextEncoding::Ansi;
  size_t mark = 0;
  if (head.starts_with("\xEF\xBB\xBF"sv)) {
    encoding = TextEncoding::Utf8Bom;
    mark = 3;
  } else if (head.starts_with("\xFF\xFE"sv)) {
    encoding = TextEncoding::Utf16LE;
    mark = 2;
  } else if (head.starts_with("\xFE\xFF"sv)) {
    encoding = TextEncoding::Utf16BE;
    mark = 2;
  }
  sink.Begin(encoding, file.Size());
  bool pendingCr = false;
  size_t consumed = mark;

  if (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8Bom) {
    // CR, LF and NUL are never part of a longer character in the ANSI code
    // pages or in UTF-8, so lines are found in the bytes themselves.
    auto emit = [&sink](const char *p, size_t n) {
      sink.Bytes(std::string_view(p, n));
    };
    size_t scanned = 0;
    for (;;) {
      const char *data = in.data() + consumed;
      size_t size = in.size() - consumed;
      bool atEnd = in.atEnd();
      if (in.nul() != std::string::npos) {
        size = in.nul() - consumed;
        atEnd = true;
      }
      consumed += CutLines(data, size, atEnd, pendingCr, scanned, emit);
      if (atEnd)
        return true;
      // What is left is the start of a line, already searched to its end.
      scanned = in.size() - consumed;
      if (!in.Fill(consumed))
        return false;
      consumed = 0;
    }
  }

  // UTF-16: whole units are decoded piece by piece into text, and the lines
  // are cut there; an odd byte at the end becomes U+FFFD.
  const bool bigEndian = encoding == TextEncoding::Utf16BE;
  std::u16string text;
  size_t textBegin = 0;
  bool ended = false; // a NUL unit was met
  auto emit = [&sink](const char16_t *p, size_t n) {
    sink.Text(std::u16string_view(p, n));
  };
  for (;;) {
    const size_t units = (in.size() - consumed) / 2;
    const char *b = in.data() + consumed;
    text.erase(0, textBegin);
    textBegin = 0;
    // The waiting line was searched to its end in the last round.
    const size_t scanned = text.size();
    for (size_t i = 0; i < units && !ended; ++i) {
      const auto b0 = static_cast<unsigned char>(b[2 * i]);
      const auto b1 = static_cast<unsigned char>(b[2 * i + 1]);
      const auto c =
          static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
      if (c == 0)
        ended = true;
      else
        text.push_back(c);
    }
    consumed += units * 2;
    const bool atEnd = ended || in.atEnd();
    if (atEnd && !ended && in.size() - consumed == 1)
      text.push_back(u'\uFFFD');
    textBegin =
        CutLines(text.data(), text.size(), atEnd, pendingCr, scanned, emit);
    if (atEnd)
      return true;
    if (!in.Fill(consumed))
      return false;
    consumed = 0;
  }
}

bool LoadTextLines(const std::u16string &path,
                   std::vector<std::u16string> &lines, TextEncoding &encoding,
                   size_t maxBytes) {
  std::string bytes;
  if (!detail::ReadFileBytes(path, bytes, maxBytes))
    return false;
  TextEncoding found = TextEncoding::Ansi;
  const std::u16string text = DecodeText(bytes, found);
  lines.clear();
  SplitLines(text, lines);
  encoding = found;
  return true;
}

SettingsRead LoadSettingsLines(const std::u16string &path,
                               std::vector<std::u16string> &lines,
                               TextEncoding &encoding, size_t maxBytes) {
  std::string bytes;
  bool cut = false;
  bool notPlain = false;
  if (!detail::ReadFileBytes(path, bytes, maxBytes, &cut, &notPlain))
    return notPlain ? SettingsRead::NotPlain : SettingsRead::Unreadable;
  if (cut) {
    // Only lines that end within the bytes read: the last one may be part
    // of a longer line. A UTF-16 file is looked at by its units.
    const bool le = StartsWith(bytes, "\xFF\xFE");
    const bool be = StartsWith(bytes, "\xFE\xFF");
    size_t end = 0;
    if (le || be) {
      for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(bytes[le ? i + 1 : i]);
        const auto lo = static_cast<unsigned char>(bytes[le ? i : i + 1]);
        if (hi == 0 && (lo == '\n' || lo == '\r'))
          end = i + 2;
      }
    } else {
      end = bytes.find_last_of("\r\n");
      end = end == std::string::npos ? 0 : end + 1;
    }
    bytes.resize(end);
  }
  TextEncoding found = TextEncoding::Ansi;
  const std::u16string text = DecodeText(bytes, found);
  lines.clear();
  SplitAt(text, lines);
  encoding = found;
  return cut ? SettingsRead::Cut : SettingsRead::Whole;
}

std::string EncodeLines(const std::vector<std::u16string> &lines, size_t count,
                        bool utf8Bom) {
  count = std::min(count, lines.size());
  size_t units = 0;
  for (size_t i = 0; i < count; ++i)
    units += lines[i].size() + 2;

  std::string out;
  if (utf8Bom) {
    out.reserve(3 + units * 3);
    out.append("\xEF\xBB\xBF");
    for (size_t i = 0; i < count; ++i) {
      detail::AppendUtf16AsUtf8(lines[i], out);
      out.append("\r\n");
    }
    return out;
  }

  // The code page converter is set up once for the whole file.
  std::u16string text;
  text.reserve(units);
  for (size_t i = 0; i < count; ++i) {
    text.append(lines[i]);
    text.append(u"\r\n");
  }
  out.reserve(units * 2);
  detail::AppendUtf16AsAnsi(text, out);
  return out;
}

namespace {

/// A name beside path for its replacement: 64 bits from the system's random
/// source, so that a file planted in the folder cannot be in the way (and if
/// one is by chance, the next name is tried).
std::u16string TempName(const std::u16string &path, bool shortName) {
  uint64_t bits = 0;
  if (!detail::RandomBytes(&bits, sizeof bits)) {
    // No random source: still distinct from every other run at this time.
    static std::atomic<uint32_t> counter{0};
    bits = (uint64_t{detail::ProcessId()} << 32 | counter.fetch_add(1)) ^
           static_cast<uint64_t>(
               std::chrono::steady_clock::now().time_since_epoch().count());
  }
  // The short form for a name so long that the suffix would pass the
  // file-name limit: the folder alone, and the same suffix.
  std::u16string temp = shortName ? ExtractFilePath(path) : path;
  temp.append(u".");
  for (int shift = 60; shift >= 0; shift -= 4)
    temp.push_back(u"0123456789abcdef"[(bits >> shift) & 0xF]);
  temp.append(u".tmp");
  return temp;
}

bool ReplaceAtomically(const std::u16string &path, std::string_view bytes,
                       bool durable, std::string &reason) {
  if (path.empty()) {
    reason = "no file name";
    return false;
  }
  // The temporary name extends the target's, so it lies in the same folder
  // and the rename cannot cross file systems.
  bool shortName = false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    switch (detail::ReplaceWith(TempName(path, shortName), path, bytes, durable,
                                reason)) {
    case detail::CreateResult::Exists:
      continue;
    case detail::CreateResult::NameTooLong:
      if (shortName)
        return false;
      shortName = true;
      continue;
    case detail::CreateResult::Failed:
    case detail::CreateResult::NotDurable:
      return false;
    case detail::CreateResult::Ok:
      return true;
    }
  }
  reason = "no free temporary name";
  return false;
}

} // namespace

bool WriteFileAtomic(const std::u16string &path, std::string_view bytes,
                     std::string *why) {
  std::string reason;
  if (ReplaceAtomically(path, bytes, false, reason))
    return true;
  if (why)
    *why = std::move(reason);
  return false;
}

std::string WriteAnswerFile(const std::u16string &path,
                            std::string_view bytes) {
  std::string reason;
  if (ReplaceAtomically(path, bytes, false, reason))
    return {};
  // A folder that refuses new files may still let the file itself be
  // written.
  if (detail::OverwriteFile(path, bytes, reason))
    return {};
  DiscardAnswerFile(path);
  return reason;
}

std::string WriteSettingsFile(const std::u16string &path,
                              std::string_view bytes, size_t maxBytes) {
  // An unchanged file costs one read here instead of a write and two
  // flushes.
  std::string current;
  if (detail::ReadFileBytes(path, current, maxBytes) && current == bytes)
    return {};
  std::string reason;
  if (ReplaceAtomically(path, bytes, true, reason))
    return {};
  return reason;
}

void DiscardAnswerFile(const std::u16string &path) {
  if (!detail::IsExistingFile(path))
    return;
  if (!detail::RemoveFile(path))
    detail::TruncateFile(path);
}

std::u16string AnsiToUtf16(std::string_view bytes) {
  std::u16string text;
  detail::AppendAnsiAsUtf16(bytes, text);
  return text;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string bytes;
  detail::AppendUtf16AsAnsi(text, bytes);
  return bytes;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string text;
  detail::AppendUtf8AsUtf16(bytes, text);
  return text;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string bytes;
  detail::AppendUtf16AsUtf8(text, bytes);
  return bytes;
}

} // namespace k726
