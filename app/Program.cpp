//===- app/Program.cpp - The program block --------------------------------===//
//
// Form1 is set for the length of the run only: the form belongs to the
// application object, which ends with this function. An allocation that
// fails outside the form's events still ends the run here, not the process.
//
//===----------------------------------------------------------------------===//
#include "app/Program.h"

#include "app/Unit1.h"

#include <new>
#include <optional>

namespace k726 {

int RunProgram(ui::Backend &backend, std::u16string exeName,
               std::vector<std::u16string> args, RunReport *report) {
  RunReport own;
  if (!report)
    report = &own;
  const size_t before = report->problems.size();
  bool outOfMemory = false;
  // The application is made inside the guard and from copies, so that a
  // failed allocation anywhere still finds the names of the run here.
  std::optional<ui::TApplication> app;
  try {
    app.emplace(backend, exeName, args);
    app->Initialize();
    app->MainFormOnTaskBar = true;
    app->Title = kProgramTitle;
    app->CreateForm(Form1);
    Form1->Report = report;
    app->Run();
    outOfMemory = Form1->RanOutOfMemory();
  } catch (const std::bad_alloc &) {
    // The form catches this in its own events; this is for the rest.
    outOfMemory = true;
    try {
      if (Form1)
        Form1->AbandonRun();
      else if (!args.empty())
        TForm1::DiscardAnswer(exeName);
    } catch (const std::bad_alloc &) {
      // Nothing more can be done; the exit status still tells.
    }
  }
  Form1 = nullptr;
  if (outOfMemory && report->problems.size() == before) {
    try {
      report->problems.emplace_back("out of memory");
    } catch (const std::bad_alloc &) {
    }
  }
  return outOfMemory || report->problems.size() > before ? 1 : 0;
}

} // namespace k726
