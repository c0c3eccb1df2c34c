//===- app/Unit1.cpp - The program's one window, TForm1 -------------------===//
//
// Three tables carry the form: the controls with their places, the dialog
// modes with their input rows, and the lines of the settings file. The
// handlers walk them in the order the run sequence prescribes; the geometry
// of each mode is in Construct.cpp.
//
//===----------------------------------------------------------------------===//
#include "app/Unit1.h"

#include "app/Construct.h"
#include "app/ConstructCurves.h"
#include "app/Measure.h"
#include "common/FileName.h"
#include "common/MyFunc.h"
#include "common/NativePath.h"
#include "common/TextFile.h"
#include "ui/Navigation.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

TForm1 *Form1 = nullptr;

using namespace k726;

namespace {

using ui::TControl;

constexpr std::u16string_view kTempFile = u"JWC_TEMP.TXT";

//===-- The control tree--------------------------------------------------===//

// Creates the child of type T that the member names and points the member
// at it; T comes from the member's own type, so the table cannot mismatch.
template <auto Member>
TControl &Create(TForm1 &form, TControl &parent, std::u16string name) {
  using T =
      std::remove_pointer_t<std::remove_reference_t<decltype(form.*Member)>>;
  T &c = parent.Add<T>(std::move(name));
  form.*Member = &c;
  return c;
}

enum Setting : unsigned {
  kNone = 0,
  kDefault = 1u << 0,   // button pressed by Enter
  kCancel = 1u << 1,    // button pressed by Esc
  kNoIme = 1u << 2,     // input method editor off
  kFreeText = 1u << 3,  // combo box with an edit part
  kTabs = 1u << 4,      // page control: hot tracking, several tab rows
  kMoneyGreen = 1u << 5 // panel colour
};

struct ControlRow {
  TControl &(*create)(TForm1 &, TControl &, std::u16string);
  const char16_t *name;
  const char16_t *parent; // nullptr: the form
  int left, top, width, height;
  ui::TAlign align;
  const char16_t *caption; // nullptr: none
  unsigned settings;
};

using ui::TAlign;

// In creation order, which is the tab order: the page control before the
// panel, on each page the inputs from top to bottom. Labels size to their
// text in a native window; the sizes here are the room they may take.
const ControlRow kControls[] = {
    {Create<&TForm1::PageControl1>, u"PageControl1", nullptr, 0, 0, 271, 137,
     TAlign::Client, nullptr, kTabs},
    {Create<&TForm1::TabSheet1>, u"TabSheet1", u"PageControl1", 0, 0, 0, 0,
     TAlign::None, u"作図(&1)", kNone},
    {Create<&TForm1::LabelA1>, u"LabelA1", u"TabSheet1", 8, 8, 100, 16,
     TAlign::None, u"", kNone},
    {Create<&TForm1::EditA1>, u"EditA1", u"TabSheet1", 112, 4, 137, 24,
     TAlign::None, nullptr, kNoIme},
    {Create<&TForm1::LabelA2>, u"LabelA2", u"TabSheet1", 8, 32, 100, 16,
     TAlign::None, u"", kNone},
    {Create<&TForm1::EditA2>, u"EditA2", u"TabSheet1", 112, 28, 137, 24,
     TAlign::None, nullptr, kNoIme},
    {Create<&TForm1::LabelA3>, u"LabelA3", u"TabSheet1", 8, 56, 100, 16,
     TAlign::None, u"", kNone},
    {Create<&TForm1::EditA3>, u"EditA3", u"TabSheet1", 112, 52, 137, 24,
     TAlign::None, nullptr, kNoIme},
    {Create<&TForm1::TabSheet2>, u"TabSheet2", u"PageControl1", 0, 0, 0, 0,
     TAlign::None, u"設定(&2)", kNone},
    {Create<&TForm1::Label1>, u"Label1", u"TabSheet2", 8, 8, 100, 16,
     TAlign::None, u"レイヤグループ", kNone},
    {Create<&TForm1::ComboBox1>, u"ComboBox1", u"TabSheet2", 112, 4, 145, 21,
     TAlign::None, nullptr, kNoIme},
    {Create<&TForm1::Label2>, u"Label2", u"TabSheet2", 8, 32, 100, 16,
     TAlign::None, u"レイヤ", kNone},
    {Create<&TForm1::ComboBox2>, u"ComboBox2", u"TabSheet2", 112, 28, 145, 21,
     TAlign::None, nullptr, kNoIme},
    {Create<&TForm1::Label3>, u"Label3", u"TabSheet2", 8, 56, 100, 16,
     TAlign::None, u"線\u3000種", kNone},
    {Create<&TForm1::ComboBox3>, u"ComboBox3", u"TabSheet2", 112, 52, 145, 21,
     TAlign::None, nullptr, kNoIme},
    {Create<&TForm1::Label4>, u"Label4", u"TabSheet2", 8, 80, 100, 16,
     TAlign::None, u"線\u3000幅", kNone},
    {Create<&TForm1::ComboBox4>, u"ComboBox4", u"TabSheet2", 112, 76, 145, 21,
     TAlign::None, nullptr, kNoIme | kFreeText},
    {Create<&TForm1::Panel2>, u"Panel2", nullptr, 0, 137, 271, 41,
     TAlign::Bottom, nullptr, kMoneyGreen},
    {Create<&TForm1::Button1>, u"Button1", u"Panel2", 4, 4, 85, 35,
     TAlign::None, u"ＯＫ (&Y)", kDefault},
    {Create<&TForm1::Button2>, u"Button2", u"Panel2", 100, 4, 130, 35,
     TAlign::None, u"キャンセル (&N)", kCancel},
};

const char16_t *const kWidthItems[] = {u"",   u"10", u"15", u"20", u"25",
                                       u"30", u"35", u"40", u"45", u"50",
                                       u"60", u"80", u"100"};

void ApplySettings(TControl &c, unsigned settings) {
  c.ImeDisabled = (settings & kNoIme) != 0;
  switch (c.Kind()) {
  case ui::ControlKind::Button: {
    auto &b = static_cast<ui::TButton &>(c);
    b.Default = (settings & kDefault) != 0;
    b.Cancel = (settings & kCancel) != 0;
    break;
  }
  case ui::ControlKind::ComboBox:
    static_cast<ui::TComboBox &>(c).Style = (settings & kFreeText)
                                                ? ui::TComboStyle::DropDown
                                                : ui::TComboStyle::DropDownList;
    break;
  case ui::ControlKind::PageControl: {
    auto &p = static_cast<ui::TPageControl &>(c);
    p.HotTrack = p.MultiLine = (settings & kTabs) != 0;
    break;
  }
  case ui::ControlKind::Panel:
    if (settings & kMoneyGreen)
      static_cast<ui::TPanel &>(c).Color = ui::clMoneyGreen;
    break;
  default:
    break;
  }
}

//===-- Dialog modes------------------------------------------------------===//

// One row of page "作図(&1)": a label and an edit box bound to one field.
// A real reads as StrToFloatSafe reads it, an old count as StrToIntSafe;
// both turn any text into a number. A text field keeps the text as typed,
// for the mode's check to parse. A typed count (typed) takes full-width
// digits too, and a text that is no count stores kNotACount and fails the
// check. A count is shown through IntToText, except where the
// mode shows it as a real (asReal).
struct InputRow {
  const char16_t *caption; // nullptr: the row stays hidden
  double TForm1::*real;
  int32_t TForm1::*count;
  std::u16string TForm1::*text;
  bool asReal;
  bool typed;
};

struct DialogMode {
  const char16_t *sw;
  std::array<InputRow, 3> rows;
  bool (*check)(TForm1 &);
  void (*draw)(TForm1 &);
};

constexpr InputRow Real(const char16_t *caption, double TForm1::*f) {
  return {caption, f, nullptr, nullptr, false, false};
}
constexpr InputRow Count(const char16_t *caption, int32_t TForm1::*f,
                         bool asReal = false) {
  return {caption, nullptr, f, nullptr, asReal, false};
}
constexpr InputRow Text(const char16_t *caption, std::u16string TForm1::*f) {
  return {caption, nullptr, nullptr, f, false, false};
}
constexpr InputRow TypedCount(const char16_t *caption, int32_t TForm1::*f) {
  return {caption, nullptr, f, nullptr, false, true};
}
constexpr InputRow kHidden{nullptr, nullptr, nullptr, nullptr, false, false};

const DialogMode kDialogModes[] = {
    {u"/R10",
     {Real(u"半\u3000径", &TForm1::c10_r), Real(u"偏平率", &TForm1::c10_h),
      Real(u"傾き角度[°]", &TForm1::c10_a)},
     [](TForm1 &f) { return CheckR10(f.c10_r, f.c10_h, f.c10_a); },
     [](TForm1 &f) { DrawR10(*f.JG, f.c10_r, f.c10_h, f.c10_a); }},
    {u"/R11",
     {Count(u"分割数", &TForm1::c11_n, true), kHidden, kHidden},
     [](TForm1 &f) { return CheckR11(f.c11_n); },
     [](TForm1 &f) { DrawR11(*f.JG, f.c11_n); }},
    {u"/R12",
     {Real(u"開始半径", &TForm1::c12_r), Real(u"半径増分", &TForm1::c12_d),
      Count(u"作図数", &TForm1::c12_n)},
     [](TForm1 &f) { return CheckR12(f.c12_r, f.c12_d, f.c12_n); },
     [](TForm1 &f) { DrawR12(*f.JG, f.c12_r, f.c12_d, f.c12_n); }},
    {u"/R13",
     {Real(u"角度\uFF3B°\uFF3D", &TForm1::c13_a),
      Real(u"距離増分", &TForm1::c13_d), Count(u"作図数", &TForm1::c13_n)},
     [](TForm1 &f) { return CheckR13(f.c13_a, f.c13_d, f.c13_n); },
     [](TForm1 &f) { DrawR13(*f.JG, f.c13_a, f.c13_d, f.c13_n); }},
    {u"/R14",
     {Real(u"角度\uFF3B°\uFF3D", &TForm1::c14_a),
      Real(u"距離増分", &TForm1::c14_d), Count(u"作図数", &TForm1::c14_n)},
     [](TForm1 &f) { return CheckR14(*f.JG, f.c14_a, f.c14_d, f.c14_n); },
     [](TForm1 &f) { DrawR14(*f.JG, f.c14_a, f.c14_d, f.c14_n); }},
    {u"/R15",
     {Real(u"間\u3000隔", &TForm1::c15_d),
      Count(u"作図数(\uFF0B片側)", &TForm1::c15_n), kHidden},
     [](TForm1 &f) { return CheckR15(f.c15_d, f.c15_n); },
     [](TForm1 &f) { DrawR15(*f.JG, f.c15_d, f.c15_n, f.ltp); }},
    {u"/C4",
     {Real(u"間\u3000隔", &TForm1::cc4_d), kHidden, kHidden},
     [](TForm1 &f) { return CheckC4(f.cc4_d); },
     [](TForm1 &f) { DrawC4(*f.JG, f.cc4_d); }},
    {u"/C5",
     {Real(u"開始角度[°]", &TForm1::cc5_a),
      Real(u"角度増分[°]", &TForm1::cc5_d), Count(u"作図数", &TForm1::cc5_n)},
     [](TForm1 &f) { return CheckC5(f.cc5_a, f.cc5_d, f.cc5_n); },
     [](TForm1 &f) { DrawC5(*f.JG, f.cc5_a, f.cc5_d, f.cc5_n); }},
    {u"/C6",
     {Text(u"距\u3000離", &TForm1::cc6_s),
      TypedCount(u"両\u3000側", &TForm1::cc6_b), kHidden},
     [](TForm1 &f) { return CheckC6(*f.JG, f.cc6_s, f.cc6_b, 0); },
     [](TForm1 &f) { DrawC6(*f.JG, f.cc6_s, f.cc6_b, 0); }},
    {u"/C7",
     {Text(u"勾\u3000配", &TForm1::cc7_g),
      TypedCount(u"方\u3000向", &TForm1::cc7_d),
      TypedCount(u"半直線", &TForm1::cc7_r)},
     [](TForm1 &f) { return CheckC7(f.cc7_g, f.cc7_d, f.cc7_r); },
     [](TForm1 &f) { DrawC7(*f.JG, f.cc7_g, f.cc7_d, f.cc7_r); }},
    {u"/C8",
     {TypedCount(u"分割数", &TForm1::cc8_n), kHidden, kHidden},
     [](TForm1 &f) { return CheckC8(f.cc8_n); },
     [](TForm1 &f) { DrawC8(*f.JG, f.cc8_n); }},
    {u"/C9",
     {Text(u"\uFF38スパン", &TForm1::cc9_x),
      Text(u"\uFF39スパン", &TForm1::cc9_y), Text(u"出", &TForm1::cc9_e)},
     [](TForm1 &f) { return CheckC9(f.cc9_x, f.cc9_y, f.cc9_e); },
     [](TForm1 &f) { DrawC9(*f.JG, f.cc9_x, f.cc9_y, f.cc9_e); }},
    {u"/C10",
     {Text(u"勾配\uFF11", &TForm1::cc10_g1),
      Text(u"勾配\uFF12", &TForm1::cc10_g2), kHidden},
     [](TForm1 &f) { return CheckC10(f.cc10_g1, f.cc10_g2); },
     [](TForm1 &f) { DrawC10(*f.JG, f.cc10_g1, f.cc10_g2); }},
    {u"/C11",
     {TypedCount(u"分割数", &TForm1::cc11_n), kHidden, kHidden},
     [](TForm1 &f) { return CheckC11(f.cc11_n); },
     [](TForm1 &f) { DrawC11(*f.JG, f.cc11_n); }},
    {u"/C12",
     {Text(u"間\u3000隔", &TForm1::cc12_d), kHidden, kHidden},
     [](TForm1 &f) { return CheckC12(f.cc12_d); },
     [](TForm1 &f) { DrawC12(*f.JG, f.cc12_d); }},
    {u"/C13",
     {Text(u"矢\u3000高", &TForm1::cc13_h), kHidden, kHidden},
     [](TForm1 &f) { return CheckC13(f.cc13_h); },
     [](TForm1 &f) { DrawC13(*f.JG, f.cc13_h); }},
    {u"/C14",
     {Text(u"半\u3000径", &TForm1::cc14_r), kHidden, kHidden},
     [](TForm1 &f) { return CheckC14(f.cc14_r); },
     [](TForm1 &f) { DrawC14(*f.JG, f.cc14_r); }},
    {u"/C16",
     {TypedCount(u"分割数", &TForm1::cc16_n), kHidden, kHidden},
     [](TForm1 &f) { return CheckC16(f.cc16_n); },
     [](TForm1 &f) { DrawC16(*f.JG, f.cc16_n); }},
};

constexpr ui::TLabel *TForm1::*kRowLabels[] = {
    &TForm1::LabelA1, &TForm1::LabelA2, &TForm1::LabelA3};
constexpr ui::TEdit *TForm1::*kRowEdits[] = {&TForm1::EditA1, &TForm1::EditA2,
                                             &TForm1::EditA3};

/// Index into kDialogModes of the switch sw, compared exactly; -1 for none.
int FindDialogMode(const std::u16string &sw) {
  for (size_t i = 0; i < std::size(kDialogModes); ++i)
    if (sw == kDialogModes[i].sw)
      return static_cast<int>(i);
  return -1;
}

/// Index into kDialogModes of the quiet switch sw ("/Q" and the mode's
/// switch without its slash, "/QR12"), compared exactly; -1 for none.
int FindQuietMode(const std::u16string &sw) {
  for (size_t i = 0; i < std::size(kDialogModes); ++i)
    if (sw == QuietSwitch(kDialogModes[i].sw))
      return static_cast<int>(i);
  return -1;
}

/// The text a row's edit box opens with, from its field.
std::u16string ShownText(const TForm1 &f, const InputRow &row) {
  if (row.real)
    return FloatToText(f.*row.real);
  if (row.text)
    return f.*row.text;
  if (row.asReal)
    return FloatToText(static_cast<double>(f.*row.count));
  return IntToText(f.*row.count);
}

/// What a typed count holds after a text that is no count: below every
/// range a typed count may take (0 is a valid choice of some), so that the
/// stored value fails the check again, as StrToIntSafe's 0 does for the
/// older counts.
constexpr int32_t kNotACount = -1;

/// A typed text converted into the row's field, as OK reads the box; false
/// for a text that is no count of a typed count, which fails the check.
bool ReadTyped(TForm1 &f, const InputRow &row, const std::u16string &text) {
  if (row.real) {
    f.*row.real = StrToFloatSafe(text);
  } else if (row.text) {
    f.*row.text = text;
  } else if (!row.typed) {
    f.*row.count = StrToIntSafe(text);
  } else if (const std::optional<int32_t> n = ParseCount(text)) {
    f.*row.count = *n;
  } else {
    f.*row.count = kNotACount;
    return false;
  }
  return true;
}

//===-- The settings file-------------------------------------------------===//

// One line of the settings file. Lines 1 and 2 are the window's position;
// every other line is one field, with the default it takes when the file
// lacks the line. Lines 22 on came after the first 21, a few at a time: a
// shorter file leaves the later ones at their defaults, and an older reader
// passes over them. A text line holds its field as typed; the file is
// UTF-8, so any text comes back as it went.
struct DatLine {
  int32_t TForm1::*count; // or
  double TForm1::*real;   // or
  double def;
  std::u16string TForm1::*text = nullptr; // or none: the position (1, 2)
  const char16_t *textDef = u"";
};

constexpr DatLine Whole(int32_t TForm1::*f, int32_t def) {
  return {f, nullptr, static_cast<double>(def)};
}
constexpr DatLine Typed(std::u16string TForm1::*f, const char16_t *def) {
  return {nullptr, nullptr, 0, f, def};
}

constexpr int kDefaultPosition = 50;

const DatLine kDatLines[] = {
    {nullptr, nullptr, kDefaultPosition}, // left
    {nullptr, nullptr, kDefaultPosition}, // top
    {&TForm1::lgrp, nullptr, -1},
    {&TForm1::lay, nullptr, -1},
    {&TForm1::ltp, nullptr, 0},
    {&TForm1::wid, nullptr, -1},
    {nullptr, &TForm1::c10_r, 100},
    {nullptr, &TForm1::c10_h, 1},
    {nullptr, &TForm1::c10_a, 0},
    {&TForm1::c11_n, nullptr, 2},
    {nullptr, &TForm1::c12_r, 100},
    {nullptr, &TForm1::c12_d, 10},
    {&TForm1::c12_n, nullptr, 2},
    {nullptr, &TForm1::c13_a, 0},
    {nullptr, &TForm1::c13_d, 10},
    {&TForm1::c13_n, nullptr, 2},
    {nullptr, &TForm1::c14_a, 0},
    {nullptr, &TForm1::c14_d, 10},
    {&TForm1::c14_n, nullptr, 2},
    {nullptr, &TForm1::c15_d, 10},
    {&TForm1::c15_n, nullptr, 10},
    {nullptr, &TForm1::cc4_d, 10},
    {nullptr, &TForm1::cc5_a, 0},
    {nullptr, &TForm1::cc5_d, 15},
    {&TForm1::cc5_n, nullptr, 12},
    // Lines 26 to 36: the modes of typed measures.
    Typed(&TForm1::cc6_s, u"910"),
    Whole(&TForm1::cc6_b, 0),
    Typed(&TForm1::cc7_g, u"4"),
    Whole(&TForm1::cc7_d, 3),
    Whole(&TForm1::cc7_r, 0),
    Whole(&TForm1::cc8_n, 2),
    Typed(&TForm1::cc9_x, u"3@910"),
    Typed(&TForm1::cc9_y, u"3@910"),
    Typed(&TForm1::cc9_e, u"0"),
    Typed(&TForm1::cc10_g1, u"4"),
    Typed(&TForm1::cc10_g2, u"4"),
    // Lines 37 to 41: the modes along curves.
    Whole(&TForm1::cc11_n, 2),
    Typed(&TForm1::cc12_d, u"1000"),
    Typed(&TForm1::cc13_h, u"100"),
    Typed(&TForm1::cc14_r, u"100"),
    Whole(&TForm1::cc16_n, 2),
};
static_assert(std::size(kDatLines) == 41);

/// Every field of the settings file at its default; the position aside.
void SetDatDefaults(TForm1 &f) {
  for (const DatLine &d : kDatLines) {
    if (d.count)
      f.*d.count = static_cast<int32_t>(d.def);
    else if (d.real)
      f.*d.real = d.def;
    else if (d.text)
      f.*d.text = d.textDef;
  }
}

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

/// A text up to its first line break: a line of the settings file cannot
/// hold more, and a one-line edit box keeps no more of a pasted text.
std::u16string OneLine(const std::u16string &text) {
  return text.substr(0, text.find_first_of(u"\r\n"));
}

} // namespace

std::u16string QuietSwitch(std::u16string_view dialogSwitch) {
  std::u16string quiet = u"/Q";
  if (!dialogSwitch.empty())
    quiet.append(dialogSwitch.substr(1));
  return quiet;
}

//===-- TForm1------------------------------------------------------------===//

TForm1::TForm1(ui::TApplication &app) : ui::TForm(app, u"Form1") {
  SetDatDefaults(*this);
  ClientWidth = 271;
  ClientHeight = 178;
  SetCaption(std::u16string(kProgramTitle));
  Color = ui::clMoneyGreen;
  FontName = u"Tahoma";
  FontHeight = 13;
  Scaled = true; // laid out at 96 DPI, scaled to the monitor's density
  BorderStyle = ui::TBorderStyle::Single;
  MinimizeBox = true;
  MaximizeBox = false;

  std::vector<std::pair<std::u16string_view, TControl *>> made;
  for (const ControlRow &row : kControls) {
    TControl *parent = this;
    if (row.parent)
      for (const auto &[name, c] : made)
        if (name == row.parent)
          parent = c;
    TControl &c = row.create(*this, *parent, row.name);
    c.Left = row.left;
    c.Top = row.top;
    c.Width = row.width;
    c.Height = row.height;
    c.Align = row.align;
    if (row.caption)
      c.SetCaption(row.caption);
    ApplySettings(c, row.settings);
    made.emplace_back(row.name, &c);
  }
  for (const char16_t *item : kWidthItems)
    ComboBox4->AddItem(item);

  OnShow = [this] { Guarded([this] { FormShow(); }); };
  OnClose = [this] { Guarded([this] { FormClose(); }); };
  Button1->OnClick = [this] { Guarded([this] { Button1Click(); }); };
  Button2->OnClick = [this] { Guarded([this] { Button2Click(); }); };
}

template <typename Handler> void TForm1::Guarded(Handler handler) {
  try {
    handler();
  } catch (const std::bad_alloc &) {
    try {
      AbandonRun();
    } catch (const std::bad_alloc &) {
      // Not even the problem could be recorded; RanOutOfMemory still says.
    }
    Close(); // a no-op when the close event itself ran out
  }
}

void TForm1::DiscardAnswer(const std::u16string &exeName) {
  DiscardAnswerFile(ExtractFilePath(exeName) + std::u16string(kTempFile));
}

void TForm1::Problem(std::string message) {
  if (Report)
    Report->problems.push_back(std::move(message));
}

void TForm1::Note(std::string message) {
  if (Report)
    Report->notes.push_back(std::move(message));
}

void TForm1::AbandonRun() {
  ranOutOfMemory_ = true;
  JG.reset(); // first, so that what follows has memory to work with
  if (Application().ParamCount() >= 1 && !answered_) {
    answered_ = true;
    DiscardAnswer(Application().ExeName());
    Problem("out of memory; no answer for the host");
    return;
  }
  Problem("out of memory");
}

TForm1::~TForm1() = default;

void TForm1::FormShow() {
  const ui::TApplication &app = Application();
  const bool hasArgs = app.ParamCount() >= 1;
  if (hasArgs)
    SetWindowState(ui::TWindowState::Minimized);

  AppPath = ExtractFilePath(app.ExeName());
  DatFile = ChangeFileExt(app.ExeName(), u".dat");
  OpenDatFile();

  JG = std::make_unique<TJGdata>();
  const std::u16string tempFile = AppPath + std::u16string(kTempFile);
  try {
    JG->OpenTempFile(tempFile);
  } catch (const std::bad_alloc &) {
    // A host file that does not fit is one that cannot be read: the run
    // goes on with the empty model.
    JG.reset();
    JG = std::make_unique<TJGdata>();
    Problem("out of memory reading " + PathForMessage(tempFile));
  }
  JG->S_Init();
  // Only a run that answers the host needs its file; it goes on without.
  if (hasArgs && Report && !JG->OpenError.empty())
    Report->notes.push_back("no readable " + PathForMessage(tempFile) + " (" +
                            JG->OpenError +
                            "): going on without points or entities");

  bool stayOpen = false;
  ImmediateResult immediate = ImmediateResult::NoMode;
  if (!hasArgs) {
    PageControl1->SetActivePage(TabSheet2);
    stayOpen = true;
  } else {
    SendOpening();
    immediate = RunImmediateMode(*JG, app.ParamStr(1), app.ParamStr(2));
    if (immediate == ImmediateResult::EndEarly) {
      Note(PathForMessage(app.ParamStr(1)) +
           " draws from a selected line and none was selected: nothing drawn");
      // The host still gets its own layer group and layer back.
      SendClosing();
      Close();
      return;
    }
  }

  for (size_t i = 0; i < std::size(kRowEdits); ++i) {
    (this->*kRowLabels[i])->SetVisible(false);
    (this->*kRowEdits[i])->SetVisible(false);
  }

  if (hasArgs) {
    dialogMode_ = FindDialogMode(app.ParamStr(1));
    if (dialogMode_ >= 0) {
      PrepareInputPage();
      PageControl1->SetActivePage(TabSheet1);
      stayOpen = true;
    } else if (const int quiet = FindQuietMode(app.ParamStr(1)); quiet >= 0) {
      RunQuietMode(quiet);
    } else if (immediate == ImmediateResult::NoMode) {
      // A mistyped switch answers with the frame alone, as the Windows
      // program does; only a front end that speaks can tell the user why.
      Note(PathForMessage(app.ParamStr(1)) +
           " names no mode: nothing drawn (k726 --help lists the modes)");
    }
  }

  if (stayOpen) {
    SetWindowState(ui::TWindowState::Normal);
    FillSettingsPage();
    // Typing at once reaches the first box of the page in front.
    const auto inputs = ui::TabOrder(*PageControl1->ActivePage());
    SetActiveControl(inputs.empty() ? nullptr : inputs.front());
    return;
  }
  SendClosing();
  Close();
}

void TForm1::FormClose() {
  if (Application().ParamCount() >= 1 && JG) {
    // A dialog run that ends without a construction closes its frame here.
    SendClosing();
    const std::u16string tempFile = AppPath + std::u16string(kTempFile);
    JG->SaveTempFile(tempFile);
    answered_ = true;
    if (!JG->SaveError.empty())
      Problem("cannot write " + PathForMessage(tempFile) + ": " +
              JG->SaveError);
  }
  JG.reset();
  // Settings that were never read in full would overwrite the user's with
  // defaults, and a quiet run cut short its stored inputs with its values.
  if (datLoaded_ && !quietValuesIn_)
    SaveDatFile();
}

void TForm1::Button1Click() {
  ReadSettingsPage();
  if (Application().ParamCount() < 1) {
    Close();
    return;
  }
  if (dialogMode_ < 0 || !JG)
    return;

  const DialogMode &mode = kDialogModes[dialogMode_];
  if (!ReadInputPage() || !mode.check(*this))
    return;

  // The entities take the attributes just confirmed on the settings page;
  // unchanged ones write nothing.
  SendOpening();
  mode.draw(*this);
  SendClosing();
  Close();
}

void TForm1::Button2Click() { Close(); }

bool TForm1::ReadInputPage() {
  const DialogMode &mode = kDialogModes[dialogMode_];
  bool read = true;
  for (size_t i = 0; i < mode.rows.size(); ++i)
    if (mode.rows[i].caption) // the other rows are taken after a refusal too
      read =
          ReadTyped(*this, mode.rows[i], (this->*kRowEdits[i])->Text()) && read;
  return read;
}

// A quiet run: the arguments after the switch are typed into the mode's
// rows in order; a missing one or "-" leaves the box as the window opens
// it. Then the check and the construction of OK. Afterwards the rows read
// back the texts they opened with, so that the settings file keeps what
// was last typed in the window: a preset must not overwrite it.
void TForm1::RunQuietMode(int quiet) {
  const ui::TApplication &app = Application();
  const DialogMode &mode = kDialogModes[quiet];
  std::array<std::u16string, std::size(kRowEdits)> opened;
  for (size_t i = 0; i < mode.rows.size(); ++i)
    if (mode.rows[i].caption)
      opened[i] = ShownText(*this, mode.rows[i]);
  // Until the rows are back, a run abandoned for want of memory must not
  // store the typed values.
  quietValuesIn_ = true;
  bool read = true;
  for (size_t i = 0; i < mode.rows.size(); ++i) {
    if (!mode.rows[i].caption)
      continue;
    const int arg = static_cast<int>(i) + 2;
    std::u16string typed = app.ParamCount() >= arg ? app.ParamStr(arg) : u"-";
    read = ReadTyped(*this, mode.rows[i], typed == u"-" ? opened[i] : typed) &&
           read;
  }
  if (read && mode.check(*this))
    mode.draw(*this);
  else
    Note(PathForMessage(app.ParamStr(1)) +
         ": the values do not pass the check of " + PathForMessage(mode.sw) +
         ": nothing drawn");
  for (size_t i = 0; i < mode.rows.size(); ++i)
    if (mode.rows[i].caption)
      ReadTyped(*this, mode.rows[i], opened[i]);
  quietValuesIn_ = false;
}

void TForm1::SendOpening() {
  JG->S_LGrp(lgrp == -1 ? JG->CurLGrp : lgrp);
  JG->S_Lay(lay == -1 ? JG->CurLay : lay);
  JG->S_Col(9, 0);
  JG->S_Ltp(ltp, 1);
  JG->S_Wid(wid);
  sentLgrp_ = lgrp;
  sentLay_ = lay;
  frameOpen_ = true;
}

void TForm1::SendClosing() {
  if (!frameOpen_)
    return;
  frameOpen_ = false;
  if (sentLgrp_ != -1)
    JG->S_LGrp(JG->CurLGrp);
  if (sentLay_ != -1)
    JG->S_Lay(JG->CurLay);
}

void TForm1::PrepareInputPage() {
  const DialogMode &mode = kDialogModes[dialogMode_];
  for (size_t i = 0; i < mode.rows.size(); ++i) {
    const InputRow &row = mode.rows[i];
    if (!row.caption)
      continue;
    ui::TLabel &label = *(this->*kRowLabels[i]);
    ui::TEdit &edit = *(this->*kRowEdits[i]);
    label.SetVisible(true);
    edit.SetVisible(true);
    label.SetCaption(row.caption);
    edit.SetText(ShownText(*this, row));
  }
}

void TForm1::FillSettingsPage() {
  std::vector<std::u16string> items;
  items.reserve(51);

  items.emplace_back(u"現在ﾚｲﾔｸﾞﾙｰﾌﾟ");
  for (int i = 0; i < 16; ++i)
    items.push_back(u"ﾚｲﾔｸﾞﾙｰﾌﾟ[" + std::u16string(1, kHexDigits[i]) + u"]");
  ComboBox1->SetItems(std::move(items));

  items.clear();
  items.emplace_back(u"現在レイヤ");
  for (int i = 0; i < 16; ++i)
    items.push_back(u"レイヤ(" + std::u16string(1, kHexDigits[i]) + u")");
  ComboBox2->SetItems(std::move(items));

  items.clear();
  items.emplace_back(u"現在線種");
  struct Family {
    const char16_t *prefix;
    int count;
  };
  for (const Family &f : {Family{u"線種", 9}, Family{u"ランダム線", 5},
                          Family{u"倍長線種", 4}, Family{u"SXF-", 32}})
    for (int i = 1; i <= f.count; ++i)
      items.push_back(f.prefix + IntToText(i));
  ComboBox3->SetItems(std::move(items));

  ComboBox4->SetText(u"");

  // A value outside its list (a hand-edited settings file) shows the first
  // item, the host's own setting; the field keeps its value until the page
  // is confirmed. The position is 64-bit: the fields come from the file
  // unchecked, and 2147483647 + 1 must not wrap into the list.
  auto select = [](ui::TComboBox &box, int64_t position) {
    box.SetItemIndex(position >= 0 && position <= INT32_MAX
                         ? static_cast<int>(position)
                         : -1);
    if (box.ItemIndex() < 0)
      box.SetItemIndex(0);
  };
  select(*ComboBox1, int64_t{lgrp} + 1);
  select(*ComboBox2, int64_t{lay} + 1);
  select(*ComboBox3, ltp);
  if (wid >= 0)
    ComboBox4->SetText(IntToText(wid));
}

void TForm1::ReadSettingsPage() {
  lgrp = ComboBox1->ItemIndex() - 1;
  lay = ComboBox2->ItemIndex() - 1;
  ltp = ComboBox3->ItemIndex();
  const std::u16string &w = ComboBox4->Text();
  wid = w.empty() ? -1 : StrToIntSafe(w);
}

void TForm1::OpenDatFile() {
  SetPosition(kDefaultPosition, kDefaultPosition);
  SetDatDefaults(*this);
  datLoaded_ = false;
  if (!FileExistsSafe(DatFile)) {
    datLoaded_ = true;
    return;
  }

  std::vector<std::u16string> lines;
  TextEncoding encoding;
  if (!LoadTextLines(DatFile, lines, encoding, kSettingsFileLimit)) {
    datLoaded_ = true; // unreadable or damaged: the defaults are the settings
    return;
  }

  const size_t n = std::min(lines.size(), std::size(kDatLines));
  for (size_t i = 0; i < n; ++i) {
    const DatLine &d = kDatLines[i];
    if (d.count)
      this->*d.count = StrToIntSafe(lines[i]);
    else if (d.real)
      this->*d.real = StrToFloatSafe(lines[i]);
    else if (d.text)
      this->*d.text = lines[i];
    else if (i == 0)
      SetPosition(StrToIntSafe(lines[i]), FormTop());
    else
      SetPosition(FormLeft(), StrToIntSafe(lines[i]));
  }
  datLoaded_ = true;
}

void TForm1::SaveDatFile() {
  std::vector<std::u16string> lines;
  lines.reserve(std::size(kDatLines));
  for (size_t i = 0; i < std::size(kDatLines); ++i) {
    const DatLine &d = kDatLines[i];
    if (d.count)
      lines.push_back(IntToText(this->*d.count));
    else if (d.real)
      lines.push_back(FloatToText(this->*d.real));
    else if (d.text)
      lines.push_back(OneLine(this->*d.text));
    else
      lines.push_back(IntToText(i == 0 ? FormLeft() : FormTop()));
  }
  // Atomic: a failed write leaves the previous settings in place rather
  // than losing them.
  const std::string why =
      WriteSettingsFile(DatFile, EncodeLines(lines, lines.size(), true));
  if (!why.empty())
    Problem("cannot write " + PathForMessage(DatFile) + ": " + why);
}

std::vector<AcceptedSwitch> AcceptedSwitches() {
  std::vector<AcceptedSwitch> out;
  for (std::u16string &sw : ImmediateSwitches())
    out.push_back({std::move(sw), "immediate"});
  for (const DialogMode &mode : kDialogModes)
    out.push_back({mode.sw, "dialog"});
  for (const DialogMode &mode : kDialogModes)
    out.push_back({QuietSwitch(mode.sw), "quiet"});
  return out;
}
