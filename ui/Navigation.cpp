//===- ui/Navigation.cpp - The keyboard interface of a control tree -------===//
//
// Walks of the control tree for the keys; see the header for the rules.
//
//===----------------------------------------------------------------------===//
#include "ui/Navigation.h"

namespace ui {

// Key questions are answered by walking the children in creation order, without changing the tree.
// CollectTabOrder gathers the whole list from which TabOrder and InitialFocus work, while
// FindMnemonic and FindButton stop at their first match. MnemonicKey folds both the typed key and
// the caption's character, so that the two compare equal whatever their case. The pointers
// returned belong to the tree and are good only as long as its controls live.
char16_t MnemonicKey(char16_t ch) {
  if (ch >= u'a' && ch <= u'z')
    return static_cast<char16_t>(ch - u'a' + u'A');
  // Latin-1 small letters, but the division sign and y with diaeresis.
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7)
    return static_cast<char16_t>(ch - 0x20);
  if (ch >= 0xFF41 && ch <= 0xFF5A) // full-width a..z
    return static_cast<char16_t>(ch - 0xFF41 + 0xFF21);
  return ch;
}

char16_t MnemonicOf(std::u16string_view caption) {
  // Stopping one short means a trailing "&" marks nothing; adding to i instead of subtracting from
  // size() keeps an empty caption from wrapping around.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&')
      continue;
    if (caption[i + 1] == u'&') {
      // Skips the second "&" as well, or it would pair with what follows: "R&&D &x" gives X, not
      // D.
      ++i; // "&&" shows one ampersand
      continue;
    }
    return MnemonicKey(caption[i + 1]);
  }
  return 0;
}

namespace {

void CollectTabOrder(TControl &root,
                     const std::function<bool(const TControl &)> &canFocus,
                     std::vector<TControl *> &out) {
  for (const auto &kid : root.Children()) {
    TControl &c = *kid;
    // Skipping comes before any descent, so a panel or page control refused here takes its whole
    // content with it. canFocus is therefore asked about containers too, and must accept a panel
    // for its controls to be reached.
    if (!c.Visible() || (canFocus && !canFocus(c)))
      continue;
    switch (c.Kind()) {
    case ControlKind::PageControl: {
      auto &pc = static_cast<TPageControl &>(c);
      // The page control goes in ahead of its active page's controls, so Tab reaches the tabs
      // first.
      if (!pc.Pages().empty())
        out.push_back(&c);
      if (pc.ActivePage())
        CollectTabOrder(*pc.ActivePage(), canFocus, out);
      break;
    }
    case ControlKind::Panel:
      CollectTabOrder(c, canFocus, out);
      break;
    case ControlKind::Button:
    case ControlKind::Edit:
    case ControlKind::ComboBox:
      out.push_back(&c);
      break;
    default:
      break;
    }
  }
}

// Depth first: a match inside an earlier panel wins over a button that comes later beside that
// panel.
TButton *FindButton(TControl &root, bool TButton::*flag) {
  for (const auto &kid : root.Children()) {
    if (!kid->Visible())
      continue;
    if (kid->Kind() == ControlKind::Button &&
        static_cast<TButton &>(*kid).*flag)
      return static_cast<TButton *>(kid.get());
    if (TButton *b = FindButton(*kid, flag))
      return b;
  }
  return nullptr;
}

} // namespace

std::vector<TControl *>
TabOrder(TControl &root,
         const std::function<bool(const TControl &)> &canFocus) {
  std::vector<TControl *> order;
  CollectTabOrder(root, canFocus, order);
  return order;
}

TControl *InitialFocus(TForm &form,
                       const std::function<bool(const TControl &)> &canFocus) {
  const auto order = TabOrder(form, canFocus);
  if (order.empty())
    return nullptr;
  for (TControl *c : order)
    if (c == form.ActiveControl())
      return c;
  return order.front();
}

int NextInOrder(const std::vector<TControl *> &order, const TControl *current,
                int dir) {
  const int n = static_cast<int>(order.size());
  if (n == 0)
    return -1;
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (order[static_cast<size_t>(i)] == current)
      at = i;
  // Handled apart because stepping back from -1 would miss the last entry: with n = 4 the formula
  // below gives 2, not 3.
  if (at < 0)
    return dir > 0 ? 0 : n - 1;
  // The remainder of a negative number is negative in C++, hence the added n: from 0 with dir -1
  // and n = 3, -1 + 3 gives 2, the last index.
  return ((at + dir) % n + n) % n;
}

TTabSheet *TurnedPage(const TPageControl &pc, int dir) {
  const auto pages = pc.Pages();
  const int n = static_cast<int>(pages.size());
  if (n == 0)
    return nullptr;
  int at = 0;
  for (int i = 0; i < n; ++i)
    if (pages[static_cast<size_t>(i)] == pc.ActivePage())
      at = i;
  return pages[static_cast<size_t>(((at + dir) % n + n) % n)];
}

MnemonicTarget FindMnemonic(TControl &root, char16_t key) {
  key = MnemonicKey(key);
  for (const auto &kid : root.Children()) {
    TControl &c = *kid;
    if (!c.Visible() && c.Kind() != ControlKind::TabSheet)
      continue;
    if (c.Kind() == ControlKind::Button && MnemonicOf(c.Caption()) == key)
      return {static_cast<TButton *>(&c), nullptr, nullptr};
    if (c.Kind() == ControlKind::PageControl) {
      auto &pc = static_cast<TPageControl &>(c);
      // Every page's tab is tried before the active page's content, so a tab wins over a button on
      // that page with the same mnemonic.
      for (TTabSheet *p : pc.Pages())
        if (MnemonicOf(p->Caption()) == key)
          return {nullptr, &pc, p};
      if (pc.ActivePage())
        if (MnemonicTarget t = FindMnemonic(*pc.ActivePage(), key); t.Found())
          return t;
      continue;
    }
    if (c.Kind() == ControlKind::Panel)
      if (MnemonicTarget t = FindMnemonic(c, key); t.Found())
        return t;
  }
  return {};
}

TButton *FindDefaultButton(TControl &root) {
  return FindButton(root, &TButton::Default);
}

TButton *FindCancelButton(TControl &root) {
  return FindButton(root, &TButton::Cancel);
}

} // namespace ui
