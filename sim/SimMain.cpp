//===- sim/SimMain.cpp - k726-sim: the program with a scripted user -------===//
//
// Runs the program's own run sequence on the headless backend as if its
// executable lay in DIR, with the actions of the command line as the user.
// A script is first run on a scratch copy of DIR's two files: only when
// every action applies there does the real run touch DIR, so a refused
// script leaves no trace. Runs are deterministic, so the two agree.
//
// --svg draws the host's file as it was before the run together with the
// answer; --view draws files without running anything. Names and arguments
// become UTF-16 as k726 takes them: losslessly, whatever their bytes.
//
//===----------------------------------------------------------------------===//
#include "app/Program.h"
#include "common/MyFunc.h"
#include "common/NativePath.h"
#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"
#include "sim/SimOptions.h"
#include "sim/SimScript.h"
#include "sim/SimSvg.h"
#include "ui/HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using k726::sim::Action;
using k726::sim::Options;

constexpr const char *kUsage =
    R"(usage: k726-sim [--dir DIR] [ACTION]... [--svg FILE] [--] [ARG]...
       k726-sim --view HOSTFILE [ANSWERFILE] --svg FILE
       k726-sim --help

Runs k726 as if its executable lay in DIR (default: the current folder):
it reads DIR/JWC_TEMP.TXT and DIR/k726.dat and writes them as k726 does.
ARG... are k726's arguments (/R12, /R7 -30, none for the settings run);
the first argument that is not an option starts them, or the one after --.

Actions, carried out in order on the window once it is shown:
  --edit N=TEXT     type TEXT into edit box N in place of its text: 1-3 on
                    page 作図(&1), 4-6 on page 注記(&3) where the mode has it
  --choose N=INDEX  select item INDEX (from 0) of combo box N (1-3)
  --width TEXT      type TEXT into the width box
  --type TEXT       type TEXT where the keyboard focus is: it replaces the
                    text that entering the box selected, else goes on at
                    its end (the window opens with the focus in its first
                    box, its text selected)
  --tab, --back-tab move the focus on as Tab and Shift+Tab do
  --page N          make page N (1, 2, or 3 where there is one) the active
                    page
  --read-line       say on stdout what the reading line under the rows
                    shows now: "reading: TEXT"
  --ok              press OK; an OK the window refuses is said on stdout
                    with the row that takes the focus and the reason the
                    reading line gives, for example
                      refused: row 2 (Ｙスパン): Ｙスパン：「3@」の後に長さがありません
  --cancel          press Cancel
  --close           press the close box
A window still open after the last action is closed by its close box.
An action that cannot apply (a hidden edit box, an index outside the list,
no window left open, typing where the focus takes no text) or an unknown
option is refused before the run: a message on stderr, exit status 2, and
no file is touched. So is a run whose files cannot be copied for the trial
(a full temporary folder). A run that shows its window says on stdout which
page is in front and which control has the focus as it opens, for example
  window: page TabSheet1, focus EditA1

  --svg FILE        also draw the host's file as it was before the run and
                    the answer, as an SVG picture
  --view HOSTFILE [ANSWERFILE]
                    run nothing: draw the given files (with --svg FILE)

Example:
  k726-sim --dir D --edit 1=10 --edit 2=-4 --ok --svg r12.svg -- /R12
)";

int Refuse(const std::string &message) {
  std::fprintf(stderr, "k726-sim: %s\n", message.c_str());
  return 2;
}

struct RunResult {
  int exitCode = 0;
  k726::sim::Outcome outcome;
  k726::RunReport report;
};

/// One run of the program in folder dir with the script as its user.
RunResult RunIn(const std::string &dir, const Options &opts) {
  std::vector<std::u16string> args;
  for (const std::string &a : opts.args)
    args.push_back(k726::NativeToPath(a));
  ui::HeadlessBackend backend;
  RunResult r;
  bool shown = false;
  backend.Interact = [&](ui::TForm &form) {
    shown = true;
    r.outcome = k726::sim::RunActions(form, opts.actions);
  };
  r.exitCode = k726::RunProgram(
      backend, k726::NativeToPath((fs::path(dir) / "k726").string()),
      std::move(args), &r.report);
  if (!shown)
    r.outcome.refusal = k726::sim::NoWindowRefusal(opts.actions);
  return r;
}

/// A fresh folder for the trial run, removed again when it goes.
class ScratchDir {
public:
  ScratchDir() {
    const char *tmp = std::getenv("TMPDIR");
    std::string templ =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/k726-sim.XXXXXX";
    if (mkdtemp(templ.data()))
      path_ = templ;
  }
  ~ScratchDir() {
    if (!path_.empty()) {
      std::error_code ec;
      fs::remove_all(path_, ec);
    }
  }
  const std::string &path() const { return path_; }

private:
  std::string path_;
};

/// Runs the script on copies of dir's files; the refusal, or "".
std::string TrialRun(const Options &opts, std::string &problem) {
  ScratchDir scratch;
  if (scratch.path().empty()) {
    problem = "cannot make a scratch folder";
    return "";
  }
  // A trial on missing files could accept what the real run refuses, so a
  // copy that fails ends here. What is not a regular file (a FIFO, a
  // device) the program treats as absent: it is not copied either.
  for (const char *name : {"JWC_TEMP.TXT", "k726.dat"}) {
    std::error_code ec;
    const fs::path from = fs::path(opts.dir) / name;
    if (!fs::is_regular_file(from, ec))
      continue;
    if (!fs::copy_file(from, fs::path(scratch.path()) / name, ec) || ec) {
      problem = "cannot copy " + from.string() +
                " into a scratch folder: " + ec.message();
      return "";
    }
  }
  return RunIn(scratch.path(), opts).outcome.refusal;
}

std::unique_ptr<TJGdata> Load(const std::string &file) {
  auto jg = std::make_unique<TJGdata>();
  jg->OpenTempFile(k726::NativeToPath(file));
  return jg;
}

int WriteSvg(const std::string &file, const std::string &svg) {
  if (k726::WriteFileAtomic(k726::NativeToPath(file), svg))
    return 0;
  std::fprintf(stderr, "k726-sim: cannot write %s\n", file.c_str());
  return 1;
}

std::u16string Caption(const Options &opts,
                       const std::vector<k726::sim::TypedValue> &typed,
                       const TJGdata *host) {
  std::u16string c = u"k726";
  // Appended piece by piece: a literal + temporary chain here makes the
  // optimised GCC 12 build warn falsely (-Wrestrict).
  for (const std::string &a : opts.args)
    c.append(u" ").append(k726::Utf8ToUtf16(a));
  if (opts.args.empty())
    c += u" (settings)";
  for (const auto &t : typed)
    c.append(u"  ").append(t.caption).append(u" = ").append(t.value);
  // The lines of several modes follow the host's axis angle, which the
  // picture cannot show otherwise.
  if (host && host->Jikukaku != 0)
    c.append(u"  軸角 = ").append(FloatToText(host->Jikukaku)).append(u"°");
  return c;
}

int View(const Options &opts) {
  std::error_code ec;
  for (const auto *f : {&opts.viewHost, &opts.viewAnswer})
    if (*f && !fs::is_regular_file(**f, ec))
      return Refuse("no such file: " + **f);
  auto host = Load(*opts.viewHost);
  std::unique_ptr<TJGdata> answer;
  std::u16string caption =
      k726::Utf8ToUtf16(fs::path(*opts.viewHost).filename().string());
  if (opts.viewAnswer) {
    answer = Load(*opts.viewAnswer);
    caption += u" + " + k726::Utf8ToUtf16(
                            fs::path(*opts.viewAnswer).filename().string());
  }
  return WriteSvg(*opts.svg,
                  k726::sim::DrawPicture(host.get(), answer.get(), caption));
}

} // namespace

int main(int argc, char **argv) {
  Options opts;
  if (std::string why = k726::sim::ParseOptions(argc, argv, opts); !why.empty())
    return Refuse(why);
  if (opts.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (opts.viewHost)
    return View(opts);

  std::error_code ec;
  if (!fs::is_directory(opts.dir, ec))
    return Refuse("no such folder: " + opts.dir);

  std::string problem;
  if (std::string why = TrialRun(opts, problem); !why.empty())
    return Refuse(why);
  if (!problem.empty())
    return Refuse(problem);

  const std::string hostFile = (fs::path(opts.dir) / "JWC_TEMP.TXT").string();
  std::unique_ptr<TJGdata> host;
  if (opts.svg)
    host = Load(hostFile); // as it was before the run

  RunResult run = RunIn(opts.dir, opts);
  // The trial said otherwise, and the folder is already written: too late
  // to refuse ("nothing touched"), so it is a failed run.
  if (!run.outcome.refusal.empty()) {
    std::fprintf(stderr, "k726-sim: the run did not go as its trial: %s\n",
                 run.outcome.refusal.c_str());
    run.exitCode = 1;
  }
  if (!run.outcome.openPage.empty())
    std::printf("window: page %s, focus %s\n",
                k726::Utf16ToUtf8(run.outcome.openPage).c_str(),
                run.outcome.openFocus.empty()
                    ? "none"
                    : k726::Utf16ToUtf8(run.outcome.openFocus).c_str());
  for (const std::u16string &line : run.outcome.said)
    std::printf("%s\n", k726::Utf16ToUtf8(line).c_str());
  // What the program could not do, as k726 says it.
  for (const auto *list : {&run.report.notes, &run.report.problems})
    for (const std::string &line : *list)
      std::fprintf(stderr, "k726-sim: %s\n", line.c_str());
  if (!opts.svg)
    return run.exitCode;

  // A settings run writes no answer: the host's file is all there is.
  std::unique_ptr<TJGdata> answer;
  if (!opts.args.empty())
    answer = Load(hostFile);
  const int svgStatus = WriteSvg(
      *opts.svg,
      k726::sim::DrawPicture(host.get(), answer.get(),
                             Caption(opts, run.outcome.typed, host.get())));
  return run.exitCode != 0 ? run.exitCode : svgStatus;
}
