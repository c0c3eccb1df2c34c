//===- sim/SimOptions.cpp - The command line of k726-sim ------------------===//
#include "sim/SimOptions.h"

#include "common/TextFile.h"

namespace k726::sim {

namespace {

/// A whole decimal number, nothing else.
bool ParseCount(const std::string &s, int &out) {
  // Nine digits at most keep the value at or below 999999999, so the int arithmetic below cannot
  // overflow. Signs and blanks fail too, and out keeps its old value on any failure.
  if (s.empty() || s.size() > 9)
    return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

} // namespace

std::string ParseOptions(int argc, char **argv, Options &opts) {
  int i = 1;
  // The value of an option: after "=" in the same argument, or the next.
  auto value = [&](const std::string &arg, const std::string &name,
                   std::string &out) -> bool {
    // For "--dir=out" the name is 5 characters long and arg[5] is '=', so the value is "out";
    // "--dir=" gives an empty value, which is accepted.
    if (arg.size() > name.size() && arg[name.size()] == '=') {
      out = arg.substr(name.size() + 1);
      return true;
    }
    if (i + 1 >= argc)
      return false;
    // Whatever comes next is taken, even if it starts with "--". Advancing i keeps the main loop
    // from reading it again as an option.
    out = argv[++i];
    return true;
  };
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      // Step past the separator, so that the program's own arguments may begin with "--".
      ++i;
      break;
    }
    // i stays on this argument, so the loop after the options collects it first.
    if (arg.rfind("--", 0) != 0 && arg != "-h")
      break; // the program's arguments begin
    const std::string name = arg.substr(0, arg.find('='));
    std::string v;
    if (arg == "--help" || arg == "-h") {
      opts.help = true;
    } else if (name == "--dir") {
      if (!value(arg, name, v))
        return "--dir needs a folder";
      opts.dir = v;
    } else if (name == "--svg") {
      if (!value(arg, name, v))
        return "--svg needs a file name";
      opts.svg = v;
    } else if (name == "--view") {
      if (!value(arg, name, v))
        return "--view needs a host file";
      opts.viewHost = v;
      // The answer file is optional: a following argument that starts with "--" is left to the
      // main loop as the next option.
      if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
        opts.viewAnswer = argv[++i];
    } else if (name == "--edit" || name == "--choose") {
      if (!value(arg, name, v))
        return name + " needs N=" + (name == "--edit" ? "TEXT" : "INDEX");
      // The first '=' splits the value, so the text may hold more: "--edit=2=a=b" gives n 2 and
      // text "a=b".
      const size_t eq = v.find('=');
      Action a;
      a.option = name;
      // Only the form is checked here; Apply in SimScript.cpp tests N against the window's rows
      // when the action runs.
      if (eq == std::string::npos || !ParseCount(v.substr(0, eq), a.n))
        return name + " " + v + ": expected N=" +
               (name == "--edit" ? "TEXT with N from 1 to 6"
                                 : "INDEX with N from 1 to 3");
      if (name == "--edit") {
        a.kind = Action::Edit;
        a.text = k726::Utf8ToUtf16(v.substr(eq + 1));
      } else {
        a.kind = Action::Choose;
        if (!ParseCount(v.substr(eq + 1), a.index))
          return name + " " + v + ": the index is a whole number from 0";
      }
      // Actions pile up in command-line order, which is the order RunActions applies them, whereas
      // a repeated --dir or --svg replaces the earlier value.
      opts.actions.push_back(std::move(a));
    } else if (name == "--width") {
      if (!value(arg, name, v))
        return "--width needs a text";
      Action a;
      a.kind = Action::Width;
      a.option = name;
      a.text = k726::Utf8ToUtf16(v);
      opts.actions.push_back(std::move(a));
    } else if (name == "--page") {
      Action a;
      a.kind = Action::Page;
      a.option = name;
      if (!value(arg, name, v) || !ParseCount(v, a.n))
        return "--page needs 1, 2 or 3";
      opts.actions.push_back(std::move(a));
    } else if (name == "--type") {
      if (!value(arg, name, v))
        return "--type needs a text";
      Action a;
      a.kind = Action::Type;
      a.option = name;
      a.text = k726::Utf8ToUtf16(v);
      opts.actions.push_back(std::move(a));
    } else if (arg == "--read-line") {
      Action a;
      a.kind = Action::ReadLine;
      a.option = arg;
      opts.actions.push_back(std::move(a));
    } else if (arg == "--tab" || arg == "--back-tab") {
      Action a;
      a.kind = Action::Tab;
      a.n = arg == "--tab" ? 1 : -1;
      a.option = arg;
      opts.actions.push_back(std::move(a));
    } else if (arg == "--ok" || arg == "--cancel" || arg == "--close") {
      Action a;
      a.kind = arg == "--ok"       ? Action::Ok
               : arg == "--cancel" ? Action::Cancel
                                   : Action::Close;
      a.option = arg;
      opts.actions.push_back(std::move(a));
    } else {
      return "unknown option " + arg + " (see k726-sim --help)";
    }
  }
  for (; i < argc; ++i)
    opts.args.emplace_back(argv[i]);
  // Checked after the loop, so --svg may stand before or after --view.
  if (opts.viewHost) {
    if (!opts.svg)
      return "--view needs --svg FILE";
    if (!opts.actions.empty() || !opts.args.empty())
      return "--view runs nothing: no actions or program arguments";
  }
  return "";
}

} // namespace k726::sim
