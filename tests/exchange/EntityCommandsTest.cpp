//===- tests/exchange/EntityCommandsTest.cpp - Entity lines ---------------===//
//
// Line forms of the entity commands, the degenerate cases they drop at the
// 1e-10 tolerance, and the polyline segment buffer.
//
//===----------------------------------------------------------------------===//
#include "tests/exchange/CommandsTestSupport.h"

#include "common/MyFunc.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using EntityCommands = CommandsTest;

// S_Line writes the two ends with no keyword, so the line is known by its shape alone. A gap on
// one axis is enough to keep it: from (0, 0) to (0, 1e-9) the x values agree, but y differs by
// more than 1e-10, so the line is sent. A gap of 5e-11 on x with equal y is dropped.
TEST_F(EntityCommands, LineIsFourBareRealsUnlessItsEndsCoincide) {
  RunCases({
      {"zero length", [](TJGdata &g) { g.S_Line(0, 0, 0, 0); }, {}},
      {"within tolerance",
       [](TJGdata &g) { g.S_Line(1, 1, 1 + 5e-11, 1); },
       {}},
      {"one of two axes apart",
       [](TJGdata &g) { g.S_Line(0, 0, 0, 1e-9); },
       {u"0 0 0 1E-9"}},
      // Coincidence is strict: a difference of exactly the tolerance counts.
      {"exactly the tolerance",
       [](TJGdata &g) { g.S_Line(0, 0, 1e-10, 0); },
       {u"0 0 1E-10 0"}},
      {"plain", [](TJGdata &g) { g.S_Line(1.5, 2, 3, -4); }, {u"1.5 2 3 -4"}},
  });
}

// The host reads "INF" and "NAN" as no number at all: an entity with a value
// that is not finite, in any of its places, is not sent.
TEST_F(EntityCommands, EntityWithAValueThatIsNotFiniteIsDropped) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  RunCases({
      {"line end", [=](TJGdata &g) { g.S_Line(0, 0, nan, 0); }, {}},
      {"line start", [=](TJGdata &g) { g.S_Line(-inf, 0, 1, 0); }, {}},
      {"point", [=](TJGdata &g) { g.S_Ten(1, inf); }, {}},
      {"mark angle", [=](TJGdata &g) { g.S_Mark(0, 0, 1, nan, 1); }, {}},
      {"mark scale", [=](TJGdata &g) { g.S_Mark(0, 0, inf, 0, 1); }, {}},
      {"circle radius", [=](TJGdata &g) { g.S_Circle(100, 50, inf); }, {}},
      {"circle centre", [=](TJGdata &g) { g.S_Circle(nan, 0, 1); }, {}},
      {"arc end angle",
       [=](TJGdata &g) { g.S_Arc(0, 0, 1, 0, inf, 1, 0); },
       {}},
      {"arc tilt", [=](TJGdata &g) { g.S_Arc(0, 0, 1, 0, 0, 1, nan); }, {}},
      {"text vector", [=](TJGdata &g) { g.S_Text(0, 0, 0, inf, 0, u"A"); }, {}},
      {"text start", [=](TJGdata &g) { g.S_Text(0, 0, nan, 1, 0, u"A"); }, {}},
      {"dimension text place",
       [=](TJGdata &g) { g.S_Dim(0, 0, 3, 4, inf, 0, 1, 0, u"x"); },
       {}},
      {"dimension line",
       [=](TJGdata &g) { g.S_Dim(0, 0, nan, 4, 0, 0, 1, 0, u"x"); },
       {}},
      // Finite ends, but a length beyond the largest double.
      {"dimension too long to measure",
       [=](TJGdata &g) { g.S_Dim(-1e308, 0, 1e308, 0, 0, 0, 1, 0, u""); },
       {}},
      // Finite, but its 15 digits round up past the largest double and the
      // text would read as infinite.
      {"line beyond the largest written number",
       [=](TJGdata &g) { g.S_Line(0, 0, DBL_MAX, 0); },
       {}},
      {"point just beyond it",
       [=](TJGdata &g) { g.S_Ten(0, -std::nextafter(kLargestWritten, inf)); },
       {}},
      {"circle radius beyond it",
       [=](TJGdata &g) { g.S_Circle(0, 0, DBL_MAX); },
       {}},
      {"solid of two", [=](TJGdata &g) { g.S_Solid2(0, 0, inf, 1); }, {}},
      {"solid of three",
       [=](TJGdata &g) { g.S_Solid3(0, 0, 1, 0, 0, nan); },
       {}},
      // A non-finite corner must not be dropped by the reduction and leave
      // a finite triangle behind.
      {"solid of four",
       [=](TJGdata &g) { g.S_Solid4(0, 0, 0, 0, 1, 0, inf, 1); },
       {}},
      {"circular solid angle",
       [=](TJGdata &g) { g.S_SolidC(0, 0, 1, 1, 0, 0, inf, 0); },
       {}},
      {"elliptic solid tilt",
       [=](TJGdata &g) { g.S_SolidD(0, 0, 1, 1, nan, 0, 0, 0); },
       {}},
      {"ring inner radius",
       [=](TJGdata &g) { g.S_SolidO(0, 0, 2, 1, 0, 0, 0, nan); },
       {}},
      {"ring centre",
       [=](TJGdata &g) { g.S_SolidG(inf, 0, 2, 1, 0, 0, 0, 1); },
       {}},
  });
}

// S_Mark repairs a bad argument instead of dropping the mark. Codes from -7 to 11 pass, and 12 or
// -8 become -3. A scale within 1e-10 of zero, the limit included, becomes 1, while -2 is kept
// because the sign is allowed. Points and marks share the keyword "pt" and differ by their number
// of values, two against five.
TEST_F(EntityCommands, PointsAndMarkers) {
  RunCases({
      {"point", [](TJGdata &g) { g.S_Ten(1, 2); }, {u"pt 1 2"}},
      {"point at the origin", [](TJGdata &g) { g.S_Ten(0, 0); }, {u"pt 0 0"}},
      {"bad code and zero scale",
       [](TJGdata &g) { g.S_Mark(1, 2, 0, 45, 12); },
       {u"pt 1 2 1 45 -3"}},
      {"lowest code",
       [](TJGdata &g) { g.S_Mark(1, 2, 2, 0, -7); },
       {u"pt 1 2 2 0 -7"}},
      {"highest code",
       [](TJGdata &g) { g.S_Mark(1, 2, 2, 0, 11); },
       {u"pt 1 2 2 0 11"}},
      {"below lowest code",
       [](TJGdata &g) { g.S_Mark(1, 2, 2, 0, -8); },
       {u"pt 1 2 2 0 -3"}},
      {"scale at minus tolerance",
       [](TJGdata &g) { g.S_Mark(0, 0, -1e-10, 0, 1); },
       {u"pt 0 0 1 0 1"}},
      {"negative scale kept",
       [](TJGdata &g) { g.S_Mark(0, 0, -2, 0, 1); },
       {u"pt 0 0 -2 0 1"}},
  });
}

// The limit is inclusive here, unlike the one for line ends: a radius of exactly 1e-10 is dropped
// and 2e-10 is sent. The radius must be positive, but the flattening is judged by its size, so
// -0.5 passes and -1e-10 does not. Both calls write "ci"; S_Arc keeps its seven values even at
// flattening 1, since a shorter line would lose the angles.
TEST_F(EntityCommands, CirclesAndArcsNeedARadiusAndAFlattening) {
  RunCases({
      {"circle", [](TJGdata &g) { g.S_Circle(1, 2, 3); }, {u"ci 1 2 3"}},
      {"radius 0", [](TJGdata &g) { g.S_Circle(1, 2, 0); }, {}},
      {"radius -5", [](TJGdata &g) { g.S_Circle(1, 2, -5); }, {}},
      {"radius at tolerance", [](TJGdata &g) { g.S_Circle(0, 0, 1e-10); }, {}},
      {"radius above tolerance",
       [](TJGdata &g) { g.S_Circle(0, 0, 2e-10); },
       {u"ci 0 0 2E-10"}},
      {"ellipse",
       [](TJGdata &g) { g.S_Arc(0, 0, 10, 0, 0, 0.5, 30); },
       {u"ci 0 0 10 0 0 0.5 30"}},
      {"flattening 1 stays an arc",
       [](TJGdata &g) { g.S_Arc(0, 0, 10, 0, 90, 1, 0); },
       {u"ci 0 0 10 0 90 1 0"}},
      {"negative flattening",
       [](TJGdata &g) { g.S_Arc(0, 0, 10, 0, 90, -0.5, 0); },
       {u"ci 0 0 10 0 90 -0.5 0"}},
      {"flattening 0", [](TJGdata &g) { g.S_Arc(0, 0, 10, 0, 0, 0, 30); }, {}},
      {"flattening at minus tolerance",
       [](TJGdata &g) { g.S_Arc(0, 0, 10, 0, 0, -1e-10, 30); },
       {}},
      {"arc radius 0", [](TJGdata &g) { g.S_Arc(0, 0, 0, 0, 0, 1, 0); }, {}},
  });
}

// The text kind selects the two-letter keyword, and a kind outside 0 to 9 falls back to "ch"
// instead of dropping the text.
TEST_F(EntityCommands, TextPrefixFollowsTheKind) {
  // Indexed by the kind. The eleventh entry is the fallback expected for kind 10, the first value
  // past the end of the range.
  const char16_t *prefixes[] = {u"ch", u"cv", u"cs", u"cr", u"co", u"cp",
                                u"ct", u"ck", u"cz", u"c2", u"ch"};
  // A new object per round keeps the buffer at one line, so the whole of t_Mem can be compared.
  // For kind 3 that line is: cr 1 2 3 0 "A, with no closing quote.
  for (int32_t no = 0; no <= 10; ++no) {
    SCOPED_TRACE(no);
    TJGdata t;
    t.S_Init();
    t.S_Text(no, 1, 2, 3, 0, u"A");
    EXPECT_EQ(t.t_Mem, (Lines{std::u16string(prefixes[no]) + u" 1 2 3 0 \"A"}));
  }
  // Kinds well outside the range, on both sides, use the same fallback. These two calls go to the
  // fixture's own object, which the loop has not touched.
  g.S_Text(12, 0, 0, 1, 0, u"A");
  g.S_Text(-1, 0, 0, 1, 0, u"A");
  EXPECT_EQ(Sent(), (Lines{u"ch 0 0 1 0 \"A", u"ch 0 0 1 0 \"A"}));
}

// The vector counts as zero when both components are within 1e-10, the limit included, so (1e-10,
// -1e-10) is dropped and (0, 2e-10) is sent. Spaces, full-width spaces and control characters do
// not make a text visible, but a no-break space does. The check decides only whether to send: the
// blanks around a visible character are not trimmed.
TEST_F(EntityCommands, TextNeedsAVectorAndAVisibleCharacter) {
  RunCases({
      {"zero vector", [](TJGdata &g) { g.S_Text(3, 0, 0, 0, 0, u"A"); }, {}},
      {"vector within tolerance",
       [](TJGdata &g) { g.S_Text(3, 0, 0, 1e-10, -1e-10, u"A"); },
       {}},
      {"one component above tolerance",
       [](TJGdata &g) { g.S_Text(3, 0, 0, 0, 2e-10, u"A"); },
       {u"cr 0 0 0 2E-10 \"A"}},
      {"blanks only",
       [](TJGdata &g) { g.S_Text(1, 0, 0, 10, 0, u"\u3000 "); },
       {}},
      {"controls only",
       [](TJGdata &g) { g.S_Text(1, 0, 0, 10, 0, u"\t\r\n"); },
       {}},
      {"empty", [](TJGdata &g) { g.S_Text(1, 0, 0, 10, 0, u""); }, {}},
      {"no-break space is visible",
       [](TJGdata &g) { g.S_Text(1, 0, 0, 10, 0, u"\u00A0"); },
       {u"cv 0 0 10 0 \"\u00A0"}},
      // The text goes out verbatim after the quote: its blanks and quotes too.
      {"verbatim",
       [](TJGdata &g) { g.S_Text(0, 0, 0, 10, 0, u" A"); },
       {u"ch 0 0 10 0 \" A"}},
      {"quotes and trailing blank",
       [](TJGdata &g) { g.S_Text(2, -1.5, 0, 0, 1, u"a\"b\" "); },
       {u"cs -1.5 0 0 1 \"a\"b\" "}},
  });
}

// S_Dim splits one dimension over four buffer entries, and their order matters: "msg", the bare
// line, a "cs" line that ends at its quote, then the text as an entry of its own. A text without a
// visible character is replaced by the measured length, here the root of 3*3 + 4*4, which is 5.
// S_Text would drop such a text.
TEST_F(EntityCommands, DimensionIsFourEntriesWithTheTextLast) {
  g.S_Dim(0, 0, 3, 4, 1, 2, 10, 0, u"");
  g.S_Dim(0, 0, 3, 4, 1, 2, 10, 0, u" \u3000"); // no visible text either
  g.S_Dim(0, 0, 3, 4, 1, 2, 0, 1, u" 12 ");
  EXPECT_EQ(Sent(), (Lines{u"msg", u"0 0 3 4", u"cs 1 2 10 0 \"", u"5", //
                           u"msg", u"0 0 3 4", u"cs 1 2 10 0 \"", u"5", //
                           u"msg", u"0 0 3 4", u"cs 1 2 0 1 \"", u" 12 "}));
}

// The length is rounded to ten decimals before it is printed: the root of 2, 1.41421356237...,
// becomes 1.4142135624.
TEST_F(EntityCommands, DimensionLengthIsRoundedToTheTolerance) {
  // Unrounded, the diagonal would print as 1.4142135623731.
  g.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, u"");
  // A length that is already short must come through the rounding unchanged, without stray digits
  // from the binary form of 0.1.
  g.S_Dim(0, 0, 0.1, 0, 0, 0, 1, 0, u"");
  EXPECT_EQ(Sent(),
            (Lines{u"msg", u"0 0 1 1", u"cs 0 0 1 0 \"", u"1.4142135624",
                   u"msg", u"0 0 0.1 0", u"cs 0 0 1 0 \"", u"0.1"}));
}

// The first call fails on its line, whose ends are 5e-11 apart, and the second on its text vector,
// which lies exactly at the tolerance. Either one holds back all four entries, so that no lone
// "msg" or half dimension reaches the buffer, and a visible text does not change that.
TEST_F(EntityCommands, DegenerateDimensionSendsNothing) {
  g.S_Dim(1, 1, 1 + 5e-11, 1, 0, 0, 1, 0, u"x");
  g.S_Dim(0, 0, 3, 4, 0, 0, 1e-10, 0, u"x");
  EXPECT_TRUE(Sent().empty());
}

// Three corners are checked for coincidence, not for area, so three points on one line are still
// sent. If two of them coincide the solid is dropped; it is not turned into the two-corner form.
TEST_F(EntityCommands, TwoAndThreeCornerSolids) {
  RunCases({
      {"two", [](TJGdata &g) { g.S_Solid2(0, 0, 1, 1); }, {u"sl 0 0 1 1"}},
      {"two coincide", [](TJGdata &g) { g.S_Solid2(1, 1, 1, 1 + 5e-11); }, {}},
      {"three collinear",
       [](TJGdata &g) { g.S_Solid3(0, 0, 1, 0, 2, 0); },
       {u"sl 0 0 1 0 2 0"}},
      {"P1 P2", [](TJGdata &g) { g.S_Solid3(0, 0, 0, 0, 1, 1); }, {}},
      {"P2 P3", [](TJGdata &g) { g.S_Solid3(0, 0, 1, 1, 1, 1); }, {}},
      {"P3 P1", [](TJGdata &g) { g.S_Solid3(0, 0, 1, 1, 0, 0); }, {}},
  });
}

// Neighbouring corners that coincide, P4 and P1 among them, lose one of the pair and the rest goes
// out as a triangle. Coinciding opposite corners, P1=P3 or P2=P4, drop the solid. The triangle
// must still pass the three-corner rule: with P1=P2 and P3=P4 the corners left are (0,0), (1,1),
// (1,1), so nothing is sent.
TEST_F(EntityCommands, FourCornerSolidRulesInOrder) {
  // Corners A(0,0) B(1,0) C(1,1) D(0,1), one pair collapsed per case.
  RunCases({
      {"P1=P2",
       [](TJGdata &g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1); },
       {u"sl 0 0 1 1 0 1"}},
      {"P1=P3", [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
      {"P1=P4",
       [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
       {u"sl 0 0 1 0 1 1"}},
      {"P2=P3",
       [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
       {u"sl 0 0 1 0 0 1"}},
      {"P2=P4", [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, {}},
      {"P3=P4",
       [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
       {u"sl 0 0 1 0 1 1"}},
      {"P1=P2=P3", [](TJGdata &g) { g.S_Solid4(0, 0, 0, 0, 0, 0, 0, 1); }, {}},
      {"P1=P2, P3=P4",
       [](TJGdata &g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); },
       {}},
      {"quad",
       [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); },
       {u"sl 0 0 1 0 1 1 0 1"}},
  });
}

// The last argument is a code, and the two calls accept different ones: of the values tried,
// S_SolidC takes 100, 5, 0 and -1, while S_SolidD takes 100 and 0 and refuses 5 and -1. A refused
// code drops the solid; it is not replaced as S_Mark replaces its code. Radius and flattening have
// to exceed the tolerance as they do for arcs.
TEST_F(EntityCommands, CircularAndEllipticSolidsAcceptTheirCodes) {
  RunCases({
      {"sc 100",
       [](TJGdata &g) { g.S_SolidC(0, 0, 5, 1, 0, 0, 90, 100); },
       {u"sc 0 0 5 1 0 0 90 100"}},
      {"sc 5",
       [](TJGdata &g) { g.S_SolidC(0, 0, 5, 1, 0, 0, 90, 5); },
       {u"sc 0 0 5 1 0 0 90 5"}},
      {"sc 0",
       [](TJGdata &g) { g.S_SolidC(0, 0, 5, 1, 0, 0, 90, 0); },
       {u"sc 0 0 5 1 0 0 90 0"}},
      {"sc -1",
       [](TJGdata &g) { g.S_SolidC(1, 2, 5, 0.5, 30, 10, 90, -1); },
       {u"sc 1 2 5 0.5 30 10 90 -1"}},
      {"sc 1", [](TJGdata &g) { g.S_SolidC(0, 0, 5, 1, 0, 0, 90, 1); }, {}},
      {"sc no radius",
       [](TJGdata &g) { g.S_SolidC(0, 0, 0, 1, 0, 0, 90, 0); },
       {}},
      {"sc flat", [](TJGdata &g) { g.S_SolidC(0, 0, 5, 0, 0, 0, 90, 0); }, {}},
      {"se 100",
       [](TJGdata &g) { g.S_SolidD(0, 0, 5, 1, 0, 0, 90, 100); },
       {u"se 0 0 5 1 0 0 90 100"}},
      {"se 0",
       [](TJGdata &g) { g.S_SolidD(0, 0, 5, 1, 0, 0, 90, 0); },
       {u"se 0 0 5 1 0 0 90 0"}},
      {"se 5", [](TJGdata &g) { g.S_SolidD(0, 0, 5, 1, 0, 0, 90, 5); }, {}},
      {"se -1", [](TJGdata &g) { g.S_SolidD(0, 0, 5, 1, 0, 0, 90, -1); }, {}},
      {"se no radius",
       [](TJGdata &g) { g.S_SolidD(0, 0, -1, 1, 0, 0, 90, 0); },
       {}},
      {"se flat",
       [](TJGdata &g) { g.S_SolidD(0, 0, 5, 1e-10, 0, 0, 90, 0); },
       {}},
  });
}

// The last argument is the inner radius here, not a code. It must be positive and lie below the
// outer radius by more than 1e-10: with an outer radius of 5, 5 - 1e-10 is dropped and 5 - 1e-9 is
// sent as 4.999999999. The case with outer radius 0 and inner -1 shows that being smaller than the
// outer radius is not enough.
TEST_F(EntityCommands, RingSolidsNeedAnInnerRadiusClearlyInside) {
  RunCases({
      {"so",
       [](TJGdata &g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 2); },
       {u"so 0 0 5 1 0 0 360 2"}},
      {"sg",
       [](TJGdata &g) { g.S_SolidG(1, 2, 5, 0.5, 30, 0, 180, 2); },
       {u"sg 1 2 5 0.5 30 0 180 2"}},
      {"inner equals outer",
       [](TJGdata &g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5); },
       {}},
      {"inner at outer minus tolerance",
       [](TJGdata &g) { g.S_SolidG(0, 0, 5, 1, 0, 0, 360, 5 - 1e-10); },
       {}},
      {"inner just inside",
       [](TJGdata &g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 1e-9); },
       {u"so 0 0 5 1 0 0 360 4.999999999"}},
      {"inner beyond outer",
       [](TJGdata &g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 6); },
       {}},
      {"no inner",
       [](TJGdata &g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 0); },
       {}},
      {"negative inner",
       [](TJGdata &g) { g.S_SolidG(0, 0, 5, 1, 0, 0, 360, -2); },
       {}},
      {"no outer",
       [](TJGdata &g) { g.S_SolidG(0, 0, 0, 1, 0, 0, 360, -1); },
       {}},
      {"flat", [](TJGdata &g) { g.S_SolidO(0, 0, 5, 0, 0, 0, 360, 2); }, {}},
  });
}

// The two bracket calls write their line even with no segment stored, so a caller can also bracket
// lines that it sends itself.
TEST_F(EntityCommands, PolylineBracketLines) {
  g.S_PLineStart();
  g.S_PLineEnd();
  EXPECT_EQ(Sent(), (Lines{u"pl", u"#"}));
}

// S_PLine chooses its form by the number of stored segments: none sends nothing, one sends a bare
// line without a bracket, and two or more are put between "pl" and "#".
TEST_F(EntityCommands, PolylineOfOneSegmentIsAPlainLine) {
  g.S_PLine(); // empty buffer: nothing
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLine();
  EXPECT_EQ(Sent(), (Lines{u"0 0 1 0"}));
}

// Three segments are stored and two lines come out, because each segment meets the coincidence
// rule of S_Line when it is sent, not when it is stored.
TEST_F(EntityCommands, PolylineKeepsItsBracketAroundDroppedSegments) {
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineSet(1, 0, 1, 0); // degenerate: stored, but sends no line
  g.S_PLineSet(1, 0, 1, 1);
  EXPECT_EQ(g.t_PLineN, 3);
  g.S_PLine();
  // A caller that starts a new polyline has to call S_PLineReset first, or the old segments go out
  // again with the new ones.
  g.S_PLine(); // the buffer survives sending
  const Lines group = {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"};
  Lines twice = group;
  twice.insert(twice.end(), group.begin(), group.end());
  EXPECT_EQ(Sent(), twice);
  EXPECT_EQ(g.t_PLineN, 3);
  EXPECT_EQ(g.t_PLine.size(), 3u);
}

// The bracket is chosen from the stored count of 2, before the segments are tested, so it appears
// even though neither segment gives a line.
TEST_F(EntityCommands, PolylineOfDegenerateSegmentsIsAnEmptyBracket) {
  g.S_PLineSet(2, 2, 2, 2);
  g.S_PLineSet(3, 3, 3, 3);
  g.S_PLine();
  EXPECT_EQ(Sent(), (Lines{u"pl", u"#"}));
}

// The S_PLine right after the reset must add nothing. The segment stored next is then the first
// one, so it goes out as a plain line; had the old two remained, a bracket with three lines would
// follow.
TEST_F(EntityCommands, PolylineResetEmptiesTheBuffer) {
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineSet(1, 0, 2, 0);
  g.S_PLineReset();
  EXPECT_EQ(g.t_PLineN, 0);
  EXPECT_TRUE(g.t_PLine.empty());
  g.S_PLine();
  g.S_PLineSet(5, 5, 6, 6);
  g.S_PLine();
  EXPECT_EQ(Sent(), (Lines{u"5 5 6 6"}));
}

} // namespace
