//===- tests/app/MeasureTest.cpp - Measures as drafters type them ---------===//
//
// Tables of typed texts and what each row kind makes of them: the forms an
// input method types, expressions, span lists and slopes in every written
// form, what the reading line shows, and the slips that must be refused
// with their own reason rather than read as something else.
//
//===----------------------------------------------------------------------===//
#include "app/Measure.h"
#include "tests/app/DocModes.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace k726 {
// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// Slope. A failed slope comparison then shows 4/10 instead of raw bytes. The stream's default six
// digits apply, so two slopes that differ only further on print alike.
void PrintTo(const Slope &s, std::ostream *os) {
  *os << s.rise << '/' << s.run;
}
} // namespace k726

using namespace k726;
using k726::test::ToUtf8;

namespace {

using Spans = std::vector<double>;

// The text is a view and owns nothing. A text computed inside a table, such as the product of two
// 300-digit numbers, is a temporary that lives until the end of the ExpectNumbers call, which is
// just long enough. An empty value means that the row must refuse the text.
struct NumberCase {
  std::u16string_view text;
  std::optional<double> value;
  std::u16string_view lineOrReason; // the line when read, else the reason
};

// Each text goes through ReadRow, and the filled Measured is checked together with the reading.
// Exactly one of line and reason may carry text: a value that was read leaves the reason empty, a
// refusal leaves the line empty. A wrong row does not stop the ones after it.
void ExpectNumbers(const RowKind &kind,
                   std::initializer_list<NumberCase> cases) {
  for (const NumberCase &c : cases) {
    Measured m;
    const RowReading r = ReadRow(kind, c.text, &m);
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(r.ok, c.value.has_value()) << ToUtf8(r.reason);
    if (r.ok) {
      EXPECT_EQ(m.value, *c.value);
      // Minus zero equals zero in the comparison above, so only the sign bit can tell that a
      // result such as 0*-1 was not brought back to plain 0.
      EXPECT_FALSE(std::signbit(m.value) && m.value == 0) << "-0";
      EXPECT_EQ(ToUtf8(r.line), ToUtf8(c.lineOrReason));
      EXPECT_TRUE(r.reason.empty());
    } else {
      EXPECT_EQ(ToUtf8(r.reason), ToUtf8(c.lineOrReason));
      EXPECT_TRUE(r.line.empty());
    }
  }
}

TEST(Measure, LengthsAreExpressionsWithoutSign) {
  // 400 nines are about 1e400, while the largest double is about 1.8e308. The 300-digit factors
  // cut from it further down do fit, but their product of about 1e600 does not, so the result has
  // to be checked for overflow as well as each number.
  const std::u16string huge(400, u'9'); // beyond a double
  // This is 1e-401. The smallest positive double is about 4.9e-324, so the text rounds to 0 and is
  // accepted, unlike the overflow at the other end.
  const std::u16string tiny = u"0." + std::u16string(400, u'0') + u"1";
  // The line stays empty when the typed text is already the plain number, even with blanks around
  // it, and otherwise shows the value: "910" has none, "９１０" and "1820/2" have "＝ 910". The line
  // is rounded but the value is not: 0.1+0.2 is kept as the double sum and shown as 0.3. The sign
  // rule covers the result too, so "100-200" is refused although no number in it is signed.
  ExpectNumbers(
      LengthRow(),
      {
          {u"910", 910, u""},
          {u"455.5", 455.5, u""},
          {u".5", 0.5, u""},
          {u"5.", 5, u""},
          {u"0", 0, u""},
          {u" \u3000910\u3000 ", 910, u""},
          {u"９１０", 910, u"＝ 910"},
          {u"４５５．５", 455.5, u"＝ 455.5"},
          {u"9１0.５", 910.5, u"＝ 910.5"},
          {u"+5", 5, u"＝ 5"},
          {u"＋5", 5, u"＝ 5"},
          {u"910*3+455", 3185, u"＝ 3185"},
          {u"910 × 3 ＋ 455", 3185, u"＝ 3185"},
          {u"1820/2", 910, u"＝ 910"},
          {u"1820÷2", 910, u"＝ 910"},
          {u"90/4", 22.5, u"＝ 22.5"},
          {u"(910+455)×2", 2730, u"＝ 2730"},
          {u"（９１０＋４５５）＊２", 2730, u"＝ 2730"},
          {u"2+3*4", 14, u"＝ 14"},
          {u"10-4-3", 3, u"＝ 3"},   // left to right
          {u"100/10/5", 2, u"＝ 2"}, // left to right
          {u"1000－300", 700, u"＝ 700"},
          {u"1000−300", 700, u"＝ 700"},
          {u"0.1+0.2", 0.1 + 0.2, u"＝ 0.3"}, // in doubles
          {tiny, 0, u"＝ 0"}, // below the smallest double: its nearest
          {u"", std::nullopt, u"値を入力してください"},
          {u"\u3000 ", std::nullopt, u"値を入力してください"},
          {u"abc", std::nullopt, u"「a」は使えません"},
          {u"910mm", std::nullopt, u"「m」は使えません"},
          {u".", std::nullopt, u"「.」だけでは数になりません"},
          {u"1.2.3", std::nullopt, u"小数点が 2 つあります"},
          {u"-5", std::nullopt, u"符号（－）は付けられません"},
          {u"ー300", std::nullopt, u"符号（－）は付けられません"},
          {u"1e3", std::nullopt, u"指数表記（1e3）は使えません"},
          {u"１Ｅ３", std::nullopt, u"指数表記（1e3）は使えません"},
          {u"0x10", std::nullopt, u"「x」は使えません"},
          {u"$1F", std::nullopt, u"「$」は使えません"},
          {u"9 10", std::nullopt, u"数と数の間に演算子がありません"},
          {u"1,820", std::nullopt,
           u"「,」は使えません（桁区切りは書きません）"},
          {u"910×", std::nullopt, u"「×」の後に数がありません"},
          {u"(910", std::nullopt, u"「(」が閉じていません"},
          {u"910)", std::nullopt, u"「)」に対応する「(」がありません"},
          {u"1/0", std::nullopt, u"0 で割ることはできません"},
          {u"1/(3-3)", std::nullopt, u"0 で割ることはできません"},
          {huge, std::nullopt, u"値が大きすぎます"},
          {huge.substr(0, 300) + u"*" + huge.substr(0, 300), std::nullopt,
           u"値が大きすぎます"},
          {u"100-200", std::nullopt, u"0 以上の値を入力してください"},
          {u"3@910", std::nullopt,
           u"「@」は「3@910」のようにスパンの数と長さの間に書きます"},
          {u"30°", std::nullopt, u"「°」は角度の最後にだけ書けます"},
          {u"4寸", std::nullopt, u"「寸」は勾配の欄でだけ使えます"},
      });
}

TEST(Measure, BoundsSayWhatIsWanted) {
  // Positive means above a small tolerance, not merely above zero: 0.0000000001 (1e-10) is refused
  // and 0.00000000011 (1.1e-10) is read. "1E-10" never gets as far as the bound, because its
  // notation is refused first.
  ExpectNumbers(
      LengthRow(Bound::Positive),
      {{u"1E-10", std::nullopt, u"指数表記（1e3）は使えません"},
       {u"0.0000000001", std::nullopt, u"0 より大きい値を入力してください"},
       {u"0.00000000011", 0.00000000011, u""},
       {u"0", std::nullopt, u"0 より大きい値を入力してください"}});
  // A sign may stand at the start or right after an operator, as in 2×-3, but two in a row are
  // refused. The long vowel mark ー counts as a minus only where a sign can stand, so "ー300" is
  // read and "300ー" is not. The bound is applied to the result, which is why "1-1" fails like
  // "-0".
  ExpectNumbers(SignedLengthRow(Bound::NonZero),
                {{u"ー300", -300, u"＝ -300"},
                 {u"－３００", -300, u"＝ -300"},
                 {u"−300", -300, u"＝ -300"},
                 {u"- 300", -300, u"＝ -300"},
                 {u"-(100+200)", -300, u"＝ -300"},
                 {u"2×-3", -6, u"＝ -6"},
                 {u"--5", std::nullopt, u"符号が続いています"},
                 {u"-0", std::nullopt, u"0 以外の値を入力してください"},
                 {u"1-1", std::nullopt, u"0 以外の値を入力してください"},
                 {u"5-", std::nullopt, u"「-」の後に数がありません"},
                 {u"300ー", std::nullopt, u"「ー」は符号にだけ使えます"}});
  // In floating point both texts work out to minus zero. The sign bit check in ExpectNumbers is
  // what gives these two rows their point, since the value and the bound would let it pass.
  ExpectNumbers(SignedLengthRow(),
                {{u"-0", 0, u"＝ 0"}, {u"0*-1", 0, u"＝ 0"}}); // never -0
  // The upper limit itself is allowed, and the reason quotes both limits.
  ExpectNumbers(NumberRow(false, Bound::Any, 0, 90),
                {{u"90", 90, u""},
                 {u"91", std::nullopt, u"0～90 の範囲で入力してください"}});
}

TEST(Measure, AnglesTakeDegreeMarks) {
  // The mark is optional, but typing one makes the line appear: "30" shows nothing, "30°" shows "＝
  // 30°". The look-alikes º and ﾟ and the word 度 count as the same mark. It may come once, after
  // the whole expression, so "30°+5" is refused at the plus.
  ExpectNumbers(AngleRow(),
                {{u"30", 30, u""},
                 {u"３０", 30, u"＝ 30°"},
                 {u"30°", 30, u"＝ 30°"},
                 {u"30 º", 30, u"＝ 30°"},
                 {u"30ﾟ", 30, u"＝ 30°"},
                 {u"30度", 30, u"＝ 30°"},
                 {u"45 ", 45, u""},
                 {u"-22.5", -22.5, u"＝ -22.5°"},
                 {u"ー45度", -45, u"＝ -45°"},
                 {u"90/4", 22.5, u"＝ 22.5°"},
                 {u"+5", 5, u"＝ 5°"},
                 {u"°", std::nullopt, u"「°」は角度の最後にだけ書けます"},
                 {u"30°°", std::nullopt, u"「°」は角度の最後にだけ書けます"},
                 {u"30°+5", std::nullopt, u"「+」はここには書けません"},
                 {u"1e3", std::nullopt, u"指数表記（1e3）は使えません"},
                 {u"abc", std::nullopt, u"「a」は使えません"},
                 {u"", std::nullopt, u"値を入力してください"}});
  // The bound looks at the number without its mark, so "0°" is still zero.
  ExpectNumbers(AngleRow(Bound::NonZero),
                {{u"0°", std::nullopt, u"0 以外の値を入力してください"}});
}

// An empty optional means a refusal, which is different from a list without spans: blank input has
// to be refused too.
struct SpanCase {
  std::u16string_view text;
  std::optional<Spans> spans;
  std::u16string_view lineOrReason;
};

TEST(Measure, SpanListsCountOutTheirRepeats) {
  // Both lists hold exactly kMaxSpans entries, the largest count accepted. The texts and lines
  // below spell that limit out as 10000, so they must change together with the constant.
  const Spans most(kMaxSpans, 1);
  Spans almost(kMaxSpans - 1, 1);
  almost.push_back(2);
  // With @ the count comes first, with × it comes last: 3@910 is three spans of 910, but 3×910 is
  // 910 spans of 3. A factor that is not whole multiplies instead, so 910×1.5 is one span of 1365.
  // Outside brackets a plus separates spans, inside them it adds: (910+455)×2 gives 1365 twice. A
  // comma separates here, so 1,820 is two spans, where a length row refuses it.
  const SpanCase cases[] = {
      {u"910", Spans{910}, u""},
      {u"９１０", Spans{910}, u"1スパン　計 910"},
      {u"3@910 455", Spans{910, 910, 910, 455}, u"4スパン　計 3185"},
      {u"３＠９１０", Spans{910, 910, 910}, u"3スパン　計 2730"},
      {u"910×3+455", Spans{910, 910, 910, 455}, u"4スパン　計 3185"},
      {u"910*3＋455", Spans{910, 910, 910, 455}, u"4スパン　計 3185"},
      {u"910＊3、455", Spans{910, 910, 910, 455}, u"4スパン　計 3185"},
      {u"(910+455)×2", Spans{1365, 1365}, u"2スパン　計 2730"},
      {u"910×1.5", Spans{1365}, u"1スパン　計 1365"},
      {u"3×910", Spans(910, 3), u"910スパン　計 2730"},
      {u"1,820", Spans{1, 820}, u"2スパン　計 821"},
      {u"1820/2 455", Spans{910, 455}, u"2スパン　計 1365"},
      {u"3@(910+455)", Spans{1365, 1365, 1365}, u"3スパン　計 4095"},
      {u"3 @ 910", Spans{910, 910, 910}, u"3スパン　計 2730"},
      {u"910-10", Spans{900}, u"1スパン　計 900"},
      {u"  910\u3000\u3000,, 455 ", Spans{910, 455}, u"2スパン　計 1365"},
      {u"+910+", Spans{910}, u"1スパン　計 910"},
      {u"1@.5", Spans{0.5}, u"1スパン　計 0.5"},
      {u"10000@1", most, u"10000スパン　計 10000"},
      {u"9999@1 2", almost, u"10000スパン　計 10001"},
      {u"1×10000", most, u"10000スパン　計 10000"},
      {u"", std::nullopt, u"値を入力してください"},
      {u" , ", std::nullopt, u"値を入力してください"},
      {u"3@", std::nullopt, u"「3@」の後に長さがありません"},
      {u"3@ ,910", std::nullopt, u"「3@」の後に長さがありません"},
      {u"3@@910", std::nullopt, u"「3@」の後に長さがありません"},
      {u"@910", std::nullopt, u"「@」の前にスパンの数がありません"},
      {u"0@910", std::nullopt, u"「0@」の数は 1 以上の整数にしてください"},
      {u"1.5@910", std::nullopt, u"「1.5@」の数は 1 以上の整数にしてください"},
      {u"3@910@2", std::nullopt,
       u"「@」は「3@910」のようにスパンの数と長さの間に書きます"},
      {u"-5", std::nullopt, u"符号（－）は付けられません"},
      {u"1e3", std::nullopt, u"指数表記（1e3）は使えません"},
      {u"3@0", std::nullopt, u"スパンは 0 より大きくしてください"},
      {u"910 0", std::nullopt, u"スパンは 0 より大きくしてください"},
      {u"910×0", std::nullopt, u"スパンは 0 より大きくしてください"},
      {u"910-910", std::nullopt, u"スパンは 0 より大きくしてください"},
      {u"0.00000000001", std::nullopt, u"スパンは 0 より大きくしてください"},
      {u"10001@1", std::nullopt, u"スパンは全部で 10000 までです"},
      {u"10000@1 1", std::nullopt, u"スパンは全部で 10000 までです"},
      {u"99999999999999999999999@1", std::nullopt,
       u"スパンは全部で 10000 までです"},
      {u"1×10001", std::nullopt, u"スパンは全部で 10000 までです"},
      {u"910)", std::nullopt, u"「)」に対応する「(」がありません"},
  };
  for (const SpanCase &c : cases) {
    Measured m;
    const RowReading r = ReadRow(SpanListRow(), c.text, &m);
    SCOPED_TRACE(ToUtf8(c.text));
    // This has to be fatal, because the expected spans are dereferenced below. The price is that
    // the first mismatch ends the test and the later rows are not tried.
    ASSERT_EQ(r.ok, c.spans.has_value()) << ToUtf8(r.reason);
    EXPECT_EQ(ToUtf8(r.ok ? r.line : r.reason), ToUtf8(c.lineOrReason));
    if (r.ok) {
      EXPECT_EQ(m.spans, *c.spans);
    }
    // ParseSpanList must agree with the row on refusals as well, so the optionals are compared
    // whole.
    EXPECT_EQ(ParseSpanList(c.text), c.spans);
  }
}

TEST(Measure, SlopesInEveryWrittenForm) {
  // A bare number, with or without 寸, is a rise over 10. A slash puts the rise first and a colon
  // puts the run first, so 1.25/1 and 1:1.25 are the same slope, and "0:4" fails for its zero run
  // just as "4/0" does. The line gives the arctangent in degrees to at most four decimals, then
  // the pair as it was read: 2% shows 2/100, not 1/50.
  const struct {
    const char16_t *text;
    std::optional<Slope> slope;
    const char16_t *lineOrReason;
  } cases[] = {
      {u"4", Slope{4, 10}, u"21.8014°　(4/10)"},
      {u"4寸", Slope{4, 10}, u"21.8014°　(4/10)"},
      {u"４．５寸", Slope{4.5, 10}, u"24.2277°　(4.5/10)"},
      {u" 4 寸 ", Slope{4, 10}, u"21.8014°　(4/10)"},
      {u"+4", Slope{4, 10}, u"21.8014°　(4/10)"},
      {u"0", Slope{0, 10}, u"0°　(0/10)"},
      {u"1.25/1", Slope{1.25, 1}, u"51.3402°　(1.25/1)"},
      {u"1:1.25", Slope{1.25, 1}, u"51.3402°　(1.25/1)"},
      {u"１：１．２５", Slope{1.25, 1}, u"51.3402°　(1.25/1)"},
      {u"１／２", Slope{1, 2}, u"26.5651°　(1/2)"},
      {u"3 / 10", Slope{3, 10}, u"16.6992°　(3/10)"},
      {u"2%", Slope{2, 100}, u"1.1458°　(2/100)"},
      {u"２％", Slope{2, 100}, u"1.1458°　(2/100)"},
      {u"矩", Slope{10, 10}, u"45°　(10/10)"},
      {u"", std::nullopt, u"値を入力してください"},
      {u"寸", std::nullopt,
       u"勾配は「4」「4寸」「4/"
       u"10」「10:4」「40%」「矩」のように書いてください"},
      {u"4寸寸", std::nullopt,
       u"勾配は「4」「4寸」「4/"
       u"10」「10:4」「40%」「矩」のように書いてください"},
      {u"4/10寸", std::nullopt,
       u"勾配は「4」「4寸」「4/"
       u"10」「10:4」「40%」「矩」のように書いてください"},
      {u"1/2/3", std::nullopt,
       u"勾配は「4」「4寸」「4/"
       u"10」「10:4」「40%」「矩」のように書いてください"},
      {u"4/", std::nullopt,
       u"勾配は「4」「4寸」「4/"
       u"10」「10:4」「40%」「矩」のように書いてください"},
      {u"4/0", std::nullopt, u"勾配の水平は 0 より大きくしてください"},
      {u"0:4", std::nullopt, u"勾配の水平は 0 より大きくしてください"},
      {u"-4", std::nullopt, u"符号（－）は付けられません"},
      {u"4/-1", std::nullopt, u"符号（－）は付けられません"},
      {u"1e3", std::nullopt, u"指数表記（1e3）は使えません"},
  };
  for (const auto &c : cases) {
    Measured m;
    const RowReading r = ReadRow(SlopeRow(), c.text, &m);
    SCOPED_TRACE(ToUtf8(c.text));
    ASSERT_EQ(r.ok, c.slope.has_value()) << ToUtf8(r.reason);
    EXPECT_EQ(ToUtf8(r.ok ? r.line : r.reason), ToUtf8(c.lineOrReason));
    if (r.ok) {
      EXPECT_EQ(m.slope, *c.slope);
    }
    EXPECT_EQ(ParseSlope(c.text), c.slope);
  }
  // The same slopes written two ways have the same tangent.
  const auto tan = [](const char16_t *t) {
    // The result is dereferenced unchecked, so pass only texts that ParseSlope reads.
    const Slope s = *ParseSlope(t);
    return s.rise / s.run;
  };
  // Exact equality is sound here: 2/100 and 1/50 are the same quotient of exactly held numbers,
  // and division rounds it to the same double.
  EXPECT_EQ(tan(u"2%"), tan(u"1/50"));
  EXPECT_EQ(tan(u"矩"), tan(u"10"));
  EXPECT_EQ(tan(u"1:1.25"), tan(u"1.25/1"));
}

TEST(Measure, CountsAndChoicesAreWholeNumbers) {
  // Counts are not expressions, so "2*3" is refused, and so is "2.0" although its value is whole.
  // A sign, an exponent, a decimal point and blank input have their own reasons; the other slips
  // get the one that names the range, including a number far too long for 32 bits. A choice row
  // answers even "0.5" with its list of choices.
  const struct {
    RowKind kind;
    const char16_t *text;
    std::optional<int32_t> value;
    const char16_t *lineOrReason;
  } cases[] = {
      {CountRow(1, 10000), u"7", 7, u""},
      {CountRow(1, 10000), u"７", 7, u"＝ 7"},
      {CountRow(1, 10000), u"１０000", 10000, u"＝ 10000"},
      {CountRow(1, 10000), u" 3 ", 3, u""},
      {CountRow(1, 10000), u"+5", 5, u"＝ 5"},
      {CountRow(2, 10000), u"1", std::nullopt,
       u"2～10000 の整数を入力してください"},
      {CountRow(2, 10000), u"10001", std::nullopt,
       u"2～10000 の整数を入力してください"},
      {CountRow(2, 10000), u"99999999999999999999", std::nullopt,
       u"2～10000 の整数を入力してください"},
      {CountRow(1, 10000), u"2.5", std::nullopt,
       u"小数は使えません。整数を入力してください"},
      {CountRow(1, 10000), u"2.0", std::nullopt,
       u"小数は使えません。整数を入力してください"},
      {CountRow(1, 10000), u"2*3", std::nullopt,
       u"1～10000 の整数を入力してください"},
      {CountRow(2, 10000), u"x", std::nullopt,
       u"2～10000 の整数を入力してください"},
      {CountRow(1, 10000), u"-1", std::nullopt, u"符号（－）は付けられません"},
      {CountRow(1, 10000), u"", std::nullopt, u"値を入力してください"},
      {CountRow(1, 10000), u"1e3", std::nullopt,
       u"指数表記（1e3）は使えません"},
      {CountRow(1, 10000), u"$1F", std::nullopt,
       u"1～10000 の整数を入力してください"},
      {CountRow(1, 10000), u"0x10", std::nullopt,
       u"1～10000 の整数を入力してください"},
      {CountRow(1, 10000), u"1 2", std::nullopt,
       u"1～10000 の整数を入力してください"},
      {ChoiceRow(0, 1), u"1", 1, u""},
      {ChoiceRow(0, 1), u"０", 0, u"＝ 0"},
      {ChoiceRow(0, 1), u"455", std::nullopt, u"0 か 1 を入力してください"},
      {ChoiceRow(0, 1), u"0.5", std::nullopt, u"0 か 1 を入力してください"},
      {ChoiceRow(1, 3), u"4", std::nullopt,
       u"1、2、3 のいずれかを入力してください"},
  };
  for (const auto &c : cases) {
    Measured m;
    const RowReading r = ReadRow(c.kind, c.text, &m);
    SCOPED_TRACE(ToUtf8(c.text));
    ASSERT_EQ(r.ok, c.value.has_value()) << ToUtf8(r.reason);
    EXPECT_EQ(ToUtf8(r.ok ? r.line : r.reason), ToUtf8(c.lineOrReason));
    if (r.ok) {
      EXPECT_EQ(m.count, *c.value);
    }
  }
  // The largest int32_t is still read; one more gives no value instead of wrapping to a negative
  // count.
  EXPECT_EQ(ParseCount(u"2147483647"), 2147483647);
  EXPECT_EQ(ParseCount(u"2147483648"), std::nullopt);
}

// The guide's examples (docs/modes.json, "grammar") are what the parser
// reads: the line the window shows, or the reason it gives.
TEST(Measure, TheGuidesExamplesReadAsTheGuideSays) {
  // The names must match the kinds used in kDocReadings. The bounds matter as well, because
  // reasons quote them and are compared word for word: a count row starting at 1 would answer
  // "1～10000" where the examples say "2～10000".
  const struct {
    const char *name;
    RowKind kind;
  } kinds[] = {
      {"length", LengthRow()},
      {"signed", SignedLengthRow(Bound::NonZero)},
      {"angle", AngleRow()},
      {"spans", SpanListRow()},
      {"slope", SlopeRow()},
      {"count", CountRow(2, 10000)}, // the examples are those of 分割数
      {"choice", ChoiceRow(0, 1)},   // and of 両　側
  };
  // Without this count an empty or badly shortened table would pass, since the loop would have
  // nothing to fail on.
  size_t seen = 0;
  for (const DocReading &d : kDocReadings) {
    SCOPED_TRACE(std::string(d.kind) + " " + ToUtf8(d.text));
    const auto *k = std::find_if(std::begin(kinds), std::end(kinds),
                                 [&](const auto &e) {
                                   // The string_view makes this a comparison of characters, not of
                                   // pointers.
                                   return std::string_view(e.name) == d.kind;
                                 });
    // Fatal, because an unknown kind leaves k at the end of the table, where it must not be
    // dereferenced.
    ASSERT_NE(k, std::end(kinds)) << "a kind the test does not know";
    const RowReading r = ReadRow(k->kind, d.text);
    EXPECT_EQ(r.ok, d.ok);
    EXPECT_EQ(ToUtf8(r.ok ? r.line : r.reason), ToUtf8(d.lineOrReason));
    ++seen;
  }
  EXPECT_GT(seen, 40u);
}

TEST(Measure, TextIsNeverRefused) {
  // A length row refuses all three of these texts, for being blank, for a letter and for exponent
  // notation. A text row has to accept them and leave the line empty.
  for (const char16_t *t : {u"", u"abc", u"1e3"}) {
    const RowReading r = ReadRow(TextRow(), t);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.line.empty());
  }
}

} // namespace
