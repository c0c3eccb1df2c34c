//===- app/Program.cpp - The program block --------------------------------===//
//
// Form1 is set for the length of the run only: the form belongs to the
// application object, which ends with this function.
//
//===----------------------------------------------------------------------===//
#include "app/Program.h"

#include "app/Unit1.h"

namespace k726 {

int RunProgram(ui::Backend &backend, std::u16string exeName,
               std::vector<std::u16string> args, RunReport *report) {
  RunReport unreported; // the exit code needs a record all the same
  if (!report)
    report = &unreported;
  ui::TApplication app(backend, std::move(exeName), std::move(args));
  app.Initialize();
  app.MainFormOnTaskBar = true;
  app.Title = u"k726 - 補助線の作図";
  app.CreateForm(Form1);
  Form1->Report = report;
  app.Run();
  Form1 = nullptr;
  return report->problems.empty() ? 0 : 1;
}

} // namespace k726
