//===- tests/app/SwitchesTest.cpp - Every switch documented ---------------===//
//
// The switches the program accepts are exactly those of the guide's table,
// each with the kind the table gives it, its example folder, its picture and
// its end-to-end case.
// A mode added to a table of the program but not to docs/modes.json (or the
// other way round) fails here by name.
//
//===----------------------------------------------------------------------===//
#include "app/DialogModes.h"
#include "tests/app/DocModes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Switches are ASCII.
std::string Narrow(const std::u16string &s) {
  return std::string(s.begin(), s.end());
}

TEST(Switches, AcceptedAreExactlyThoseOfTheGuideTable) {
  std::map<std::u16string, std::string> documented;
  for (const DocSwitch &d : kDocSwitches)
    EXPECT_TRUE(documented.emplace(d.sw, d.kind).second)
        << Narrow(d.sw) << " twice in docs/modes.json";

  std::map<std::u16string, std::string> accepted;
  for (const k726::AcceptedSwitch &a : k726::AcceptedSwitches())
    EXPECT_TRUE(accepted.emplace(a.sw, a.kind).second)
        << Narrow(a.sw) << " is accepted twice";

  for (const auto &[sw, kind] : accepted) {
    const auto doc = documented.find(sw);
    if (doc == documented.end())
      ADD_FAILURE() << Narrow(sw) << " (" << kind
                    << ") is accepted but not in docs/modes.json";
    else
      EXPECT_EQ(doc->second, kind) << Narrow(sw) << "'s kind";
  }
  for (const auto &[sw, kind] : documented)
    if (!accepted.contains(sw))
      ADD_FAILURE() << Narrow(sw) << " (" << kind
                    << ") is in docs/modes.json but not accepted";
}

TEST(Switches, EachHasItsExampleAndPicture) {
  const fs::path root = K726_SOURCE_DIR;
  for (const DocSwitch &d : kDocSwitches) {
    EXPECT_TRUE(fs::is_regular_file(root / "examples/modes" / d.id / "run"))
        << Narrow(d.sw) << " has no example examples/modes/" << d.id;
    EXPECT_TRUE(fs::is_regular_file(root / "docs/img/modes" /
                                    (std::string(d.id) + ".svg")))
        << Narrow(d.sw) << " has no picture docs/img/modes/" << d.id << ".svg";
  }
}

// The first arguments of the cases in folder (each case's first line of
// "args").
std::set<std::u16string> CaseSwitches(const fs::path &folder) {
  std::set<std::u16string> out;
  for (const fs::directory_entry &c : fs::directory_iterator(folder)) {
    std::ifstream in(c.path() / "args", std::ios::binary);
    std::string line;
    if (!std::getline(in, line))
      continue;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    out.emplace(line.begin(), line.end());
  }
  return out;
}

// A mode runs from end to end in some case: one of tests/e2e/cases (the
// native and the Windows program), or for a dialog mode its quiet twin
// there or a window case of tests/win/window (the simulator and the real
// window under Wine).
TEST(Switches, EachModeHasAnEndToEndCase) {
  const fs::path root = K726_SOURCE_DIR;
  const std::set<std::u16string> e2e = CaseSwitches(root / "tests/e2e/cases");
  const std::set<std::u16string> window =
      CaseSwitches(root / "tests/win/window");
  std::map<std::string, std::u16string> quietOf;
  for (const DocSwitch &d : kDocSwitches)
    if (std::string(d.kind) == "quiet")
      quietOf[d.id] = d.sw;
  for (const DocSwitch &d : kDocSwitches) {
    const std::string kind = d.kind;
    if (kind == "quiet")
      continue;
    const bool has = e2e.contains(d.sw) ||
                     (kind == "dialog" &&
                      (window.contains(d.sw) || e2e.contains(quietOf[d.id])));
    EXPECT_TRUE(has) << Narrow(d.sw) << " has no end-to-end case (a folder"
                     << " of tests/e2e/cases"
                     << (kind == "dialog" ? " or tests/win/window" : "")
                     << " whose args start with it)";
  }
}

} // namespace
