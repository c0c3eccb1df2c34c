//===- tests/fault/FaultEntry.cpp - The program with faults armed ---------===//
//
// The entry point of the fault programs k726-faults (static, like k726)
// and k726-faults.exe: it arms the fault injector from the environment and
// then runs the shipped program's own entry point, compiled a second time
// under another name (see CMakeLists.txt). The shipped k726 and k726.exe
// contain neither the injector nor this entry, so no environment can
// reach their table of file operations.
//
// The Windows program also closes its window once it is shown, as the
// close box does, so that a dialog run ends without a user.
//
//===----------------------------------------------------------------------===//
#include "tests/fault/FaultInjection.h"

#ifdef _WIN32

#include <windows.h>

// The system's headers declare wWinMain with C linkage, so the renamed
// product entry has it too.
extern "C" int WINAPI ProductWinMain(HINSTANCE, HINSTANCE, PWSTR, int);

namespace {

BOOL CALLBACK CloseShownWindow(HWND h, LPARAM) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == GetCurrentProcessId() && IsWindowVisible(h))
    PostMessageW(h, WM_CLOSE, 0, 0);
  return TRUE;
}

/// Waits for the form's window and closes it (WM_CLOSE: the close box).
DWORD WINAPI CloseWhenShown(LPVOID) {
  for (;;) {
    Sleep(50);
    EnumWindows(CloseShownWindow, 0);
  }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line,
                    int show) {
  k726::fault::ArmFromEnvironment();
  if (HANDLE closer =
          CreateThread(nullptr, 0, CloseWhenShown, nullptr, 0, nullptr))
    CloseHandle(closer);
  return ProductWinMain(instance, previous, line, show);
}

#else

int ProductMain(int argc, char **argv);

int main(int argc, char **argv) {
  k726::fault::ArmFromEnvironment();
  return ProductMain(argc, argv);
}

#endif
