//===- tests/win/probe.cpp - Reports a window as Windows sees it ----------===//
//
// A console helper of the Wine window tests: waits (bounded) for the
// visible top-level window with the given title and prints, in UTF-8, what
// the window manager of the X display cannot tell: the window's class (a
// message box is "#32770"), the client size, the frame's styles, the normal
// placement, the window's pixel density, the place and text of every child
// control relative to its parent and the height of a list item of the
// first combo box, which follows the height of the form's font. (The font
// itself is another process's GDI object and cannot be read from here; the
// screenshots show it.) The probe declares no awareness of the pixel density:
// Wine, unlike Windows, scales nothing for such a program, so it sees and moves
// by the screen's pixels as the program does.
//
//   probe.exe TITLE [SECONDS [ACTION...]]
//
// After the report it acts on the window as a user would through the
// system, in the order given: "move:X,Y" (drag the frame to X, Y),
// "minimize", "restore", "close" (the close box), "dpi:N" (the message
// of a move to a monitor of N DPI; the client size, position and places
// are reported again after it) and "focus" (reports the control with the
// keyboard focus, its place, its selection and its text:
// "focus Edit 112 28 137 24 sel=0,2 text=3@").
// Exit status 0 when the window was found, 1 otherwise.
//
//===----------------------------------------------------------------------===//
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const wchar_t *s, int n = -1) {
  int len = WideCharToMultiByte(CP_UTF8, 0, s, n, nullptr, 0, nullptr, nullptr);
  if (len <= 0)
    return {};
  std::string out(static_cast<size_t>(len), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s, n, out.data(), len, nullptr, nullptr);
  if (n < 0)
    out.pop_back(); // the terminating NUL
  return out;
}

void Print(const std::string &line) {
  std::string l = line + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), l.data(),
            static_cast<DWORD>(l.size()), &written, nullptr);
}

/// The window text as the system keeps it: a caption, a label's text,
/// and nothing of another process's edit box.
std::string Text(HWND h) {
  wchar_t buf[512];
  int n = GetWindowTextW(h, buf, 512);
  return Utf8(buf, n);
}

/// What an edit box holds now: asked by message, which reaches the box
/// in its own process.
std::string EditText(HWND h) {
  wchar_t buf[512];
  DWORD_PTR n = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buf),
                           SMTO_NORMAL, 2000, &n))
    return {};
  return Utf8(buf, static_cast<int>(n));
}

std::string ClassOf(HWND h) {
  wchar_t buf[128];
  int n = GetClassNameW(h, buf, 128);
  return Utf8(buf, n);
}

BOOL CALLBACK FindCombo(HWND h, LPARAM lp) {
  if (ClassOf(h) != "ComboBox")
    return TRUE;
  *reinterpret_cast<HWND *>(lp) = h;
  return FALSE;
}

BOOL CALLBACK FindTabs(HWND h, LPARAM lp) {
  if (ClassOf(h) != "SysTabControl32")
    return TRUE;
  *reinterpret_cast<HWND *>(lp) = h;
  return FALSE;
}

/// "L T W H" of h relative to its parent.
std::string Place(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT *>(&r), 2);
  char place[96];
  std::snprintf(place, sizeof place, "%ld %ld %ld %ld", r.left, r.top,
                r.right - r.left, r.bottom - r.top);
  return place;
}

BOOL CALLBACK PrintChild(HWND h, LPARAM) {
  if (!IsWindowVisible(h))
    return TRUE;
  Print("ctl " + ClassOf(h) + " " + Place(h) + " " + Text(h));
  return TRUE;
}

/// The control with the keyboard focus in w's thread, as "focus" prints it.
void PrintFocus(HWND w) {
  GUITHREADINFO gti{};
  gti.cbSize = sizeof gti;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &gti) ||
      !gti.hwndFocus) {
    Print("focus none");
    return;
  }
  HWND f = gti.hwndFocus;
  std::string line = "focus " + ClassOf(f) + " " + Place(f);
  if (ClassOf(f) != "Edit") {
    Print(line + " text=" + Text(f));
    return;
  }
  // Both ends packed in the result: no pointers into this process.
  const auto sel = static_cast<DWORD>(SendMessageW(f, EM_GETSEL, 0, 0));
  Print(line + " sel=" + std::to_string(LOWORD(sel)) + "," +
        std::to_string(HIWORD(sel)) + " text=" + EditText(f));
}

} // namespace

int wmain(int argc, wchar_t **argv) {
  if (argc < 2)
    return 2;
  int seconds = argc > 2 ? _wtoi(argv[2]) : 20;
  HWND w = nullptr;
  for (int i = 0; i < seconds * 10 && !w; ++i) {
    HWND found = FindWindowW(nullptr, argv[1]);
    if (found && IsWindowVisible(found))
      w = found;
    else
      Sleep(100);
  }
  if (!w) {
    Print("no window");
    return 1;
  }
  Print("title=" + Text(w));
  Print("class=" + ClassOf(w));
  RECT c;
  GetClientRect(w, &c);
  Print("client=" + std::to_string(c.right) + "x" + std::to_string(c.bottom));
  LONG style = GetWindowLongW(w, GWL_STYLE);
  Print(std::string("style") +
        ((style & WS_CAPTION) == WS_CAPTION ? " caption" : "") +
        (style & WS_SYSMENU ? " sysmenu" : "") +
        (style & WS_MINIMIZEBOX ? " minimizebox" : "") +
        (style & WS_MAXIMIZEBOX ? " maximizebox" : "") +
        (style & WS_THICKFRAME ? " thickframe" : ""));
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  GetWindowPlacement(w, &wp);
  RECT r;
  GetWindowRect(w, &r);
  Print("window=" + std::to_string(r.left) + "," + std::to_string(r.top));
  Print(std::string("iconic=") + (IsIconic(w) ? "1" : "0"));
  HWND combo = nullptr;
  EnumChildWindows(w, FindCombo, reinterpret_cast<LPARAM>(&combo));
  if (combo)
    Print("itemheight=" +
          std::to_string(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)));
  EnumChildWindows(w, PrintChild, 0);
  HWND tabs = nullptr;
  EnumChildWindows(w, FindTabs, reinterpret_cast<LPARAM>(&tabs));
  if (tabs)
    Print("tabs=" + std::to_string(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)));
  for (int i = 3; i < argc; ++i) {
    std::wstring action = argv[i];
    if (action.rfind(L"move:", 0) == 0) {
      int x = 0, y = 0;
      if (swscanf(action.c_str() + 5, L"%d,%d", &x, &y) == 2)
        SetWindowPos(w, nullptr, x, y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (action.rfind(L"dpi:", 0) == 0) {
      // As if the window had moved to a monitor of that density. Wine does
      // not carry the suggested rectangle to another process, so the
      // message comes without one and the window keeps its place.
      const int dpi = _wtoi(action.c_str() + 4);
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0,
                          SMTO_NORMAL, 5000, &ignored);
      Sleep(300);
      RECT c;
      GetClientRect(w, &c);
      GetWindowRect(w, &r);
      Print("after " + Utf8(action.c_str()) + ": client=" +
            std::to_string(c.right) + "x" + std::to_string(c.bottom) +
            " window=" + std::to_string(r.left) + "," + std::to_string(r.top));
      EnumChildWindows(w, PrintChild, 0);
      continue;
    } else if (action == L"focus") {
      PrintFocus(w);
      continue;
    } else if (action == L"minimize") {
      SendMessageW(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (action == L"restore") {
      SendMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    } else if (action == L"close") {
      PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    Sleep(300);
    Print("after " + Utf8(action.c_str()) +
          ": iconic=" + (IsIconic(w) ? "1" : "0"));
  }
  return 0;
}
