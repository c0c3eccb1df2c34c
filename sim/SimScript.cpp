//===- sim/SimScript.cpp - A scripted user for the program's window -------===//
//
// The controls are the form's own members; what a row is called comes from
// its label, so nothing here knows which mode shows which rows.
//
//===----------------------------------------------------------------------===//
#include "sim/SimScript.h"

#include "app/Unit1.h"
#include "common/MyFunc.h"
#include "common/TextFile.h"
#include "ui/HeadlessBackend.h"

#include <array>

namespace k726::sim {

namespace {

// Edit boxes 1 to 3 are the rows of page "作図(&1)", 4 to 6 those of page
// "注記(&3)" where the mode has it (null otherwise).
constexpr size_t kEdits = 6;

struct Slots {
  std::array<ui::TLabel *, kEdits> labels;
  std::array<ui::TEdit *, kEdits> edits;
  std::array<ui::TLabel *, 4> comboLabels; // the last one is the width's
  std::array<ui::TComboBox *, 4> combos;
};

Slots SlotsOf(TForm1 &f) {
  return {{f.LabelA1, f.LabelA2, f.LabelA3, f.LabelB1, f.LabelB2, f.LabelB3},
          {f.EditA1, f.EditA2, f.EditA3, f.EditB1, f.EditB2, f.EditB3},
          {f.Label1, f.Label2, f.Label3, f.Label4},
          {f.ComboBox1, f.ComboBox2, f.ComboBox3, f.ComboBox4}};
}

// Rebuilds the action in command-line form for refusals: option "--edit", n 2 and text "-4" give
// "--edit 2=-4".
std::string Describe(const Action &a) {
  switch (a.kind) {
  case Action::Edit:
    return a.option + " " + std::to_string(a.n) + "=" + Utf16ToUtf8(a.text);
  case Action::Choose:
    return a.option + " " + std::to_string(a.n) + "=" + std::to_string(a.index);
  case Action::Width:
  case Action::Type:
    return a.option + " " + Utf16ToUtf8(a.text);
  case Action::Page:
    return a.option + " " + std::to_string(a.n);
  default:
    return a.option;
  }
}

/// What the window shows after an OK it refused: it beeped and stayed open,
/// the refused row has the focus and the reading line says why.
std::u16string Refusal(TForm1 &f, const Slots &s) {
  std::u16string row;
  for (size_t i = 0; i < s.edits.size(); ++i)
    if (s.edits[i] && f.ActiveControl() == s.edits[i])
      row = u"row " + IntToText(static_cast<int>(i) + 1) + u" (" +
            s.labels[i]->Caption() + u"): ";
  return u"refused: " + row +
         (f.LabelReading ? f.LabelReading->Caption() : u"");
}

/// Applies one action; returns why it cannot apply, or "".
std::string Apply(TForm1 &f, const Slots &s, const Action &a,
                  std::array<bool, kEdits + 4> &touched, Outcome &out) {
  if (f.Closed())
    return Describe(a) + ": no window is open any more";
  switch (a.kind) {
  case Action::Edit: {
    if (a.n < 1 || a.n > static_cast<int>(kEdits))
      return Describe(a) + ": there are edit boxes 1 to 6";
    if (!s.edits[a.n - 1])
      return Describe(a) + ": edit box " + std::to_string(a.n) +
             (a.n <= 3
                  ? " is on page 作図(&1), which a settings run does not show"
                  : " is on page 注記(&3), which this run does not show");
    ui::TEdit &edit = *s.edits[a.n - 1];
    if (!edit.Visible())
      return Describe(a) + ": edit box " + std::to_string(a.n) +
             " is hidden in this run";
    edit.SetTextFromUser(a.text);
    touched[a.n - 1] = true;
    return "";
  }
  case Action::Choose: {
    if (a.n < 1 || a.n > 3)
      return Describe(a) + ": there are combo boxes 1 to 3";
    ui::TComboBox &box = *s.combos[a.n - 1];
    const int count = static_cast<int>(box.Items().size());
    if (a.index < 0 || a.index >= count)
      return Describe(a) + ": combo box " + std::to_string(a.n) + " has " +
             std::to_string(count) + " items (0 to " +
             std::to_string(count - 1) + ")";
    box.SelectFromUser(a.index);
    touched[kEdits + a.n - 1] = true;
    return "";
  }
  case Action::Width:
    s.combos[3]->SetTextFromUser(a.text);
    touched[kEdits + 3] = true;
    return "";
  case Action::Type: {
    ui::TControl *at = f.ActiveControl();
    if (!ui::TypeText(f, a.text))
      return Describe(a) + ": the focus is on " +
             (at ? Utf16ToUtf8(at->Name()) : std::string("nothing")) +
             ", which takes no typed text";
    for (size_t i = 0; i < s.edits.size(); ++i)
      if (at && at == s.edits[i])
        touched[i] = true;
    if (at == s.combos[3])
      touched[kEdits + 3] = true;
    return "";
  }
  case Action::Tab:
    ui::PressTab(f, a.n);
    return "";
  case Action::Page: {
    auto pages = f.PageControl1->Pages();
    if (a.n < 1 || a.n > static_cast<int>(pages.size()))
      return Describe(a) + ": there are pages 1 to " +
             std::to_string(pages.size());
    f.PageControl1->ActivateFromUser(pages[static_cast<size_t>(a.n - 1)]);
    return "";
  }
  case Action::ReadLine:
    out.said.push_back(u"reading: " +
                       (f.LabelReading ? f.LabelReading->Caption() : u""));
    return "";
  case Action::Ok: {
    auto *headless = dynamic_cast<ui::HeadlessBackend *>(&f.GetBackend());
    const size_t beeps = headless ? headless->Beeps().size() : 0;
    f.Button1->Click();
    if (headless && !f.Closed() && headless->Beeps().size() > beeps)
      out.said.push_back(Refusal(f, s));
    return "";
  }
  case Action::Cancel:
    f.Button2->Click();
    return "";
  case Action::Close:
    ui::PressCloseBox(f);
    return "";
  }
  return Describe(a) + ": unknown action";
}

} // namespace

Outcome RunActions(ui::TForm &form, const std::vector<Action> &actions) {
  Outcome out;
  auto *f = dynamic_cast<TForm1 *>(&form);
  if (!f) {
    if (!actions.empty())
      out.refusal = NoWindowRefusal(actions);
    return out;
  }
  const Slots s = SlotsOf(*f);
  if (ui::TTabSheet *page = f->PageControl1->ActivePage())
    out.openPage = page->Name();
  if (ui::TControl *focus = f->ActiveControl())
    out.openFocus = focus->Name();
  std::array<bool, kEdits + 4> touched{};
  for (const Action &a : actions) {
    out.refusal = Apply(*f, s, a, touched, out);
    if (!out.refusal.empty())
      return out;
  }
  // The controls keep their state after the window closed: the values as
  // they stood when it did.
  for (size_t i = 0; i < kEdits; ++i)
    if (touched[i])
      out.typed.push_back({s.labels[i]->Caption(), s.edits[i]->Text()});
  for (size_t i = 0; i < 4; ++i)
    if (touched[kEdits + i])
      out.typed.push_back({s.comboLabels[i]->Caption(), s.combos[i]->Text()});
  return out;
}

std::string NoWindowRefusal(const std::vector<Action> &actions) {
  if (actions.empty())
    return "";
  // The first action is named because it is already the one that finds no window; an empty script
  // needs none and is accepted.
  return Describe(actions.front()) +
         ": this run shows no window (it closes at once)";
}

} // namespace k726::sim
