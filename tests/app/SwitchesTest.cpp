//===- tests/app/SwitchesTest.cpp - Every switch documented ---------------===//
//
// The switches the program accepts are exactly those of the guide's table,
// each with the kind the table gives it, its example folder and its picture.
// A mode added to a table of the program but not to docs/modes.json (or the
// other way round) fails here by name.
//
//===----------------------------------------------------------------------===//
#include "DocModes.h"
#include "app/Unit1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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
  for (const AcceptedSwitch &a : AcceptedSwitches())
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

} // namespace
