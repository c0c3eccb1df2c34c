//===- exchange/AnswerLines.cpp - The outgoing buffer's lines -------------===//
//
// Layout: three bytes of room for the UTF-8 mark, then every line followed
// by CR LF. Lines never hold CR or LF themselves, so each LF ends a line.
//
//===----------------------------------------------------------------------===//
#include "exchange/AnswerLines.h"

#include "common/TextFile.h"
#include "common/Utf8.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <utility>

namespace k726 {

namespace {

// Together with IsLow this splits the surrogate range D800 to DFFF in half: only a high unit
// directly followed by a low one forms a pair, and push_back counts any other surrogate as
// unpaired.
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

AnswerLines::AnswerLines(const AnswerLines &other) { *this = other; }

// The line offsets and the cached list are not copied; both stay empty here and are rebuilt on
// demand. The self-assignment test matters because clear() would otherwise free the very bytes
// about to be copied.
AnswerLines &AnswerLines::operator=(const AnswerLines &other) {
  if (this == &other)
    return *this;
  clear();
  if (other.data_ != nullptr) {
    // other.size_ already includes the mark's three bytes, so the copy starts at offset 0 and
    // overwrites the mark that Reserve has just put there.
    Reserve(other.size_);
    std::memcpy(data_, other.data_, other.size_);
  }
  size_ = other.size_;
  count_ = other.count_;
  nonAscii_ = other.nonAscii_;
  surrogates_ = other.surrogates_;
  return *this;
}

AnswerLines::AnswerLines(AnswerLines &&other) noexcept {
  *this = std::move(other);
}

// Takes over the buffer and leaves other as an empty list that can be filled again: with data_
// null, its next push allocates afresh. The move constructor relies on the members' null and zero
// defaults, which make the free below harmless.
AnswerLines &AnswerLines::operator=(AnswerLines &&other) noexcept {
  if (this == &other)
    return *this;
  std::free(data_);
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  count_ = std::exchange(other.count_, 0);
  nonAscii_ = std::exchange(other.nonAscii_, 0);
  surrogates_ = std::exchange(other.surrogates_, 0);
  starts_ = std::move(other.starts_);
  other.starts_.clear();
  list_.clear();
  listValid_ = false;
  other.list_.clear();
  other.listValid_ = false;
  return *this;
}

AnswerLines::~AnswerLines() { std::free(data_); }

void AnswerLines::clear() {
  std::free(data_);
  data_ = nullptr;
  size_ = capacity_ = count_ = nonAscii_ = surrogates_ = 0;
  // Swapping with a temporary gives the vector's storage back, which vector::clear() would not.
  std::vector<std::size_t>().swap(starts_);
  std::vector<std::u16string>().swap(list_);
  listValid_ = false;
}

// Ensures room for more bytes after size_, and may move the buffer, so pointers into data_ must be
// taken after the call. Growth is by at least half: with capacity 256, size 250 and more 20, the
// new capacity is max(270, 384) = 384.
void AnswerLines::Reserve(std::size_t more) {
  if (data_ == nullptr) {
    // The mark's room comes first, whatever the encoding of the answer.
    capacity_ = std::max<std::size_t>(kMark + more, 256);
    data_ = static_cast<char *>(std::malloc(capacity_));
    if (data_ == nullptr)
      throw std::bad_alloc();
    std::memcpy(data_, "\xEF\xBB\xBF", kMark);
    size_ = kMark;
  }
  if (capacity_ - size_ >= more)
    return;
  const std::size_t wanted = std::max(size_ + more, capacity_ + capacity_ / 2);
  // The result goes into a separate pointer because a failed realloc leaves the old block
  // allocated; data_ and the lines so far then stay usable.
  char *grown = static_cast<char *>(std::realloc(data_, wanted));
  if (grown == nullptr)
    throw std::bad_alloc();
  data_ = grown;
  capacity_ = wanted;
}

void AnswerLines::EndLine() {
  // Every push reserves the line and its break before writing: a shorter
  // reservation would write past the buffer.
  assert(capacity_ - size_ >= 2);
  data_[size_++] = '\r';
  data_[size_++] = '\n';
  ++count_;
  // The cached list no longer matches, so a reference obtained earlier from the vector conversion
  // now sees an empty list. starts_ can stay, since appending moves no earlier line.
  if (listValid_) {
    std::vector<std::u16string>().swap(list_);
    listValid_ = false;
  }
}

// The bytes must be below 0x80: nonAscii_ is not updated here, and FileBytes relies on it to
// decide whether the code page needs a conversion.
void AnswerLines::PushAscii(std::string_view line) {
  Reserve(line.size() + 2);
  char *out = data_ + size_;
  std::memcpy(out, line.data(), line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    // The first comparison lets ordinary characters through with one test; a tab passes it but is
    // kept.
    if (c <= '\r' && (c == '\r' || c == '\n' || c == 0))
      out[i] = ' ';
  }
  size_ += line.size();
  EndLine();
}

void AnswerLines::push_back(std::u16string_view line) {
  Reserve(line.size() * 3 + 2); // no code unit takes more than three bytes
  char *out = data_ + size_;
  for (std::size_t i = 0; i < line.size(); ++i) {
    uint32_t c = line[i];
    if (c < 0x80) {
      *out++ = c == u'\r' || c == u'\n' || c == 0 ? ' ' : static_cast<char>(c);
      continue;
    }
    if (IsHigh(static_cast<char16_t>(c)) && i + 1 < line.size() &&
        IsLow(line[i + 1])) {
      // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. That takes four
      // bytes, within the six reserved for its two units.
      c = 0x10000 + ((c - 0xD800) << 10) + (line[i + 1] - 0xDC00u);
      ++i;
    } else if (IsHigh(static_cast<char16_t>(c)) ||
               IsLow(static_cast<char16_t>(c))) {
      ++surrogates_;
    }
    const char *first = out;
    out = k726::detail::WriteMultiByteUtf8(c, out);
    nonAscii_ += static_cast<std::size_t>(out - first);
  }
  size_ = static_cast<std::size_t>(out - data_);
  EndLine();
}

// Returns the offset of the CR that ends the line starting at at, which must lie below size_, or
// memchr finds nothing. A line "AB" at offset 3 has its LF at 6, so the result is 5 and the next
// line starts at 5 + 2 = 7.
std::size_t AnswerLines::LineEnd(std::size_t at) const {
  const void *lf = std::memchr(data_ + at, '\n', size_ - at);
  return static_cast<std::size_t>(static_cast<const char *>(lf) - data_) - 1;
}

std::u16string AnswerLines::Decode(std::size_t from, std::size_t to) const {
  // The buffer holds only what push_back wrote: well-formed sequences, an
  // unpaired surrogate as three bytes of its own.
  std::u16string text;
  // Enough for any text, as no sequence yields more UTF-16 units than it has bytes.
  text.reserve(to - from);
  const auto *p = reinterpret_cast<const unsigned char *>(data_);
  while (from < to) {
    const unsigned b = p[from];
    uint32_t c;
    if (b < 0x80) {
      c = b;
      from += 1;
    } else if (b < 0xE0) {
      c = (b & 0x1Fu) << 6 | (p[from + 1] & 0x3Fu);
      from += 2;
    } else if (b < 0xF0) {
      c = (b & 0x0Fu) << 12 | (p[from + 1] & 0x3Fu) << 6 |
          (p[from + 2] & 0x3Fu);
      from += 3;
    } else {
      c = (b & 0x07u) << 18 | (p[from + 1] & 0x3Fu) << 12 |
          (p[from + 2] & 0x3Fu) << 6 | (p[from + 3] & 0x3Fu);
      from += 4;
    }
    if (c < 0x10000) {
      text.push_back(static_cast<char16_t>(c));
    } else {
      c -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  }
  return text;
}

std::u16string AnswerLines::operator[](size_type i) const {
  // The offsets are found once, as far as asked, and kept until a change.
  if (starts_.empty())
    starts_.push_back(kMark);
  // Once all lines are found, the last entry equals size_, which is where the next pushed line
  // will start, so the search can resume after an append. Reading lines in ascending order
  // therefore scans each line's start only once.
  while (starts_.size() <= i && starts_.back() < size_)
    starts_.push_back(LineEnd(starts_.back()) + 2);
  if (i >= count_)
    return {};
  const std::size_t at = starts_[i];
  return Decode(at, LineEnd(at));
}

std::u16string AnswerLines::const_iterator::operator*() const {
  return lines_->Decode(at_, lines_->LineEnd(at_));
}

AnswerLines::const_iterator &AnswerLines::const_iterator::operator++() {
  // The position is an offset rather than a pointer, so it stays meaningful when a push moves the
  // buffer. An iterator at end() must not be advanced or dereferenced.
  at_ = lines_->LineEnd(at_) + 2;
  return *this;
}

AnswerLines::operator const std::vector<std::u16string> &() const {
  if (!listValid_) {
    list_.assign(begin(), end());
    listValid_ = true;
  }
  return list_;
}

bool operator==(const AnswerLines &a, const AnswerLines &b) {
  return a.count_ == b.count_ && a.size_ == b.size_ &&
         (a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_) == 0);
}

bool operator==(const AnswerLines &a, const std::vector<std::u16string> &b) {
  if (a.size() != b.size())
    return false;
  auto it = a.begin();
  for (const std::u16string &line : b)
    if (*it++ != line)
      return false;
  return true;
}

// The view points into the buffer, a literal or scratch, so it must be used before the list or
// scratch changes. A count above the number of lines means all of them.
std::string_view AnswerLines::FileBytes(std::size_t count, bool utf8Mark,
                                        std::string &scratch) const {
  if (data_ == nullptr || count == 0)
    return utf8Mark ? std::string_view("\xEF\xBB\xBF") : std::string_view();
  std::size_t size = size_;
  if (count < count_) {
    size = kMark;
    for (std::size_t i = 0; i < count; ++i)
      size = LineEnd(size) + 2;
  }
  const std::string_view all(data_, size);
  if (utf8Mark) {
    if (surrogates_ == 0)
      return all;
    // UTF-8 has no form for an unpaired surrogate: each becomes U+FFFD,
    // which takes the same three bytes.
    scratch.assign(all);
    for (std::size_t i = kMark; i + 2 < scratch.size(); ++i) {
      const auto b0 = static_cast<unsigned char>(scratch[i]);
      const auto b1 = static_cast<unsigned char>(scratch[i + 1]);
      // 0xED can only be a lead byte, because trailing bytes stay within 80 to BF. Real characters
      // follow it with at most 9F (U+D7FF is ED 9F BF), so A0 or above marks a surrogate, such as
      // ED A0 80 for D800.
      if (b0 == 0xED && b1 >= 0xA0)
        scratch.replace(i, 3, "\xEF\xBF\xBD");
    }
    return scratch;
  }
  if (nonAscii_ == 0)
    return all.substr(kMark);
  // Runs of ASCII are the code page's bytes already; each stretch with
  // other characters is converted on its own.
  scratch.clear();
  scratch.reserve(size);
  std::size_t i = kMark;
  while (i < size) {
    std::size_t j = i;
    while (j < size && static_cast<unsigned char>(data_[j]) < 0x80)
      ++j;
    scratch.append(data_ + i, j - i);
    i = j;
    while (j < size && static_cast<unsigned char>(data_[j]) >= 0x80)
      ++j;
    // The stretch holds whole sequences, as Decode needs: it begins after an ASCII byte or the
    // mark and ends at an ASCII byte, at the latest the line's own CR.
    if (j > i)
      scratch += Utf16ToAnsi(Decode(i, j));
    i = j;
  }
  return scratch;
}

} // namespace k726
