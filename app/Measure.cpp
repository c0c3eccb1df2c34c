//===- app/Measure.cpp - Measures as drafters type them -------------------===//
//
// The text is cut into tokens first (numbers, operators, suffixes, each
// knowing whether a blank stood before it), then each kind reads the
// tokens by recursive descent. A failure keeps the first reason found and
// stops. A decimal literal is narrowed to ASCII for std::from_chars, which
// rounds correctly and never looks at the locale. A span list is counted
// before it is expanded, so "100000000@1" is refused without allocating a
// span for it.
//
//===----------------------------------------------------------------------===//
#include "app/Measure.h"

#include "common/MyFunc.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace k726 {
namespace {

// U+FF10 to U+FF19 are consecutive, so one base value serves both the range test and the
// subtraction in DigitValue.
constexpr char16_t kFullWidthZero = u'\uFF10';

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000'; }

// The value 0 to 9 of an ASCII or full-width digit, or -1 for any other character. Callers test
// for >= 0, since 0 is itself a digit.
int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9')
    return c - u'0';
  if (c >= kFullWidthZero && c <= kFullWidthZero + 9)
    return c - kFullWidthZero;
  return -1;
}

bool IsPoint(char16_t c) { return c == u'.' || c == u'\uFF0E'; }

// Classify gives Divide for all three division signs, and Tokenize then turns "/" and "／" into
// Slash. Expressions treat both alike, but ReadSlope takes only Slash, so "4/10" is a slope and
// "4÷10" is refused.
enum class Tok : uint8_t {
  Num,
  Plus,    // + ＋
  Minus,   // - － − : a sign or the binary minus
  Choon,   // ー : a sign only (the minus key in かな mode)
  Times,   // × * ＊
  Divide,  // ÷ / ／
  Slash,   // the "/" of a slope is a Divide whose char is / or ／
  LParen,  // ( （
  RParen,  // ) ）
  At,      // @ ＠
  Sep,     // , ， 、
  Colon,   // : ：
  Percent, // % ％
  Sun,     // 寸
  Degree,  // ° º ﾟ 度
  Kane,    // 矩
  End,
};

// A default Token is already an End token. The position and length are kept so that a refusal can
// quote the text exactly as it was typed, full-width characters included.
struct Token {
  Tok t = Tok::End;
  size_t pos = 0, len = 0; // in the text
  bool blankBefore = false;
  // Num: the value, whether it has no point, whether it is ASCII only, and
  // its whole value saturated at INT64_MAX / 2.
  double value = 0;
  bool whole = false;
  bool ascii = false;
  int64_t integer = 0;
};

// End doubles as "unknown character" here. That is unambiguous because the real end token is made
// by Tokenize and never comes from this function.
Tok Classify(char16_t c) {
  switch (c) {
  case u'+':
  case u'\uFF0B':
    return Tok::Plus;
  case u'-':
  case u'\uFF0D':
  case u'\u2212':
    return Tok::Minus;
  case u'\u30FC':
    return Tok::Choon;
  case u'\u00D7':
  case u'*':
  case u'\uFF0A':
    return Tok::Times;
  case u'\u00F7':
  case u'/':
  case u'\uFF0F':
    return Tok::Divide;
  case u'(':
  case u'\uFF08':
    return Tok::LParen;
  case u')':
  case u'\uFF09':
    return Tok::RParen;
  case u'@':
  case u'\uFF20':
    return Tok::At;
  case u',':
  case u'\uFF0C':
  case u'\u3001':
    return Tok::Sep;
  case u':':
  case u'\uFF1A':
    return Tok::Colon;
  case u'%':
  case u'\uFF05':
    return Tok::Percent;
  case u'寸':
    return Tok::Sun;
  case u'\u00B0':
  case u'\u00BA':
  case u'\uFF9F':
  case u'度':
    return Tok::Degree;
  case u'矩':
    return Tok::Kane;
  default:
    return Tok::End; // no token: refused by the caller
  }
}

std::u16string Quote(std::u16string_view s) {
  std::u16string out = u"「";
  out.append(s);
  out += u"」";
  return out;
}

const char16_t *const kEmpty = u"値を入力してください";
const char16_t *const kExponent = u"指数表記（1e3）は使えません";
const char16_t *const kNoSign = u"符号（－）は付けられません";
const char16_t *const kTwoSigns = u"符号が続いています";
const char16_t *const kTooLarge = u"値が大きすぎます";
const char16_t *const kDivZero = u"0 で割ることはできません";
const char16_t *const kPositive = u"0 より大きい値を入力してください";
const char16_t *const kNonZero = u"0 以外の値を入力してください";
const char16_t *const kNonNegative = u"0 以上の値を入力してください";
const char16_t *const kNoOperator = u"数と数の間に演算子がありません";
const char16_t *const kSpanAboveZero = u"スパンは 0 より大きくしてください";
const char16_t *const kTooManySpans = u"スパンは全部で 10000 までです";
const char16_t *const kNotWhole = u"小数は使えません。整数を入力してください";
// ReadRow compares reasons by their text, so this one, kNotWhole and kExponent must stay different
// from each other and from every other reason.
const char16_t *const kNotACount = u"not a count"; // replaced by the range
const char16_t *const kSlopeForm =
    u"勾配は「4」「4寸」「4/10」「10:4」「40%」「矩」のように書いてください";
const char16_t *const kSlopeRun = u"勾配の水平は 0 より大きくしてください";

std::u16string Trimmed(double v) {
  // -0 never reaches a reading: it is 0.
  return FloatToText(v == 0 ? 0.0 : v);
}

/// Degrees with at most four decimals, trailing zeros dropped.
std::u16string Degrees4(double deg) {
  // The only caller passes atan2 of a rise of 0 or more over a run above 0, so the angle lies
  // between 0 and 90 and fits the buffer easily.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", deg);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    // The loop stops at the point, so zeros of the whole part survive: "40.0000" becomes "40." and
    // then "40", not "4".
    while (s.back() == '0')
      s.pop_back();
    if (s.back() == '.')
      s.pop_back();
  }
  if (s == "-0")
    s = "0";
  return std::u16string(s.begin(), s.end());
}

// Use it in this order: construct, Tokenize, and if that succeeds one Read method, which starts at
// the first token and moves i_ forward. Every step returns false on failure with reason_ set. The
// text is only viewed, so it must outlive the reader.
class Reader {
public:
  Reader(std::u16string_view text) : text_(text) {}

  /// Cuts the text into tokens; false (with the reason) for a character
  /// that belongs to no token or a malformed number.
  bool Tokenize() {
    size_t i = 0;
    // A run of blanks yields no token, only this flag on the next one. ReadSpans needs it to tell
    // "910 455", two spans, from items that touch.
    bool blank = false;
    while (i < text_.size()) {
      const char16_t c = text_[i];
      if (IsBlank(c)) {
        blank = true;
        ++i;
        continue;
      }
      Token t;
      t.pos = i;
      t.blankBefore = blank;
      blank = false;
      if (DigitValue(c) >= 0 || IsPoint(c)) {
        // Number moves i past the whole literal itself, whereas the other branch steps over
        // exactly one character.
        if (!Number(i, t))
          return false;
      } else {
        t.t = Classify(c);
        if (t.t == Tok::End)
          return Fail(Quote(std::u16string_view(&text_[i], 1)) +
                      u"は使えません");
        if (t.t == Tok::Divide && c != u'\u00F7')
          t.t = Tok::Slash; // a slope's "/" and a division alike
        t.len = 1;
        ++i;
      }
      toks_.push_back(t);
    }
    // The list always ends in an End token. Peek and the one-token lookaheads rely on it instead
    // of checking bounds.
    Token end;
    end.pos = text_.size();
    end.blankBefore = blank;
    toks_.push_back(end);
    return true;
  }

  const std::u16string &Reason() const { return reason_; }
  bool Failed() const { return !reason_.empty(); }

  // Kinds ---------------------------------------------------------------

  /// A number expression, then (for an angle) an optional suffix, then the
  /// end. plain: the text is one ASCII literal.
  bool ReadNumber(bool sign, bool angle, double &v, bool &plain) {
    if (Peek().t == Tok::End)
      return Fail(kEmpty);
    // Two tokens means one literal and End. Blanks make no token, so " 910 " is still plain, while
    // "+910" and "９１０" are not and get a reading line.
    plain = toks_.size() == 2 && toks_[0].t == Tok::Num && toks_[0].ascii;
    if (!Expr(v, sign, false, nullptr))
      return false;
    // One suffix at most is taken. A second one, or one in a row that is no angle, is left for
    // ExpectEnd to refuse.
    if (angle && Peek().t == Tok::Degree)
      ++i_;
    return ExpectEnd();
  }

  // Reads items until End, adding up count and total on the way. "3@910+455" gives k = 3 with 910,
  // then k = 1 with 455, so count is 4 and total 3185. Pass null for spans to get the figures
  // without storing the list.
  bool ReadSpans(std::vector<double> *spans, size_t &count, double &total,
                 bool &plain) {
    count = 0;
    total = 0;
    plain = toks_.size() == 2 && toks_[0].t == Tok::Num && toks_[0].ascii;
    for (;;) {
      // Separators are skipped in any number, also at the start and the end, so ",910,,455," is
      // two spans. A text of separators alone ends with count 0 and is refused as empty.
      while (Peek().t == Tok::Sep || Peek().t == Tok::Plus)
        ++i_;
      if (Peek().t == Tok::End)
        break;
      double span = 0;
      int64_t k = 1;
      if (!Item(span, k))
        return false;
      if (!(span > kEqualEps))
        return Fail(kSpanAboveZero);
      // count never exceeds kMaxSpans, so the difference cannot wrap. Comparing k with what is
      // left, before anything is added or inserted, means a huge k costs no memory: after 9999
      // spans, "2@1" is refused.
      if (k > static_cast<int64_t>(kMaxSpans - count))
        return Fail(kTooManySpans);
      count += static_cast<size_t>(k);
      // Each span is finite, but their sum may overflow to infinity. That does not refuse the
      // list; ReadRow words the total differently instead.
      total += static_cast<double>(k) * span;
      if (spans)
        spans->insert(spans->end(), static_cast<size_t>(k), span);
      const Token &next = Peek();
      if (next.t == Tok::End || next.t == Tok::Sep || next.t == Tok::Plus)
        continue;
      // Juxtaposed items are separated by a blank.
      if (next.blankBefore && StartsOperand(next.t))
        continue;
      return Misplaced(next);
    }
    if (count == 0)
      return Fail(kEmpty);
    return true;
  }

  // Takes literals only, not expressions, so "8/2/10" is refused. A minus is refused in either
  // part, which keeps the rise at 0 or more, and a single leading "+" is skipped.
  bool ReadSlope(Slope &s) {
    if (Peek().t == Tok::End)
      return Fail(kEmpty);
    if (Peek().t == Tok::Plus)
      ++i_;
    if (Peek().t == Tok::Kane) {
      ++i_;
      // Equal rise and run make 45 degrees.
      s = {10, 10};
      return ExpectEnd();
    }
    if (IsSign(Peek().t))
      return Fail(kNoSign);
    if (Peek().t != Tok::Num)
      return Fail(kSlopeForm);
    const double first = Next().value;
    switch (Peek().t) {
    case Tok::End:
      s = {first, 10};
      return true;
    case Tok::Sun:
      ++i_;
      s = {first, 10};
      return ExpectSlopeEnd();
    case Tok::Percent:
      ++i_;
      s = {first, 100};
      return ExpectSlopeEnd();
    case Tok::Slash:
    case Tok::Colon: {
      // With a colon the run is written first: "10:4" gives rise 4 and run 10, the same slope as
      // "4/10". Next steps over the sign here and leaves the second number to be read.
      const bool colon = Next().t == Tok::Colon;
      if (IsSign(Peek().t))
        return Fail(kNoSign);
      if (Peek().t != Tok::Num)
        return Fail(kSlopeForm);
      const double second = Next().value;
      s = colon ? Slope{second, first} : Slope{first, second};
      if (!ExpectSlopeEnd())
        return false;
      // Only this form lets the user write the run; the others fix it at 10 or 100. A run of 0
      // would leave rise / run undefined.
      if (!(s.run > kEqualEps))
        return Fail(kSlopeRun);
      return true;
    }
    default:
      return Fail(kSlopeForm);
    }
  }

  /// [+] literal: the whole value saturated, and whether it has a point.
  bool ReadCount(int64_t &n, bool &plain) {
    if (Peek().t == Tok::End)
      return Fail(kEmpty);
    plain = toks_.size() == 2 && toks_[0].t == Tok::Num && toks_[0].ascii;
    if (Peek().t == Tok::Plus)
      ++i_;
    if (IsSign(Peek().t))
      return Fail(kNoSign);
    // The lookahead is in bounds because it is evaluated only when the current token is a number,
    // and End always follows a number somewhere. Anything after the literal, even a suffix, makes
    // it no count.
    if (Peek().t != Tok::Num || toks_[i_ + 1].t != Tok::End)
      return Fail(kNotACount);
    // A point alone is enough to refuse: "3.0" and "3." are not whole, whatever their value.
    if (!Peek().whole)
      return Fail(kNotWhole);
    // The value may be saturated, far above int32_t, so the caller must check the range before
    // narrowing it.
    n = Next().integer;
    return true;
  }

private:
  // Carried from Term through Expr to Item, so that "910×3" can be taken as 3 spans of 910 instead
  // of one of 2730. Only the last operator counts: "910×2×3" gives left 1820 and k 3. Order
  // matters too, as "3×910" is 910 spans of 3.
  struct Product {
    bool timesWhole = false; // the last operator is × and its right operand
    double left = 0;         // a bare whole literal k: k spans of left
    int64_t k = 0;
  };

  const Token &Peek() const { return toks_[i_]; }
  // Called only once the current token is known not to be End, so the cursor never passes the last
  // token.
  const Token &Next() { return toks_[i_++]; }
  static bool IsSign(Tok t) { return t == Tok::Minus || t == Tok::Choon; }
  static bool StartsOperand(Tok t) { return t == Tok::Num || t == Tok::LParen; }

  // Returns false so that a caller can fail in one return statement. Keeping the first reason
  // matters because outer levels may fail again while the recursion unwinds.
  bool Fail(std::u16string why) {
    if (reason_.empty())
      reason_ = std::move(why);
    return false;
  }

  std::u16string_view TextOf(const Token &t) const {
    return text_.substr(t.pos, t.len);
  }

  // Reads digits and points from i on, leaving i at the first character after them. Digits are
  // copied as ASCII, so "３．５" reaches from_chars as "3.5", while t.ascii records that it was typed
  // otherwise.
  bool Number(size_t &i, Token &t) {
    t.t = Tok::Num;
    std::string ascii;
    size_t points = 0;
    bool digits = false, nonzeroWhole = false;
    t.ascii = true;
    int64_t integer = 0;
    const size_t start = i;
    for (; i < text_.size(); ++i) {
      const char16_t c = text_[i];
      if (const int d = DigitValue(c); d >= 0) {
        digits = true;
        // DigitValue has accepted c, so anything above "9" is a full-width digit.
        if (c > u'9')
          t.ascii = false;
        ascii.push_back(static_cast<char>('0' + d));
        if (points == 0) {
          nonzeroWhole = nonzeroWhole || d != 0;
          // Up to INT64_MAX / 20 another digit cannot overflow. Beyond it the value jumps to
          // INT64_MAX / 2, which is itself above the limit, so further digits leave it there.
          integer = integer > INT64_MAX / 20 ? INT64_MAX / 2 : integer * 10 + d;
        }
      } else if (IsPoint(c)) {
        if (c != u'.')
          t.ascii = false;
        if (++points > 1)
          return Fail(u"小数点が 2 つあります");
        ascii.push_back('.');
      } else {
        break;
      }
    }
    t.len = i - start;
    if (!digits)
      return Fail(u"「.」だけでは数になりません");
    // Checked here because the letter is not copied to ascii. Without this test "1e3" would be
    // refused merely for its "e", and ReadRow could not single out the exponent.
    if (i < text_.size()) {
      const char16_t c = text_[i];
      if (c == u'e' || c == u'E' || c == u'\uFF45' || c == u'\uFF25')
        return Fail(kExponent);
    }
    t.whole = points == 0;
    t.integer = integer;
    double v = 0;
    const char *end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, v);
    if (ec == std::errc::result_out_of_range) {
      // Beyond a double is refused; below its smallest value is 0, the
      // nearest double.
      if (nonzeroWhole)
        return Fail(kTooLarge);
      v = 0;
      t.ascii = false; // it does not read as itself
    } else if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
      return Fail(kTooLarge);
    }
    t.value = v;
    return true;
  }

  bool ExpectEnd() {
    const Token &t = Peek();
    if (t.t == Tok::End)
      return true;
    return Misplaced(t);
  }

  // Answers with the list of accepted slope forms, which helps more here than Misplaced's remark
  // about a single token.
  bool ExpectSlopeEnd() {
    if (Peek().t == Tok::End)
      return true;
    return Fail(kSlopeForm);
  }

  /// Why a token cannot stand where it stands.
  bool Misplaced(const Token &t) {
    // The reason depends on the token alone, not on the row. "10 20" in a number row lacks an
    // operator, and "%" there is said to belong to slopes.
    switch (t.t) {
    case Tok::Num:
    case Tok::LParen:
      return Fail(kNoOperator);
    case Tok::RParen:
      return Fail(Quote(TextOf(t)) + u"に対応する「(」がありません");
    case Tok::Degree:
      return Fail(Quote(TextOf(t)) + u"は角度の最後にだけ書けます");
    case Tok::Sun:
    case Tok::Percent:
    case Tok::Colon:
    case Tok::Kane:
      return Fail(Quote(TextOf(t)) + u"は勾配の欄でだけ使えます");
    case Tok::At:
      return Fail(Quote(TextOf(t)) +
                  u"は「3@910」のようにスパンの数と長さの間に書きます");
    case Tok::Sep:
      return Fail(Quote(TextOf(t)) + u"は使えません（桁区切りは書きません）");
    case Tok::Choon:
      return Fail(Quote(TextOf(t)) + u"は符号にだけ使えます");
    default:
      return Fail(Quote(TextOf(t)) + u"はここには書けません");
    }
  }

  /// One span-list item: "k@E", "E×k" or E. span and k as read.
  bool Item(double &span, int64_t &k) {
    // Only a literal directly before "@" counts as k. In "2×3@910" the expression branch reads
    // 2×3, and ReadSpans then refuses the "@" left over.
    if (Peek().t == Tok::Num && toks_[i_ + 1].t == Tok::At) {
      const Token &count = Next();
      const Token &at = Next();
      // Runs from the start of the count to the end of "@", so blanks typed between them are
      // quoted too.
      const std::u16string_view written =
          text_.substr(count.pos, at.pos + at.len - count.pos);
      if (!count.whole || count.integer < 1)
        return Fail(Quote(written) + u"の数は 1 以上の整数にしてください");
      const Tok after = Peek().t;
      // Tested before Expr so that the reason quotes the whole "3@" rather than only the "@" that
      // Primary would name.
      if (after == Tok::End || after == Tok::Sep || after == Tok::Plus ||
          after == Tok::At)
        return Fail(Quote(written) + u"の後に長さがありません");
      k = count.integer;
      // No Product is asked for, so a "×" after "@" just multiplies the length: "3@910×2" is three
      // spans of 1820.
      return Expr(span, false, true, nullptr);
    }
    if (Peek().t == Tok::At)
      return Fail(Quote(TextOf(Peek())) + u"の前にスパンの数がありません");
    Product p;
    if (!Expr(span, false, true, &p))
      return false;
    // A k of 0 is left as the product, so "910×0" has span 0 and ReadSpans refuses it as not above
    // zero.
    if (p.timesWhole && p.k >= 1) {
      span = p.left;
      k = p.k;
    }
    return true;
  }

  /// expr := term (("+" | "-") term)*; a "+" ends it where plusEnds.
  bool Expr(double &v, bool sign, bool plusEnds, Product *info) {
    // With plusEnds a "+" is left for ReadSpans as a separator, but a minus still subtracts:
    // "910-10+455" is spans of 900 and 455.
    Product first;
    if (!Term(v, sign, plusEnds, &first))
      return false;
    bool single = true;
    for (;;) {
      const Tok t = Peek().t;
      if (!(t == Tok::Minus || (t == Tok::Plus && !plusEnds)))
        break;
      ++i_;
      single = false;
      double rhs = 0;
      if (!Term(rhs, sign, plusEnds, nullptr))
        return false;
      v = t == Tok::Plus ? v + rhs : v - rhs;
      // Every operation is checked at once, so an infinity or NaN never enters a later step.
      if (!std::isfinite(v))
        return Fail(kTooLarge);
    }
    // A sum is no longer a product of spans: "910×3-10" stays one span of 2720, so info keeps its
    // default.
    if (info && single)
      *info = first;
    return true;
  }

  /// term := unary (("×" | "÷") unary)*
  bool Term(double &v, bool sign, bool plusEnds, Product *info) {
    bool bare = false;
    if (!Unary(v, sign, plusEnds, bare))
      return false;
    Product p;
    for (;;) {
      const Tok t = Peek().t;
      if (t != Tok::Times && t != Tok::Divide && t != Tok::Slash)
        break;
      ++i_;
      const double left = v;
      // The reference stays valid across Unary because toks_ does not change after Tokenize. It is
      // the literal itself exactly when Unary reports bare.
      const Token &operand = Peek();
      double rhs = 0;
      if (!Unary(rhs, sign, plusEnds, bare))
        return false;
      if (t == Tok::Times) {
        v = left * rhs;
        p.timesWhole = bare && operand.whole;
        p.left = left;
        p.k = operand.integer;
      } else {
        if (rhs == 0)
          return Fail(kDivZero);
        v = left / rhs;
        // A later division cancels the span reading: "910×3÷2" is one span of 1365.
        p.timesWhole = false;
      }
      if (!std::isfinite(v))
        return Fail(kTooLarge);
    }
    if (info)
      *info = p;
    return true;
  }

  /// unary := [sign] primary; bare: a lone literal without sign or
  /// parentheses.
  bool Unary(double &v, bool sign, bool plusEnds, bool &bare) {
    // One sign per operand, binding tighter than "×". In a signed row "5--3" is a binary minus and
    // then a sign, giving 8, while "--3" is refused.
    bare = false;
    const Tok t = Peek().t;
    // Where a "+" separates spans it is never a sign.
    if ((t == Tok::Plus && !plusEnds) || IsSign(t)) {
      if (IsSign(t) && !sign)
        return Fail(kNoSign);
      ++i_;
      if (Peek().t == Tok::Plus || IsSign(Peek().t))
        return Fail(kTwoSigns);
      if (!Primary(v, sign, bare))
        return false;
      bare = false;
      if (t != Tok::Plus)
        v = -v;
      return true;
    }
    return Primary(v, sign, bare);
  }

  bool Primary(double &v, bool sign, bool &bare) {
    const Token &t = Peek();
    if (t.t == Tok::Num) {
      ++i_;
      v = t.value;
      bare = true;
      return true;
    }
    if (t.t == Tok::LParen) {
      ++i_;
      // Inside parentheses "+" adds again, even in a span list: "(910+455)×2" is two spans of
      // 1365.
      if (!Expr(v, sign, false, nullptr))
        return false;
      // t is still the opening parenthesis, so the reason quotes the one that was left open.
      if (Peek().t != Tok::RParen)
        return Fail(Quote(TextOf(t)) + u"が閉じていません");
      ++i_;
      bare = false;
      return true;
    }
    if (i_ == 0 && t.t == Tok::End)
      return Fail(kEmpty);
    // An operand is missing, so the reason names the token before the gap: "5×" is refused for
    // what should follow "×".
    if (i_ > 0 && (t.t == Tok::End || t.t == Tok::Sep || t.t == Tok::RParen ||
                   t.t == Tok::Plus || t.t == Tok::Times ||
                   t.t == Tok::Divide || t.t == Tok::Slash || t.t == Tok::At))
      return Fail(Quote(TextOf(toks_[i_ - 1])) + u"の後に数がありません");
    return Misplaced(t);
  }

  std::u16string_view text_;
  std::vector<Token> toks_;
  size_t i_ = 0;
  std::u16string reason_;
};

/// The reason a number outside [low, high] is refused.
std::u16string NumberRange(double low, double high) {
  // An infinite bound means that side is open, so only the other is named. Both cannot be infinite
  // here, since a finite value would then have passed.
  if (!std::isfinite(low))
    return Trimmed(high) + u" 以下の値を入力してください";
  if (!std::isfinite(high))
    return Trimmed(low) + u" 以上の値を入力してください";
  return Trimmed(low) + u"～" + Trimmed(high) + u" の範囲で入力してください";
}

/// The reason a whole number outside [low, high] is refused.
std::u16string CountRange(const RowKind &kind) {
  // Both bounds must be finite and fit the integer type, as those from CountRow and ChoiceRow do.
  const int64_t low = static_cast<int64_t>(kind.low);
  const int64_t high = static_cast<int64_t>(kind.high);
  // Up to five options are spelled out: 0 to 1 reads "0 か 1", and 1 to 3 reads "1、2、3". A wider
  // choice, or any Count, gets the range wording.
  if (kind.kind == MeasureKind::Choice && high - low <= 4) {
    std::u16string s;
    for (int64_t n = low; n <= high; ++n) {
      if (n > low)
        s += high - low == 1 ? u" か " : u"、";
      s += IntToText(static_cast<int32_t>(n));
    }
    return s + (high - low == 1 ? u" を入力してください"
                                : u" のいずれかを入力してください");
  }
  return Trimmed(kind.low) + u"～" + Trimmed(kind.high) +
         u" の整数を入力してください";
}

RowReading Refused(std::u16string reason) {
  return {false, u"", std::move(reason)};
}

} // namespace

// The order of the tests picks the reason. In an unsigned Positive row, -5 is told to be 0 or
// more, and only 0 or a tiny value is told to be above 0. An angle may be negative whatever
// kind.sign says.
RowReading CheckValue(const RowKind &kind, double v) {
  const bool sign = kind.sign || kind.kind == MeasureKind::Angle;
  if (!std::isfinite(v))
    return Refused(kTooLarge);
  if (!sign && v < 0)
    return Refused(kNonNegative);
  if (kind.bound == Bound::Positive && !(v > kEqualEps))
    return Refused(kPositive);
  if (kind.bound == Bound::NonZero && !(std::fabs(v) > kEqualEps))
    return Refused(kNonZero);
  if (v < kind.low || v > kind.high)
    return Refused(NumberRange(kind.low, kind.high));
  return {true, u"", u""};
}

// Tokenizes, reads by kind, checks the bounds, and only then writes to out, which is why a refused
// text leaves it alone. Text rows return first, so they accept characters the tokenizer would
// refuse and write nothing to out.
RowReading ReadRow(const RowKind &kind, std::u16string_view text,
                   Measured *out) {
  if (kind.kind == MeasureKind::Text)
    return {true, u"", u""};
  const bool count =
      kind.kind == MeasureKind::Count || kind.kind == MeasureKind::Choice;
  Reader r(text);
  // For a count, "abc" is answered with the allowed range, while "1e3" keeps the exponent reason.
  if (!r.Tokenize())
    // What a count wants says more than the character that is no digit.
    return Refused(count && r.Reason() != kExponent ? CountRange(kind)
                                                    : r.Reason());
  switch (kind.kind) {
  case MeasureKind::Number:
  case MeasureKind::Angle: {
    const bool angle = kind.kind == MeasureKind::Angle;
    double v = 0;
    bool plain = false;
    if (!r.ReadNumber(kind.sign || angle, angle, v, plain))
      return Refused(r.Reason());
    if (v == 0)
      v = 0; // never -0
    if (RowReading bounds = CheckValue(kind, v); !bounds.ok)
      return bounds;
    if (out)
      out->value = v;
    if (plain)
      return {true, u"", u""};
    return {true, u"＝ " + Trimmed(v) + (angle ? u"°" : u""), u""};
  }
  case MeasureKind::SpanList: {
    size_t count = 0;
    double total = 0;
    bool plain = false;
    std::vector<double> spans;
    // With no out, a null list is passed, so a check of the text alone never expands the spans.
    if (!r.ReadSpans(out ? &spans : nullptr, count, total, plain))
      return Refused(r.Reason());
    if (out)
      out->spans = std::move(spans);
    if (plain)
      return {true, u"", u""};
    std::u16string line =
        IntToText(static_cast<int32_t>(count)) + u"スパン　計 ";
    line += std::isfinite(total) ? Trimmed(total) : u"（大きすぎます）";
    return {true, std::move(line), u""};
  }
  case MeasureKind::Slope: {
    Slope s{};
    if (!r.ReadSlope(s))
      return Refused(r.Reason());
    if (out)
      out->slope = s;
    // A rise of 4 over a run of 10 shows as 21.8014°. The line is given even for a plain "4",
    // because the run of 10 is implied and the user should see it.
    const double deg =
        std::atan2(s.rise, s.run) * (180 / 3.14159265358979323846);
    return {true,
            Degrees4(deg) + u"°　(" + Trimmed(s.rise) + u"/" + Trimmed(s.run) +
                u")",
            u""};
  }
  case MeasureKind::Count:
  case MeasureKind::Choice: {
    int64_t n = 0;
    bool plain = false;
    if (!r.ReadCount(n, plain))
      // Of a few options, the options say best what is wanted.
      return Refused(
          r.Reason() == kNotACount ||
                  (kind.kind == MeasureKind::Choice && r.Reason() == kNotWhole)
              ? CountRange(kind)
              : r.Reason());
    // The range is tested in double before the casts below. A saturated n exceeds every int32_t
    // bound, so the narrowing never loses digits.
    if (static_cast<double>(n) < kind.low || static_cast<double>(n) > kind.high)
      return Refused(CountRange(kind));
    if (out) {
      // Filled in both forms, so a caller can take a count through value as it would a number.
      out->count = static_cast<int32_t>(n);
      out->value = static_cast<double>(n);
    }
    if (plain)
      return {true, u"", u""};
    return {true, u"＝ " + IntToText(static_cast<int32_t>(n)), u""};
  }
  case MeasureKind::Text:
    break;
  }
  return {true, u"", u""};
}

namespace {

// Serves the kinds whose result is Measured::value. The refusal reason is dropped, so a caller
// that must explain it should use ReadRow.
std::optional<double> ValueOf(const RowKind &kind, std::u16string_view text) {
  Measured m;
  if (!ReadRow(kind, text, &m).ok)
    return std::nullopt;
  return m.value;
}

} // namespace

std::optional<double> ParseLength(std::u16string_view text) {
  return ValueOf(LengthRow(), text);
}

std::optional<double> ParseSignedLength(std::u16string_view text) {
  return ValueOf(SignedLengthRow(), text);
}

std::optional<double> ParseAngle(std::u16string_view text) {
  return ValueOf(AngleRow(), text);
}

std::optional<std::vector<double>> ParseSpanList(std::u16string_view text) {
  Measured m;
  if (!ReadRow(SpanListRow(), text, &m).ok)
    return std::nullopt;
  // The move is needed because returning a member of a local would otherwise copy the vector.
  return std::move(m.spans);
}

std::optional<Slope> ParseSlope(std::u16string_view text) {
  Measured m;
  if (!ReadRow(SlopeRow(), text, &m).ok)
    return std::nullopt;
  return m.slope;
}

std::optional<int32_t> ParseCount(std::u16string_view text) {
  Measured m;
  // INT32_MAX is exact as a double, so 2147483647 is accepted and 2147483648 is refused.
  if (!ReadRow(CountRow(0, INT32_MAX), text, &m).ok)
    return std::nullopt;
  return m.count;
}

} // namespace k726
