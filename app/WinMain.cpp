//===- app/WinMain.cpp - Entry point of the Windows product k726.exe ------===//
//
// Collects what the program block needs from the system in wide form (the
// executable's full path, of any length, and the arguments of the wide
// command line, so that folders and arguments with Japanese names survive)
// and runs the program on the Win32 backend.
//
//===----------------------------------------------------------------------===//
#include "app/Program.h"
#include "common/NativePath.h"
#include "ui/Win32Backend.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t),
              "Windows' wide characters are UTF-16 code units");

std::u16string FromWide(const wchar_t *s, size_t n) {
  return std::u16string(reinterpret_cast<const char16_t *>(s), n);
}

/// The arguments after the program name, split by the system's rules.
std::vector<std::u16string> Arguments() {
  std::vector<std::u16string> args;
  int argc = 0;
  LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv)
    return args;
  for (int i = 1; i < argc; ++i)
    args.push_back(FromWide(argv[i], wcslen(argv[i])));
  LocalFree(argv);
  return args;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ui::Win32Backend backend;
  return k726::RunProgram(backend, k726::ExecutablePath(nullptr), Arguments());
}
