//===- tests/exchange/CommandsTestSupport.h - Fixture for command tests --===//
//
// The command tests drive a fresh exchange object after S_Init and compare
// the whole outgoing buffer; a table case names a call and the lines it must
// add.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Lines = std::vector<std::u16string>;

/// One call on the exchange object and every line it must send.
struct CommandCase {
  const char *name;
  std::function<void(TJGdata &)> call;
  Lines sent;
};

class CommandsTest : public ::testing::Test {
protected:
  CommandsTest() { g.S_Init(); }

  /// The buffer, after checking that its count agrees with it.
  const Lines &Sent() {
    EXPECT_EQ(g.t_MemN, static_cast<int32_t>(g.t_Mem.size()));
    return g.t_Mem;
  }

  /// Runs every case on its own fresh object.
  static void RunCases(const std::vector<CommandCase> &cases) {
    for (const CommandCase &c : cases) {
      SCOPED_TRACE(c.name);
      TJGdata fresh;
      fresh.S_Init();
      c.call(fresh);
      EXPECT_EQ(fresh.t_Mem, c.sent);
    }
  }

  TJGdata g;
};
