//===- app/Measure.h - Measures as drafters type them ----------*- C++ -*-===//
//
// The texts of the dialog rows that take a measure rather than a plain
// number: lengths, signed lengths, span lists ("3@910 455"), slopes ("4寸",
// "1.25/1") and counts. Digits may be ASCII or the full-width forms an input
// method types ("０"-"９", "．"); blanks (U+0020, U+3000) around a measure
// are ignored. A text that breaks the grammar gives no value, and the
// dialog's check refuses it; the field keeps the text as typed.
//
// There is no sign (but for ParseSignedLength), no exponent and no
// hexadecimal: a drafter's "1e3" is a typing slip, not a thousand.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace k726 {

/// Most spans one list may hold, after k@d items are counted out.
inline constexpr size_t kMaxSpans = 10000;

/// A decimal number: digits with at most one decimal point, in it or at
/// either end ("910", "455.5", ".5", "5."); finite. No sign.
std::optional<double> ParseLength(std::u16string_view text);

/// An optional "-" or "－" before a length ("-455", "－４５５").
std::optional<double> ParseSignedLength(std::u16string_view text);

/// A span list: items separated by spaces, U+3000, "," or "，" (a run of
/// them counts as one, at either end they are ignored); each item a length
/// d or "k@d" ("＠", "*", "×" too), k whole from 1, meaning k spans of d.
/// Every span is above 1E-10; at most kMaxSpans in all. The spans in order.
std::optional<std::vector<double>> ParseSpanList(std::u16string_view text);

/// Rise per run. tan of the slope's angle is rise / run.
struct Slope {
  double rise;
  double run;
  bool operator==(const Slope &) const = default;
};

/// "r" or "r寸" (rise r per run 10: "4" is 4/10) or "r/h" ("／" too; rise r
/// per run h, h above 1E-10). r and h are lengths, so r >= 0.
std::optional<Slope> ParseSlope(std::u16string_view text);

/// A whole number of ASCII or full-width digits, no sign, within int32_t.
std::optional<int32_t> ParseCount(std::u16string_view text);

} // namespace k726
