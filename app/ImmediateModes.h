//===- app/ImmediateModes.h - The modes that draw at once ------*- C++ -*-===//
//
// The immediate modes: a switch that draws from the indicated points, the
// selected entities and the second argument, without a window. Like the
// dialog-mode table (DialogModes.h) this table sits above the construction
// files and calls into them; the form runs it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "app/Measure.h"
#include "exchange/JwwGaibu.h"

#include <string>
#include <string_view>
#include <vector>

namespace k726 {

enum class ImmediateResult {
  NoMode,   // the switch names no immediate mode: nothing drawn
  Drawn,    // the mode ran (it may still have drawn nothing, e.g. radius 0)
  EndEarly, // a line mode without a selected line: the run ends at once
  Refused,  // the angle argument names no number: nothing drawn
};

/// Compares sw exactly with the switch of each immediate mode in table
/// order and carries out the first that matches; arg2 is the second
/// command-line argument. The angle of "/R4" and "/R7" reads as an angle
/// row does (ReadAngleArgument); a text that names no number draws nothing.
ImmediateResult RunImmediateMode(TJGdata &jg, const std::u16string &sw,
                                 const std::u16string &arg2);
/// The angle argument arg2 of "/R4" and "/R7" in degrees: an empty (absent)
/// argument is 0, any other reads as an angle row reads it ("30", "３０°",
/// "-22.5度"), and a refusal says why (RowReading::reason).
RowReading ReadAngleArgument(std::u16string_view arg2, double &deg);
/// The caption a refused angle argument is named by: "角度".
inline constexpr std::u16string_view kAngleArgumentCaption = u"角度";
/// The indicated points (1, 2) that the immediate mode sw reads and the
/// host did not send: the mode takes (0, 0) for each, as the host's own
/// file would have it, which is seldom what the user meant.
std::vector<int> MissingIndicatedPoints(const TJGdata &jg,
                                        std::u16string_view sw);
/// Whether RunImmediateMode carries out sw.
bool IsImmediateSwitch(std::u16string_view sw);
/// The switches RunImmediateMode compares, in that order.
std::vector<std::u16string> ImmediateSwitches();

} // namespace k726
