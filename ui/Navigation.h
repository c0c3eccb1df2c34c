//===- ui/Navigation.h - Keyboard interface of a control tree ---*- C++ -*-===//
//
// What the keys reach, decided from the control tree alone: the tab order,
// the control a mnemonic (Alt + the letter after "&") selects, the buttons
// Enter and Esc press, the page Ctrl+Tab turns to. Both backends ask here,
// so the headless one presses the very button the Win32 one would, and the
// rules are tested without windows.
//
// Only what can be seen counts: a hidden control, and everything inside a
// hidden container, takes no key. Pages count through their page control:
// only the active page's controls are in the tab order and reach their
// mnemonics.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "ui/Controls.h"

#include <functional>
#include <string_view>
#include <vector>

namespace ui {

/// The character after a single "&" of caption ("&&" shows one ampersand),
/// upper-cased as MnemonicKey does; 0 when there is none.
char16_t MnemonicOf(std::u16string_view caption);

/// A typed character as mnemonics compare it: ASCII, Latin-1 and full-width
/// Latin letters upper-cased, everything else as it is.
char16_t MnemonicKey(char16_t ch);

/// The controls Tab visits from root, in order: buttons, edit boxes, combo
/// boxes and page controls (those with pages), each in its parent's order of
/// creation, panels and the active page entered in place. canFocus, when
/// given, drops what the backend cannot focus (a control without an enabled
/// window).
std::vector<TControl *>
TabOrder(TControl &root,
         const std::function<bool(const TControl &)> &canFocus = {});

/// The control a window opens with the focus on: the form's active control
/// when it is in the tab order (canFocus as for TabOrder), else the first
/// in that order; null when nothing can take the focus.
TControl *
InitialFocus(TForm &form,
             const std::function<bool(const TControl &)> &canFocus = {});

/// The index in order that Tab (dir 1) or Shift+Tab (dir -1) moves to from
/// current, wrapping around; the first or last when current is not in the
/// order; -1 for an empty order.
int NextInOrder(const std::vector<TControl *> &order, const TControl *current,
                int dir);

/// The page Ctrl+Tab (dir 1) or Ctrl+Shift+Tab (dir -1) turns pc to,
/// wrapping; null when pc has no pages.
TTabSheet *TurnedPage(const TPageControl &pc, int dir);

/// What a mnemonic reaches: a button to press, or a page to turn to.
struct MnemonicTarget {
  TButton *button = nullptr;
  TPageControl *pageControl = nullptr;
  TTabSheet *page = nullptr;
  bool Found() const { return button || page; }
};

/// The first visible button or page tab under root whose caption's mnemonic
/// is key (compared as MnemonicKey), in tab order.
MnemonicTarget FindMnemonic(TControl &root, char16_t key);

/// The first visible button under root that Enter (Default) or Esc
/// (Cancel) presses; null when there is none.
TButton *FindDefaultButton(TControl &root);
TButton *FindCancelButton(TControl &root);

} // namespace ui
