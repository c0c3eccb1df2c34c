//===- tests/app/MeasureTest.cpp - Measures as drafters type them ---------===//
//
// Tables of typed texts and what each grammar makes of them: the forms an
// input method types, the k@d lists, the two slope forms, and the slips
// that must be refused rather than read as something else.
//
//===----------------------------------------------------------------------===//
#include "app/Measure.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <string>

namespace k726 {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of Slope;
// moved into the unnamed namespace below, it would no longer be picked up and failure messages
// would lose the rise/run form.
void PrintTo(const Slope &s, std::ostream *os) {
  *os << s.rise << '/' << s.run;
}
} // namespace k726

using namespace k726;

namespace {

using Spans = std::vector<double>;

// Accepted rows cover half-width and full-width digits and points, even mixed in one number, with
// ordinary or ideographic spaces around them. A space inside, as in "9 10", refuses the text
// instead of joining it to 910. Signs, exponents, units and commas are refused too.
TEST(Measure, LengthsInEveryTypedForm) {
  // About 1e400, while a double ends near 1.8e308: the row expects a refusal, not infinity.
  const std::u16string huge(400, u'9'); // beyond a double
  const struct {
    // A view, since one row refers to the std::u16string above; that string must outlive the
    // table.
    std::u16string_view text;
    // An empty optional means refused, which keeps it distinct from the valid length 0.
    std::optional<double> value;
  } cases[] = {
      {u"910", 910},
      {u"455.5", 455.5},
      {u".5", 0.5},
      {u"5.", 5},
      {u"0", 0},
      {u" \u3000910\u3000 ", 910},
      {u"９１０", 910},
      {u"４５５．５", 455.5},
      {u"9１0.５", 910.5}, // mixed forms, as a slip of the input method gives
      {u"0.1", 0.1},       // rounded as the decimal text says
      {u"", std::nullopt},
      {u"   ", std::nullopt},
      {u".", std::nullopt},
      {u"1.2.3", std::nullopt},
      {u"-5", std::nullopt},
      {u"+5", std::nullopt},
      {u"1e3", std::nullopt},
      {u"0x10", std::nullopt},
      {u"9 10", std::nullopt},
      {u"910mm", std::nullopt},
      {u"1,5", std::nullopt},
      {huge, std::nullopt},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed text tells which row
  // failed.
  for (const auto &c : cases)
    EXPECT_EQ(ParseLength(c.text), c.value) << k726::test::ToUtf8(c.text);
}

// The minus must touch its number: " -.5 " gives -0.5 once the outer spaces are dropped, but "- 5"
// is refused. A plus is refused here as well.
TEST(Measure, SignedLengthsTakeEitherMinus) {
  const struct {
    const char16_t *text;
    std::optional<double> value;
  } cases[] = {
      {u"455", 455},        {u"-455", -455},        {u"－４５５", -455},
      {u" -.5 ", -0.5},     {u"- 5", std::nullopt}, {u"--5", std::nullopt},
      {u"-", std::nullopt}, {u"+5", std::nullopt},  {u"5-", std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ParseSignedLength(c.text), c.value) << k726::test::ToUtf8(c.text);
}

// A repeat k@d expands to k equal spans, so "3@910 455" yields four. Runs of spaces and commas
// count as one separator, yet a space before the mark, as in "3 @910", breaks the repeat. One bad
// entry refuses the whole list: "910 0" does not return the 910.
TEST(Measure, SpanListsCountOutTheirRepeats) {
  // The limit applies to expanded spans, not typed entries: "9999@1 2" makes 10000 and passes,
  // "10000@1 1" makes 10001 and fails. The rows spell these numbers out, so they must change along
  // with kMaxSpans.
  const Spans most(kMaxSpans, 1);
  Spans almost(kMaxSpans - 1, 1);
  almost.push_back(2);
  const struct {
    const char16_t *text;
    std::optional<Spans> spans;
  } cases[] = {
      {u"910", Spans{910}},
      {u"3@910 455", Spans{910, 910, 910, 455}},
      {u"３＠９１０", Spans{910, 910, 910}},
      {u"2*455,1×910，3", Spans{455, 455, 910, 3}},
      {u"  910\u3000\u3000,, 455 ", Spans{910, 455}},
      {u"1@.5", Spans{0.5}},
      {u"10000@1", most},
      {u"9999@1 2", almost},
      {u"", std::nullopt},
      {u" , ", std::nullopt},
      {u"3@", std::nullopt},
      {u"@910", std::nullopt},
      {u"0@910", std::nullopt},
      {u"-5", std::nullopt},
      {u"1e3", std::nullopt},
      {u"3@0", std::nullopt},
      {u"910 0", std::nullopt},
      {u"1.5@910", std::nullopt},
      {u"3@@910", std::nullopt},
      {u"3@910@2", std::nullopt},
      {u"3 @910", std::nullopt},
      {u"10001@1", std::nullopt},
      {u"10000@1 1", std::nullopt},
      {u"99999999999@1", std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ParseSpanList(c.text), c.spans) << k726::test::ToUtf8(c.text);
}

// A bare number or one with 寸 takes a run of 10, so "4" is 4/10; a slash supplies the run itself,
// and the two forms cannot be combined. A rise of 0 is valid, a run of 0 is not.
TEST(Measure, SlopesPerTenOrPerRun) {
  const struct {
    const char16_t *text;
    std::optional<Slope> slope;
  } cases[] = {
      {u"4", Slope{4, 10}},          {u"4寸", Slope{4, 10}},
      {u"４．５寸", Slope{4.5, 10}}, {u" 4 寸 ", Slope{4, 10}},
      {u"0", Slope{0, 10}},          {u"1.25/1", Slope{1.25, 1}},
      {u"１／２", Slope{1, 2}},      {u"3 / 10", Slope{3, 10}},
      {u"", std::nullopt},           {u"寸", std::nullopt},
      {u"4寸寸", std::nullopt},      {u"4/0", std::nullopt},
      {u"4/", std::nullopt},         {u"/4", std::nullopt},
      {u"1/2/3", std::nullopt},      {u"4/10寸", std::nullopt},
      {u"-4", std::nullopt},         {u"1e3", std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ParseSlope(c.text), c.slope) << k726::test::ToUtf8(c.text);
}

// The upper bound is that of int32_t: 2147483647 passes and one more is refused rather than
// wrapped. "1.0" fails despite its whole value, because a point is not accepted.
TEST(Measure, CountsAreUnsignedWholeNumbers) {
  const struct {
    const char16_t *text;
    std::optional<int32_t> value;
  } cases[] = {
      {u"7", 7},
      {u"７", 7},
      {u"１０000", 10000},
      {u" 0 ", 0},
      {u"2147483647", 2147483647},
      {u"2147483648", std::nullopt},
      {u"", std::nullopt},
      {u"-1", std::nullopt},
      {u"+1", std::nullopt},
      {u"1.0", std::nullopt},
      {u"$10", std::nullopt},
      {u"1 2", std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ParseCount(c.text), c.value) << k726::test::ToUtf8(c.text);
}

} // namespace
