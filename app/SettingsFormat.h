//===- app/SettingsFormat.h - The lines of the settings file ---*- C++ -*-===//
//
// The settings file "k726.dat" beside the executable holds one value a
// line: the window's position, then the attributes of the new entities,
// then the inputs of the dialog modes. kDatLines (SettingsFormat.cpp) is
// its one table: each line names its field and the text it holds by
// default, and the defaults, the reading and the writing all walk it. A new
// line is a new row at the end, so that an older file still reads (a
// shorter file leaves the later lines at their defaults, an older reader
// passes over them).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

class TForm1;

namespace k726 {

/// One edge of the window's position, the first two lines of the file.
enum class WindowEdge : uint8_t { Left, Top };

/// Where a value of the settings file or the input page lives: a field of
/// TForm1 that is a number, a count or a text, or an edge of the window's
/// position. A number and a count are read from any text (StrToFloatSafe,
/// StrToIntSafe) and written with FloatToText and IntToText; a text is
/// kept as typed, for a mode's check to parse, so that the next run shows
/// what the user wrote.
using Field = std::variant<double TForm1::*, int32_t TForm1::*,
                           std::u16string TForm1::*, WindowEdge>;

/// The field's value as a line of the file holds it.
std::u16string FieldText(const TForm1 &f, const Field &field);
/// The field set from a line of the file (or a text typed into its row).
void SetFieldText(TForm1 &f, const Field &field, std::u16string_view text);

/// One line of the settings file: its field and the exact text a file of
/// defaults holds on it.
struct DatLine {
  Field field;
  const char16_t *def;
};

/// Every line in file order; line i + 1 of the file is DatLines()[i].
std::span<const DatLine> DatLines();

/// The window's position in a file of defaults, both edges.
inline constexpr int kDefaultPosition = 50;

/// Every field at its default; the window's position stays as it is.
void SetDatDefaults(TForm1 &f);
/// The lines of a file read into the fields in order: missing lines keep
/// what the fields hold, lines beyond the table are passed over.
void ReadDatLines(TForm1 &f, const std::vector<std::u16string> &lines);
/// Every line of the file for what the fields and the window hold now.
std::vector<std::u16string> WriteDatLines(const TForm1 &f);

} // namespace k726
