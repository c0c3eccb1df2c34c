//===- app/Unit1.cpp - The program's one window, TForm1 -------------------===//
//
// The form alone: the table of its controls with their places, and the
// handlers, which walk the dialog-mode table (DialogModes.h) and the lines
// of the settings file (SettingsFormat.h) in the order the run sequence
// prescribes. The geometry of each mode is in the construction files.
//
//===----------------------------------------------------------------------===//
#include "app/Unit1.h"

#include "app/DialogModes.h"
#include "app/ImmediateModes.h"
#include "app/SettingsFormat.h"
#include "common/FileName.h"
#include "common/MyFunc.h"
#include "common/NativePath.h"
#include "common/TextFile.h"
#include "ui/Navigation.h"

#include <array>
#include <initializer_list>
#include <new>
#include <string>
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
  kDefault = 1u << 0,    // button pressed by Enter
  kCancel = 1u << 1,     // button pressed by Esc
  kNoIme = 1u << 2,      // input method editor off
  kFreeText = 1u << 3,   // combo box with an edit part
  kTabs = 1u << 4,       // page control: hot tracking, several tab rows
  kMoneyGreen = 1u << 5, // panel colour
  kNotesPage = 1u << 6,  // made only for a mode with a page "注記(&3)"
  kSmallText = 1u << 7,  // label in kSmallFontHeight
  kDrawPage = 1u << 8    // page "作図(&1)": not made for a settings run
};

// The reading line's font. A refusal such as "分割数：2～10000 の整数を入力し
// てください" needs two lines of the page's width, and below the rows there
// is room for two lines of this height only, not of the form's 13 pixels.
constexpr int kSmallFontHeight = 11;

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
     TAlign::None, u"作図(&1)", kDrawPage},
    {Create<&TForm1::LabelA1>, u"LabelA1", u"TabSheet1", 8, 8, 100, 16,
     TAlign::None, u"", kDrawPage},
    {Create<&TForm1::EditA1>, u"EditA1", u"TabSheet1", 112, 4, 137, 24,
     TAlign::None, nullptr, kNoIme | kDrawPage},
    {Create<&TForm1::LabelA2>, u"LabelA2", u"TabSheet1", 8, 32, 100, 16,
     TAlign::None, u"", kDrawPage},
    {Create<&TForm1::EditA2>, u"EditA2", u"TabSheet1", 112, 28, 137, 24,
     TAlign::None, nullptr, kNoIme | kDrawPage},
    {Create<&TForm1::LabelA3>, u"LabelA3", u"TabSheet1", 8, 56, 100, 16,
     TAlign::None, u"", kDrawPage},
    {Create<&TForm1::EditA3>, u"EditA3", u"TabSheet1", 112, 52, 137, 24,
     TAlign::None, nullptr, kNoIme | kDrawPage},
    {Create<&TForm1::LabelReading>, u"LabelReading", u"TabSheet1", 8, 78, 251,
     27, TAlign::None, u"", kSmallText | kDrawPage},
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
    {Create<&TForm1::TabSheet3>, u"TabSheet3", u"PageControl1", 0, 0, 0, 0,
     TAlign::None, u"注記(&3)", kNotesPage},
    {Create<&TForm1::LabelB1>, u"LabelB1", u"TabSheet3", 8, 8, 100, 16,
     TAlign::None, u"", kNotesPage},
    {Create<&TForm1::EditB1>, u"EditB1", u"TabSheet3", 112, 4, 137, 24,
     TAlign::None, nullptr, kNoIme | kNotesPage},
    {Create<&TForm1::LabelB2>, u"LabelB2", u"TabSheet3", 8, 32, 100, 16,
     TAlign::None, u"", kNotesPage},
    {Create<&TForm1::EditB2>, u"EditB2", u"TabSheet3", 112, 28, 137, 24,
     TAlign::None, nullptr, kNoIme | kNotesPage},
    {Create<&TForm1::LabelB3>, u"LabelB3", u"TabSheet3", 8, 56, 100, 16,
     TAlign::None, u"", kNotesPage},
    {Create<&TForm1::EditB3>, u"EditB3", u"TabSheet3", 112, 52, 137, 24,
     TAlign::None, nullptr, kNoIme | kNotesPage},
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
  case ui::ControlKind::Label:
    if (settings & kSmallText)
      static_cast<ui::TLabel &>(c).FontHeight = kSmallFontHeight;
    break;
  default:
    break;
  }
}

constexpr ui::TLabel *TForm1::*kRowLabels[] = {
    &TForm1::LabelA1, &TForm1::LabelA2, &TForm1::LabelA3};
constexpr ui::TEdit *TForm1::*kRowEdits[] = {&TForm1::EditA1, &TForm1::EditA2,
                                             &TForm1::EditA3};
static_assert(std::size(kRowEdits) == kInputRows);

constexpr ui::TLabel *TForm1::*kNoteLabels[] = {
    &TForm1::LabelB1, &TForm1::LabelB2, &TForm1::LabelB3};
constexpr ui::TEdit *TForm1::*kNoteEdits[] = {&TForm1::EditB1, &TForm1::EditB2,
                                              &TForm1::EditB3};

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

} // namespace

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

  // The page of a mode's notes exists only in that mode's runs, so that
  // every other window keeps its pages, tabs and keys.
  const RunSwitch run = ClassifyRun(app);
  const bool notes = run.mode && HasNotesPage(*run.mode);
  // A settings run shows its settings page alone: a page of rows that no
  // mode fills would only be an empty page in front.
  const bool drawing = run.kind != RunKind::Settings;
  std::vector<std::pair<std::u16string_view, TControl *>> made;
  for (const ControlRow &row : kControls) {
    if ((row.settings & kNotesPage) && !notes)
      continue;
    if ((row.settings & kDrawPage) && !drawing)
      continue;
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
  for (ui::TEdit *TForm1::*row : kRowEdits) {
    if (!(this->*row))
      continue; // a settings run
    ui::TEdit &edit = *(this->*row);
    edit.OnEnter =
        edit.OnChange = [this] { Guarded([this] { ShowReading(); }); };
    edit.OnExit = [this] { Guarded([this] { ShowReading(); }); };
  }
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
  const RunSwitch run = ClassifyRun(app);
  const bool answers = run.kind != RunKind::Settings;
  if (answers)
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
  if (answers && Report && !JG->OpenError.empty())
    Report->notes.push_back("no readable " + PathForMessage(tempFile) + " (" +
                            JG->OpenError +
                            "): going on without points or entities");

  if (run.kind == RunKind::Settings)
    PageControl1->SetActivePage(TabSheet2);
  else
    SendOpening();
  const ImmediateResult immediate =
      run.kind == RunKind::Immediate
          ? RunImmediateMode(*JG, app.ParamStr(1), app.ParamStr(2))
          : ImmediateResult::NoMode;
  if (immediate == ImmediateResult::EndEarly) {
    Note(PathForMessage(app.ParamStr(1)) +
         " draws from a selected line and none was selected: nothing drawn");
    // The host still gets its own layer group and layer back.
    SendClosing();
    Close();
    return;
  }
  if (immediate == ImmediateResult::Drawn)
    for (const int k : MissingIndicatedPoints(*JG, app.ParamStr(1)))
      Note(PathForMessage(app.ParamStr(1)) + " reads indicated point " +
           std::to_string(k) +
           ", which the host did not send: (0, 0) taken in its place");
  if (immediate == ImmediateResult::Refused) {
    // Said as a refused quiet run says it: the frame alone is the answer.
    double deg = 0;
    refusedRow_ = 0;
    refusal_ = app.ParamStr(1) + u": 値1「" + app.ParamStr(2) + u"」（" +
               std::u16string(kAngleArgumentCaption) + u"）：" +
               ReadAngleArgument(app.ParamStr(2), deg).reason;
    SayRefusal();
  }

  for (size_t i = 0; i < std::size(kRowEdits) && TabSheet1; ++i) {
    (this->*kRowLabels[i])->SetVisible(false);
    (this->*kRowEdits[i])->SetVisible(false);
    if (TabSheet3) {
      (this->*kNoteLabels[i])->SetVisible(false);
      (this->*kNoteEdits[i])->SetVisible(false);
    }
  }

  switch (run.kind) {
  case RunKind::Dialog:
    dialogMode_ = run.mode;
    PrepareInputPage();
    PageControl1->SetActivePage(TabSheet1);
    break;
  case RunKind::Quiet:
    RunQuietMode(*run.mode);
    break;
  case RunKind::Unknown:
    // A mistyped switch answers with the frame alone, as the Windows
    // program does; only a front end that speaks can tell the user why.
    Note(PathForMessage(app.ParamStr(1)) +
         " names no mode: nothing drawn (k726 --help lists the modes)");
    break;
  case RunKind::Settings:
  case RunKind::Immediate:
    break;
  }

  if (run.kind == RunKind::Settings || run.kind == RunKind::Dialog) {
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
  if (!dialogMode_ || !JG)
    return;

  const DialogMode &mode = *dialogMode_;
  if (!ReadInputPage()) {
    ShowRefusal();
    return;
  }
  if (!mode.check(*this)) {
    CheckRefused(mode, false);
    ShowRefusal();
    return;
  }

  // The entities take the attributes just confirmed on the settings page;
  // unchanged ones write nothing.
  SendOpening();
  mode.draw(*this);
  SendClosing();
  Close();
}

void TForm1::Button2Click() { Close(); }

k726::RowReading TForm1::ReadingOfRow(size_t i) const {
  if (!dialogMode_ || i >= kInputRows || !dialogMode_->rows[i].caption)
    return {true, u"", u""};
  return ReadingOf(dialogMode_->rows[i], (this->*kRowEdits[i])->Text(),
                   opened_[i]);
}

int TForm1::FocusedRow() const {
  if (!dialogMode_)
    return -1;
  for (size_t i = 0; i < kInputRows; ++i)
    if (ActiveControl() == this->*kRowEdits[i] && dialogMode_->rows[i].caption)
      return static_cast<int>(i);
  return -1;
}

void TForm1::ShowReading() {
  const int row = FocusedRow();
  if (!LabelReading)
    return; // a settings run
  if (row < 0) {
    LabelReading->SetCaption(u"");
    return;
  }
  const RowReading reading = ReadingOfRow(static_cast<size_t>(row));
  LabelReading->SetCaption(reading.ok ? reading.line : reading.reason);
}

void TForm1::ShowRefusal() {
  const std::u16string &why = RefusalSentence();
  if (why.empty() || !LabelReading)
    return;
  // OK is also pressed from another page: the row's page comes to the
  // front (the notes' rows are on "注記(&3)", where no reading line is).
  if (const int row = RefusedRow(); row >= 0) {
    const auto at = static_cast<size_t>(row);
    const bool note = at >= kInputRows && TabSheet3;
    if (at < kInputRows || note) {
      PageControl1->SetActivePage(note ? TabSheet3 : TabSheet1);
      SetActiveControl(note ? this->*kNoteEdits[at - kInputRows]
                            : this->*kRowEdits[at]);
    }
  }
  Application().MessageBeep(ui::TMessageKind::Warning);
  // After the focus moved: entering the row shows its reading first.
  LabelReading->SetCaption(why);
}

// Every shown row is read, the others after a refusal too, so that the
// settings file keeps what was typed; the first refused row is the one the
// window names.
bool TForm1::ReadInputPage() {
  refusedRow_ = -1;
  refusal_.clear();
  // Rows of the notes page are numbered after those of page "作図(&1)".
  auto read = [this](const auto &rows, const auto &edits, const auto &opened,
                     size_t first) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const InputRow &row = rows[i];
      if (!row.caption)
        continue;
      const RowReading r =
          ReadTyped(*this, row, (this->*edits[i])->Text(), opened[i]);
      if (!r.ok && refusedRow_ < 0) {
        refusedRow_ = static_cast<int>(first + i);
        refusal_ = row.caption + (u"：" + r.reason);
      }
    }
  };
  const DialogMode &mode = *dialogMode_;
  read(mode.rows, kRowEdits, opened_, 0);
  if (TabSheet3)
    read(mode.notes, kNoteEdits, notesOpened_, kInputRows);
  return refusedRow_ < 0;
}

void TForm1::CheckRefused(const DialogMode &mode, bool quiet) {
  const CheckRefusal why = mode.why ? mode.why(*this) : CheckRefusal{};
  const std::u16string prefix =
      quiet ? Application().ParamStr(1) + u": " : std::u16string();
  refusedRow_ = why.reason.empty() ? -1 : why.row;
  if (why.reason.empty()) {
    refusal_ = prefix + std::u16string(kCheckRefused);
    return;
  }
  if (why.row < 0) {
    refusal_ = prefix + u"作図できません：" + why.reason;
    return;
  }
  const auto at = static_cast<size_t>(why.row);
  if (quiet && at < kInputRows) {
    // Named as the rows' own refusals of a quiet run name their argument.
    const ui::TApplication &app = Application();
    const int arg = static_cast<int>(at) + 2;
    const std::u16string typed =
        app.ParamCount() >= arg ? app.ParamStr(arg) : u"-";
    refusal_ = prefix + u"値" + IntToText(arg - 1) + u"「" +
               (typed == u"-" ? opened_[at] : typed) + u"」（" +
               mode.rows[at].caption + u"）：" + why.reason;
    return;
  }
  const InputRow &row =
      at < kInputRows ? mode.rows[at] : mode.notes[at - kInputRows];
  refusal_ = prefix + row.caption + u"：" + why.reason;
}

// A quiet run: the arguments after the switch are typed into the mode's
// rows in order; a missing one or "-" leaves the box as the window opens
// it. Then the check and the construction of OK; a refusal says why, naming
// the argument. Afterwards the rows' fields get back what they held, so
// that the settings file keeps what was last typed in the window: a preset
// must not overwrite it. (Typing the opened texts back would not do: a
// stored count of -2 opens as a box the check reads as -1.)
void TForm1::RunQuietMode(const DialogMode &mode) {
  const ui::TApplication &app = Application();
  std::array<FieldValue, kInputRows> stored;
  for (size_t i = 0; i < mode.rows.size(); ++i) {
    opened_[i] = mode.rows[i].caption ? ShownText(*this, mode.rows[i]) : u"";
    if (mode.rows[i].caption)
      stored[i] = ValueOf(*this, mode.rows[i].field);
  }
  // Until the rows are back, a run abandoned for want of memory must not
  // store the typed values.
  quietValuesIn_ = true;
  refusedRow_ = -1;
  refusal_.clear();
  const std::u16string sw = app.ParamStr(1);
  for (size_t i = 0; i < mode.rows.size(); ++i) {
    const InputRow &row = mode.rows[i];
    if (!row.caption)
      continue;
    const int arg = static_cast<int>(i) + 2;
    const std::u16string typed =
        app.ParamCount() >= arg ? app.ParamStr(arg) : u"-";
    const std::u16string &text = typed == u"-" ? opened_[i] : typed;
    const RowReading r = ReadTyped(*this, row, text, opened_[i]);
    if (!r.ok && refusedRow_ < 0) {
      refusedRow_ = static_cast<int>(i);
      refusal_ = sw + u": 値" + IntToText(arg - 1) + u"「" + text + u"」（" +
                 row.caption + u"）：" + r.reason;
    }
  }
  // The notes take their stored values; one that its row refuses is named
  // with the settings' text, since no argument carried it.
  if (TabSheet3)
    for (size_t i = 0; i < mode.notes.size(); ++i) {
      const InputRow &row = mode.notes[i];
      if (!row.caption || refusedRow_ >= 0)
        continue;
      const std::u16string text = ShownText(*this, row);
      const RowReading r = ReadingOf(row, text, text);
      if (!r.ok) {
        refusedRow_ = static_cast<int>(kInputRows + i);
        refusal_ = sw + u": " + row.caption + u"「" + text + u"」：" + r.reason;
      }
    }
  const bool read = refusedRow_ < 0;
  if (read && mode.check(*this))
    mode.draw(*this);
  else {
    if (read)
      CheckRefused(mode, true);
    SayRefusal();
  }
  for (size_t i = 0; i < mode.rows.size(); ++i)
    if (mode.rows[i].caption)
      Restore(*this, mode.rows[i].field, stored[i]);
  quietValuesIn_ = false;
}

void TForm1::SayRefusal() {
  Note(Utf16ToUtf8(refusal_));
  // A preset that cannot draw must say so where the host started it, in
  // the one box of the run; the headless backend only records it.
  Application().ShowMessageBox(refusal_, std::u16string(kProgramTitle),
                               ui::TMessageKind::Warning);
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
  // Page "作図(&1)", then the notes page where the mode has one: each row
  // shown with its caption and the text it opens with.
  auto prepare = [this](const auto &rows, const auto &labels, const auto &edits,
                        auto &opened) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const InputRow &row = rows[i];
      if (!row.caption)
        continue;
      ui::TLabel &label = *(this->*labels[i]);
      ui::TEdit &edit = *(this->*edits[i]);
      label.SetVisible(true);
      edit.SetVisible(true);
      label.SetCaption(row.caption);
      opened[i] = ShownText(*this, row);
      edit.SetText(opened[i]);
    }
  };
  const DialogMode &mode = *dialogMode_;
  prepare(mode.rows, kRowLabels, kRowEdits, opened_);
  if (TabSheet3)
    prepare(mode.notes, kNoteLabels, kNoteEdits, notesOpened_);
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
  switch (LoadSettingsLines(DatFile, lines, encoding, DatFileLimit())) {
  case SettingsRead::Unreadable:
    // A file that fails to read (a disk error) is the user's settings all
    // the same: this run takes the defaults and leaves the file as it is.
    Note("cannot read " + PathForMessage(DatFile) +
         ": the defaults are taken and the file is kept");
    return;
  case SettingsRead::NotPlain:
    datLoaded_ = true; // no file to keep: the defaults are the settings
    return;
  case SettingsRead::Cut:
    Note(PathForMessage(DatFile) + " is larger than " +
         std::to_string(DatFileLimit()) +
         " bytes: the lines beyond are taken at their defaults");
    break;
  case SettingsRead::Whole:
    break;
  }
  ReadDatLines(*this, lines);
  datLoaded_ = true;
}

void TForm1::SaveDatFile() {
  const std::vector<std::u16string> lines = WriteDatLines(*this);
  // Atomic: a failed write leaves the previous settings in place rather
  // than losing them.
  const std::string why = WriteSettingsFile(
      DatFile, EncodeLines(lines, lines.size(), true), DatFileLimit());
  if (!why.empty())
    Problem("cannot write " + PathForMessage(DatFile) + ": " + why);
}
