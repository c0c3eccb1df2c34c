//===- app/main.cpp - Entry point of the Linux build ----------------------===//
//
// Runs the program on the headless backend: immediate runs work completely;
// a window that would wait for the user ends as if its close box had been
// pressed, so a dialog run still writes its answer and the settings file.
//
// Arguments arrive as UTF-8 bytes and become UTF-16 here; the executable's
// own path comes from /proc/self/exe, so the exchange file and the settings
// file are found beside it whatever the working directory.
//
//===----------------------------------------------------------------------===//
#include "app/Program.h"
#include "common/TextFile.h"
#include "ui/HeadlessBackend.h"

#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string ExecutablePath(const char *argv0) {
  std::string path(4096, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0)
      return argv0 ? argv0 : "";
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

} // namespace

int main(int argc, char **argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i)
    args.push_back(k726::Utf8ToUtf16(argv[i]));
  ui::HeadlessBackend backend;
  return k726::RunProgram(
      backend, k726::Utf8ToUtf16(ExecutablePath(argc > 0 ? argv[0] : nullptr)),
      std::move(args));
}
