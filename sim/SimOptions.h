//===- sim/SimOptions.h - The command line of k726-sim ----------*- C++ -*-===//
//
// What k726-sim is asked to do: the folder, the script of actions, the
// picture and the program's own arguments, read from its command line by
// one parser, which the fuzz harness drives as well as main does.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "sim/SimScript.h"

#include <optional>
#include <string>
#include <vector>

namespace k726::sim {

struct Options {
  std::string dir = ".";
  std::vector<Action> actions;
  std::optional<std::string> svg;
  std::optional<std::string> viewHost, viewAnswer;
  std::vector<std::string> args;
  bool help = false;
};

/// Reads the command line (argv[1] on) into opts; a refusal message, or
/// "" when it is understood. Never reads past argv[argc - 1].
std::string ParseOptions(int argc, char **argv, Options &opts);

} // namespace k726::sim
