//===- tests/fuzz/MeasureModel.cpp - The measure parser against a model ---===//
//
// A second reading of the documented grammar, written differently from
// app/Measure.cpp on purpose: the text is first folded to one ASCII
// character per typed character, a span list is cut into items on the
// characters around each separator, and an expression is evaluated by the
// shunting-yard algorithm. Parser and model must agree on every text:
// accepted or not, and the same value bit for bit. The parser's results
// must also keep the grammar's promises on their own: finite, never -0,
// every span above 1E-10, at most kMaxSpans of them, a reason exactly when
// refused.
//
//===----------------------------------------------------------------------===//
#include "tests/fuzz/FuzzTargets.h"

#include "app/Measure.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace k726::fuzz {
namespace {

/// One ASCII character per typed one: the classes of the grammar. '?' is a
/// character the grammar has no use for.
char Fold(char16_t c) {
  if (c >= u'0' && c <= u'9')
    return static_cast<char>(c);
  // Full-width digits fold by their offset, so U+FF13 becomes '3'; past this point the model sees
  // only one form of each digit.
  if (c >= u'\uFF10' && c <= u'\uFF19')
    return static_cast<char>('0' + (c - u'\uFF10'));
  switch (c) {
  case u'.':
  case u'\uFF0E':
    return '.';
  case u' ':
  case u'\u3000':
    return ' ';
  case u'+':
  case u'\uFF0B':
    return '+';
  case u'-':
  case u'\uFF0D':
  case u'\u2212':
    return '-';
  case u'\u30FC':
    return '~'; // a sign only
  case u'\u00D7':
  case u'*':
  case u'\uFF0A':
    return '*';
  case u'\u00F7':
    // ModelSlope looks for "/" and ":" only, so the 'd' stays inside the text it hands to Literal
    // and is refused there, while Evaluate divides by it.
    return 'd'; // a division, never a slope's stroke
  case u'/':
  case u'\uFF0F':
    return '/';
  case u'(':
  case u'\uFF08':
    return '(';
  case u')':
  case u'\uFF09':
    return ')';
  case u'@':
  case u'\uFF20':
    return '@';
  case u',':
  case u'\uFF0C':
  case u'\u3001':
    return ',';
  case u':':
  case u'\uFF1A':
    return ':';
  case u'%':
  case u'\uFF05':
    return '%';
  case u'寸':
    return 'S';
  case u'\u00B0':
  case u'\u00BA':
  case u'\uFF9F':
  case u'度':
    return 'D';
  case u'矩':
    return 'K';
  default:
    return '?';
  }
}

bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

std::string Strip(const std::string &s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ')
    ++b;
  while (e > b && s[e - 1] == ' ')
    --e;
  return s.substr(b, e - b);
}

/// A literal: digits with at most one point, at least one digit.
std::optional<double> Literal(const std::string &s) {
  size_t points = 0, digits = 0;
  for (char c : s) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      ++digits;
    else
      return std::nullopt;
  }
  // "5." and ".5" pass; "." has no digit and "1.2.3" has two points, so both fail.
  if (points > 1 || digits == 0)
    return std::nullopt;
  errno = 0;
  // Only digits and a point can get here, so strtod cannot take an exponent, a hex number or
  // "inf". A run of digits too long for a double comes back as infinity and is refused below.
  const double v = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(v))
    return std::nullopt;
  return v;
}

/// Shunting-yard over the folded text: + - * / d ( ) and the unary signs.
std::optional<double> Evaluate(const std::string &s, bool sign) {
  struct Op {
    char c; // '+', '-', '*', '/', 'u' (negate), 'p' (plus), '('
  };
  // Operands and waiting operators. An operator stays in ops until one that binds no tighter, a
  // ")" or the end of the text makes apply fold it into values.
  std::vector<double> values;
  std::vector<Op> ops;
  // The unary signs bind tightest, so "-2*3" negates the 2 first. "(" would rank as 1 here, but
  // the loops below stop at it before they ask.
  auto prec = [](char c) {
    return c == 'u' || c == 'p' ? 3 : (c == '*' || c == '/') ? 2 : 1;
  };
  // Applies one operator to the top of values and leaves the result there. False means an operand
  // is missing, the divisor is zero or the result is not finite, and the caller then refuses the
  // whole text.
  auto apply = [&](char c) -> bool {
    if (c == 'u' || c == 'p') {
      if (values.empty())
        return false;
      if (c == 'u')
        values.back() = -values.back();
      return true;
    }
    if (values.size() < 2)
      return false;
    // The right operand was pushed last: for "6-2" b is 2 and a is 6.
    const double b = values.back();
    values.pop_back();
    const double a = values.back();
    double r = 0;
    switch (c) {
    case '+':
      r = a + b;
      break;
    case '-':
      r = a - b;
      break;
    case '*':
      r = a * b;
      break;
    default:
      if (b == 0)
        return false;
      r = a / b;
    }
    if (!std::isfinite(r))
      return false;
    values.back() = r;
    return true;
  };
  bool operand = true; // an operand (or unary sign, "(") may come next
  // Blanks leave this flag alone, so "- -2" is refused just like "--2". A "(" clears it, so
  // "-(-2)" is fine in a signed row, and so is "5--2", where the first minus is binary.
  bool lastUnary = false;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ') {
      ++i;
      continue;
    }
    if (IsDigitOrPoint(c)) {
      if (!operand)
        return std::nullopt; // two operands side by side
      // The whole run of digits and points goes to Literal, so "1.2.3" is refused as one bad
      // literal instead of being read as two numbers.
      size_t j = i;
      while (j < s.size() && IsDigitOrPoint(s[j]))
        ++j;
      const std::optional<double> v = Literal(s.substr(i, j - i));
      if (!v)
        return std::nullopt;
      values.push_back(*v);
      operand = false;
      lastUnary = false;
      i = j;
      continue;
    }
    if (operand) {
      if (c == '(') {
        ops.push_back({'('});
        lastUnary = false;
      } else if (c == '+' || c == '-' || c == '~') {
        // Without sign a leading "+" still passes, but "-" and "~" may not start an operand: "5-3"
        // is read, "-3" and "5*-3" are not.
        if (lastUnary || (c != '+' && !sign))
          return std::nullopt;
        ops.push_back({c == '+' ? 'p' : 'u'});
        lastUnary = true;
      } else {
        return std::nullopt;
      }
      ++i;
      continue;
    }
    // After an operand: a binary operator or ")".
    if (c == ')') {
      // Folds everything back to the matching "(". If the stack runs out first, the ")" has no
      // partner. The bracketed value is then an operand itself, so operand stays false.
      while (!ops.empty() && ops.back().c != '(')
        if (!apply(ops.back().c))
          return std::nullopt;
        else
          ops.pop_back();
      if (ops.empty())
        return std::nullopt;
      ops.pop_back();
      ++i;
      continue;
    }
    // '~' has no case here, so it is refused between two operands.
    char op = 0;
    if (c == '+' || c == '-')
      op = c;
    else if (c == '*')
      op = '*';
    else if (c == '/' || c == 'd')
      op = '/';
    else
      return std::nullopt;
    // Popping on equal precedence as well makes the operators group from the left: "8-3-2" folds
    // 8-3 first and gives 3, not 7.
    while (!ops.empty() && ops.back().c != '(' &&
           prec(ops.back().c) >= prec(op)) {
      if (!apply(ops.back().c))
        return std::nullopt;
      ops.pop_back();
    }
    ops.push_back({op});
    operand = true;
    ++i;
  }
  // Still waiting for an operand: this refuses an empty text and one that ends in an operator,
  // such as "3+".
  if (operand)
    return std::nullopt;
  // A "(" left on the stack was never closed.
  while (!ops.empty()) {
    if (ops.back().c == '(' || !apply(ops.back().c))
      return std::nullopt;
    ops.pop_back();
  }
  if (values.size() != 1)
    return std::nullopt;
  // -0 compares equal to 0, so this turns it into plain 0, as for "-0" in a signed row.
  return values[0] == 0 ? 0.0 : values[0];
}

std::optional<double> ModelNumber(const std::string &folded,
                                  const RowKind &kind) {
  std::string s = Strip(folded);
  const bool angle = kind.kind == MeasureKind::Angle;
  // One degree mark is dropped, and only at the end: "45D" is read as 45, while in "45DD" the
  // second mark reaches Evaluate and is refused.
  if (angle && !s.empty() && s.back() == 'D')
    s.pop_back();
  const std::optional<double> v = Evaluate(s, kind.sign || angle);
  if (!v)
    return std::nullopt;
  // Evaluate without sign bars only a leading minus; "3-5" still comes out as -2 and has to be
  // refused here.
  if (!(kind.sign || angle) && *v < 0)
    return std::nullopt;
  if (kind.bound == Bound::Positive && !(*v > 1E-10))
    return std::nullopt;
  if (kind.bound == Bound::NonZero && !(std::fabs(*v) > 1E-10))
    return std::nullopt;
  // Both limits are themselves allowed.
  if (*v < kind.low || *v > kind.high)
    return std::nullopt;
  return v;
}

/// Items of a span list: cut at "," and at "+" outside parentheses, and at
/// a blank that stands between the end of one operand and the start of
/// another.
std::optional<std::vector<std::string>> Items(const std::string &s) {
  std::vector<std::string> items;
  std::string cur;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(')
      ++depth;
    // A ")" too many is refused here; a "(" never closed is left for Evaluate to refuse.
    if (c == ')' && --depth < 0)
      return std::nullopt;
    // Outside parentheses "+" separates and does not add: "1+2" is two items, "(1+2)" is one.
    // Empty items, as from "1,,2" or a leading "+", are kept here and skipped by ModelSpans.
    if (depth == 0 && (c == ',' || c == '+')) {
      items.push_back(cur);
      cur.clear();
      continue;
    }
    if (depth == 0 && c == ' ') {
      const std::string before = Strip(cur);
      size_t j = i;
      while (j < s.size() && s[j] == ' ')
        ++j;
      // Both sides must be operands: "900 1800" is cut, but "900 * 2" is not, since its first
      // blank is followed by "*" and its second comes after one.
      const bool ends = !before.empty() &&
                        (IsDigitOrPoint(before.back()) || before.back() == ')');
      const bool starts = j < s.size() && (IsDigitOrPoint(s[j]) || s[j] == '(');
      if (ends && starts) {
        items.push_back(cur);
        cur.clear();
        // The loop's ++i then lands on j, the first character of the next item.
        i = j - 1;
        continue;
      }
    }
    cur.push_back(c);
  }
  items.push_back(cur);
  return items;
}

// Turns each item into a span and a repeat count k, then appends the span k times: "3@900" and
// "900*3" both give three spans of 900, "900*2.5" gives one of 2250.
std::optional<std::vector<double>> ModelSpans(const std::string &folded) {
  const std::optional<std::vector<std::string>> items = Items(folded);
  if (!items)
    return std::nullopt;
  std::vector<double> spans;
  for (const std::string &raw : *items) {
    const std::string item = Strip(raw);
    if (item.empty())
      continue;
    double span = 0;
    unsigned long long k = 1;
    // Only the first "@" splits the item; a second one ends up in the text for Evaluate, which
    // refuses it.
    const size_t at = item.find('@');
    if (at != std::string::npos) {
      const std::string count = Strip(item.substr(0, at));
      if (count.empty() ||
          count.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
      k = 0;
      // Digits past 1E12 are ignored, so a very long count stays huge instead of wrapping round to
      // a small one.
      for (char c : count)
        k = k > 1000000000000ULL ? k : k * 10 + static_cast<unsigned>(c - '0');
      if (k < 1)
        return std::nullopt;
      const std::optional<double> e = Evaluate(item.substr(at + 1), false);
      if (!e)
        return std::nullopt;
      span = *e;
    } else {
      // The item must be valid as a whole before it is looked at as E×k; its value stands unless
      // the split below replaces it.
      const std::optional<double> v = Evaluate(item, false);
      if (!v)
        return std::nullopt;
      span = *v;
      // E×k: the last operator outside parentheses is "*" before a whole
      // literal, and there is no "-" outside parentheses.
      int depth = 0;
      size_t lastOp = std::string::npos;
      bool minus = false;
      for (size_t i = 0; i < item.size(); ++i) {
        const char c = item[i];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth == 0 && (c == '*' || c == '/' || c == 'd'))
          lastOp = i;
        if (depth == 0 && c == '-')
          minus = true;
      }
      // "900/2*3" is three spans of 450, but "900*2/3" is one of 600 because its last operator
      // divides. "1000-100*2" is one span of 800, whereas "(1000-100)*2" is two of 900, its minus
      // being inside parentheses.
      if (!minus && lastOp != std::string::npos && item[lastOp] == '*') {
        const std::string right = Strip(item.substr(lastOp + 1));
        if (!right.empty() &&
            right.find_first_not_of("0123456789") == std::string::npos) {
          unsigned long long n = 0;
          for (char c : right)
            n = n > 1000000000000ULL ? n
                                     : n * 10 + static_cast<unsigned>(c - '0');
          // With a count of 0, as in "900*0", the product 0 stays as the span and the lower limit
          // below refuses it.
          if (n >= 1) {
            const std::optional<double> left =
                Evaluate(item.substr(0, lastOp), false);
            if (!left)
              return std::nullopt;
            span = *left;
            k = n;
          }
        }
      }
    }
    if (!(span > 1E-10))
      return std::nullopt;
    // The subtraction cannot wrap, because this very check keeps spans.size() at or below
    // kMaxSpans. It runs before the insert, so an enormous k never allocates.
    if (k > kMaxSpans - spans.size())
      return std::nullopt;
    spans.insert(spans.end(), static_cast<size_t>(k), span);
  }
  // Nothing but blanks and separators was typed.
  if (spans.empty())
    return std::nullopt;
  return spans;
}

/// Splits "a<sep>b" around the only sep, blanks trimmed.
std::optional<Slope> ModelSlope(const std::string &folded) {
  std::string s = Strip(folded);
  // One leading "+" is allowed. Any other sign reaches Literal, which takes none, so a slope is
  // never negative.
  if (!s.empty() && s[0] == '+')
    s = Strip(s.substr(1));
  if (s == "K")
    return Slope{10, 10};
  if (s.empty())
    return std::nullopt;
  const char last = s.back();
  // The mark sets the run: "4S" gives {4, 10} and "5%" gives {5, 100}. A bare number further down
  // has a run of 10 too.
  if (last == 'S' || last == '%') {
    const std::optional<double> r = Literal(Strip(s.substr(0, s.size() - 1)));
    if (!r)
      return std::nullopt;
    return Slope{*r, last == 'S' ? 10.0 : 100.0};
  }
  // A second separator stays in the right-hand part, where Literal refuses it.
  const size_t sep = s.find_first_of("/:");
  if (sep == std::string::npos) {
    const std::optional<double> r = Literal(s);
    if (!r)
      return std::nullopt;
    return Slope{*r, 10};
  }
  const std::optional<double> a = Literal(Strip(s.substr(0, sep)));
  const std::optional<double> b = Literal(Strip(s.substr(sep + 1)));
  if (!a || !b)
    return std::nullopt;
  // The colon swaps the two sides: "1/20" gives {1, 20}, "1:20" gives {20, 1}.
  const Slope g = s[sep] == ':' ? Slope{*b, *a} : Slope{*a, *b};
  if (!(g.run > 1E-10))
    return std::nullopt;
  return g;
}

// Serves the count and the choice rows alike. Only digits after an optional "+" are read, with no
// expressions, so "2*3" is refused.
std::optional<int32_t> ModelCount(const std::string &folded,
                                  const RowKind &kind) {
  std::string s = Strip(folded);
  if (!s.empty() && s[0] == '+')
    s = Strip(s.substr(1));
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  long long n = 0;
  // Stops growing past 1E11, which keeps n from overflowing however many digits follow. The cast
  // to int32_t is reached only for a value within the row's limits.
  for (char c : s)
    n = n > 100000000000LL ? n : n * 10 + (c - '0');
  if (n < kind.low || n > kind.high)
    return std::nullopt;
  return static_cast<int32_t>(n);
}

// The characters a fuzzed byte stands for: the grammar's alphabet and a few
// slips.
const char16_t kAlphabet[] =
    u"0123456789012345678901234567890123456789０１２３４５６７８９"
    u"...．  \u3000++＋--－−ーー×**＊÷//／(()（）@＠,，、:：%％寸"
    u"°ºﾟ度矩eEx$a";

// Byte 0 of an input indexes this table modulo its size, so adding, removing or moving a row
// changes which kind the existing corpus inputs exercise. The span list stands twice and so gets
// about twice the share of inputs.
const RowKind kKinds[] = {
    LengthRow(),
    LengthRow(Bound::Positive),
    SignedLengthRow(Bound::NonZero),
    AngleRow(),
    AngleRow(Bound::NonZero, -360, 360),
    SpanListRow(),
    SpanListRow(),
    SlopeRow(),
    CountRow(1, 10000),
    ChoiceRow(0, 1),
};

// A plain comparison cannot tell -0 from 0, hence the sign bit.
bool NegativeZero(double v) { return v == 0 && std::signbit(v); }

} // namespace

std::string Measure(const uint8_t *data, size_t size) {
  if (size == 0)
    return "";
  const RowKind &kind = kKinds[data[0] % std::size(kKinds)];
  std::u16string text;
  std::string folded;
  // Leaves out the literal's closing NUL, so that it is never picked as a character.
  constexpr size_t kLetters = std::size(kAlphabet) - 1;
  for (size_t i = 1; i < size; ++i) {
    // Each letter is a single UTF-16 unit, so text and folded stay the same length, position by
    // position.
    text.push_back(kAlphabet[data[i] % kLetters]);
    folded.push_back(Fold(text.back()));
  }
  Measured m;
  const RowReading r = ReadRow(kind, text, &m);
  if (r.ok != r.reason.empty())
    return "a reason exactly when refused";
  if (!r.ok && !r.line.empty())
    return "a reading line for a refused text";

  switch (kind.kind) {
  case MeasureKind::Number:
  case MeasureKind::Angle: {
    const std::optional<double> model = ModelNumber(folded, kind);
    if (r.ok != model.has_value())
      return r.ok ? "parser accepts what the model refuses"
                  : "parser refuses what the model accepts";
    // Checked apart from the comparison with the model, which would let -0 pass as equal to 0.
    if (r.ok && (!std::isfinite(m.value) || NegativeZero(m.value)))
      return "a value that is not finite or is -0";
    if (r.ok && m.value != *model)
      return "parser and model read different values";
    break;
  }
  case MeasureKind::SpanList: {
    const std::optional<std::vector<double>> model = ModelSpans(folded);
    if (r.ok != model.has_value())
      return r.ok ? "parser accepts spans the model refuses"
                  : "parser refuses spans the model accepts";
    // Both sides refused the text, so there are no spans to compare.
    if (!r.ok)
      break;
    if (m.spans.empty() || m.spans.size() > kMaxSpans)
      return "a span count outside 1..kMaxSpans";
    for (double s : m.spans)
      if (!std::isfinite(s) || !(s > 1E-10))
        return "a span not above 1E-10 or not finite";
    // Compares the number of spans and then each value exactly, without a tolerance.
    if (m.spans != *model)
      return "parser and model read different spans";
    break;
  }
  case MeasureKind::Slope: {
    const std::optional<Slope> model = ModelSlope(folded);
    if (r.ok != model.has_value())
      return r.ok ? "parser accepts a slope the model refuses"
                  : "parser refuses a slope the model accepts";
    if (r.ok && !(m.slope == *model))
      return "parser and model read different slopes";
    // The negated comparisons also catch NaN, for which both >= and > are false.
    if (r.ok && (!(m.slope.rise >= 0) || !(m.slope.run > 1E-10) ||
                 !std::isfinite(m.slope.rise) || NegativeZero(m.slope.rise)))
      return "a slope outside rise >= 0, run > 1E-10";
    break;
  }
  case MeasureKind::Count:
  case MeasureKind::Choice: {
    const std::optional<int32_t> model = ModelCount(folded, kind);
    if (r.ok != model.has_value())
      return r.ok ? "parser accepts a count the model refuses"
                  : "parser refuses a count the model accepts";
    if (r.ok && m.count != *model)
      return "parser and model read different counts";
    break;
  }
  case MeasureKind::Text:
    break;
  }
  return "";
}

} // namespace k726::fuzz
