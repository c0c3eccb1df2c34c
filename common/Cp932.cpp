//===- common/Cp932.cpp - Code page 932 conversions -----------------------===//
//
// The encoder is the decoding table inverted once, on first use. Where
// several byte sequences decode to one character, Windows writes a single
// byte first, then a pair outside the rows 0xED and 0xEE (the NEC-selected
// duplicates of the IBM extensions in 0xFA..0xFC), then the lowest pair;
// the inversion follows the same order.
//
//===----------------------------------------------------------------------===//
#include "common/Cp932.h"

#include <array>
#include <memory>

namespace k726::detail {

namespace {

using EncodeTable = std::array<uint16_t, 0x10000>; // 0: not representable

std::unique_ptr<EncodeTable> BuildEncodeTable() {
  auto table = std::make_unique<EncodeTable>();
  table->fill(0);
  EncodeTable &enc = *table;
  for (int lead = 0; lead < 256; ++lead) {
    if (!IsCp932Lead(static_cast<unsigned char>(lead)))
      continue;
    const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F;
    const bool necSelected = lead == 0xED || lead == 0xEE;
    for (int t = 0; t < kCp932Trails; ++t) {
      const char16_t c = kCp932Double[row][t];
      if (c == 0)
        continue;
      const uint16_t pair = static_cast<uint16_t>(lead << 8 | (t + 0x40));
      const uint16_t held = enc[c];
      const bool heldNec = (held >> 8) == 0xED || (held >> 8) == 0xEE;
      if (held == 0 || (heldNec && !necSelected))
        enc[c] = pair;
    }
  }
  // Single bytes win over every pair (ASCII is not looked up at all).
  for (int b = 0x80; b < 256; ++b)
    if (const char16_t c = kCp932Single[b])
      enc[c] = static_cast<uint16_t>(b);
  return table;
}

const EncodeTable &Encoder() {
  static const std::unique_ptr<EncodeTable> table = BuildEncodeTable();
  return *table;
}

} // namespace

int EncodeCp932Char(char16_t c, char bytes[2]) {
  if (c < 0x80) {
    bytes[0] = static_cast<char>(c);
    return 1;
  }
  const uint16_t e = Encoder()[c];
  if (e == 0)
    return 0;
  if (e < 0x100) {
    bytes[0] = static_cast<char>(e);
    return 1;
  }
  bytes[0] = static_cast<char>(e >> 8);
  bytes[1] = static_cast<char>(e & 0xFF);
  return 2;
}

void AppendCp932AsUtf16(std::string_view bytes, std::u16string &out) {
  const size_t start = out.size();
  out.resize(start + bytes.size()); // never more units than bytes
  char16_t *w = out.data() + start;
  const char *p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const auto b = static_cast<unsigned char>(*p);
    if (b < 0x80) { // the common case: a run of ASCII
      *w++ = b;
      ++p;
      --left;
      continue;
    }
    const size_t n = DecodeCp932Char(p, left, *w++);
    p += n;
    left -= n;
  }
  out.resize(static_cast<size_t>(w - out.data()));
}

void AppendUtf16AsCp932(std::u16string_view text, std::string &out) {
  out.reserve(out.size() + text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    char b[2];
    const int n = c >= 0xD800 && c <= 0xDFFF ? 0 : EncodeCp932Char(c, b);
    if (n == 0) {
      out.push_back('?');
      // One "?" per character: a surrogate pair is skipped as a whole.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        ++i;
      continue;
    }
    out.append(b, static_cast<size_t>(n));
  }
}

} // namespace k726::detail
