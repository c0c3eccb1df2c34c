//===- app/DialogModes.cpp - The switches and the dialog-mode table -------===//
//
// A new dialog mode is one row of kDialogModes: its switch, up to three
// rows (caption, field, the kind its text is read as, and for a count how
// it is stored; rows left out stay hidden) and its check and construction,
// which take the fields of the form.
//
//===----------------------------------------------------------------------===//
#include "app/DialogModes.h"

#include "app/Construct.h"
#include "app/ConstructCurves.h"
#include "app/ConstructGrid.h"
#include "app/ConstructLayout.h"
#include "app/ConstructMeasured.h"
#include "app/ConstructRoof.h"
#include "app/ConstructSupport.h"
#include "app/ImmediateModes.h"
#include "app/Measure.h"
#include "app/Unit1.h"
#include "common/MyFunc.h"

#include <optional>
#include <variant>

namespace k726 {
namespace {

using F = TForm1;
// Only the row of "/R11" uses this; ShownText then writes its count through FloatToText.
constexpr RowStore kAsReal = RowStore::CountShownAsReal;
// For a refused text, ReadTyped stores kNotACount under this rule, or the number itself when the
// text is a whole number outside the row's range.
constexpr RowStore kTyped = RowStore::TypedCount;

// The kinds the rows take most often. A row's kind refuses what its mode's
// check refuses of the value alone, so that the refusal names the row.
constexpr RowKind kPositive = LengthRow(Bound::Positive);  // above 1E-10
constexpr RowKind kStep = SignedLengthRow(Bound::NonZero); // either way
constexpr RowKind kAngle = AngleRow();
// Refuses a step of 0, with which start angle plus k steps would be the same angle for every k.
constexpr RowKind kAngleStep = AngleRow(Bound::NonZero);
constexpr RowKind kCount = CountRow(1, kMaxCount);
// The same bounds as ValidDivisionCount, so 1 or 10001 is refused at the row, by its caption,
// before the mode's check runs.
constexpr RowKind kParts = CountRow(2, kMaxCount); // a count of parts
constexpr RowKind kOneOrZero = ChoiceRow(0, 1);
constexpr RowKind kSpans = SpanListRow();
constexpr RowKind kSlope = SlopeRow();
// "/C17": the circle's diameter on paper, the host's text type, the place.
constexpr RowKind kTextType = CountRow(1, kMaxTextType);
constexpr RowKind kPlace = ChoiceRow(kC17StartSides, kC17BothSides);

// The values are matched by position, so their order here has to follow the members of C17Texts.
// Both the check and the construction of "/C17" take their values through this function and so see
// the same six.
C17Texts C17Of(const F &f) {
  return {f.cc17_x, f.cc17_y, f.cc17_l, f.cc17_d, f.cc17_t, f.cc17_s};
}

// What the rows' kinds leave to the checks of "/C17" and "/C18": the names,
// and the count of columns.
CheckRefusal WhyC17(const F &f) {
  // Row 2 is the third row of page "作図(&1)", the names. It is read as plain text, so their form is
  // tested only here and in the check.
  if (!ParseGridNames(f.cc17_l))
    return {2, u"X と Y の最初の符号を空白で区切って入力してください"
               u"（X1 のように数字で終わる名前、I と O を除く英大文字 1 字、"
               u"または -）"};
  // A default CheckRefusal (row -1, empty reason) means there is nothing more precise to tell.
  return {};
}
CheckRefusal WhyC18(const F &f) {
  // The count comes from the selection and not from the typed column size, hence -1: no row to
  // blame. Exactly kMaxColumns crossings still pass; one more is refused.
  if (Crossings(*f.JG, kMaxColumns).size() > kMaxColumns)
    return {-1, u"交点が " + IntToText(static_cast<int32_t>(kMaxColumns)) +
                    u" を超えます"};
  return {};
}

// "/C19" and "/C20": once both rows read, only the count of what the pitch
// lays out can refuse, and a larger pitch is the cure.
CheckRefusal TooMany(const char16_t *what) {
  // Row 0 is the largest spacing in both modes. Nothing is counted again here: the reason rests on
  // the check having refused already, so this must not be called after a check that passed. The
  // argument is the noun for what was counted, points or line segments.
  return {0, u"この間隔では" + std::u16string(what) + u"が " +
                 IntToText(static_cast<int32_t>(kMaxLayoutCount)) +
                 u" を超えます"};
}

// The order of the rows is the order of DialogModes and AcceptedSwitches. The lambdas capture
// nothing, so they convert to the plain function pointers of DialogMode, and the table stays
// constexpr for RowsAreSound to walk. Many of them dereference f.JG, which therefore has to be set
// before check, draw or why is called. An empty {} before a why stands for the notes rows, which
// the mode does not have.
constexpr DialogMode kDialogModes[] = {
    {u"/R10",
     {{{u"半\u3000径", &F::c10_r, kPositive},
       {u"偏平率", &F::c10_h, kPositive},
       {u"傾き角度[°]", &F::c10_a, kAngle}}},
     [](F &f) { return CheckR10(f.c10_r, f.c10_h, f.c10_a); },
     [](F &f) { DrawR10(*f.JG, f.c10_r, f.c10_h, f.c10_a); }},
    {u"/R11",
     {{{u"分割数", &F::c11_n, kParts, kAsReal}}},
     [](F &f) { return CheckR11(f.c11_n); },
     [](F &f) { DrawR11(*f.JG, f.c11_n); }},
    {u"/R12",
     {{{u"開始半径", &F::c12_r, kPositive},
       {u"半径増分", &F::c12_d, kStep},
       {u"作図数", &F::c12_n, kCount}}},
     [](F &f) { return CheckR12(f.c12_r, f.c12_d, f.c12_n); },
     [](F &f) { DrawR12(*f.JG, f.c12_r, f.c12_d, f.c12_n); }},
    {u"/R13",
     {{{u"角度\uFF3B°\uFF3D", &F::c13_a, kAngle},
       {u"距離増分", &F::c13_d, kStep},
       {u"作図数", &F::c13_n, kCount}}},
     [](F &f) { return CheckR13(f.c13_a, f.c13_d, f.c13_n); },
     [](F &f) { DrawR13(*f.JG, f.c13_a, f.c13_d, f.c13_n); }},
    {u"/R14",
     {{{u"角度\uFF3B°\uFF3D", &F::c14_a, kAngle},
       {u"距離増分", &F::c14_d, kStep},
       {u"作図数", &F::c14_n, kCount}}},
     [](F &f) { return CheckR14(*f.JG, f.c14_a, f.c14_d, f.c14_n); },
     [](F &f) { DrawR14(*f.JG, f.c14_a, f.c14_d, f.c14_n); }},
    {u"/R15",
     {{{u"間\u3000隔", &F::c15_d, kStep},
       {u"作図数(\uFF0B片側)", &F::c15_n, kCount}}},
     [](F &f) { return CheckR15(f.c15_d, f.c15_n); },
     [](F &f) { DrawR15(*f.JG, f.c15_d, f.c15_n, f.ltp); }},
    {u"/C4",
     {{{u"間\u3000隔", &F::cc4_d, kPositive}}},
     [](F &f) { return CheckC4(f.cc4_d); },
     [](F &f) { DrawC4(*f.JG, f.cc4_d); }},
    {u"/C5",
     {{{u"開始角度[°]", &F::cc5_a, kAngle},
       {u"角度増分[°]", &F::cc5_d, kAngleStep},
       {u"作図数", &F::cc5_n, kCount}}},
     [](F &f) { return CheckC5(f.cc5_a, f.cc5_d, f.cc5_n); },
     [](F &f) { DrawC5(*f.JG, f.cc5_a, f.cc5_d, f.cc5_n); }},
    {u"/C6",
     {{{u"距\u3000離", &F::cc6_s, kSpans},
       {u"両\u3000側", &F::cc6_b, kOneOrZero, kTyped},
       {u"線\u3000分", &F::cc6_l, kOneOrZero, kTyped}}},
     [](F &f) { return CheckC6(*f.JG, f.cc6_s, f.cc6_b, f.cc6_l); },
     [](F &f) { DrawC6(*f.JG, f.cc6_s, f.cc6_b, f.cc6_l); }},
    {u"/C7",
     {{{u"勾\u3000配", &F::cc7_g, kSlope},
       {u"方\u3000向", &F::cc7_d, ChoiceRow(1, 3), kTyped},
       {u"半直線", &F::cc7_r, ChoiceRow(0, 2), kTyped}}},
     [](F &f) { return CheckC7(f.cc7_g, f.cc7_d, f.cc7_r); },
     [](F &f) { DrawC7(*f.JG, f.cc7_g, f.cc7_d, f.cc7_r); }},
    {u"/C8",
     {{{u"分割数", &F::cc8_n, kParts, kTyped}}},
     [](F &f) { return CheckC8(f.cc8_n); },
     [](F &f) { DrawC8(*f.JG, f.cc8_n); }},
    {u"/C9",
     {{{u"\uFF38スパン", &F::cc9_x, kSpans},
       {u"\uFF39スパン", &F::cc9_y, kSpans},
       {u"出", &F::cc9_e, LengthRow()}}},
     [](F &f) { return CheckC9(f.cc9_x, f.cc9_y, f.cc9_e); },
     [](F &f) { DrawC9(*f.JG, f.cc9_x, f.cc9_y, f.cc9_e); }},
    {u"/C10",
     {{{u"勾配\uFF11", &F::cc10_g1, kSlope},
       {u"勾配\uFF12", &F::cc10_g2, kSlope}}},
     [](F &f) { return CheckC10(f.cc10_g1, f.cc10_g2); },
     [](F &f) { DrawC10(*f.JG, f.cc10_g1, f.cc10_g2); }},
    {u"/C11",
     {{{u"分割数", &F::cc11_n, kParts, kTyped}}},
     [](F &f) { return CheckC11(f.cc11_n); },
     [](F &f) { DrawC11(*f.JG, f.cc11_n); }},
    {u"/C12",
     {{{u"間\u3000隔", &F::cc12_d, kPositive}}},
     [](F &f) { return CheckC12(f.cc12_d); },
     [](F &f) { DrawC12(*f.JG, f.cc12_d); }},
    {u"/C13",
     {{{u"矢\u3000高", &F::cc13_h, SignedLengthRow(Bound::NonZero)}}},
     [](F &f) { return CheckC13(f.cc13_h); },
     [](F &f) { DrawC13(*f.JG, f.cc13_h); }},
    {u"/C14",
     {{{u"半\u3000径", &F::cc14_r, kPositive}}},
     [](F &f) { return CheckC14(f.cc14_r); },
     [](F &f) { DrawC14(*f.JG, f.cc14_r); }},
    {u"/C16",
     {{{u"分割数", &F::cc16_n, kParts, kTyped}}},
     [](F &f) { return CheckC16(f.cc16_n); },
     [](F &f) { DrawC16(*f.JG, f.cc16_n); }},
    {u"/C17",
     {{{u"\uFF38スパン", &F::cc17_x, kSpans},
       {u"\uFF39スパン", &F::cc17_y, kSpans},
       {u"符\u3000号", &F::cc17_l, TextRow()}}},
     [](F &f) { return CheckC17(C17Of(f)); },
     [](F &f) { DrawC17(*f.JG, C17Of(f), f.lgrp); },
     {{{u"符号径", &F::cc17_d, kPositive},
       {u"文字種", &F::cc17_t, kTextType, kTyped},
       {u"配\u3000置", &F::cc17_s, kPlace, kTyped}}},
     WhyC17},
    {u"/C18",
     {{{u"柱寸法", &F::cc18_b, kPositive}}},
     [](F &f) { return CheckC18(*f.JG, f.cc18_b); },
     [](F &f) { DrawC18(*f.JG, f.cc18_b); },
     {},
     WhyC18},
    {u"/C19",
     {{{u"最大間隔", &F::cc19_p, kPositive},
       {u"端\u3000点", &F::cc19_e, kOneOrZero, kTyped}}},
     [](F &f) { return CheckC19(*f.JG, f.cc19_p, f.cc19_e); },
     [](F &f) { DrawC19(*f.JG, f.cc19_p, f.cc19_e); },
     {},
     [](const F &) { return TooMany(u"点"); }},
    {u"/C20",
     {{{u"最大間隔", &F::cc20_p, kPositive},
       {u"端\u3000部", &F::cc20_e, kOneOrZero, kTyped}}},
     [](F &f) { return CheckC20(*f.JG, f.cc20_p, f.cc20_e); },
     [](F &f) { DrawC20(*f.JG, f.cc20_p, f.cc20_e); },
     {},
     [](const F &) { return TooMany(u"線分"); }},
    {u"/C21",
     {{{u"勾\u3000配", &F::cc21_g, TextRow()},
       {u"軒の出", &F::cc21_o, LengthRow()}}},
     [](F &f) { return !CheckC21(*f.JG, f.cc21_g, f.cc21_o); },
     [](F &f) { DrawC21(*f.JG, f.cc21_g, f.cc21_o); },
     {},
     [](const F &f) {
       // CheckC21 returns the refusal itself, and nothing when the values are valid, which is why
       // the check above negates it. It is run again here to fetch the row and the reason.
       const auto r = CheckC21(*f.JG, f.cc21_g, f.cc21_o);
       return r ? CheckRefusal{r->row, r->reason} : CheckRefusal{};
     }},
};

/// Every shown row binds a field of the form that can hold what its kind
/// reads: a count a count, a number a number or a text, the others a text;
/// a store that reads a count binds a count.
constexpr bool RowsAreSound() {
  for (const DialogMode &mode : kDialogModes)
    for (const auto *page : {&mode.rows, &mode.notes})
      for (const InputRow &row : *page) {
        // A hidden row keeps a default Field, whose alternative says nothing about the row, so it
        // is not tested.
        if (!row.caption)
          continue;
        // ReadTyped handles texts and numbers and takes everything else for a count, so a window
        // edge would make std::get throw in CountOf.
        if (std::holds_alternative<WindowEdge>(row.field))
          return false;
        const bool count = std::holds_alternative<int32_t F::*>(row.field);
        const bool number = std::holds_alternative<double F::*>(row.field);
        const MeasureKind k = row.kind.kind;
        const bool countKind =
            k == MeasureKind::Count || k == MeasureKind::Choice;
        const bool numberKind =
            k == MeasureKind::Number || k == MeasureKind::Angle;
        // Counts have to match both ways, but a text field may take a number kind, since it keeps
        // the text as typed. A number field with a count kind fails on the first half, one with a
        // slope or span kind on the second.
        if (count != countKind || (number && !numberKind))
          return false;
        // Both other stores reach the field through std::get<int32_t F::*>, which throws on any
        // other alternative.
        if (row.store != RowStore::Plain && !count)
          return false;
      }
  return true;
}
// Turns a badly bound row into a build error instead of a std::bad_variant_access when the mode is
// opened.
static_assert(RowsAreSound());

// Precondition: the row binds a count. ReadTyped calls this only after ruling out text and number
// fields, and RowsAreSound excludes the window edges.
int32_t &CountOf(F &f, const InputRow &row) {
  return f.*std::get<int32_t F::*>(row.field);
}

} // namespace

// The span views a static table, so it and pointers to its modes stay valid for the whole run.
std::span<const DialogMode> DialogModes() { return kDialogModes; }

bool HasNotesPage(const DialogMode &mode) {
  for (const InputRow &row : mode.notes)
    if (row.caption)
      return true;
  return false;
}

std::u16string ShownText(const TForm1 &f, const InputRow &row) {
  // Every int32_t is exact as a double, so the conversion loses no digit.
  if (row.store == RowStore::CountShownAsReal)
    return FloatToText(
        static_cast<double>(f.*std::get<int32_t F::*>(row.field)));
  return FieldText(f, row.field);
}

namespace {

/// The program's own text of a number in exponent form, still unchanged.
bool OwnExponentText(const InputRow &row, std::u16string_view text,
                     std::u16string_view opened) {
  // All three conditions are needed: "1E-5" left as the box opened passes, while "1E-5" typed over
  // another text goes to the grammar. Without an exponent the ordinary reading applies.
  return std::holds_alternative<double F::*>(row.field) && text == opened &&
         text.find_first_of(u"Ee") != std::u16string_view::npos;
}

} // namespace

RowReading ReadingOf(const InputRow &row, std::u16string_view text,
                     std::u16string_view opened) {
  // Only the notation is exempt from the grammar; the value still has to satisfy the row's kind.
  if (OwnExponentText(row, text, opened))
    return CheckValue(row.kind, StrToFloatSafe(text));
  return ReadRow(row.kind, text);
}

RowReading ReadTyped(TForm1 &f, const InputRow &row, std::u16string_view text,
                     std::u16string_view opened) {
  if (OwnExponentText(row, text, opened)) {
    // The field is set first and then checked by its own value, so the verdict is about exactly
    // what was stored.
    SetFieldText(f, row.field, text);
    return CheckValue(row.kind, f.*std::get<double F::*>(row.field));
  }
  Measured m;
  // m is used below only where reading.ok holds.
  RowReading reading = ReadRow(row.kind, text, &m);
  if (std::holds_alternative<std::u16string F::*>(row.field)) {
    // Stored whether or not the reading succeeded, so a refused text is kept too.
    f.*std::get<std::u16string F::*>(row.field) = text;
  } else if (std::holds_alternative<double F::*>(row.field)) {
    if (reading.ok)
      f.*std::get<double F::*>(row.field) = m.value;
    else
      SetFieldText(f, row.field, text);
  } else if (reading.ok) {
    // The count comes from the same reading that gave the verdict; the text is not parsed a second
    // time.
    CountOf(f, row) = m.count;
  } else if (row.store != RowStore::TypedCount) {
    // Refused texts of the Plain and CountShownAsReal stores end here.
    SetFieldText(f, row.field, text);
  } else {
    // In the direction row of "/C7" (1 to 3), a typed 7 is stored as 7 and "abc" as -1; both lie
    // outside the range, so the check refuses them again.
    const std::optional<int32_t> n = ParseCount(text);
    CountOf(f, row) = n ? *n : kNotACount;
  }
  return reading;
}

std::u16string QuietSwitch(std::u16string_view dialogSwitch) {
  std::u16string quiet = u"/Q";
  // substr(1) throws on an empty view, hence the test; an empty switch gives "/Q" alone.
  if (!dialogSwitch.empty())
    quiet.append(dialogSwitch.substr(1));
  return quiet;
}

RunSwitch ClassifyRun(const ui::TApplication &app) {
  // Has to come first, because the lines below read argument 1.
  if (app.ParamCount() < 1)
    return {RunKind::Settings, nullptr};
  const std::u16string sw = app.ParamStr(1);
  if (IsImmediateSwitch(sw))
    return {RunKind::Immediate, nullptr};
  for (const DialogMode &mode : kDialogModes)
    if (sw == mode.sw)
      return {RunKind::Dialog, &mode};
  // A second pass, so that an exact dialog switch anywhere in the table wins over a quiet twin.
  // The mode returned is the dialog mode itself; only the kind tells the two runs apart.
  for (const DialogMode &mode : kDialogModes)
    if (sw == QuietSwitch(mode.sw))
      return {RunKind::Quiet, &mode};
  return {RunKind::Unknown, nullptr};
}

std::vector<AcceptedSwitch> AcceptedSwitches() {
  std::vector<AcceptedSwitch> out;
  // The loop keeps the returned vector alive, and the non-const reference lets each string be
  // moved out of it.
  for (std::u16string &sw : ImmediateSwitches())
    out.push_back({std::move(sw), "immediate"});
  for (const DialogMode &mode : kDialogModes)
    out.push_back({mode.sw, "dialog"});
  // Walks the table again instead of adding both in one loop, which would mix the quiet twins in
  // among the dialog switches.
  for (const DialogMode &mode : kDialogModes)
    out.push_back({QuietSwitch(mode.sw), "quiet"});
  return out;
}

} // namespace k726
