//===- app/ImmediateModes.h - The modes that draw at once ------*- C++ -*-===//
//
// The immediate modes: a switch that draws from the indicated points, the
// selected entities and the second argument, without a window. Like the
// dialog-mode table (DialogModes.h) this table sits above the construction
// files and calls into them; the form runs it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <string>
#include <string_view>
#include <vector>

namespace k726 {

enum class ImmediateResult {
  NoMode,   // the switch names no immediate mode: nothing drawn
  Drawn,    // the mode ran (it may still have drawn nothing, e.g. radius 0)
  EndEarly, // a line mode without a selected line: the run ends at once
};

/// Compares sw exactly with the switch of each immediate mode in table
/// order and carries out the first that matches; arg2 is the second
/// command-line argument.
ImmediateResult RunImmediateMode(TJGdata &jg, const std::u16string &sw,
                                 const std::u16string &arg2);
/// Whether RunImmediateMode carries out sw.
bool IsImmediateSwitch(std::u16string_view sw);
/// The switches RunImmediateMode compares, in that order.
std::vector<std::u16string> ImmediateSwitches();

} // namespace k726
