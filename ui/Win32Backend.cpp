//===- ui/Win32Backend.cpp - The control tree as Win32 windows ------------===//
//
// One window procedure serves every container (form, panel, page); it
// forwards the system controls' notifications to the controls of the tree.
// The message loop handles the keyboard interface (tab order, Enter, Esc,
// mnemonics) before dispatching, by the rules of ui/Navigation on the tree,
// so the order and the buttons come from the model and not from the
// windows' z-order, and are the ones the headless backend presses.
//
// Changes that the backend itself pushes into windows run under an
// "applying" count; notifications the system sends back meanwhile are not
// user input and do not reach the *FromUser operations.
//
//===----------------------------------------------------------------------===//
#include "ui/Win32Backend.h"

#include "ui/Navigation.h"

#include <windows.h>

#include <commctrl.h>
#include <imm.h>
#include <uxtheme.h>

#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

namespace ui {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t),
              "Windows' wide characters are UTF-16 code units");

constexpr wchar_t kFormClass[] = L"k726.Form";
constexpr wchar_t kContainerClass[] = L"k726.Container";
constexpr int kComboVisibleItems = 8; // rows of a dropped-down list

const wchar_t *Wide(const std::u16string &s) {
  return reinterpret_cast<const wchar_t *>(s.c_str());
}

std::u16string WindowText(HWND h) {
  int n = GetWindowTextLengthW(h);
  if (n <= 0)
    return {};
  std::u16string s(static_cast<size_t>(n), u'\0');
  int got = GetWindowTextW(h, reinterpret_cast<wchar_t *>(s.data()), n + 1);
  s.resize(static_cast<size_t>(got > 0 ? got : 0));
  return s;
}

bool IsContainer(ControlKind k) {
  return k == ControlKind::Form || k == ControlKind::Panel ||
         k == ControlKind::TabSheet;
}

/// A function of user32 that older systems lack, or null there.
template <typename F> F User32Function(const char *name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  FARPROC p = user32 ? GetProcAddress(user32, name) : nullptr;
  // Through void (*)(), which converts to any function pointer unwarned.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(p));
}

/// The pixel density of the monitor window h is on; the system's where the
/// system knows no other (before Windows 10).
int WindowDpi(HWND h) {
  using Fn = UINT(WINAPI *)(HWND);
  static const Fn forWindow = User32Function<Fn>("GetDpiForWindow");
  if (forWindow)
    if (UINT d = forWindow(h))
      return static_cast<int>(d);
  HDC dc = GetDC(nullptr);
  const int d = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dc)
    ReleaseDC(nullptr, dc);
  return d > 0 ? d : kDesignDpi;
}

/// A system metric at a pixel density, as far as the system can tell it.
int MetricAtDpi(int index, int dpi) {
  using Fn = int(WINAPI *)(int, UINT);
  static const Fn forDpi = User32Function<Fn>("GetSystemMetricsForDpi");
  return forDpi ? forDpi(index, static_cast<UINT>(dpi))
                : GetSystemMetrics(index);
}

/// Offset of workspace coordinates (those of a window's normal placement)
/// from screen coordinates: the primary monitor's work area origin.
POINT WorkspaceOrigin() {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  HMONITOR mon = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (!GetMonitorInfoW(mon, &mi))
    return POINT{0, 0};
  return POINT{mi.rcWork.left - mi.rcMonitor.left,
               mi.rcWork.top - mi.rcMonitor.top};
}

} // namespace

/// The windows of one form. wndOf and ctlOf are each other's inverse and
/// hold every realised control from CreateTree to Destroy; a control
/// without an entry has no window (not yet, or no more), and changes to it
/// wait for the window to read the state when it is made.
struct Win32Backend::Impl {
  HINSTANCE inst = GetModuleHandleW(nullptr);
  TForm *form = nullptr;
  HWND formWnd = nullptr;
  std::unordered_map<const TControl *, HWND> wndOf;
  std::unordered_map<HWND, TControl *> ctlOf;
  std::unordered_map<TColor, HBRUSH> brushes;
  // The fonts at the window's density by their character height at
  // kDesignDpi: the form's, and any a label asks for.
  std::unordered_map<int, HFONT> fonts;
  HICON bigIcon = nullptr, smallIcon = nullptr;
  int dpi = kDesignDpi; // of the monitor the form's window is on
  bool classesReady = false;
  bool fitPending = false; // the density changed while minimized
  bool shown = false;      // the form's window has been shown once
  bool terminated = false; // the loop ends once the current message returns
  int applying = 0;        // > 0 while the backend itself changes windows
  HWND lastFocus = nullptr;
  HWND savedFocus = nullptr; // focus to give back when the form reactivates

  struct Applying {
    explicit Applying(Impl &m) : m(m) { ++m.applying; }
    ~Applying() { --m.applying; }
    Impl &m;
  };

  ~Impl() { Destroy(); }

  HWND Wnd(const TControl *c) const {
    auto it = wndOf.find(c);
    return it == wndOf.end() ? nullptr : it->second;
  }
  /// The control a window belongs to; the edit part of a drop-down box
  /// counts as the box.
  TControl *Ctl(HWND h) const {
    for (int depth = 0; h && depth < 2; ++depth, h = GetParent(h)) {
      auto it = ctlOf.find(h);
      if (it != ctlOf.end())
        return it->second;
    }
    return nullptr;
  }

  HBRUSH Brush(TColor c) {
    auto it = brushes.find(c);
    if (it != brushes.end())
      return it->second;
    HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(c));
    brushes.emplace(c, b);
    return b;
  }
  /// Colour of a form or panel; pages take the page control's look.
  static TColor ColorOf(const TControl &c) {
    if (c.Kind() == ControlKind::Form)
      return static_cast<const TForm &>(c).Color;
    if (c.Kind() == ControlKind::Panel)
      return static_cast<const TPanel &>(c).Color;
    return clBtnFace;
  }

  /// A length of the tree (given at kDesignDpi) in the window's pixels.
  int Px(int v) const { return form && form->Scaled ? ScaleToDpi(v, dpi) : v; }
  HFONT FontOf(const TControl &c);
  void DeleteFonts(std::unordered_map<int, HFONT> &set);
  void SetIcons();
  void ApplyDpi(int newDpi, const RECT *suggested);

  void RegisterClasses();
  void CreateTree(TForm &f);
  void CreateControl(TControl &c, HWND parentWnd);
  void Layout(TControl &parent);
  void FitClientArea();
  SIZE LabelSize(const TControl &c);
  int ComboHeight(HWND h);
  void SyncComboItems(TComboBox &cb);
  void SyncComboSelection(TComboBox &cb);
  void SyncTabCaption(TTabSheet &page);
  void ShowPages(TPageControl &pc);

  void ApplyPlacement();
  void ApplyWindowState();
  void KeepOnScreen();
  void ReadPlacement();
  void ShowForm();

  void Loop();
  bool PreTranslate(const MSG &msg);
  bool CanFocus(const TControl &c) const;
  std::vector<TControl *> FocusOrder();
  TControl *FirstFocus();
  void FocusControl(TControl &c, bool selectAll);
  void MoveFocus(int dir);
  void TurnPage(int dir);
  void ActivatePageFromUser(TPageControl &pc, TTabSheet &page);
  bool PressMnemonic(wchar_t ch);
  bool ComboDropped() const;
  void TrackFocus();

  LRESULT HandleMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnCommand(WPARAM wp, LPARAM lp);
  LRESULT OnNotify(LPARAM lp);

  void Destroy();
};

//===-- Window procedure --------------------------------------------------===//

namespace {

LRESULT CALLBACK ContainerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto cs = reinterpret_cast<CREATESTRUCTW *>(lp);
    SetWindowLongPtrW(h, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto m = reinterpret_cast<Win32Backend::Impl *>(
      GetWindowLongPtrW(h, GWLP_USERDATA));
  if (!m)
    return DefWindowProcW(h, msg, wp, lp);
  return m->HandleMessage(h, msg, wp, lp);
}

} // namespace

LRESULT Win32Backend::Impl::HandleMessage(HWND h, UINT msg, WPARAM wp,
                                          LPARAM lp) {
  TControl *self = Ctl(h);
  switch (msg) {
  case WM_COMMAND:
    if (lp)
      return OnCommand(wp, lp);
    break;
  case WM_NOTIFY:
    return OnNotify(lp);
  case WM_ERASEBKGND: {
    if (!self)
      break;
    auto dc = reinterpret_cast<HDC>(wp);
    RECT r;
    GetClientRect(h, &r);
    // A page shows the tab control's own pane behind its controls.
    if (self->Kind() == ControlKind::TabSheet) {
      if (!IsAppThemed() || FAILED(DrawThemeParentBackground(h, dc, &r)))
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    FillRect(dc, &r, Brush(ColorOf(*self)));
    return 1;
  }
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN: {
    // Labels and buttons show their container's background; other
    // controls (a list's selection field) keep the system's colours.
    auto kid = reinterpret_cast<HWND>(lp);
    TControl *kidCtl = Ctl(kid);
    if (!self || !kidCtl ||
        (kidCtl->Kind() != ControlKind::Label &&
         kidCtl->Kind() != ControlKind::Button))
      break;
    auto dc = reinterpret_cast<HDC>(wp);
    SetBkMode(dc, TRANSPARENT);
    if (self->Kind() == ControlKind::TabSheet) {
      // The label shows the page's pane behind its text.
      RECT r;
      GetClientRect(kid, &r);
      if (!IsAppThemed() || FAILED(DrawThemeParentBackground(kid, dc, &r)))
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    SetBkColor(dc, static_cast<COLORREF>(ColorOf(*self)));
    return reinterpret_cast<LRESULT>(Brush(ColorOf(*self)));
  }
  case WM_CLOSE:
    // The close box and Alt+F4: the form decides (its close event runs).
    if (self && self->Kind() == ControlKind::Form) {
      static_cast<TForm *>(self)->Close();
      return 0;
    }
    break;
  case WM_ACTIVATE:
    if (h != formWnd)
      break;
    if (LOWORD(wp) == WA_INACTIVE) {
      HWND f = GetFocus();
      if (f && IsChild(formWnd, f))
        savedFocus = f;
      break;
    }
    // Coming back, the focus returns to where it was, the first time to the
    // control the form opens with, never the frame.
    if (savedFocus && IsWindow(savedFocus) && IsWindowVisible(savedFocus)) {
      SetFocus(savedFocus);
      return 0;
    }
    if (form && !form->Closed()) {
      if (TControl *first = FirstFocus()) {
        FocusControl(*first, true);
        return 0;
      }
    }
    break;
  case WM_DPICHANGED:
    // Moved to a monitor of another scale: the suggested rectangle, and the
    // layout and font again from their design values.
    if (h == formWnd) {
      ApplyDpi(LOWORD(wp), reinterpret_cast<const RECT *>(lp));
      return 0;
    }
    break;
  case WM_SIZE:
    if (h == formWnd && wp == SIZE_RESTORED && fitPending) {
      fitPending = false;
      Applying guard(*this);
      FitClientArea();
      Layout(*form);
    }
    if (h == formWnd && !applying && form && !form->Closed()) {
      if (wp == SIZE_MINIMIZED)
        form->SetWindowStateFromUser(TWindowState::Minimized);
      else if (wp == SIZE_RESTORED)
        form->SetWindowStateFromUser(TWindowState::Normal);
    }
    break;
  case WM_WINDOWPOSCHANGED:
    if (h == formWnd && !applying && shown)
      ReadPlacement();
    break;
  default:
    break;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

LRESULT Win32Backend::Impl::OnCommand(WPARAM wp, LPARAM lp) {
  auto from = reinterpret_cast<HWND>(lp);
  TControl *c = Ctl(from);
  if (!c)
    return 0;
  const UINT code = HIWORD(wp);
  switch (c->Kind()) {
  case ControlKind::Button:
    if (code == BN_CLICKED)
      static_cast<TButton *>(c)->Click();
    break;
  case ControlKind::Edit:
    if (code == EN_CHANGE && !applying)
      static_cast<TEdit *>(c)->SetTextFromUser(WindowText(from));
    break;
  case ControlKind::ComboBox: {
    auto &cb = *static_cast<TComboBox *>(c);
    HWND box = Wnd(c);
    if (code == CBN_SELCHANGE && !applying)
      cb.SelectFromUser(
          static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0)));
    else if (code == CBN_EDITCHANGE && !applying)
      cb.SetTextFromUser(WindowText(box));
    break;
  }
  default:
    break;
  }
  return 0;
}

LRESULT Win32Backend::Impl::OnNotify(LPARAM lp) {
  auto hdr = reinterpret_cast<const NMHDR *>(lp);
  TControl *c = Ctl(hdr->hwndFrom);
  if (!c || c->Kind() != ControlKind::PageControl)
    return 0;
  auto &pc = *static_cast<TPageControl *>(c);
  if (hdr->code == TCN_SELCHANGE && !applying) {
    int i = TabCtrl_GetCurSel(hdr->hwndFrom);
    auto pages = pc.Pages();
    if (i >= 0 && i < static_cast<int>(pages.size()))
      pc.ActivateFromUser(pages[static_cast<size_t>(i)]);
    ShowPages(pc);
    // A focus left in the page that went away would take keys unseen.
    if (form->ActiveControl() == &pc && GetFocus() != hdr->hwndFrom)
      FocusControl(pc, false);
  }
  return 0;
}

//===-- Creating the windows ----------------------------------------------===//

void Win32Backend::Impl::RegisterClasses() {
  if (classesReady)
    return;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ContainerProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kContainerClass;
  RegisterClassExW(&wc);

  // The icon is resource 1 of the executable.
  wc.hIcon = static_cast<HICON>(
      LoadImageW(inst, MAKEINTRESOURCEW(1), IMAGE_ICON,
                 GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  wc.hIconSm = static_cast<HICON>(LoadImageW(
      inst, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
      GetSystemMetrics(SM_CYSMICON), 0));
  wc.lpszClassName = kFormClass;
  RegisterClassExW(&wc);
  classesReady = true;
}

void Win32Backend::Impl::CreateTree(TForm &f) {
  form = &f;
  RegisterClasses();
  Applying guard(*this);
  CreateControl(f, nullptr);
  FitClientArea();
  Layout(f);
}

void Win32Backend::Impl::CreateControl(TControl &c, HWND parentWnd) {
  const DWORD visible =
      c.Visible() && c.Kind() != ControlKind::TabSheet ? WS_VISIBLE : 0;
  const DWORD child = WS_CHILD | WS_CLIPSIBLINGS | visible;
  const auto id = reinterpret_cast<HMENU>(
      static_cast<INT_PTR>(100 + static_cast<int>(wndOf.size())));
  HWND h = nullptr;
  switch (c.Kind()) {
  case ControlKind::Form: {
    auto &f = static_cast<TForm &>(c);
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (f.BorderStyle == TBorderStyle::Sizeable)
      style |= WS_THICKFRAME;
    if (f.MinimizeBox)
      style |= WS_MINIMIZEBOX;
    if (f.MaximizeBox)
      style |= WS_MAXIMIZEBOX;
    // A first size; FitClientArea makes the client area exact once the
    // window knows the density of its monitor.
    RECT r{0, 0, f.ClientWidth, f.ClientHeight};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    h = CreateWindowExW(0, kFormClass, Wide(f.Caption()), style, f.FormLeft(),
                        f.FormTop(), r.right - r.left, r.bottom - r.top,
                        nullptr, nullptr, inst, this);
    formWnd = h;
    if (h) {
      dpi = WindowDpi(h);
      SetIcons();
    }
    break;
  }
  case ControlKind::Panel:
  case ControlKind::TabSheet:
    h = CreateWindowExW(WS_EX_CONTROLPARENT, kContainerClass, L"",
                        child | WS_CLIPCHILDREN, 0, 0, 0, 0, parentWnd, id,
                        inst, this);
    break;
  case ControlKind::Button: {
    auto &b = static_cast<TButton &>(c);
    h = CreateWindowExW(0, L"BUTTON", Wide(c.Caption()),
                        child | WS_TABSTOP |
                            (b.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                        0, 0, 0, 0, parentWnd, id, inst, nullptr);
    break;
  }
  case ControlKind::Label:
    h = CreateWindowExW(0, L"STATIC", Wide(c.Caption()), child | SS_LEFT, 0, 0,
                        0, 0, parentWnd, id, inst, nullptr);
    break;
  case ControlKind::Edit:
    h = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT",
                        Wide(static_cast<TEdit &>(c).Text()),
                        child | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0,
                        parentWnd, id, inst, nullptr);
    break;
  case ControlKind::ComboBox: {
    auto &cb = static_cast<TComboBox &>(c);
    const DWORD kind = cb.Style == TComboStyle::DropDownList
                           ? CBS_DROPDOWNLIST
                           : CBS_DROPDOWN | CBS_AUTOHSCROLL;
    h = CreateWindowExW(0, L"COMBOBOX", L"",
                        child | WS_TABSTOP | WS_VSCROLL | kind, 0, 0, 0, 0,
                        parentWnd, id, inst, nullptr);
    break;
  }
  case ControlKind::PageControl: {
    auto &pc = static_cast<TPageControl &>(c);
    DWORD style = child | WS_TABSTOP | WS_CLIPCHILDREN;
    if (pc.HotTrack)
      style |= TCS_HOTTRACK;
    if (pc.MultiLine)
      style |= TCS_MULTILINE;
    h = CreateWindowExW(0, WC_TABCONTROLW, L"", style, 0, 0, 0, 0, parentWnd,
                        id, inst, nullptr);
    break;
  }
  }
  if (!h)
    return;
  wndOf[&c] = h;
  ctlOf[h] = &c;
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), FALSE);
  if (c.ImeDisabled) {
    ImmAssociateContext(h, nullptr);
    COMBOBOXINFO ci{};
    ci.cbSize = sizeof ci;
    if (c.Kind() == ControlKind::ComboBox && GetComboBoxInfo(h, &ci) &&
        ci.hwndItem && ci.hwndItem != h)
      ImmAssociateContext(ci.hwndItem, nullptr);
  }
  if (c.Kind() == ControlKind::ComboBox) {
    SyncComboItems(static_cast<TComboBox &>(c));
    SyncComboSelection(static_cast<TComboBox &>(c));
  }
  if (c.Kind() == ControlKind::TabSheet) {
    // A page's tab sits at the page's position among its siblings.
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t *>(Wide(c.Caption()));
    auto &pc = *static_cast<TPageControl *>(c.Parent());
    int index = 0;
    for (TTabSheet *p : pc.Pages()) {
      if (p == &c)
        break;
      ++index;
    }
    SendMessageW(parentWnd, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
  }
  for (const auto &kid : c.Children())
    CreateControl(*kid, h);
  if (c.Kind() == ControlKind::PageControl)
    ShowPages(static_cast<TPageControl &>(c));
}

/// The font control c shows its text in, at the window's density: the
/// form's face at the form's character height or the label's own.
HFONT Win32Backend::Impl::FontOf(const TControl &c) {
  int height = form->FontHeight;
  if (c.Kind() == ControlKind::Label)
    if (const int own = static_cast<const TLabel &>(c).FontHeight; own > 0)
      height = own;
  HFONT &f = fonts[height];
  if (!f)
    f = CreateFontW(-Px(height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                    Wide(form->FontName));
  return f;
}

void Win32Backend::Impl::DeleteFonts(std::unordered_map<int, HFONT> &set) {
  for (auto &[height, f] : set)
    if (f)
      DeleteObject(f);
  set.clear();
}

/// The title bar's and the task bar's icons in the sizes of the window's
/// density (resource 1 holds 16, 32 and 48 pixels).
void Win32Backend::Impl::SetIcons() {
  auto load = [&](int cx, int cy) {
    return static_cast<HICON>(LoadImageW(inst, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                         MetricAtDpi(cx, dpi),
                                         MetricAtDpi(cy, dpi), 0));
  };
  HICON big = load(SM_CXICON, SM_CYICON);
  HICON little = load(SM_CXSMICON, SM_CYSMICON);
  if (big)
    SendMessageW(formWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (little)
    SendMessageW(formWnd, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(little));
  for (HICON *held : {&bigIcon, &smallIcon}) {
    HICON now = held == &bigIcon ? big : little;
    if (!now)
      continue;
    if (*held)
      DestroyIcon(*held);
    *held = now;
  }
}

/// The window is at density newDpi now: font, icons, client size and
/// places again from the tree's design values.
void Win32Backend::Impl::ApplyDpi(int newDpi, const RECT *suggested) {
  if (newDpi <= 0 || !formWnd || !form)
    return;
  dpi = newDpi;
  std::unordered_map<int, HFONT> old;
  old.swap(fonts);
  {
    Applying guard(*this);
    for (auto &[c, h] : wndOf)
      SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(*c)), FALSE);
    SetIcons();
    // A minimized window keeps its parked frame; it fits on restoring.
    if (IsIconic(formWnd)) {
      fitPending = true;
    } else {
      if (suggested)
        SetWindowPos(formWnd, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left,
                     suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      FitClientArea();
    }
    Layout(*form);
  }
  DeleteFonts(old);
  RedrawWindow(formWnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  // The suggested rectangle may have moved the window.
  if (shown)
    ReadPlacement();
}

/// Sizes the form so its client area is exactly the one asked for, whatever
/// frame metrics the system uses.
void Win32Backend::Impl::FitClientArea() {
  RECT client, outer;
  GetClientRect(formWnd, &client);
  GetWindowRect(formWnd, &outer);
  int dw = Px(form->ClientWidth) - (client.right - client.left);
  int dh = Px(form->ClientHeight) - (client.bottom - client.top);
  if (dw == 0 && dh == 0)
    return;
  SetWindowPos(formWnd, nullptr, 0, 0, outer.right - outer.left + dw,
               outer.bottom - outer.top + dh,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE Win32Backend::Impl::LabelSize(const TControl &c) {
  SIZE s{Px(c.Width), Px(c.Height)};
  if (s.cx > 0 && s.cy > 0)
    return s;
  // A label without a size takes the size of its caption.
  HDC dc = GetDC(formWnd);
  HGDIOBJ old = SelectObject(dc, FontOf(c));
  SIZE text{0, 0};
  const std::u16string &cap = c.Caption();
  GetTextExtentPoint32W(dc, Wide(cap), static_cast<int>(cap.size()), &text);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(formWnd, dc);
  if (s.cx <= 0)
    s.cx = text.cx;
  if (s.cy <= 0)
    s.cy = tm.tmHeight;
  return s;
}

/// The height a combo box is created with includes its dropped-down list.
int Win32Backend::Impl::ComboHeight(HWND h) {
  auto field = static_cast<int>(
      SendMessageW(h, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  auto item = static_cast<int>(SendMessageW(h, CB_GETITEMHEIGHT, 0, 0));
  return field + Px(8) + item * kComboVisibleItems;
}

void Win32Backend::Impl::Layout(TControl &parent) {
  HWND ph = Wnd(&parent);
  if (!ph)
    return;
  RECT area;
  GetClientRect(ph, &area);
  if (parent.Kind() == ControlKind::PageControl)
    TabCtrl_AdjustRect(ph, FALSE, &area);
  auto place = [&](TControl &c, const RECT &r) {
    HWND h = Wnd(&c);
    if (!h)
      return;
    int height = r.bottom - r.top;
    if (c.Kind() == ControlKind::ComboBox)
      height = ComboHeight(h);
    MoveWindow(h, r.left, r.top, r.right - r.left, height, TRUE);
  };
  // Edge-aligned controls first, then the one that fills what remains.
  for (const auto &kid : parent.Children()) {
    TControl &c = *kid;
    if (c.Kind() == ControlKind::TabSheet || c.Align == TAlign::Client)
      continue;
    if (c.Align == TAlign::Bottom) {
      const int height = Px(c.Height);
      place(c, RECT{area.left, area.bottom - height, area.right, area.bottom});
      area.bottom -= height;
      continue;
    }
    // Each edge from its own design value, so rounding never accumulates.
    SIZE s{Px(c.Width), Px(c.Height)};
    if (c.Kind() == ControlKind::Label)
      s = LabelSize(c);
    const int left = Px(c.Left), top = Px(c.Top);
    place(c, RECT{left, top, left + s.cx, top + s.cy});
  }
  for (const auto &kid : parent.Children())
    if (kid->Kind() == ControlKind::TabSheet || kid->Align == TAlign::Client)
      place(*kid, area);
  for (const auto &kid : parent.Children())
    if (IsContainer(kid->Kind()) || kid->Kind() == ControlKind::PageControl)
      Layout(*kid);
}

void Win32Backend::Impl::SyncComboItems(TComboBox &cb) {
  HWND h = Wnd(&cb);
  const auto &items = cb.Items();
  auto have = static_cast<size_t>(SendMessageW(h, CB_GETCOUNT, 0, 0));
  // Items usually arrive one at a time: add only the new one.
  if (have + 1 != items.size()) {
    SendMessageW(h, CB_RESETCONTENT, 0, 0);
    have = 0;
  }
  for (size_t i = have; i < items.size(); ++i)
    SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(items[i])));
}

void Win32Backend::Impl::SyncComboSelection(TComboBox &cb) {
  HWND h = Wnd(&cb);
  SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(cb.ItemIndex()), 0);
  if (cb.Style == TComboStyle::DropDown)
    SetWindowTextW(h, Wide(cb.Text()));
}

void Win32Backend::Impl::SyncTabCaption(TTabSheet &page) {
  auto &pc = *static_cast<TPageControl *>(page.Parent());
  HWND tab = Wnd(&pc);
  int index = 0;
  for (TTabSheet *p : pc.Pages()) {
    if (p == &page)
      break;
    ++index;
  }
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t *>(Wide(page.Caption()));
  SendMessageW(tab, TCM_SETITEMW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&item));
}

void Win32Backend::Impl::ShowPages(TPageControl &pc) {
  Applying guard(*this);
  int index = 0, active = -1;
  for (TTabSheet *p : pc.Pages()) {
    if (p == pc.ActivePage())
      active = index;
    ++index;
  }
  if (HWND tab = Wnd(&pc))
    TabCtrl_SetCurSel(tab, active);
  // Show the new page before hiding the old, so nothing flickers through.
  for (TTabSheet *p : pc.Pages())
    if (HWND h = Wnd(p); h && p == pc.ActivePage())
      ShowWindow(h, SW_SHOWNA);
  for (TTabSheet *p : pc.Pages())
    if (HWND h = Wnd(p); h && p != pc.ActivePage())
      ShowWindow(h, SW_HIDE);
}

//===-- Placement and window state ----------------------------------------===//

namespace {

/// to - origin - from, held in range: the form's position is whatever the
/// settings file said, and 2147483647 minus a negative origin overflows.
int OffsetTo(int to, LONG origin, LONG from) {
  const long long d =
      static_cast<long long>(to) - static_cast<long long>(origin) - from;
  return static_cast<int>(d < INT_MIN ? INT_MIN : d > INT_MAX ? INT_MAX : d);
}

} // namespace

void Win32Backend::Impl::ApplyPlacement() {
  Applying guard(*this);
  if (IsIconic(formWnd)) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(formWnd, &wp);
    POINT o = WorkspaceOrigin();
    RECT &r = wp.rcNormalPosition;
    OffsetRect(&r, OffsetTo(form->FormLeft(), o.x, r.left),
               OffsetTo(form->FormTop(), o.y, r.top));
    wp.flags = 0;
    wp.showCmd = SW_SHOWMINNOACTIVE;
    SetWindowPlacement(formWnd, &wp);
  } else {
    SetWindowPos(formWnd, nullptr, form->FormLeft(), form->FormTop(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (shown)
    KeepOnScreen();
}

void Win32Backend::Impl::ApplyWindowState() {
  // Before the window is first shown the state only decides how it shows.
  if (!shown)
    return;
  Applying guard(*this);
  ShowWindow(formWnd, form->WindowState() == TWindowState::Minimized
                          ? SW_MINIMIZE
                          : SW_RESTORE);
}

/// A window whose normal placement touches no monitor (a stored position
/// from a screen that is gone) moves onto the nearest monitor's work area.
/// The form then holds where the window really is.
void Win32Backend::Impl::KeepOnScreen() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  GetWindowPlacement(formWnd, &wp);
  POINT o = WorkspaceOrigin();
  RECT r = wp.rcNormalPosition;
  OffsetRect(&r, o.x, o.y);
  if (MonitorFromRect(&r, MONITOR_DEFAULTTONULL))
    return;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi))
    return;
  const RECT &work = mi.rcWork;
  int dx = 0, dy = 0;
  if (r.right > work.right)
    dx = work.right - r.right;
  if (r.left + dx < work.left)
    dx = work.left - r.left;
  if (r.bottom > work.bottom)
    dy = work.bottom - r.bottom;
  if (r.top + dy < work.top)
    dy = work.top - r.top;
  Applying guard(*this);
  OffsetRect(&wp.rcNormalPosition, dx, dy);
  wp.flags = 0;
  wp.showCmd = IsIconic(formWnd)          ? SW_SHOWMINNOACTIVE
               : IsWindowVisible(formWnd) ? SW_SHOWNA
                                          : SW_HIDE;
  SetWindowPlacement(formWnd, &wp);
  form->SetPositionFromUser(r.left + dx, r.top + dy);
}

/// The user moved or restored the window: the form keeps its normal
/// placement (also while minimized, when the window itself is parked).
void Win32Backend::Impl::ReadPlacement() {
  if (!form || form->Closed())
    return;
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (!GetWindowPlacement(formWnd, &wp))
    return;
  POINT o = WorkspaceOrigin();
  form->SetPositionFromUser(wp.rcNormalPosition.left + o.x,
                            wp.rcNormalPosition.top + o.y);
}

void Win32Backend::Impl::ShowForm() {
  const bool minimized = form->WindowState() == TWindowState::Minimized;
  {
    Applying guard(*this);
    KeepOnScreen();
    ShowWindow(formWnd, minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    // The first ShowWindow of a process takes the show state its starter
    // asked for (a host may start commands minimized); the form's state
    // decides here.
    if (!minimized && IsIconic(formWnd))
      ShowWindow(formWnd, SW_RESTORE);
    UpdateWindow(formWnd);
    shown = true;
  }
  if (minimized)
    return;
  SetForegroundWindow(formWnd);
  if (TControl *first = FirstFocus())
    FocusControl(*first, true);
}

//===-- Keyboard interface and the loop -----------------------------------===//

void Win32Backend::Impl::Loop() {
  MSG msg;
  while (!terminated) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1)
      break;
    if (!PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!terminated)
      TrackFocus();
  }
}

bool Win32Backend::Impl::PreTranslate(const MSG &msg) {
  if (!formWnd || form->Closed() ||
      (msg.hwnd != formWnd && !IsChild(formWnd, msg.hwnd)))
    return false;
  if (msg.message == WM_SYSCHAR)
    return PressMnemonic(static_cast<wchar_t>(msg.wParam));
  // Alt+F4 is the close box whatever has the focus: a list box would take
  // F4 for itself and swallow the keystroke.
  if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4) {
    PostMessageW(formWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  if (msg.message != WM_KEYDOWN)
    return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (msg.wParam) {
  case VK_TAB:
    if (ctrl)
      TurnPage(shift ? -1 : 1);
    else
      MoveFocus(shift ? -1 : 1);
    return true;
  case VK_RETURN: {
    // An open list takes Enter and Esc itself, to close.
    if (ComboDropped())
      return false;
    TControl *c = Ctl(GetFocus());
    if (c && c->Kind() == ControlKind::Button) {
      static_cast<TButton *>(c)->Click();
      return true;
    }
    if (TButton *b = FindDefaultButton(*form))
      b->Click();
    return true;
  }
  case VK_ESCAPE:
    if (ComboDropped())
      return false;
    if (TButton *b = FindCancelButton(*form))
      b->Click();
    return true;
  default:
    return false;
  }
}

/// Only a control with an enabled window can take the focus.
bool Win32Backend::Impl::CanFocus(const TControl &c) const {
  HWND h = Wnd(&c);
  return h && IsWindowEnabled(h);
}

/// The tab order of the tree, of the controls that can take the focus.
std::vector<TControl *> Win32Backend::Impl::FocusOrder() {
  return TabOrder(*form, [this](const TControl &c) { return CanFocus(c); });
}

/// The control the window opens with the focus on, as the form names it.
TControl *Win32Backend::Impl::FirstFocus() {
  return InitialFocus(*form, [this](const TControl &c) { return CanFocus(c); });
}

void Win32Backend::Impl::FocusControl(TControl &c, bool selectAll) {
  HWND h = Wnd(&c);
  if (!h)
    return;
  SetFocus(h);
  form->SetActiveControlFromUser(&c);
  // Entering an edit box by keyboard selects its text, so typing replaces.
  if (selectAll && c.Kind() == ControlKind::Edit)
    SendMessageW(h, EM_SETSEL, 0, -1);
  if (selectAll && c.Kind() == ControlKind::ComboBox &&
      static_cast<TComboBox &>(c).Style == TComboStyle::DropDown)
    SendMessageW(h, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void Win32Backend::Impl::MoveFocus(int dir) {
  auto order = FocusOrder();
  const int next = NextInOrder(order, Ctl(GetFocus()), dir);
  if (next >= 0)
    FocusControl(*order[static_cast<size_t>(next)], true);
}

void Win32Backend::Impl::ActivatePageFromUser(TPageControl &pc,
                                              TTabSheet &page) {
  pc.ActivateFromUser(&page);
  ShowPages(pc);
  FocusControl(pc, false);
}

/// Ctrl+Tab turns the pages of the page control that holds the focus, or
/// of the form's first one.
void Win32Backend::Impl::TurnPage(int dir) {
  TPageControl *pc = nullptr;
  for (HWND h = GetFocus(); h && h != formWnd && !pc; h = GetParent(h))
    if (TControl *c = Ctl(h); c && c->Kind() == ControlKind::PageControl)
      pc = static_cast<TPageControl *>(c);
  if (!pc)
    for (TControl *c : FocusOrder())
      if (c->Kind() == ControlKind::PageControl) {
        pc = static_cast<TPageControl *>(c);
        break;
      }
  if (!pc)
    return;
  if (TTabSheet *page = TurnedPage(*pc, dir))
    ActivatePageFromUser(*pc, *page);
}

bool Win32Backend::Impl::PressMnemonic(wchar_t ch) {
  const MnemonicTarget t = FindMnemonic(*form, static_cast<char16_t>(ch));
  if (t.button)
    t.button->Click();
  else if (t.page)
    ActivatePageFromUser(*t.pageControl, *t.page);
  return t.Found();
}

bool Win32Backend::Impl::ComboDropped() const {
  TControl *c = Ctl(GetFocus());
  if (!c || c->Kind() != ControlKind::ComboBox)
    return false;
  return SendMessageW(Wnd(c), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

/// The focused button is the one Enter presses; elsewhere the default
/// button is, and it shows so.
void Win32Backend::Impl::TrackFocus() {
  HWND f = GetFocus();
  if (f == lastFocus)
    return;
  lastFocus = f;
  TControl *focused = Ctl(f);
  if (focused && form && !form->Closed())
    form->SetActiveControlFromUser(focused);
  const bool onButton = focused && focused->Kind() == ControlKind::Button;
  for (auto &[c, h] : wndOf) {
    if (c->Kind() != ControlKind::Button)
      continue;
    const bool def =
        onButton ? c == focused : static_cast<const TButton *>(c)->Default;
    SendMessageW(h, BM_SETSTYLE, def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

void Win32Backend::Impl::Destroy() {
  if (formWnd) {
    // Clear the maps first: nothing may reach the tree while windows go.
    HWND h = formWnd;
    formWnd = nullptr;
    wndOf.clear();
    ctlOf.clear();
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    DestroyWindow(h);
  }
  DeleteFonts(fonts);
  for (HICON *icon : {&bigIcon, &smallIcon})
    if (*icon) {
      DestroyIcon(*icon);
      *icon = nullptr;
    }
  for (auto &[c, b] : brushes)
    DeleteObject(b);
  brushes.clear();
}

//===-- Win32Backend ------------------------------------------------------===//

Win32Backend::Win32Backend() : impl_(std::make_unique<Impl>()) {}

Win32Backend::~Win32Backend() = default;

void Win32Backend::PropertyChanged(TControl &c, Prop p) {
  Impl &m = *impl_;
  HWND h = m.Wnd(&c);
  if (!h)
    return; // not realised (yet, or any more): the window reads the state
  Impl::Applying guard(m);
  switch (p) {
  case Prop::Caption:
    if (c.Kind() == ControlKind::TabSheet) {
      m.SyncTabCaption(static_cast<TTabSheet &>(c));
      break;
    }
    SetWindowTextW(h, Wide(c.Caption()));
    if (c.Kind() == ControlKind::Label && c.Parent()) {
      // A transparent label leaves its old text behind unless the parent
      // repaints; an autosized one also takes the new size.
      m.Layout(*c.Parent());
      HWND parent = GetParent(h);
      RECT r;
      GetWindowRect(h, &r);
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
      InflateRect(&r, 200, 0);
      RedrawWindow(parent, &r, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    break;
  case Prop::Text:
    if (c.Kind() == ControlKind::Edit)
      SetWindowTextW(h, Wide(static_cast<TEdit &>(c).Text()));
    else if (c.Kind() == ControlKind::ComboBox)
      m.SyncComboSelection(static_cast<TComboBox &>(c));
    break;
  case Prop::Visible:
    if (c.Kind() != ControlKind::Form && c.Kind() != ControlKind::TabSheet)
      ShowWindow(h, c.Visible() ? SW_SHOWNA : SW_HIDE);
    break;
  case Prop::Items:
    if (c.Kind() == ControlKind::ComboBox) {
      m.SyncComboItems(static_cast<TComboBox &>(c));
      m.SyncComboSelection(static_cast<TComboBox &>(c));
    }
    break;
  case Prop::ItemIndex:
    if (c.Kind() == ControlKind::ComboBox)
      m.SyncComboSelection(static_cast<TComboBox &>(c));
    break;
  case Prop::ActivePage:
    if (c.Kind() == ControlKind::PageControl)
      m.ShowPages(static_cast<TPageControl &>(c));
    break;
  case Prop::WindowState:
    if (c.Kind() == ControlKind::Form)
      m.ApplyWindowState();
    break;
  case Prop::Focus:
    // Before the window shows, ShowForm gives the focus as the form says.
    if (c.Kind() == ControlKind::Form && m.shown && !IsIconic(m.formWnd))
      if (TControl *first = m.FirstFocus())
        m.FocusControl(*first, true);
    break;
  case Prop::Placement:
    if (c.Kind() == ControlKind::Form)
      m.ApplyPlacement();
    else if (c.Parent())
      m.Layout(*c.Parent());
    break;
  }
}

void Win32Backend::Run(TApplication &app) {
  Impl &m = *impl_;
  TForm *form = app.MainForm();
  if (!form)
    return;
  m.terminated = false;
  m.CreateTree(*form);
  if (!m.formWnd)
    return;
  // The window is still hidden: a run that closes during its show event
  // never appears on the screen.
  form->DoShow();
  if (!m.terminated && !form->Closed()) {
    m.ShowForm();
    m.Loop();
  }
  m.Destroy();
}

void Win32Backend::FormClosed(TForm &form) {
  Impl &m = *impl_;
  if (&form != m.form || !m.formWnd)
    return;
  // Hidden now, destroyed once the loop has returned from the message that
  // closed it (a button's notification may still be on the stack).
  Impl::Applying guard(m);
  ShowWindow(m.formWnd, SW_HIDE);
}

void Win32Backend::Terminate() {
  impl_->terminated = true;
  PostQuitMessage(0);
}

namespace {

UINT StyleOf(TMessageKind kind) {
  switch (kind) {
  case TMessageKind::Warning:
    return MB_ICONWARNING;
  }
  return MB_ICONWARNING;
}

} // namespace

void Win32Backend::Beep(TMessageKind kind) { MessageBeep(StyleOf(kind)); }

void Win32Backend::ShowMessage(const std::u16string &text,
                               const std::u16string &caption,
                               TMessageKind kind) {
  Impl &m = *impl_;
  // Without a window on the screen (a run that shows none) the box stands
  // alone and holds up the whole program until it is closed.
  HWND owner =
      m.formWnd && m.shown && IsWindowVisible(m.formWnd) && !IsIconic(m.formWnd)
          ? m.formWnd
          : nullptr;
  const UINT style = MB_OK | StyleOf(kind) | MB_SETFOREGROUND |
                     (owner ? MB_APPLMODAL : MB_TASKMODAL);
  MessageBoxW(owner, Wide(text), Wide(caption), style);
}

} // namespace ui
