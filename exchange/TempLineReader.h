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
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TempLineReader final : public k726::LineSink {
public:
  /// The token array; a record never reads beyond it (names, which join
  /// every token, walk the line again).
  static constexpr int32_t kMaxTokens = 400;

  explicit TempLineReader(TJGdata &g) : g_(g) {}

  void Begin(k726::TextEncoding encoding, uint64_t fileSize) override;
  void Bytes(std::string_view line) override;
  void Text(std::u16string_view line) override;

  /// True when Begin saw UTF-8 with its mark.
  bool Utf8() const { return utf8_; }
  /// True once the file was opened and lines may have been read.
  bool Started() const { return started_; }

  template <typename C> struct Tokens {
    using Char = C;
    std::basic_string_view<C> line;
    std::array<std::basic_string_view<C>, kMaxTokens> t;
    int32_t n = 0; // N, counting tokens beyond the array too
    /// Token k, empty at and beyond N.
    std::basic_string_view<C> operator[](int32_t k) const {
      return k >= 0 && k < n && k < kMaxTokens ? t[static_cast<size_t>(k)]
                                               : std::basic_string_view<C>();
    }
  };

  /// A token as text: decoded from the file's encoding for a byte line.
  std::u16string TextOf(std::string_view s) const;
  std::u16string TextOf(std::u16string_view s) const {
    return std::u16string(s);
  }
  /// The name of a "lgn"/"lyn" record: t0 from index 3, then every further
  /// token after one space.
  template <typename C> std::u16string Name(const Tokens<C> &t);

private:
  TJGdata &g_;
  bool utf8_ = false;
  bool started_ = false;
  Tokens<char> bytes_;
  Tokens<char16_t> units_;
  std::string rewrite8_;     // tokens that are not slices of a byte line
  std::u16string rewrite16_; // the same for UTF-16 lines
  std::u16string decoded_;   // a byte line read as UTF-16
};
