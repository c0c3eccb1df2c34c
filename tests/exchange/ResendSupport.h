//===- tests/exchange/ResendSupport.h - Re-send test helpers ----*- C++ -*-===//
//
// A scripted Esc key; the records and the outgoing buffer as texts come
// from tests/support/Records.h.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/Records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace k726::test {

/// The Esc key for one test: poll k (0-based) answers answers[k], later
/// polls answer false. Counts the polls; restores the previous probe.
class EscapeScript {
public:
  explicit EscapeScript(std::vector<bool> answers = {}) {
    Answers() = std::move(answers);
    Polls() = 0;
    previous_ = k726::SetEscapeProbe(&Probe);
  }
  ~EscapeScript() { k726::SetEscapeProbe(previous_); }
  EscapeScript(const EscapeScript &) = delete;
  EscapeScript &operator=(const EscapeScript &) = delete;

  std::size_t polls() const { return Polls(); }

private:
  static std::vector<bool> &Answers() {
    static std::vector<bool> answers;
    return answers;
  }
  static std::size_t &Polls() {
    static std::size_t polls = 0;
    return polls;
  }
  static bool Probe() {
    const std::size_t k = Polls()++;
    return k < Answers().size() && Answers()[k];
  }

  k726::EscapeProbe previous_ = nullptr;
};

} // namespace k726::test
