//===- app/Program.h - The program block -----------------------*- C++ -*-===//
//
// The program's start as one function, so that the executables of every
// platform and the tests run the same sequence on their own backend.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "app/RunReport.h"
#include "ui/Controls.h"

#include <string>
#include <vector>

namespace k726 {

/// Initialises the application, puts its main form on the task bar, sets
/// the title, creates Form1 and runs the loop until the application ends.
/// exeName is the executable's full path; args exclude the program name.
/// report, when given, receives what went wrong. Returns the process's exit
/// code: 1 when a problem was recorded, else 0.
int RunProgram(ui::Backend &backend, std::u16string exeName,
               std::vector<std::u16string> args, RunReport *report = nullptr);

} // namespace k726
