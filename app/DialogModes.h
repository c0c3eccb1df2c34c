//===- app/DialogModes.h - Switches and the dialog-mode table -*- C++ -*-===//
//
// Which run a first argument asks for, and the dialog modes: each with its
// switch, the input rows of page "作図(&1)" (caption, field, the kind its
// text is read as, and how a count is stored), for a mode that needs more
// the rows of its page "注記(&3)", its check and construction (from the
// construction headers), and, where the check can say more, why it
// refused. kDialogModes (DialogModes.cpp) is the one table; the form, the
// quiet switches and the list of accepted switches walk it, so a new
// dialog mode is a new row.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "app/Measure.h"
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

/// How a row keeps what it read in its field, and its field as the text the
/// box opens with. A text field keeps the text as typed; a number field
/// takes the value read; a count field the count read.
enum class RowStore : uint8_t {
  Plain,
  /// An older count that the box shows as a real ("2" as FloatToText
  /// writes 2.0).
  CountShownAsReal,
  /// A count whose refused text stores kNotACount unless it is a whole
  /// number, so that the stored value fails the check again.
  TypedCount,
};

/// One row of page "作図(&1)": a label and an edit box bound to one field,
/// and the kind its text is read as (Measure.h), in the window and from a
/// quiet argument alike. A row without a caption stays hidden and binds
/// nothing.
struct InputRow {
  const char16_t *caption = nullptr;
  Field field{};
  RowKind kind{};
  RowStore store = RowStore::Plain;
};

/// The page has three rows (EditA1 to EditA3).
inline constexpr size_t kInputRows = 3;

/// Why a mode's check refused inputs that every row read: the row to name
/// (0 to 2 on page "作図(&1)", 3 to 5 on page "注記(&3)"; -1 for none) and
/// the reason, without the caption.
struct CheckRefusal {
  int row = -1;
  std::u16string reason;
};

/// A dialog mode. check takes the fields as the rows read them, brings an
/// angle into range where the mode does (writing it back) and tells whether
/// they are valid; draw constructs from valid ones. notes: the rows of a
/// page "注記(&3)" of the mode's own (EditB1 to EditB3), which only a mode
/// with such rows shows; their values come from the settings file in a
/// quiet run. why, where a check can say more than kCheckRefused: called
/// after the check refused.
struct DialogMode {
  const char16_t *sw;
  std::array<InputRow, kInputRows> rows;
  bool (*check)(TForm1 &);
  void (*draw)(TForm1 &);
  std::array<InputRow, kInputRows> notes{};
  CheckRefusal (*why)(const TForm1 &) = nullptr;
};

/// Whether the mode shows page "注記(&3)".
bool HasNotesPage(const DialogMode &mode);

/// Every dialog mode, in the order of the guide.
std::span<const DialogMode> DialogModes();

/// What a typed count holds after a text that is no count: below every
/// range a typed count may take (0 is a valid choice of some), so that the
/// stored value fails the check again, as StrToIntSafe's 0 does for the
/// older counts.
inline constexpr int32_t kNotACount = -1;

/// The text a row's edit box opens with, from its field.
std::u16string ShownText(const TForm1 &f, const InputRow &row);
/// What a row's text reads as. opened is the text its box opened with
/// (ShownText of the field then): that text, unchanged, reads as the
/// settings file reads it where it is the exponent form FloatToText writes
/// of a tiny or huge number ("1E-5"), which the grammar refuses when typed;
/// the program must not refuse what it wrote itself.
RowReading ReadingOf(const InputRow &row, std::u16string_view text,
                     std::u16string_view opened);
/// A typed text read as the row's kind (ReadingOf) into its field, as OK
/// reads the box. A refused text still sets the field as the settings file
/// would read it (a number by StrToFloatSafe, a count by StrToIntSafe or,
/// for a TypedCount, kNotACount unless it is a whole number; a text as
/// typed), so that what is stored after a refused OK is what it always was.
RowReading ReadTyped(TForm1 &f, const InputRow &row, std::u16string_view text,
                     std::u16string_view opened);

/// What a mode's check says when every row reads but the check refuses:
/// each value is fine alone, but not with the selection, the indicated
/// points or the other values (no selected line, too many points).
inline constexpr std::u16string_view kCheckRefused =
    u"この選択と値では作図できません";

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
