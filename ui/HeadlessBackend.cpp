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
}

void HeadlessBackend::Run(TApplication &app) {
  terminate_ = false;
  interacted_ = false;
  TForm *form = app.MainForm();
  if (!form)
    return;
  form->DoShow();
  if (app.Terminated())
    return;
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
  if (t.button)
    t.button->Click();
  else if (t.page)
    t.pageControl->ActivateFromUser(t.page);
  return t.Found();
}

void PressCloseBox(TForm &form) { form.Close(); }

} // namespace ui
