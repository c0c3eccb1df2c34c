//===- ui/Win32Backend.h - The control tree as Win32 windows ----*- C++ -*-===//
//
// The backend of the Windows product: every control of a form becomes a
// native window (the form a top-level window, panels and pages container
// windows, buttons, labels, edit boxes and combo boxes the system's
// controls, the page control a common-controls tab control), laid out at
// the places the tree holds. The program's changes arrive as
// PropertyChanged; the user's input goes back into the tree through the
// *FromUser operations, the buttons' Click and the form's Close.
//
// The keyboard interface is the backend's own, driven by the tree: Tab and
// Shift+Tab walk the tab order of the visible controls, Enter presses the
// default button, Esc the cancel button, Alt+mnemonic presses a button or
// brings a page to the front, Ctrl+Tab turns the pages.
//
// No Win32 type appears here; the window plumbing stays in the .cpp.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "ui/Controls.h"

#include <memory>

namespace ui {

class Win32Backend final : public Backend {
public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend &) = delete;
  Win32Backend &operator=(const Win32Backend &) = delete;

  void PropertyChanged(TControl &c, Prop p) override;
  /// Creates the main form's windows hidden, runs its show event and shows
  /// the window only when the form is still open, in the state the form
  /// asks for; then runs the message loop until the application ends.
  void Run(TApplication &app) override;
  void FormClosed(TForm &form) override;
  void Terminate() override;
  void Beep(TMessageKind kind) override;
  void ShowMessage(const std::u16string &text, const std::u16string &caption,
                   TMessageKind kind) override;

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

} // namespace ui
