//===- tests/support/SettingsFile.h - Expected settings files -*- C++ -*-===//
//
// The settings file a run is expected to write, built from the defaults of
// the guide's table (kDocSettingsDefaults) and the lines a test changes,
// named by their field (kDocSettingsNames), so that a new settings line,
// wherever it goes, changes the table and no test's literal.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "tests/app/DocModes.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Lines joined with CR LF after each, as the host's file and the settings
/// file end their lines.
inline std::string Lines(std::initializer_list<const char *> lines) {
  std::string s;
  for (const char *l : lines)
    s.append(l).append("\r\n");
  return s;
}

/// A settings file of exactly these lines, in the program's form (UTF-8
/// mark, CR LF): an older or hand-made file, whatever the table holds now.
inline std::string DatText(std::initializer_list<const char *> lines) {
  return "\xEF\xBB\xBF" + Lines(lines);
}

/// The number of lines the program writes.
inline constexpr std::size_t kSettingsLines = std::size(kDocSettingsDefaults);

/// A line of the settings file, named by its field ("cc6_s"; "left" and
/// "top" for the position), which stays right wherever lines are inserted,
/// or by its number from 1, which a loop over the table may compute.
struct SettingsLine {
  SettingsLine(const char *name) : SettingsLine(std::string_view(name)) {}
  SettingsLine(std::string_view name) {
    const auto *at = std::find(std::begin(kDocSettingsNames),
                               std::end(kDocSettingsNames), name);
    if (at == std::end(kDocSettingsNames))
      throw std::logic_error("no settings line " + std::string(name));
    index = static_cast<std::size_t>(at - std::begin(kDocSettingsNames));
  }
  SettingsLine(std::size_t line) : index(line - 1) {}
  SettingsLine(int line) : index(static_cast<std::size_t>(line) - 1) {}
  std::size_t index;
};

/// A settings file as the program writes it (UTF-8 mark, CR LF after each
/// line): head as its first lines, each {line, text} of changes in its
/// place, and the table's default everywhere else.
inline std::string SettingsFile(
    const std::vector<std::string> &head,
    std::initializer_list<std::pair<SettingsLine, const char *>> changes = {}) {
  std::vector<std::string> lines(std::begin(kDocSettingsDefaults),
                                 std::end(kDocSettingsDefaults));
  if (head.size() > lines.size())
    throw std::logic_error("more head lines than the settings file has");
  std::copy(head.begin(), head.end(), lines.begin());
  for (const auto &[line, text] : changes)
    lines.at(line.index) = text;
  std::string s = "\xEF\xBB\xBF";
  for (const std::string &l : lines)
    s.append(l).append("\r\n");
  return s;
}
