//===- app/main.cpp - Entry point of the Linux build ----------------------===//
//
// Runs the program on the headless backend: immediate runs, the quiet
// switches among them, work completely;
// a window that would wait for the user ends as if its close box had been
// pressed, so a dialog run still writes its answer and the settings file.
//
// Arguments and the executable's own path (the path it was started by,
// made absolute, so the exchange file and the settings file are found
// beside it whatever the working directory, and beside a link to it rather
// than its target) arrive as bytes and become UTF-16 here, losslessly:
// a folder whose name is not UTF-8 is still the folder the files are in.
//
// Unlike the Windows program this one speaks: "--help" / "-h" and
// "--version" as first argument print and touch no file, and what the run
// could not read or write goes to stderr (exit code 1 for a file it could
// not write). Any other argument reaches the form unchanged.
//
//===----------------------------------------------------------------------===//
#include "app/Program.h"
#include "app/Version.h"
#include "common/NativePath.h"
#include "ui/HeadlessBackend.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// One line per mode and per quiet switch, made from docs/modes.json by
// scripts/gen-docs.py.
constexpr char kModeLines[] =
#include "app/UsageModes.inc"
    ;
constexpr char kQuietLines[] =
#include "app/UsageQuiet.inc"
    ;

void PrintUsage(const std::string &exe) {
  // The files as the form finds them: beside the executable, and its name
  // with ".dat" for an extension.
  const size_t slash = exe.rfind('/');
  const std::string folder = exe.substr(0, slash + 1);
  const size_t dot = exe.rfind('.');
  const std::string dat =
      (dot != std::string::npos && (slash == std::string::npos || dot > slash)
           ? exe.substr(0, dot)
           : exe) +
      ".dat";
  std::printf(
      "Usage: k726 [SWITCH [ANGLE]]\n"
      "       k726 QUIET-SWITCH [V1 [V2 [V3]]]\n"
      "       k726 --help | -h | --version\n"
      "\n"
      "An external command of a two-dimensional CAD host: the host writes\n"
      "its settings, the indicated points and the selected entities into\n"
      "JWC_TEMP.TXT beside the program and starts it with a mode switch;\n"
      "the program overwrites that file with drawing commands.\n"
      "\n"
      "Modes (ANGLE in degrees, counter-clockwise):\n"
      "%s"
      "Without a switch the program shows only its settings page. This\n"
      "build has no window: one that would wait for the user ends as if\n"
      "closed, so a mode with a window answers without a construction.\n"
      "\n"
      "Quiet switches run a mode with a window at once, without it (here\n"
      "too): V1, V2, V3 are typed into its rows from the top and confirmed.\n"
      "A missing value or \"-\" keeps the value stored from the window; an\n"
      "invalid one draws nothing. The stored values stay as they were.\n"
      "%s"
      "\n"
      "Files:\n"
      "  %sJWC_TEMP.TXT\n"
      "      the exchange file, read and overwritten by every run with a\n"
      "      switch\n"
      "  %s\n"
      "      the settings file, rewritten at the end of every run\n"
      "\n"
      "Exit status: 0; 1 when the answer or the settings file could not be\n"
      "written.\n",
      kModeLines, kQuietLines, folder.c_str(), dat.c_str());
}

} // namespace

int main(int argc, char **argv) {
  const std::u16string exe = k726::ExecutablePath(argc > 0 ? argv[0] : nullptr);
  if (argc >= 2) {
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h") {
      PrintUsage(k726::PathForMessage(exe));
      return 0;
    }
    if (first == "--version") {
      std::printf("k726 %s\n", K726_VERSION);
      return 0;
    }
  }

  // Large blocks (the model's lists, the answer) are mapped and unmapped by
  // themselves. glibc would otherwise raise this threshold after the first
  // large free, and the old blocks of growing lists would stay in the heap,
  // adding a fifth to the peak of a large load.
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i)
    args.push_back(k726::NativeToPath(argv[i]));
  ui::HeadlessBackend backend;
  k726::RunReport report;
  const int code = k726::RunProgram(backend, exe, std::move(args), &report);
  for (const std::string &note : report.notes)
    std::fprintf(stderr, "k726: %s\n", note.c_str());
  for (const std::string &problem : report.problems)
    std::fprintf(stderr, "k726: %s\n", problem.c_str());
  return code;
}
