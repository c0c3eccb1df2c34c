//===- app/ConstructGrid.h - Axis grid with symbols, columns -*- C++ -*-===//
//
// "/C17" draws an axis grid as "/C9" does and, in the same run, what a
// drafter adds to it by hand: a circle at the end of every axis with the
// axis's name in it, and the dimensions of every span and of the whole
// length. "/C18" puts a square column on every crossing of the selected
// lines. Apart from any window, like Construct.h.
//
// Symbols, gaps and text sizes of "/C17" are paper millimetres: the answer
// takes them times the scale of the layer group the new entities go to
// (times 1 when the host's coordinates are on paper already, "bz").
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k726 {

/// The names of the axes of one direction, counted up from the first.
class AxisNames {
public:
  /// "X1" (a name ending in a number: counts up in it, keeping its other
  /// characters and its digits' width and count, "X09" -> "X10"), "A" (one
  /// Latin capital letter, ASCII or full-width: the alphabet without I and
  /// O, then AA, AB …) or "-" / "－" (no symbols). Nothing for anything else,
  /// also for "I" and "O", which the count skips.
  static std::optional<AxisNames> Parse(std::u16string_view first);

  /// False for "-": the direction's axes carry no symbols.
  bool Shown() const { return kind_ != Kind::None; }
  /// The first n names, in order.
  std::vector<std::u16string> First(size_t n) const;

private:
  enum class Kind { None, Number, Letter };
  Kind kind_ = Kind::None;
  std::u16string first_;
  size_t letter_ = 0; // Letter: index of the first in the 24 letters
  bool fullWidth_ = false;
};

/// The names of the first X and the first Y axis, separated by blanks
/// (U+0020, U+3000): exactly two, each as AxisNames::Parse takes it.
struct GridNames {
  AxisNames x, y;
};
std::optional<GridNames> ParseGridNames(std::u16string_view text);

/// Width of the text box of t in paper millimetres, in text type m: W/2 for
/// a half-width character (IsHalfWidthChar), W for any other (a surrogate
/// pair is one), and the spacing D between characters.
double TextBoxWidth(std::u16string_view t, const TJwwMojisyu &m);

/// Where the symbols and dimensions go: 1 the start sides only (below and
/// left at axis angle 0), 2 both ends of every axis.
inline constexpr int32_t kC17StartSides = 1;
inline constexpr int32_t kC17BothSides = 2;
/// The host's text types.
inline constexpr int32_t kMaxTextType = 10;

/// Paper millimetres of "/C17", outward from the outer axis.
inline constexpr double kSpanDimAt = 10;     // span dimension line
inline constexpr double kOverallDimAt = 18;  // overall dimension line
inline constexpr double kSymbolAxisEnd = 26; // axis end before the circle
inline constexpr double kPlainAxisEnd = 5;   // axis end on a side without
inline constexpr double kFigureGap = 1;      // dimension line to figure box

/// "/C17": x and y span lists (Measure.h), names as ParseGridNames takes
/// them, the circle's diameter on paper (a length above 1E-10), the host's
/// text type 1 … 10, and the place 1 or 2.
struct C17Texts {
  std::u16string_view xSpans, ySpans, names, diameter;
  int32_t textType;
  int32_t place;
};
bool CheckC17(const C17Texts &in);
/// lgrp: the layer group of the settings page (-1 the host's current one),
/// whose scale turns paper millimetres into drawing units. The axes in the
/// current line type, then in line type 1 the circles, the text type, the
/// names and the dimensions.
void DrawC17(TJGdata &jg, const C17Texts &in, int32_t lgrp);
/// The scale of paper millimetres in the answer: 1 after "bz", else the
/// scale of layer group lgrp (-1 or out of range: the host's current).
double PaperScale(const TJGdata &jg, int32_t lgrp);

/// The most squares one run of "/C18" draws; more are refused.
inline constexpr size_t kMaxColumns = 100000;
/// Crossings closer than this to one another are one column.
inline constexpr double kSameColumnEps = 1E-6;

/// A column: its centre and the unit direction of its sides.
struct Column {
  double x, y;
  double ux, uy;
};
/// The crossings of the selected lines, in the order of the pairs (i < j,
/// selection order), each square to line i of the first pair that meets
/// there; lines cross or touch within their extents (1E-10). Collinear
/// lines meet only where they touch end to end; ones that overlap along a
/// stretch have no crossing. Stops after limit + 1 columns.
std::vector<Column> Crossings(const TJGdata &jg, size_t limit);

/// "/C18": a square of side b (a length above 1E-10, drawing units) at
/// every crossing, as four segments in line type 1. The check also refuses
/// more than kMaxColumns squares.
bool CheckC18(const TJGdata &jg, std::u16string_view side);
void DrawC18(TJGdata &jg, std::u16string_view side);

} // namespace k726
