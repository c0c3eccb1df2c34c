//===- app/RunReport.h - What a run tells its front end --------*- C++ -*-===//
//
// The form records what went wrong while it wrote its files, so that a
// front end which may speak can say which file and why: the Linux entry
// point prints every entry on stderr, the Windows program shows nothing.
// Only the exit code depends on it there.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <vector>

namespace k726 {

/// Texts are UTF-8, whole sentences without the program's name.
struct RunReport {
  /// Failures the user loses something by, such as "cannot write <path>:
  /// <reason>". Any entry makes the run's exit code 1.
  std::vector<std::string> problems;
  /// What the run handled as designed but the user may want to know, such
  /// as an exchange file that could not be read. The exit code stays 0.
  std::vector<std::string> notes;
};

} // namespace k726
