//===- ui/Controls.cpp - The program's small control layer ----------------===//
//
// State of the portable controls. Every setter that the program calls keeps
// the state and then tells the backend which property changed; the backend
// reads the new value back from the control. The *FromUser operations only
// record what the user did, since the native window already shows it.
//
//===----------------------------------------------------------------------===//
#include "ui/Controls.h"

#include <algorithm>

namespace ui {

//===-- TControl ----------------------------------------------------------===//

TControl::TControl(ControlKind kind, TControl *parent, std::u16string name)
    : kind_(kind), parent_(parent), name_(std::move(name)) {}

TControl::~TControl() = default;

TForm &TControl::OwnerForm() {
  TControl *c = this;
  while (c->parent_)
    c = c->parent_;
  // Only a form is created without a parent.
  return static_cast<TForm &>(*c);
}

void TControl::Notify(Prop p) {
  OwnerForm().GetBackend().PropertyChanged(*this, p);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  Notify(Prop::Placement);
}

void TControl::SetVisible(bool v) {
  if (visible_ == v)
    return;
  visible_ = v;
  Notify(Prop::Visible);
}

void TControl::SetCaption(std::u16string caption) {
  caption_ = std::move(caption);
  Notify(Prop::Caption);
}

//===-- TButton -----------------------------------------------------------===//

void TButton::Click() {
  // A closed form takes no more input, not even a press queued behind the
  // one that closed it.
  if (OwnerForm().Closed() || !OnClick)
    return;
  OnClick();
}

//===-- TEdit -------------------------------------------------------------===//

void TEdit::SetText(std::u16string text) {
  const bool changed = text != text_;
  text_ = std::move(text);
  Notify(Prop::Text);
  if (changed && OnChange)
    OnChange();
}

void TEdit::SetTextFromUser(std::u16string text) {
  if (text == text_)
    return;
  text_ = std::move(text);
  if (OnChange)
    OnChange();
}

//===-- TComboBox ---------------------------------------------------------===//

namespace {

int FindItem(const std::vector<std::u16string> &items,
             const std::u16string &text) {
  auto it = std::find(items.begin(), items.end(), text);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

} // namespace

void TComboBox::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  // A list shows only its items; a drop-down box keeps what is typed in it.
  if (Style == TComboStyle::DropDownList)
    text_.clear();
  Notify(Prop::Items);
}

void TComboBox::AddItem(std::u16string item) {
  items_.push_back(std::move(item));
  Notify(Prop::Items);
}

void TComboBox::SetItems(std::vector<std::u16string> items) {
  items_ = std::move(items);
  itemIndex_ = -1;
  if (Style == TComboStyle::DropDownList)
    text_.clear();
  Notify(Prop::Items);
}

void TComboBox::SetItemIndex(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    itemIndex_ = -1;
    text_.clear();
  } else {
    itemIndex_ = index;
    text_ = items_[static_cast<size_t>(index)];
  }
  Notify(Prop::ItemIndex);
}

void TComboBox::SetText(std::u16string text) {
  itemIndex_ = FindItem(items_, text);
  if (Style == TComboStyle::DropDownList)
    text_ = itemIndex_ < 0 ? std::u16string()
                           : items_[static_cast<size_t>(itemIndex_)];
  else
    text_ = std::move(text);
  Notify(Prop::Text);
}

void TComboBox::SelectFromUser(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    itemIndex_ = -1;
    if (Style == TComboStyle::DropDownList)
      text_.clear();
    return;
  }
  itemIndex_ = index;
  text_ = items_[static_cast<size_t>(index)];
}

void TComboBox::SetTextFromUser(std::u16string text) {
  // Only a drop-down box has an edit part to type into.
  if (Style == TComboStyle::DropDownList)
    return;
  itemIndex_ = FindItem(items_, text);
  text_ = std::move(text);
}

//===-- TPageControl ------------------------------------------------------===//

void TPageControl::SetActivePage(TTabSheet *page) {
  if (page && page->Parent() != this)
    return;
  active_ = page;
  Notify(Prop::ActivePage);
}

void TPageControl::ActivateFromUser(TTabSheet *page) {
  TTabSheet *was = active_;
  active_ = page;
  if (!was || was == page)
    return;
  TForm &form = OwnerForm();
  for (TControl *c = form.ActiveControl(); c; c = c->Parent())
    if (c == was) {
      form.SetActiveControlFromUser(this);
      return;
    }
}

std::vector<TTabSheet *> TPageControl::Pages() const {
  std::vector<TTabSheet *> pages;
  for (const auto &c : Children())
    if (c->Kind() == ControlKind::TabSheet)
      pages.push_back(static_cast<TTabSheet *>(c.get()));
  return pages;
}

//===-- TForm -------------------------------------------------------------===//

int ScaleToDpi(int px, int dpi) {
  const long long scaled = static_cast<long long>(px) * dpi;
  const long long half = kDesignDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi
                                      : -((-scaled + half) / kDesignDpi));
}

TForm::TForm(TApplication &app, std::u16string name)
    : TControl(ControlKind::Form, nullptr, std::move(name)), app_(app) {}

TForm::~TForm() = default;

Backend &TForm::GetBackend() const { return app_.GetBackend(); }

void TForm::SetPosition(int left, int top) {
  left_ = left;
  top_ = top;
  Notify(Prop::Placement);
}

void TForm::SetWindowState(TWindowState s) {
  state_ = s;
  Notify(Prop::WindowState);
}

void TForm::SetActiveControl(TControl *c) {
  // Only a control of this form can hold its focus.
  if (c && &c->OwnerForm() != this)
    return;
  ChangeActive(c);
  Notify(Prop::Focus);
}

void TForm::SetActiveControlFromUser(TControl *c) { ChangeActive(c); }

void TForm::ChangeActive(TControl *c) {
  if (c == active_)
    return;
  TControl *was = active_;
  active_ = c;
  if (closed_)
    return;
  if (was && was->OnExit)
    was->OnExit();
  // The exit event may have moved the focus on already.
  if (active_ == c && c && c->OnEnter)
    c->OnEnter();
}

void TForm::Close() {
  if (closed_)
    return;
  // Marked first, so that a Close from inside the close event is a no-op.
  closed_ = true;
  if (OnClose)
    OnClose();
  GetBackend().FormClosed(*this);
  if (app_.MainForm() == this)
    app_.Terminate();
}

void TForm::DoShow() {
  if (closed_ || !OnShow)
    return;
  OnShow();
}

//===-- TApplication ------------------------------------------------------===//

TApplication::TApplication(Backend &backend, std::u16string exeName,
                           std::vector<std::u16string> args)
    : backend_(backend), exeName_(std::move(exeName)), args_(std::move(args)) {}

TApplication::~TApplication() = default;

void TApplication::Run() {
  if (!mainForm_ || terminated_)
    return;
  backend_.Run(*this);
}

void TApplication::Terminate() {
  if (terminated_)
    return;
  terminated_ = true;
  backend_.Terminate();
}

std::u16string TApplication::ParamStr(int i) const {
  if (i == 0)
    return exeName_;
  if (i < 0 || i > ParamCount())
    return {};
  return args_[static_cast<size_t>(i - 1)];
}

} // namespace ui
