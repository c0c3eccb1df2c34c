//===- ui/HeadlessBackend.cpp - A backend without windows -----------------===//
//
// The control tree's state is the whole window here: notifications are
// logged, and the loop is one pass of show, user, close.
//
//===----------------------------------------------------------------------===//
#include "ui/HeadlessBackend.h"

#include "ui/Navigation.h"

namespace ui {

void HeadlessBackend::PropertyChanged(TControl &c, Prop p) {
  log_.push_back({c.Name(), p});
  // As the Win32 backend: once shown, the focus goes where the form says,
  // selecting the text there; before, Run gives it as the window opens.
  if (p == Prop::Focus && shown_ && c.Kind() == ControlKind::Form) {
    auto &form = static_cast<TForm &>(c);
    if (form.Closed())
      return;
    TControl *focus = InitialFocus(form);
    form.SetActiveControlFromUser(focus);
    selected_ = focus;
  }
}

void HeadlessBackend::Run(TApplication &app) {
  terminate_ = false;
  interacted_ = false;
  shown_ = false;
  TForm *form = app.MainForm();
  if (!form)
    return;
  form->DoShow();
  if (app.Terminated())
    return;
  if (!form->Closed()) {
    TControl *focus = InitialFocus(*form);
    form->SetActiveControlFromUser(focus);
    selected_ = focus;
    shown_ = true;
  }
  if (Interact && !form->Closed()) {
    interacted_ = true;
    Interact(*form);
  }
  // Nobody is left to answer the window: end as the close box does.
  if (!form->Closed())
    form->Close();
}

void HeadlessBackend::FormClosed(TForm &form) {
  closed_.push_back(form.Name());
}

void HeadlessBackend::Terminate() { terminate_ = true; }

void HeadlessBackend::Beep(TMessageKind kind) { beeps_.push_back(kind); }

void HeadlessBackend::ShowMessage(const std::u16string &text,
                                  const std::u16string &caption,
                                  TMessageKind kind) {
  messages_.push_back({text, caption, kind});
}

TControl *FindControl(TControl &root, std::u16string_view name) {
  if (root.Name() == name)
    return &root;
  for (const auto &c : root.Children())
    if (TControl *found = FindControl(*c, name))
      return found;
  return nullptr;
}

void PressEnter(TForm &form) {
  if (TButton *b = FindDefaultButton(form))
    b->Click();
}

void PressEscape(TForm &form) {
  if (TButton *b = FindCancelButton(form))
    b->Click();
}

bool PressMnemonic(TForm &form, char16_t key) {
  const MnemonicTarget t = FindMnemonic(form, key);
  if (t.button) {
    t.button->Click();
  } else if (t.page) {
    // The tab chosen by its mnemonic takes the focus.
    t.pageControl->ActivateFromUser(t.page);
    // ActivateFromUser moves the focus only when it was on the page being left; this covers a
    // focus anywhere else.
    form.SetActiveControlFromUser(t.pageControl);
  }
  return t.Found();
}

void PressCloseBox(TForm &form) { form.Close(); }

namespace {

HeadlessBackend *HeadlessOf(TForm &form) {
  return dynamic_cast<HeadlessBackend *>(&form.GetBackend());
}

} // namespace

void PressTab(TForm &form, int dir) {
  const auto order = TabOrder(form);
  const int next = NextInOrder(order, form.ActiveControl(), dir);
  if (next < 0)
    return;
  TControl *c = order[static_cast<size_t>(next)];
  form.SetActiveControlFromUser(c);
  if (HeadlessBackend *b = HeadlessOf(form))
    b->SetSelected(c);
}

bool TypeText(TForm &form, std::u16string_view text) {
  TControl *c = form.ActiveControl();
  if (!c || form.Closed())
    return false;
  HeadlessBackend *b = HeadlessOf(form);
  // Read before the selection is dropped below: with "12" selected, typing "3" gives "3", and a
  // further "4" gives "34".
  const bool replace = b && b->Selected() == c;
  if (b)
    b->SetSelected(nullptr);
  if (c->Kind() == ControlKind::Edit) {
    auto &e = static_cast<TEdit &>(*c);
    e.SetTextFromUser((replace ? std::u16string() : e.Text()) +
                      std::u16string(text));
    return true;
  }
  // A DropDownList ignores SetTextFromUser, so it ends in the false below.
  if (c->Kind() == ControlKind::ComboBox &&
      static_cast<TComboBox &>(*c).Style == TComboStyle::DropDown) {
    auto &cb = static_cast<TComboBox &>(*c);
    cb.SetTextFromUser((replace ? std::u16string() : cb.Text()) +
                       std::u16string(text));
    return true;
  }
  return false;
}

} // namespace ui
