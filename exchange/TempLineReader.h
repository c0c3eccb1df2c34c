//===- exchange/TempLineReader.h - The host file's lines --------*- C++ -*-===//
//
// The line interpreter behind OpenTempFile and ReadTempLine, private to the
// exchange library. It takes the lines of the host's file as the file
// reader finds them: as bytes for the ANSI code page and UTF-8, as UTF-16
// for a UTF-16 file. Byte lines are tokenized in place, numbers are read
// from the bytes, and only texts and names are decoded; a line whose bytes
// cannot be tokenized faithfully (a keyword that is not ASCII, a control
// character or quote inside a non-ASCII token) is decoded whole and read as
// UTF-16. Both ways give the same records.
//
// One reader serves a whole file and keeps its buffers from line to line.
// It hands each line's tokens, with the way they become text, to the
// model's record interpreter, which calls nothing back.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The tokens of one line, as the record interpreter (TJGdata::ReadTokens)
/// takes them: views of the line, and how a token becomes text.
template <typename C> struct LineTokens {
  using Char = C;
  /// The token array; a record never reads beyond it (names, which join
  /// every token, walk the line again).
  static constexpr int32_t kMaxTokens = 400;

  std::basic_string_view<C> line;
  std::array<std::basic_string_view<C>, kMaxTokens> t;
  int32_t n = 0;     // N, counting tokens beyond the array too
  bool utf8 = false; // a byte line's encoding: UTF-8, else the ANSI code page

  /// Token k, empty at and beyond N.
  std::basic_string_view<C> operator[](int32_t k) const {
    return k >= 0 && k < n && k < kMaxTokens ? t[static_cast<size_t>(k)]
                                             : std::basic_string_view<C>();
  }
  /// A token (or part of one) as text: decoded from the file's encoding
  /// for a byte line.
  std::u16string TextOf(std::basic_string_view<C> s) const {
    if constexpr (sizeof(C) == 1)
      return utf8 ? k726::Utf8ToUtf16(s) : k726::AnsiToUtf16(s);
    else
      return std::u16string(s);
  }
};

/// The name of a "lgn"/"lyn" record: t0 from index 3, then every further
/// token after one space.
template <typename C> std::u16string RecordName(const LineTokens<C> &t);

class TempLineReader final : public k726::LineSink {
public:
  static constexpr int32_t kMaxTokens = LineTokens<char>::kMaxTokens;

  /// The model's record interpreter for byte lines and for UTF-16 lines:
  /// the model hands it over, and the reader knows nothing else of it
  /// than the lists it reserves room in.
  using ReadBytes = void (TJGdata::*)(const LineTokens<char> &);
  using ReadUnits = void (TJGdata::*)(const LineTokens<char16_t> &);

  TempLineReader(TJGdata &g, ReadBytes bytes, ReadUnits units)
      : g_(g), readBytes_(bytes), readUnits_(units) {}

  void Begin(k726::TextEncoding encoding, uint64_t fileSize) override;
  void Bytes(std::string_view line) override;
  void Text(std::u16string_view line) override;

  /// True when Begin saw UTF-8 with its mark.
  bool Utf8() const { return bytes_.utf8; }
  /// True once the file was opened and lines may have been read.
  bool Started() const { return started_; }

private:
  TJGdata &g_;
  ReadBytes readBytes_;
  ReadUnits readUnits_;
  bool started_ = false;
  LineTokens<char> bytes_;
  LineTokens<char16_t> units_;
  std::string rewrite8_;     // tokens that are not slices of a byte line
  std::u16string rewrite16_; // the same for UTF-16 lines
  std::u16string decoded_;   // a byte line read as UTF-16
};
