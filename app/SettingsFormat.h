//===- app/SettingsFormat.h - The lines of the settings file ---*- C++ -*-===//
//
// The settings file "k726.dat" beside the executable holds one value a
// line: the window's position, then the attributes of the new entities,
// then the inputs of the dialog modes. kDatLines (SettingsFormat.cpp) is
// its one table: each line names its field and the text it holds by
// default (written as FloatToText or IntToText writes it, which a Debug
// build asserts), and the defaults, the reading and the writing all walk
// it. A new line is a new row at the end, so that an older file still
// reads (a shorter file leaves the later lines at their defaults, an older
// reader passes over them). A quiet run keeps its rows' fields as values
// (ValueOf) and puts them back (Restore).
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

/// What a field holds, to be put back exactly (a window edge: its pixel).
using FieldValue = std::variant<double, int32_t, std::u16string>;
FieldValue ValueOf(const TForm1 &f, const Field &field);
void Restore(TForm1 &f, const Field &field, const FieldValue &value);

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
/// what the fields hold, lines beyond the table are passed over, and so is
/// a line with a NUL in it, which is damaged (the others stay good).
void ReadDatLines(TForm1 &f, const std::vector<std::u16string> &lines);

/// The longest text an edit box of the window takes (a Windows edit
/// control's own limit): a text line of the file holds at most this many
/// code units unless the file was edited by hand.
inline constexpr size_t kMaxEditText = 32767;
/// The longest number or count text FloatToText and IntToText write
/// ("-1.79769313486231E308", "-2147483648"), with room to spare.
inline constexpr size_t kMaxNumberText = 24;

/// The most of a settings file that is read: every line at its longest, so
/// that whatever the program writes reads back whole (three span lists of
/// a full edit box each are some 290 000 bytes). Of a larger file, edited
/// by hand, the lines within this many bytes are read.
size_t DatFileLimit();
/// Every line of the file for what the fields and the window hold now.
std::vector<std::u16string> WriteDatLines(const TForm1 &f);

} // namespace k726
