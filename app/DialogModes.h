//===- app/DialogModes.h - The switches and the dialog-mode table -*- C++
//-*-===//
//
// Which run a first argument asks for, and the dialog modes: each with its
// switch, the input rows of page "作図(&1)" and its check and construction
// (Construct.h and the other construction headers). kDialogModes
// (DialogModes.cpp) is the one table; the form, the quiet switches and the
// list of accepted switches walk it, so a new dialog mode is a new row.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "app/SettingsFormat.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TForm1;

namespace ui {
class TApplication;
}

namespace k726 {

/// How a row turns the text of its edit box into its field, and its field
/// into the text the box opens with.
enum class RowStore : uint8_t {
  /// As the settings file reads and writes the field (SetFieldText): a
  /// number or an older count from any text, a text as typed for the
  /// mode's check to parse.
  Plain,
  /// An older count that the box shows as a real ("2" as FloatToText
  /// writes 2.0).
  CountShownAsReal,
  /// A count typed with full-width digits too (ParseCount); a text that is
  /// no count stores kNotACount and fails the check.
  TypedCount,
};

/// One row of page "作図(&1)": a label and an edit box bound to one field.
/// A row without a caption stays hidden and binds nothing.
struct InputRow {
  const char16_t *caption = nullptr;
  Field field{};
  RowStore store = RowStore::Plain;
};

/// The page has three rows (EditA1 to EditA3).
inline constexpr size_t kInputRows = 3;

/// A dialog mode. check takes the fields as the rows read them, brings an
/// angle into range where the mode does (writing it back) and tells whether
/// they are valid; draw constructs from valid ones.
struct DialogMode {
  const char16_t *sw;
  std::array<InputRow, kInputRows> rows;
  bool (*check)(TForm1 &);
  void (*draw)(TForm1 &);
};

/// Every dialog mode, in the order of the guide.
std::span<const DialogMode> DialogModes();

/// What a typed count holds after a text that is no count: below every
/// range a typed count may take (0 is a valid choice of some), so that the
/// stored value fails the check again, as StrToIntSafe's 0 does for the
/// older counts.
inline constexpr int32_t kNotACount = -1;

/// The text a row's edit box opens with, from its field.
std::u16string ShownText(const TForm1 &f, const InputRow &row);
/// A typed text converted into the row's field, as OK reads the box; false
/// for a text the row refuses (which then fails the check).
bool ReadTyped(TForm1 &f, const InputRow &row, std::u16string_view text);

/// The quiet twin of a dialog mode's switch: "/Q" and the switch without
/// its slash ("/R12" gives "/QR12"). It runs the mode at once, without the
/// window, on the values that follow it.
std::u16string QuietSwitch(std::u16string_view dialogSwitch);

/// What a run does, from its first argument (compared exactly).
enum class RunKind : uint8_t {
  Settings,  // no argument: the settings page, no answer for the host
  Immediate, // an immediate mode: it draws at once
  Dialog,    // a dialog mode: the input page
  Quiet,     // a dialog mode's quiet twin: it draws at once from arguments
  Unknown,   // names no mode: the answer holds the frame alone
};

struct RunSwitch {
  RunKind kind;
  const DialogMode *mode; // the dialog mode of Dialog and Quiet, else null
};

/// The one classification of a run's first argument.
RunSwitch ClassifyRun(const ui::TApplication &app);

/// One switch the program accepts, with its kind as docs/modes.json names
/// it.
struct AcceptedSwitch {
  std::u16string sw;
  const char *kind;
};
/// Every switch the program accepts: the immediate modes, the dialog modes,
/// then their quiet twins. A new kind of switch adds its own here; a test
/// holds the list to docs/modes.json.
std::vector<AcceptedSwitch> AcceptedSwitches();

} // namespace k726
