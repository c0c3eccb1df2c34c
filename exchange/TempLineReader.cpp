//===- exchange/TempLineReader.cpp - Reading the host file's lines --------===//
//
// The tokenizer and the line reader of TempLineReader.h: a line is split
// into tokens (views of the line where possible) and handed to the
// model's record interpreter (TJGdata::ReadTokens).
//
//===----------------------------------------------------------------------===//
#include "exchange/TempLineReader.h"

#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

template <typename C> using View = std::basic_string_view<C>;

// --- Tokenizer ---------------------------------------------------------

// Classes of the ASCII characters; every character above them is kept in
// its token as it stands (full-width characters, surrogates, half-width
// katakana, and in a byte line every byte of a longer character).
constexpr uint8_t kKeep = 0, kSeparator = 1, kQuote = 2, kEquals = 3,
                  kControl = 4;

// One entry per byte value, so that a byte needs no range test.
constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> c{};
  for (size_t i = 0; i < 0x20; ++i)
    c[i] = kControl;
  c['\t'] = kSeparator;
  c[' '] = kSeparator;
  c['"'] = kQuote;
  c['='] = kEquals;
  return c;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

template <typename C> uint8_t ClassOf(C c) {
  const auto u = static_cast<std::make_unsigned_t<C>>(c);
  if constexpr (sizeof(C) == 1)
    return kClasses[u];
  else
    return u < 0x80 ? kClasses[u] : kKeep;
}

/// The first position from i on whose byte is not kept as it stands (a
/// separator, control character, quote or "="), or n. Eight bytes at a time
/// where the machine allows: the lowest byte that a test flags is always a
/// true find.
inline size_t SkipKept(const char *p, size_t i, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101, kHighs = kOnes * 0x80;
    while (i + 8 <= n) {
      uint64_t x;
      std::memcpy(&x, p + i, 8);
      const uint64_t q = x ^ (kOnes * '"'), e = x ^ (kOnes * '=');
      const uint64_t found =
          ((x - kOnes * 0x21) & ~x) | ((q - kOnes) & ~q) | ((e - kOnes) & ~e);
      if (const uint64_t m = found & kHighs)
        return i + static_cast<size_t>(std::countr_zero(m)) / 8;
      i += 8;
    }
  }
  while (i < n && kClasses[static_cast<unsigned char>(p[i])] == kKeep)
    ++i;
  return i;
}

template <typename C> bool IsControl(C c) {
  return static_cast<std::make_unsigned_t<C>>(c) < 0x20;
}

/// Walks the tokens of line and hands each to token(), the last one too
/// (empty when the line ends in separators). Separators split while
/// splitting is on; the first quote (dropped) or "=" (kept) turns it off,
/// and the rest of the line joins the token in which it stood. Control
/// characters never reach a token.
///
/// Tokens are views of the line; one that is not (a control character or
/// a quote inside it) is copied into rewrite. In a byte line such a gap
/// could join the bytes of two characters into one: then the walk stops
/// and returns false, and the line is read as UTF-16 instead.
template <typename C, typename F>
bool WalkTokens(View<C> line, std::basic_string<C> &rewrite, F &&token) {
  const C *p = line.data();
  const size_t n = line.size();
  size_t i = 0;
  size_t start = 0;
  for (;;) {
    while (i < n && ClassOf(p[i]) == kSeparator)
      ++i;
    start = i;
    if constexpr (sizeof(C) == 1) {
      i = SkipKept(p, i, n);
    } else {
      while (i < n && ClassOf(p[i]) == kKeep)
        ++i;
    }
    if (i == n) {
      token(View<C>(p + start, i - start));
      return true;
    }
    if (ClassOf(p[i]) != kSeparator)
      break; // a quote, "=" or a control character
    token(View<C>(p + start, i - start));
  }

  // The rest of the line from a quote or "=" on is one token; without
  // control characters in it, it is still a view of the line.
  auto cleanFrom = [&](size_t k) {
    for (; k < n; ++k)
      if (IsControl(p[k]))
        return false;
    return true;
  };
  const uint8_t cls = ClassOf(p[i]);
  if (cls == kEquals && cleanFrom(i + 1)) {
    token(View<C>(p + start, n - start));
    return true;
  }
  if (cls == kQuote && i == start && cleanFrom(i + 1)) {
    token(View<C>(p + i + 1, n - i - 1));
    return true;
  }

  // The general case: copy what is kept. rewrite never grows beyond the
  // line, so the views handed out stay valid.
  rewrite.clear();
  rewrite.reserve(n);
  rewrite.append(p + start, i - start);
  size_t tokenStart = 0;
  bool splitting = true;
  auto gap = [&] {
    // Bytes of a longer character before the gap could pair with the ones
    // behind it.
    if constexpr (sizeof(C) == 1)
      return rewrite.size() > tokenStart &&
             static_cast<unsigned char>(rewrite.back()) >= 0x80;
    return false;
  };
  for (; i < n; ++i) {
    const C c = p[i];
    const uint8_t k = ClassOf(c);
    if (splitting) {
      if (k == kQuote) {
        if (gap())
          return false;
        splitting = false;
        continue;
      }
      if (k == kEquals) {
        rewrite.push_back(c);
        splitting = false;
        continue;
      }
      if (k == kSeparator) {
        if (rewrite.size() > tokenStart) {
          token(View<C>(rewrite.data() + tokenStart,
                        rewrite.size() - tokenStart));
          tokenStart = rewrite.size();
        }
        continue;
      }
    }
    if (IsControl(c)) {
      if (gap())
        return false;
      continue;
    }
    rewrite.push_back(c);
  }
  token(View<C>(rewrite.data() + tokenStart, rewrite.size() - tokenStart));
  return true;
}

/// Fills t from line; false as WalkTokens.
template <typename C>
bool Tokenize(View<C> line, std::basic_string<C> &rewrite, LineTokens<C> &t) {
  t.line = line;
  t.n = 0;
  return WalkTokens(line, rewrite, [&t](View<C> s) {
    if (t.n < LineTokens<C>::kMaxTokens)
      t.t[static_cast<size_t>(t.n)] = s;
    ++t.n;
  });
}

bool IsAscii(std::string_view s) {
  unsigned char all = 0;
  for (char c : s)
    all |= static_cast<unsigned char>(c);
  return all < 0x80;
}

/// Keeps a buffer that once held a very long line from staying that large.
template <typename S> void Trim(S &buffer) {
  if (buffer.capacity() > (1u << 16)) {
    buffer.clear();
    buffer.shrink_to_fit();
  }
}

} // namespace

// --- The reader ----------------------------------------------------------

void TempLineReader::Begin(k726::TextEncoding encoding, uint64_t fileSize) {
  bytes_.utf8 = encoding == k726::TextEncoding::Utf8Bom;
  started_ = true;
  // A large host file is mostly lines of four numbers, hardly ever under 40
  // bytes a record. Room for that many is taken at once, so that the
  // arrival index and the line list are not copied (and their pages not
  // touched twice) as they grow; it is address space, and only the pages
  // written count. Lists of other records, and denser files, grow as usual.
  if (fileSize > (1u << 20)) {
    try {
      g_.EntNo.reserve(static_cast<size_t>(fileSize / 40));
      g_.EntLine.reserve(static_cast<size_t>(fileSize / 48));
    } catch (const std::bad_alloc &) {
      // Then they grow as usual.
    }
  }
}

template <typename C> std::u16string RecordName(const LineTokens<C> &t) {
  const std::basic_string_view<C> t0 = t[0];
  std::u16string name = t.TextOf(t0.size() > 3 ? t0.substr(3) : View<C>());
  if (t.n <= LineTokens<C>::kMaxTokens) {
    for (int32_t k = 1; k < t.n; ++k) {
      name += u' ';
      name += t.TextOf(t[k]);
    }
    return name;
  }
  // More tokens than the array holds: walk the line once more. It was
  // walked successfully before, so it is again.
  std::basic_string<C> rewrite;
  int32_t k = 0;
  WalkTokens(t.line, rewrite, [&](View<C> s) {
    if (k++ == 0)
      return;
    name += u' ';
    name += t.TextOf(s);
  });
  return name;
}

// Instances for the records that ReadTokens reads.
template std::u16string RecordName(const LineTokens<char> &);
template std::u16string RecordName(const LineTokens<char16_t> &);

void TempLineReader::Bytes(std::string_view line) {
  if (line.empty())
    return;
  if (Tokenize(line, rewrite8_, bytes_) && IsAscii(bytes_[0])) {
    (g_.*readBytes_)(bytes_);
    if (line.size() > (1u << 16))
      Trim(rewrite8_);
    return;
  }
  // A keyword or a gap that the bytes cannot show faithfully: the line as
  // UTF-16, where every position is a code unit.
  decoded_ = bytes_.TextOf(line);
  Text(decoded_);
  Trim(decoded_);
}

void TempLineReader::Text(std::u16string_view line) {
  if (line.empty())
    return;
  Tokenize(line, rewrite16_, units_);
  (g_.*readUnits_)(units_);
  if (line.size() > (1u << 16))
    Trim(rewrite16_);
}
