//===- app/Measure.h - Measures as drafters type them ----------*- C++ -*-===//
//
// One reading of typed text for every dialog row and every quiet argument.
// A row declares its kind (RowKind); ReadRow reads a text as that kind and
// says what it read (the reading line) or, in Japanese, why it refuses.
//
// The grammar, shared by every kind:
// - digits "0"-"9" and "０"-"９", decimal point "." or "．"; blanks U+0020
//   and U+3000 around numbers, operators, suffixes and items are ignored;
// - a number is an arithmetic expression of decimal numbers with "+ - × ÷
//   * / ( )" (full-width "＋ － − ＊ ／ （ ）" too), usual precedence, left
//   to right in doubles; a unary "-", "－", "−" or "ー" only where the row
//   allows a sign, a leading "+" everywhere; an angle may end in "°", "º",
//   "ﾟ" or "度";
// - a span list is items separated by blanks, ",", "，", "、" or a "+" outside
//   parentheses; an item is a number, "k@E" (k spans of E) or "E×k" (also
//   "*", "＊") with k a whole literal;
// - a slope is "r", "r寸" (rise r per run 10), "r/h", "h:r", "r%" or "矩";
// - a count is a whole number literal.
// No exponent ("1e3" has a reason of its own), no hexadecimal, no thousands
// separators. A result is finite and never -0.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k726 {

/// Most spans one list may hold, after k@E items are counted out.
inline constexpr size_t kMaxSpans = 10000;

/// What a row's text is read as.
enum class MeasureKind : uint8_t {
  Number,   // an expression; sign and bound as declared
  Angle,    // a signed expression in degrees, may end in "°" / "度"
  SpanList, // spans, each above 1E-10, at most kMaxSpans
  Slope,    // rise per run
  Count,    // a whole number within [low, high]
  Choice,   // a whole number within [low, high], a few options
  Text,     // kept as typed, never refused
};

/// Which values a number row takes, beyond being finite.
enum class Bound : uint8_t {
  Any,      // with a sign: any; without: 0 or more
  Positive, // above 1E-10
  NonZero,  // size above 1E-10
};

/// The declaration of one dialog row (and of the quiet argument it fills).
struct RowKind {
  MeasureKind kind = MeasureKind::Text;
  bool sign = false; // Number: a unary minus may stand (Angle: always)
  Bound bound = Bound::Any;
  double low = -HUGE_VAL; // Number, Angle: inclusive range; Count, Choice too
  double high = HUGE_VAL;
};

// The kinds a row may declare.
constexpr RowKind NumberRow(bool sign, Bound bound = Bound::Any,
                            double low = -HUGE_VAL, double high = HUGE_VAL) {
  return {MeasureKind::Number, sign, bound, low, high};
}
/// A length: a number without sign (0 or more, or above 1E-10 if Positive).
constexpr RowKind LengthRow(Bound bound = Bound::Any) {
  return NumberRow(false, bound);
}
/// A signed length such as 矢高: "ー300" is -300.
constexpr RowKind SignedLengthRow(Bound bound = Bound::Any) {
  return NumberRow(true, bound);
}
constexpr RowKind AngleRow(Bound bound = Bound::Any, double low = -HUGE_VAL,
                           double high = HUGE_VAL) {
  return {MeasureKind::Angle, true, bound, low, high};
}
constexpr RowKind SpanListRow() { return {MeasureKind::SpanList}; }
constexpr RowKind SlopeRow() { return {MeasureKind::Slope}; }
constexpr RowKind CountRow(int32_t low, int32_t high) {
  return {MeasureKind::Count, false, Bound::Any, double(low), double(high)};
}
/// A count naming one of a few options, such as 0 or 1.
constexpr RowKind ChoiceRow(int32_t low, int32_t high) {
  return {MeasureKind::Choice, false, Bound::Any, double(low), double(high)};
}
constexpr RowKind TextRow() { return {MeasureKind::Text}; }

/// Rise per run. tan of the slope's angle is rise / run.
struct Slope {
  double rise;
  double run;
  bool operator==(const Slope &) const = default;
};

/// What a row's text reads as.
struct RowReading {
  bool ok = false;
  /// What the reading line shows: "4スパン　計 3185", "＝ 3185",
  /// "21.8014°　(4/10)"; empty for a plain number that reads as itself and
  /// for a refused text.
  std::u16string line;
  /// Why the text is refused, in Japanese, without the row's caption
  /// ("「3@」の後に長さがありません"); empty when ok.
  std::u16string reason;
};

/// The values of an accepted text, by kind.
struct Measured {
  double value = 0;          // Number, Angle; Count and Choice as well
  int32_t count = 0;         // Count, Choice
  std::vector<double> spans; // SpanList
  Slope slope{0, 10};        // Slope
};

/// Reads text as a row of the given kind. out, when given, takes the values
/// of an accepted text (it is left alone for a refused one).
RowReading ReadRow(const RowKind &kind, std::u16string_view text,
                   Measured *out = nullptr);

/// The bounds of a Number or Angle row applied to a value read elsewhere:
/// ok, or the reason a typed text of that value would be refused.
RowReading CheckValue(const RowKind &kind, double value);

// Shorthands for the constructions, which take their rows' texts as typed.
// Each gives no value where ReadRow of its kind refuses.

/// A number expression without sign, 0 or more ("910", "1820/2").
std::optional<double> ParseLength(std::u16string_view text);
/// A number expression that may carry a sign ("-455", "ー300").
std::optional<double> ParseSignedLength(std::u16string_view text);
/// The spans of a list, in order.
std::optional<std::vector<double>> ParseSpanList(std::u16string_view text);
/// A slope with rise >= 0 and run above 1E-10.
std::optional<Slope> ParseSlope(std::u16string_view text);
/// A whole number literal within int32_t, 0 or more.
std::optional<int32_t> ParseCount(std::u16string_view text);
/// An angle in degrees ("30", "３０°", "-22.5度").
std::optional<double> ParseAngle(std::u16string_view text);

} // namespace k726
