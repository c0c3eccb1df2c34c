//===- common/MyFunc.h - Conversions, geometry and text helpers -*- C++ -*-===//
//
// The small free routines every other unit uses: number <-> text conversions
// that never fail, plane geometry on drawing coordinates, text slicing by
// 0-based UTF-16 positions, the character classes of the exchange-file
// tokenizer, file helpers that report failure as false, the Esc key and RGB
// packing. None of them keeps state (the Esc probe seam aside).
//
// Their text forms are file formats: every number written to the exchange
// file or the settings file goes through IntToText/FloatToText, and every
// number read back through StrToIntSafe/StrToFloatSafe.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Constants of the geometry. The 15-digit pi is deliberate: the host's own
// arithmetic uses it, and the last printed digits of an answer depend on it.
inline constexpr double kPi15 = 3.14159265358979;
inline constexpr double kHalfPi15 = 1.570796326794895;
inline constexpr double kFullTurn15 = 6.28318530717958;
inline constexpr double kDegFactor = kPi15 / 180.0;

/// The equality tolerance of the geometry: two values are the same when they
/// differ by at most this much (SameValueEps); a radius, flattening, vector
/// component or increment counts as missing at or below it; two points
/// coincide when both differences are strictly below it. It is absolute,
/// whatever the unit of the value. Drawing coordinates are millimetres:
/// 1E-10 lies far below anything that can be drawn or typed, yet above the
/// rounding of a double for coordinates up to about 1E5 (a 100 m plan,
/// rounding about 2E-11), so equal inputs still compare equal after a few
/// operations. The entity commands and the store drop degenerate geometry by
/// the same test, and a dimension's measured length is rounded to it.
inline constexpr double kEqualEps = 1E-10;

/// Below this in both components, a direction (dx, dy) has no angle and
/// LineAngleRad gives 0. Far smaller than kEqualEps on purpose: it only keeps
/// atan2 from giving an angle to a vector that is zero up to rounding (about
/// a hundred times the rounding of a coordinate near 1), while a short but
/// real segment keeps its direction.
inline constexpr double kZeroVectorEps = 1E-14;

/// Strict decimal or "$"/"x"/"0x" hexadecimal 32-bit integer; 0 for any text
/// that breaks the grammar.
int32_t StrToIntSafe(std::u16string_view s);
/// Plain decimal digits with a leading "-" for negative values.
std::u16string IntToText(int32_t v);
/// Strict decimal real with "." as separator; 0 for invalid text and for
/// values beyond the range of a double.
double StrToFloatSafe(std::u16string_view s);
/// General format with 15 significant digits ("0.5", "1E-5", "1E20", "NAN").
/// Every finite value reads back as a finite one: beyond kLargestWritten,
/// where 15 digits round up past the largest double, the text is that of
/// kLargestWritten ("1.79769313486231E308").
std::u16string FloatToText(double v);

/// The largest double whose 15-digit text reads back as a double: above
/// it (up to DBL_MAX) the text would be "1.79769313486232E308", which is
/// infinite to every reader. Entities with a coordinate beyond it are
/// dropped like non-finite ones.
inline constexpr double kLargestWritten = 0x1.ffffffffffffbp+1023;

/// Rotates (x, y) about (cx, cy) counter-clockwise by angle degrees.
void RotatePoint(double x, double y, double cx, double cy, double angle,
                 double &rx, double &ry);
/// Direction angle of (dx, dy) in radians, 0 up to the 15-digit full turn.
double LineAngleRad(double dx, double dy);
/// Direction angle of (dx, dy) in degrees, 0 up to 360.
double LineAngleDeg(double dx, double dy);
double PointDistance(double x1, double y1, double x2, double y2);
/// |a - b| <= 1E-10.
bool SameValueEps(double a, double b);

/// Number of UTF-16 code units.
int32_t TextLength(std::u16string_view s);
/// The code unit at pos as a one-unit text; empty outside the text.
std::u16string CharAt(std::u16string_view s, int32_t pos);
/// 0-based position of the first needle in haystack; -1 when absent or when
/// either text is empty.
int32_t FindText(std::u16string_view needle, std::u16string_view haystack);
/// Text from start to the end, start clamped.
std::u16string TextFrom(std::u16string_view s, int32_t start);
/// At most count code units from start, start clamped first.
std::u16string TextMid(std::u16string_view s, int32_t start, int32_t count);
/// Drops U+0020, U+3000 and every code unit below U+0020.
std::u16string RemoveSpaces(std::u16string_view s);
/// Ordinal test of the whole text against " ".."~" and U+FF61..U+FF9F.
bool IsHalfWidthChar(std::u16string_view s);
/// 1 high surrogate, 2 low surrogate, 0 otherwise (and for an empty text).
int32_t SurrogateKind(std::u16string_view s);

/// True when the name denotes an existing regular file (not a folder).
bool FileExistsSafe(const std::u16string &fn);
/// True when the file was deleted; false for an empty name or any refusal.
bool DeleteFileSafe(const std::u16string &fn);
/// True while the Esc key is held down (always false without a keyboard
/// state to ask, e.g. on non-Windows systems).
bool EscapePressed();
/// r + g * 256 + b * 65536, unmasked.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

namespace k726 {

/// Appends the text of IntToText/FloatToText to out without a temporary, so
/// that command lines are built in one buffer.
void AppendIntText(std::u16string &out, int32_t v);
void AppendFloatText(std::u16string &out, double v);
/// The same texts as bytes, for answers built as bytes.
void AppendIntText(std::string &out, int32_t v);
void AppendFloatText(std::string &out, double v);

/// StrToIntSafe and StrToFloatSafe on bytes, for readers that work on a
/// file's bytes: the same grammar, and a byte above 0x7F breaks it like any
/// other character that is not part of a number.
int32_t IntFromBytes(std::string_view s);
double RealFromBytes(std::string_view s);

/// Test seam for EscapePressed: while a probe is installed, EscapePressed
/// returns its answer instead of the keyboard's. nullptr restores the
/// platform. Returns the previous probe.
using EscapeProbe = bool (*)();
EscapeProbe SetEscapeProbe(EscapeProbe probe);

} // namespace k726
