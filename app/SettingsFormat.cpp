//===- app/SettingsFormat.cpp - The lines of the settings file ------------===//
//
// The table of the settings file and the walks over it. A text line holds
// its field as typed; the file is UTF-8, so any text comes back as it went.
//
//===----------------------------------------------------------------------===//
#include "app/SettingsFormat.h"

#include "app/Unit1.h"
#include "common/MyFunc.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace k726 {
namespace {

template <class... Ts> struct Overload : Ts... { using Ts::operator()...; };
// Spelled out for compilers without aggregate deduction (clang 14).
template <class... Ts> Overload(Ts...) -> Overload<Ts...>;

using F = TForm1;

// Lines 22 on came after the first 21, a few at a time.
const DatLine kDatLines[] = {
    {WindowEdge::Left, u"50"},
    {WindowEdge::Top, u"50"},
    {&F::lgrp, u"-1"},
    {&F::lay, u"-1"},
    {&F::ltp, u"0"},
    {&F::wid, u"-1"},
    {&F::c10_r, u"100"},
    {&F::c10_h, u"1"},
    {&F::c10_a, u"0"},
    {&F::c11_n, u"2"},
    {&F::c12_r, u"100"},
    {&F::c12_d, u"10"},
    {&F::c12_n, u"2"},
    {&F::c13_a, u"0"},
    {&F::c13_d, u"10"},
    {&F::c13_n, u"2"},
    {&F::c14_a, u"0"},
    {&F::c14_d, u"10"},
    {&F::c14_n, u"2"},
    {&F::c15_d, u"10"},
    {&F::c15_n, u"10"},
    {&F::cc4_d, u"10"},
    {&F::cc5_a, u"0"},
    {&F::cc5_d, u"15"},
    {&F::cc5_n, u"12"},
    // Lines 26 to 36: the modes of typed measures.
    {&F::cc6_s, u"910"},
    {&F::cc6_b, u"0"},
    {&F::cc7_g, u"4"},
    {&F::cc7_d, u"3"},
    {&F::cc7_r, u"0"},
    {&F::cc8_n, u"2"},
    {&F::cc9_x, u"3@910"},
    {&F::cc9_y, u"3@910"},
    {&F::cc9_e, u"0"},
    {&F::cc10_g1, u"4"},
    {&F::cc10_g2, u"4"},
    // Lines 37 to 41: the modes along curves.
    {&F::cc11_n, u"2"},
    {&F::cc12_d, u"1000"},
    {&F::cc13_h, u"100"},
    {&F::cc14_r, u"100"},
    {&F::cc16_n, u"2"},
    // Lines 42 to 48: the axis grid with symbols and the columns.
    {&F::cc17_x, u"3@910"},
    {&F::cc17_y, u"3@910"},
    {&F::cc17_l, u"X1 Y1"},
    {&F::cc17_d, u"10"},
    {&F::cc17_t, u"3"},
    {&F::cc17_s, u"1"},
    {&F::cc18_b, u"105"},
    // Lines 49 to 53: the layout by a largest pitch, and the segments of
    // "/C6".
    {&F::cc19_p, u"2000"},
    {&F::cc19_e, u"1"},
    {&F::cc20_p, u"455"},
    {&F::cc20_e, u"1"},
    {&F::cc6_l, u"0"},
    // Lines 54 and 55: the roof plan.
    {&F::cc21_g, u"4"},
    {&F::cc21_o, u"0"},
};
// A changed count is a changed file format: the guide's table, the
// expected files and older readers follow it.
static_assert(std::size(kDatLines) == 55);

/// A text up to its first line break: a line of the settings file cannot
/// hold more.
std::u16string OneLine(std::u16string text) {
  text.resize(std::min(text.size(), text.find_first_of(u"\r\n")));
  return text;
}

int32_t EdgeOf(const TForm1 &f, WindowEdge e) {
  return e == WindowEdge::Left ? f.FormLeft() : f.FormTop();
}

/// Moves one edge of the window, the other staying where it is.
void SetEdge(TForm1 &f, WindowEdge e, int32_t v) {
  if (e == WindowEdge::Left)
    f.SetPosition(v, f.FormTop());
  else
    f.SetPosition(f.FormLeft(), v);
}

} // namespace

std::u16string FieldText(const TForm1 &f, const Field &field) {
  return std::visit(Overload{
                        [&](double TForm1::*m) { return FloatToText(f.*m); },
                        [&](int32_t TForm1::*m) { return IntToText(f.*m); },
                        [&](std::u16string TForm1::*m) { return f.*m; },
                        [&](WindowEdge e) { return IntToText(EdgeOf(f, e)); },
                    },
                    field);
}

void SetFieldText(TForm1 &f, const Field &field, std::u16string_view text) {
  std::visit(Overload{
                 [&](double TForm1::*m) { f.*m = StrToFloatSafe(text); },
                 [&](int32_t TForm1::*m) { f.*m = StrToIntSafe(text); },
                 [&](std::u16string TForm1::*m) { f.*m = text; },
                 [&](WindowEdge e) { SetEdge(f, e, StrToIntSafe(text)); },
             },
             field);
}

FieldValue ValueOf(const TForm1 &f, const Field &field) {
  return std::visit(
      Overload{
          [&](double TForm1::*m) { return FieldValue(f.*m); },
          [&](int32_t TForm1::*m) { return FieldValue(f.*m); },
          [&](std::u16string TForm1::*m) { return FieldValue(f.*m); },
          [&](WindowEdge e) { return FieldValue(EdgeOf(f, e)); },
      },
      field);
}

void Restore(TForm1 &f, const Field &field, const FieldValue &value) {
  std::visit(Overload{
                 [&](double TForm1::*m) { f.*m = std::get<double>(value); },
                 [&](int32_t TForm1::*m) { f.*m = std::get<int32_t>(value); },
                 [&](std::u16string TForm1::*m) {
                   f.*m = std::get<std::u16string>(value);
                 },
                 [&](WindowEdge e) { SetEdge(f, e, std::get<int32_t>(value)); },
             },
             field);
}

std::span<const DatLine> DatLines() { return kDatLines; }

void SetDatDefaults(TForm1 &f) {
  for (const DatLine &d : kDatLines) {
    if (std::holds_alternative<WindowEdge>(d.field))
      continue;
    SetFieldText(f, d.field, d.def);
    // A default is written as the file holds it ("1.5", not "1.50"): a
    // file of defaults is then the column of texts, which the guide and
    // the expected files are built from.
    assert(FieldText(f, d.field) == d.def);
  }
}

void ReadDatLines(TForm1 &f, const std::vector<std::u16string> &lines) {
  const size_t n = std::min(lines.size(), std::size(kDatLines));
  for (size_t i = 0; i < n; ++i)
    if (lines[i].find(u'\0') == std::u16string::npos)
      SetFieldText(f, kDatLines[i].field, lines[i]);
}

size_t DatFileLimit() {
  size_t bytes = 3; // the mark
  for (const DatLine &d : kDatLines)
    bytes += 2 + (std::holds_alternative<std::u16string TForm1::*>(d.field)
                      ? kMaxEditText * 3 // a code unit is at most 3 bytes
                      : kMaxNumberText);
  return bytes;
}

std::vector<std::u16string> WriteDatLines(const TForm1 &f) {
  std::vector<std::u16string> lines;
  lines.reserve(std::size(kDatLines));
  for (const DatLine &d : kDatLines)
    lines.push_back(OneLine(FieldText(f, d.field)));
  return lines;
}

} // namespace k726
