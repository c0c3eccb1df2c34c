//===- ui/HeadlessBackend.h - A backend without windows ---------*- C++ -*-===//
//
// Realises the control tree as nothing but its state: the tests and the
// Linux build run the program's logic on it. Run shows the main form (its
// show event), lets an optional Interact hook act as the user, and closes
// a form that is still open afterwards as the close box would: a window
// that waits for the user has no one to wait for here.
//
// It also keeps a log of the notifications it received, so that tests can
// see that the program's changes reach a backend, and of the sounds and
// message boxes the program asked for: a message box is recorded and
// returns at once, since nobody is there to close it.
//
// The keyboard focus follows the Win32 backend's rules: the window opens
// with it on InitialFocus, its text selected; Tab, and the program naming an
// active control once the window is shown, move it and select the text of
// the box it enters; typed text replaces a selection, or else goes on at
// the end of the text.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "ui/Controls.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class HeadlessBackend : public Backend {
public:
  /// Acts as the user on the shown main form: types into edit boxes,
  /// chooses combo items, clicks buttons. Runs only when the show event did
  /// not end the application.
  std::function<void(TForm &)> Interact;

  struct Notification {
    std::u16string control;
    Prop prop;
  };
  struct Message {
    std::u16string text, caption;
    TMessageKind kind;
  };
  /// Every PropertyChanged, in order.
  const std::vector<Notification> &Log() const { return log_; }
  /// The forms whose windows were taken away, in order.
  const std::vector<std::u16string> &ClosedForms() const { return closed_; }
  bool TerminateRequested() const { return terminate_; }
  /// Every Beep and every ShowMessage, in order.
  const std::vector<TMessageKind> &Beeps() const { return beeps_; }
  const std::vector<Message> &Messages() const { return messages_; }
  /// Whether Interact was called in the last Run.
  bool Interacted() const { return interacted_; }
  /// The control whose whole text is selected (the focus entered it by
  /// keyboard and nothing was typed since); null for none.
  const TControl *Selected() const { return selected_; }
  void SetSelected(const TControl *c) { selected_ = c; }

  void PropertyChanged(TControl &c, Prop p) override;
  void Run(TApplication &app) override;
  void FormClosed(TForm &form) override;
  void Terminate() override;
  void Beep(TMessageKind kind) override;
  void ShowMessage(const std::u16string &text, const std::u16string &caption,
                   TMessageKind kind) override;

private:
  std::vector<Notification> log_;
  std::vector<TMessageKind> beeps_;
  std::vector<Message> messages_;
  bool shown_ = false; // the main form is "on the screen": the user may act
  std::vector<std::u16string> closed_;
  bool terminate_ = false;
  bool interacted_ = false;
  const TControl *selected_ = nullptr;
};

// What a user does with the keyboard and mouse, for Interact hooks.

/// The first control named name in the tree below (and including) root;
/// nullptr when there is none.
TControl *FindControl(TControl &root, std::u16string_view name);
/// Enter: presses the form's visible default button, if any.
void PressEnter(TForm &form);
/// Esc: presses the form's visible cancel button, if any.
void PressEscape(TForm &form);
/// Alt+key: presses the button or turns to the page whose caption's
/// mnemonic is key, as the window would; false when nothing has it.
bool PressMnemonic(TForm &form, char16_t key);
/// The close box of the window's title bar.
void PressCloseBox(TForm &form);
/// Tab (dir 1) or Shift+Tab (dir -1): the focus moves along the tab order
/// and the text of the box it enters is selected.
void PressTab(TForm &form, int dir = 1);
/// Types text into the focused control: an edit box or a drop-down box with
/// free text takes it in place of a selected text, else at its end. False
/// when the focus is on nothing that takes text.
bool TypeText(TForm &form, std::u16string_view text);

} // namespace ui
