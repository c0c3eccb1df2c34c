//===- sim/SimScript.h - A scripted user for the window -------*- C++ -*-===//
//
// The simulator runs the real program on the headless backend and lets a
// script act as the user once the window is shown. Each action goes through
// the same user-action operations of the control layer that the Win32
// backend calls for a keystroke or a click (SetTextFromUser, SelectFromUser,
// ActivateFromUser, Click, Close), so the files written afterwards are the
// ones the Windows program writes after the same input.
//
// An action that cannot apply (a hidden edit box, an item outside the
// list, no window left open) is a refusal: the run that found it must not
// count, and the caller runs the script on a scratch copy first.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "ui/Controls.h"

#include <string>
#include <vector>

namespace k726::sim {

/// One thing the user does to the window.
struct Action {
  enum Kind {
    Edit,
    Choose,
    Width,
    Type,
    Tab,
    Page,
    ReadLine,
    Ok,
    Cancel,
    Close
  };
  Kind kind = Ok;
  int n = 0;           // edit box or combo box 1..3, page 1..2; Tab: 1, -1
  int index = 0;       // Choose: item position from 0
  std::u16string text; // Edit, Width, Type: the text typed
  std::string option;  // how the command line spelt it, for messages
};

/// A value the user typed or chose, with the caption of its row, for the
/// caption of a picture.
struct TypedValue {
  std::u16string caption;
  std::u16string value;
};

/// What running the script on the window gave.
struct Outcome {
  /// Empty when every action applied; otherwise why the first one that
  /// could not apply was refused (UTF-8), and the actions after it did not
  /// run.
  std::string refusal;
  /// The edit boxes, combo boxes and width the script set, as they stood
  /// at the end, in the order of the window's rows.
  std::vector<TypedValue> typed;
  /// The page in front and the control with the keyboard focus when the
  /// window opened, by their names in the form.
  std::u16string openPage, openFocus;
  /// What the window said, in order: "reading: TEXT" for each ReadLine (the
  /// reading line's text then), and for an OK the window refused (it beeped
  /// and stayed open) "refused: row N (CAPTION): SENTENCE", N the row that
  /// took the focus, counted from 1, and SENTENCE the reading line's text.
  std::vector<std::u16string> said;
};

/// Runs actions on the program's shown main form, in order. An empty list
/// does nothing (the backend then closes the window by its close box).
Outcome RunActions(ui::TForm &form, const std::vector<Action> &actions);

/// Refusal text when actions is not empty but the run showed no window to
/// act on (an immediate run closes before any user can act).
std::string NoWindowRefusal(const std::vector<Action> &actions);

} // namespace k726::sim
