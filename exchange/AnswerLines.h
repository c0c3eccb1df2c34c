//===- exchange/AnswerLines.h - The outgoing buffer's lines ----*- C++ -*-===//
//
// The lines of the answer, t_Mem of TJGdata, held as one run of bytes: each
// line in UTF-8 followed by CR LF, the way the answer file takes them. A
// million lines cost their bytes and no more: no string, allocation or
// slack per line, and the answer file is these bytes (in the ANSI code page
// they are the same bytes while every line is ASCII, which numbers and
// keywords are).
//
// Reading keeps the shape of a list of UTF-16 lines: size(), operator[] and
// iteration give each line as a std::u16string, and the list compares with
// and converts to a std::vector<std::u16string>. Text is kept losslessly:
// an unpaired surrogate travels in the three-byte form UTF-8 would give it
// if it were a character, and becomes U+FFFD only in the UTF-8 answer.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace k726 {

class AnswerLines {
public:
  using value_type = std::u16string;
  using size_type = std::size_t;

  AnswerLines() = default;
  AnswerLines(const AnswerLines &other);
  AnswerLines &operator=(const AnswerLines &other);
  AnswerLines(AnswerLines &&other) noexcept;
  AnswerLines &operator=(AnswerLines &&other) noexcept;
  ~AnswerLines();

  /// Appends one line; CR, LF and NUL in it become spaces, so that it stays
  /// exactly one line of the answer.
  void push_back(std::u16string_view line);
  /// The same for a line of ASCII bytes (a command built as bytes).
  void PushAscii(std::string_view line);

  size_type size() const { return count_; }
  bool empty() const { return count_ == 0; }
  /// Removes every line and gives the memory back.
  void clear();

  /// Line i (0-based) as UTF-16.
  std::u16string operator[](size_type i) const;

  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::u16string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::u16string;

    const_iterator() = default;
    std::u16string operator*() const;
    const_iterator &operator++();
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const const_iterator &a, const const_iterator &b) {
      return a.at_ == b.at_;
    }

  private:
    friend class AnswerLines;
    const_iterator(const AnswerLines *lines, std::size_t at)
        : lines_(lines), at_(at) {}
    const AnswerLines *lines_ = nullptr;
    std::size_t at_ = 0; // byte offset of the line
  };
  using iterator = const_iterator;

  const_iterator begin() const { return const_iterator(this, kMark); }
  const_iterator end() const {
    return const_iterator(this, size_ > kMark ? size_ : kMark);
  }

  /// The lines as a list, built on first use after a change and kept until
  /// the next one (for callers that want a std::vector; costs the copy).
  operator const std::vector<std::u16string> &() const;
  friend bool operator==(const AnswerLines &a, const AnswerLines &b);
  friend bool operator==(const AnswerLines &a,
                         const std::vector<std::u16string> &b);

  /// The answer file's bytes of lines [0, count), with CR LF after every
  /// line: UTF-8 with its mark, or the ANSI code page without one. While
  /// the lines allow it (no unpaired surrogate; only ASCII for the code
  /// page) this is a view of the buffer itself; otherwise the bytes are
  /// built in scratch.
  std::string_view FileBytes(std::size_t count, bool utf8Mark,
                             std::string &scratch) const;

private:
  static constexpr std::size_t kMark = 3; // room for EF BB BF at the start

  void Reserve(std::size_t more);
  void AppendUnit(char16_t c, char16_t next, bool &pairUsed);
  void EndLine();
  std::size_t LineEnd(std::size_t at) const;
  std::u16string Decode(std::size_t from, std::size_t to) const;

  // Grown with realloc, so that a large buffer moves without being copied
  // where the system can remap its pages.
  char *data_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;
  std::size_t count_ = 0;
  std::size_t nonAscii_ = 0;                 // bytes above 0x7F
  std::size_t surrogates_ = 0;               // unpaired surrogates kept
  mutable std::vector<std::size_t> starts_;  // line offsets, built on demand
  mutable std::vector<std::u16string> list_; // the list, built on demand
  mutable bool listValid_ = false;
};

} // namespace k726
