//===- exchange/JwwGaibuRead.cpp - The host file's line interpreter -------===//
//
// ReadTempLine takes one line of the host's exchange file, splits it into
// tokens and interprets it as one record: a header setting, an attribute
// record, a polyline or dimension marker, an indicated point or an entity.
// OpenTempFile feeds every line of the file through one TempLineReader,
// which tokenizes the bytes of the line in place (TempLineReader.cpp) and
// hands the tokens to ReadTokens here.
//
// This file holds, in order:
//   - views of a token: numbers, slices, comparisons with a keyword and the
//     colour digit, for byte and UTF-16 tokens alike; a guarded store into a
//     name list; the corner-point comparison of solids;
//   - the rule table: one row per record, its keyword, token count and act;
//   - FindRule, the table's walk;
//   - ReadTokens, which finds a line's rule and hands the tokens to the
//     step that reads its record: ReadSetting (the drawing's settings),
//     ReadAttribute (the running attributes), ReadMarker (polyline and
//     dimension markers, indicated points), ReadEntity and ReadSolid;
//   - ReadTempLine, one UTF-16 line read on its own.
//
// The tokens bring their own way to text (LineTokens::TextOf, RecordName):
// the interpreter needs nothing of the reader that cut them.
//
// The dispatch is a table walked in order; the first row whose keyword and
// token count match handles the line, so a record with the wrong count falls
// through to the later rows (with four tokens, to the plain line). Rows are
// grouped by the first character of their keyword, so a line walks only the
// rows that could match it, in table order. The running attribute state
// lives in the w_ fields and carries from line to line; nothing here resets
// it at a line's start.
//
//===----------------------------------------------------------------------===//
#include "exchange/TempLineReader.h"

#include "common/MyFunc.h"
#include "exchange/AttrRules.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>

namespace {

template <typename C> using View = std::basic_string_view<C>;

int32_t Int(std::u16string_view s) { return StrToIntSafe(s); }
int32_t Int(std::string_view s) { return k726::IntFromBytes(s); }
double Real(std::u16string_view s) { return StrToFloatSafe(s); }
double Real(std::string_view s) { return k726::RealFromBytes(s); }

/// s from index k to the end; empty when k is at or past the end.
template <typename C> View<C> From(View<C> s, int32_t k) {
  if (k < 0)
    k = 0;
  return static_cast<size_t>(k) >= s.size() ? View<C>() : s.substr(k);
}

/// At most count code units of s from index start (start clamped first).
template <typename C> View<C> Mid(View<C> s, int32_t start, int32_t count) {
  if (count < 0)
    return {};
  return From(s, start).substr(0, static_cast<size_t>(count));
}

/// Comparisons of a token with an ASCII keyword, by code units.
template <typename C> bool EqualsAscii(View<C> s, std::string_view w) {
  if constexpr (sizeof(C) == 1) {
    return s == w;
  } else {
    if (s.size() != w.size())
      return false;
    for (size_t i = 0; i < w.size(); ++i)
      if (s[i] != static_cast<unsigned char>(w[i]))
        return false;
    return true;
  }
}

template <typename C> bool StartsWithAscii(View<C> s, std::string_view w) {
  return s.size() >= w.size() && EqualsAscii(s.substr(0, w.size()), w);
}

template <typename C> size_t FindAscii(View<C> s, std::string_view w) {
  if constexpr (sizeof(C) == 1) {
    return s.find(w);
  } else {
    if (w.empty() || s.size() < w.size())
      return View<C>::npos;
    for (size_t i = 0; i + w.size() <= s.size(); ++i)
      if (EqualsAscii(s.substr(i, w.size()), w))
        return i;
    return View<C>::npos;
  }
}

/// The single hexadecimal digit of a layer-group or layer record: the value
/// of "$" followed by the one character at index 2, 0 when it is missing or
/// not a digit.
template <typename C> int32_t HexDigitAt2(View<C> t0) {
  if (t0.size() <= 2)
    return 0;
  const C c = t0[2];
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return 0;
}

template <typename T, typename U>
void SetAt(std::vector<T> &v, int32_t index, U &&value) {
  if (index >= 0 && static_cast<size_t>(index) < v.size())
    v[index] = std::forward<U>(value);
}

/// Corner points of a solid read from the host's file are the same when both
/// coordinates differ by at most this much, and the solid then loses a
/// corner. Tighter than kEqualEps: the reader keeps what the host drew and
/// merges only a corner written twice, which differs at most in the last of
/// 15 printed digits (1E-12 for coordinates up to 1000); corners the host
/// put closer than the commands' tolerance stay apart.
constexpr double kSameCornerEps = 1E-12;

struct Pt {
  double x, y;
};
bool Same(Pt a, Pt b) {
  return std::fabs(a.x - b.x) <= kSameCornerEps &&
         std::fabs(a.y - b.y) <= kSameCornerEps;
}

enum class Key : uint8_t { Contains, Equals, BeginsWith, Any };
enum class Count : uint8_t { Any, AtLeast, Exactly };

// Grouped by the step that reads them (StepOf): settings up to Rgb,
// attributes up to PtCol, markers up to IPNo, then entities with the
// solids among them.
enum class Act : uint8_t {
  ZumenFile,
  Jikukaku,
  LGrpScale,
  SheetSize,
  MojiTable, // arg: 0 W, 1 H, 2 D, 3 C
  Zusun,
  Area,
  Rgb,
  LGrpName,
  LayName,
  LGrp,
  Lay,
  Col,
  Ltp,
  Wid,
  Font,
  Mjs,
  Mbs,
  AttrBit, // arg: the bit
  PtCol,
  PLine,
  DimStart,
  End,
  IPoint,
  IPNo,
  Circle,
  Arc,
  Text, // arg: the text variant
  Point,
  Mark,
  Block,
  Solid2,
  Solid3,
  Solid4,
  SolidC, // arg: kind 12 "sc" or 13 "se"
  SolidD, // arg: kind 14 "so" or 15 "sg"
  Line,
};

struct Rule {
  Key key;
  std::string_view word;
  Count count;
  int8_t n;
  Act act;
  int8_t arg;
};

// The records in the order they are tried. A keyword test alone passes any
// count; where a count is named, another count falls through.
constexpr Rule kRules[] = {
    {Key::Contains, "file=", Count::Any, 0, Act::ZumenFile, 0},
    {Key::Equals, "hk", Count::AtLeast, 2, Act::Jikukaku, 0},
    {Key::Equals, "hs", Count::AtLeast, 17, Act::LGrpScale, 0},
    {Key::Equals, "hzs", Count::AtLeast, 3, Act::SheetSize, 0},
    {Key::Equals, "hcw", Count::AtLeast, 11, Act::MojiTable, 0},
    {Key::Equals, "hch", Count::AtLeast, 11, Act::MojiTable, 1},
    {Key::Equals, "hcd", Count::AtLeast, 11, Act::MojiTable, 2},
    {Key::Equals, "hcc", Count::AtLeast, 11, Act::MojiTable, 3},
    {Key::Equals, "bz", Count::Any, 0, Act::Zusun, 0},
    {Key::Equals, "hn", Count::AtLeast, 5, Act::Area, 0},
    {Key::Equals, "hrgb", Count::AtLeast, 9, Act::Rgb, 0},
    {Key::BeginsWith, "lgn", Count::Any, 0, Act::LGrpName, 0},
    {Key::BeginsWith, "lyn", Count::Any, 0, Act::LayName, 0},
    {Key::BeginsWith, "lg", Count::Any, 0, Act::LGrp, 0},
    {Key::BeginsWith, "ly", Count::Any, 0, Act::Lay, 0},
    {Key::BeginsWith, "lc", Count::Any, 0, Act::Col, 0},
    {Key::BeginsWith, "lt", Count::Any, 0, Act::Ltp, 0},
    {Key::BeginsWith, "lw", Count::Any, 0, Act::Wid, 0},
    {Key::BeginsWith, "cn$", Count::Any, 0, Act::Font, 0},
    {Key::BeginsWith, "cn", Count::Any, 0, Act::Mjs, 0},
    {Key::BeginsWith, "cc", Count::Any, 0, Act::Mbs, 0},
    {Key::Equals, "z1", Count::Any, 0, Act::AttrBit, 1},
    {Key::Equals, "z2", Count::Any, 0, Act::AttrBit, 2},
    {Key::Equals, "z3", Count::Any, 0, Act::AttrBit, 4},
    {Key::Equals, "z4", Count::Any, 0, Act::AttrBit, 8},
    {Key::Equals, "z5", Count::Any, 0, Act::AttrBit, 16},
    {Key::BeginsWith, "pn", Count::Any, 0, Act::PtCol, 0},
    {Key::Equals, "pl", Count::Any, 0, Act::PLine, 0},
    {Key::Equals, "msg", Count::Any, 0, Act::DimStart, 0},
    {Key::Equals, "#", Count::Any, 0, Act::End, 0},
    {Key::BeginsWith, "hp", Count::AtLeast, 3, Act::IPoint, 0},
    {Key::BeginsWith, "hhp", Count::Any, 0, Act::IPNo, 0},
    {Key::Equals, "ci", Count::Exactly, 4, Act::Circle, 0},
    {Key::Equals, "ci", Count::AtLeast, 8, Act::Arc, 0},
    {Key::Equals, "ch", Count::AtLeast, 6, Act::Text, 0},
    {Key::Equals, "cv", Count::AtLeast, 6, Act::Text, 1},
    {Key::Equals, "cs", Count::AtLeast, 6, Act::Text, 2},
    {Key::Equals, "cr", Count::AtLeast, 6, Act::Text, 3},
    {Key::Equals, "co", Count::AtLeast, 6, Act::Text, 4},
    {Key::Equals, "cp", Count::AtLeast, 6, Act::Text, 5},
    {Key::Equals, "ct", Count::AtLeast, 6, Act::Text, 6},
    {Key::Equals, "ck", Count::AtLeast, 6, Act::Text, 7},
    {Key::Equals, "cz", Count::AtLeast, 6, Act::Text, 8},
    {Key::Equals, "c2", Count::AtLeast, 6, Act::Text, 9},
    {Key::Equals, "pt", Count::Exactly, 3, Act::Point, 0},
    {Key::Equals, "pt", Count::AtLeast, 6, Act::Mark, 0},
    {Key::Equals, "BL", Count::AtLeast, 4, Act::Block, 0},
    {Key::Equals, "sl", Count::Exactly, 5, Act::Solid2, 0},
    {Key::Equals, "sl", Count::Exactly, 7, Act::Solid3, 0},
    {Key::Equals, "sl", Count::AtLeast, 9, Act::Solid4, 0},
    {Key::Equals, "sc", Count::AtLeast, 9, Act::SolidC, kEntSldC},
    {Key::Equals, "se", Count::AtLeast, 9, Act::SolidC, kEntSldE},
    {Key::Equals, "so", Count::AtLeast, 9, Act::SolidD, kEntSldO},
    {Key::Equals, "sg", Count::AtLeast, 9, Act::SolidD, kEntSldG},
    {Key::Any, "", Count::Exactly, 4, Act::Line, 0},
};

template <typename C> bool Matches(const Rule &r, View<C> t0, int32_t n) {
  switch (r.count) {
  case Count::Any:
    break;
  case Count::AtLeast:
    if (n < r.n)
      return false;
    break;
  case Count::Exactly:
    if (n != r.n)
      return false;
    break;
  }
  switch (r.key) {
  case Key::Contains:
    return FindAscii(t0, r.word) != View<C>::npos;
  case Key::Equals:
    return EqualsAscii(t0, r.word);
  case Key::BeginsWith:
    return StartsWithAscii(t0, r.word);
  case Key::Any:
    return true;
  }
  return false;
}

constexpr size_t kRuleCount = std::size(kRules);
static_assert(kRuleCount <= 64, "the rows of one first character fit a mask");

/// For each first character of t0 below 0x80, the rows that could match
/// it, one bit per row in table order: the rows of keywords beginning with
/// that character, the "contains" row and the plain line.
constexpr std::array<uint64_t, 128> MakeRowsByFirstChar() {
  std::array<uint64_t, 128> rows{};
  for (size_t c = 0; c < 128; ++c)
    for (size_t i = 0; i < kRuleCount; ++i) {
      const Rule &r = kRules[i];
      const bool any = r.key == Key::Contains || r.key == Key::Any;
      if (any || static_cast<unsigned char>(r.word[0]) == c)
        rows[c] |= uint64_t{1} << i;
    }
  return rows;
}

constexpr std::array<uint64_t, 128> kRowsByFirstChar = MakeRowsByFirstChar();
constexpr uint64_t kRowsForAnyChar = kRowsByFirstChar[0];

template <typename C> const Rule *FindRule(View<C> t0, int32_t n) {
  const auto first =
      t0.empty()
          ? 0u
          : static_cast<uint32_t>(static_cast<std::make_unsigned_t<C>>(t0[0]));
  uint64_t rows = first < 128 ? kRowsByFirstChar[first] : kRowsForAnyChar;
  while (rows != 0) {
    const int i = std::countr_zero(rows);
    rows &= rows - 1;
    if (Matches(kRules[i], t0, n))
      return &kRules[i];
  }
  return nullptr;
}

} // namespace

namespace {

/// An entity in colour 10 keeps the RGB value that colour 10 stands for.
bool IsColour10(const TJwwEntAttr &a) {
  return a.Col == k726::detail::kRGBColour;
}

/// The step of the interpreter that reads a record of act.
enum class Step : uint8_t { Setting, Attribute, Marker, Entity, Solid };

constexpr Step StepOf(Act act) {
  if (act <= Act::Rgb)
    return Step::Setting;
  if (act <= Act::PtCol)
    return Step::Attribute;
  if (act <= Act::IPNo)
    return Step::Marker;
  if (act >= Act::Solid2 && act <= Act::SolidD)
    return Step::Solid;
  return Step::Entity;
}

template <typename Tok> Pt PointAt(const Tok &t, int32_t k) {
  return Pt{Real(t[2 * k - 1]), Real(t[2 * k])};
}

} // namespace

template <typename Tok> void TJGdata::ReadTokens(const Tok &t) {
  const int32_t n = t.n;
  const auto t0 = t[0];
  if (n == 1 && t0.empty())
    return; // separators only, or a lone quote
  const Rule *rule = FindRule(t0, n);
  if (!rule)
    return;
  const int act = static_cast<int>(rule->act);
  switch (StepOf(rule->act)) {
  case Step::Setting:
    ReadSetting(t, act, rule->arg);
    return;
  case Step::Attribute:
    ReadAttribute(t, act, rule->arg);
    return;
  case Step::Marker:
    ReadMarker(t, act);
    return;
  case Step::Entity:
    ReadEntity(t, act, rule->arg);
    return;
  case Step::Solid:
    ReadSolid(t, act, rule->arg);
    return;
  }
}

void TJGdata::NoteRGB(bool colour10) {
  // The running value moves on with the next "lc10" record.
  if (colour10)
    EntRGB.push_back({EntN - 1, w_SlCol});
}

void TJGdata::EndEntity(bool colour10) {
  // Every entity but the plain line also ends a polyline or dimension run.
  NoteRGB(colour10);
  w_Attr = 0;
  w_IPNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
}

/// The drawing's settings: its file, axis angle, scales, sheet, text
/// types, area and colours.
template <typename Tok>
void TJGdata::ReadSetting(const Tok &t, int act, int arg) {
  const auto t0 = t[0];
  const int32_t n = t.n;
  switch (static_cast<Act>(act)) {
  case Act::ZumenFile:
    ZumenFile = t.TextOf(From(t0, 5));
    return;
  case Act::Jikukaku:
    Jikukaku = Real(t[1]);
    return;
  case Act::LGrpScale:
    for (int32_t g = 0; g < 16; ++g)
      LGrpScale[g] = Real(t[g + 1]);
    return;
  case Act::SheetSize:
    ZumenXsize = Real(t[1]);
    ZumenYsize = Real(t[2]);
    return;
  case Act::MojiTable:
    for (int32_t k = 1; k <= 10; ++k) {
      TJwwMojisyu &m = Mojisyu[k];
      switch (arg) {
      case 0:
        m.W = Real(t[k]);
        break;
      case 1:
        m.H = Real(t[k]);
        break;
      case 2:
        m.D = Real(t[k]);
        break;
      default:
        m.C = Int(t[k]);
        break;
      }
    }
    return;
  case Act::Zusun:
    Zusun = true;
    return;
  case Act::Area:
    AreaX1 = Real(t[1]);
    AreaY1 = Real(t[2]);
    AreaX2 = Real(t[3]);
    AreaY2 = Real(t[4]);
    return;
  case Act::Rgb: {
    // RGB holds 356 values; further ones have no place and are skipped.
    const int32_t count = std::min(n - 1, static_cast<int32_t>(RGB.size()));
    for (int32_t k = 1; k <= count; ++k)
      RGB[k - 1] = Int(t[k]);
    return;
  }
  default:
    return;
  }
}

/// The running attributes: names, layer group, layer, colour, line type
/// and width, font, text type and style, attribute bits, point colour.
template <typename Tok>
void TJGdata::ReadAttribute(const Tok &t, int act, int arg) {
  const auto t0 = t[0];
  const int32_t n = t.n;
  switch (static_cast<Act>(act)) {
  case Act::LGrpName:
    SetAt(LGrpName, w_LGrp, RecordName(t));
    return;
  case Act::LayName:
    SetAt(LayName, w_LGrp * 16 + w_Lay, RecordName(t));
    return;
  case Act::LGrp: {
    const int32_t g = HexDigitAt2(t0);
    if (w_FlgLGrp) {
      CurLGrp = g;
      w_FlgLGrp = false;
    }
    w_LGrp = g;
    if (n >= 2)
      SetAt(LGrpStat, g, Int(t[1]));
    w_CrvFl = false;
    return;
  }
  case Act::Lay: {
    const int32_t l = HexDigitAt2(t0);
    if (w_FlgLay) {
      CurLay = l;
      w_FlgLay = false;
    }
    w_Lay = l;
    if (n >= 2)
      SetAt(LayStat, w_LGrp * 16 + l, Int(t[1]));
    w_CrvFl = false;
    return;
  }
  case Act::Col: {
    const int32_t c = Int(From(t0, 2));
    if (w_FlgCol) {
      CurCol = c;
      w_FlgCol = false;
    }
    w_Col = c;
    if (c == 10 && n >= 2)
      w_SlCol = Int(t[1]); // colour 10 carries its RGB value
    w_CrvFl = false;
    return;
  }
  case Act::Ltp: {
    const int32_t l = Int(From(t0, 2));
    if (w_FlgLtp) {
      CurLtp = l;
      w_FlgLtp = false;
    }
    w_Ltp = l;
    w_CrvFl = false;
    return;
  }
  case Act::Wid: {
    const int32_t w = Int(From(t0, 2));
    if (w_FlgWid) {
      CurWid = w;
      w_FlgWid = false;
    }
    w_Wid = w;
    WidF = true;
    w_CrvFl = false;
    return;
  }
  case Act::Font: {
    std::u16string f = t.TextOf(From(t0, 3));
    if (CurFont.empty())
      CurFont = f;
    w_Font = std::move(f);
    w_CrvFl = false;
    return;
  }
  case Act::Mjs: {
    const int32_t m = Int(From(t0, 2));
    const bool freeSize = m == 0 && n >= 5;
    if (w_FlgMjs) {
      CurMjs = m;
      if (freeSize) {
        CurMjsW = Real(t[1]);
        CurMjsH = Real(t[2]);
        CurMjsD = Real(t[3]);
        CurMjsC = Int(t[4]);
      }
      w_FlgMjs = false;
    }
    w_Mjs = m;
    if (freeSize) {
      w_MjsW = Real(t[1]);
      w_MjsH = Real(t[2]);
      w_MjsD = Real(t[3]);
      w_MjsC = Int(t[4]);
    }
    w_CrvFl = false;
    return;
  }
  case Act::Mbs: {
    const int32_t b = Int(Mid(t0, 2, 1));
    w_Mbs = k726::detail::NormalMbs(b);
    w_CrvFl = false;
    return;
  }
  case Act::AttrBit:
    w_Attr |= arg; // an attribute bit leaves a polyline open
    return;
  case Act::PtCol:
    w_PtCol = Int(From(t0, 2));
    w_CrvFl = false;
    return;
  default:
    return;
  }
}

/// The markers of a polyline's and a dimension's run, and the indicated
/// points.
template <typename Tok> void TJGdata::ReadMarker(const Tok &t, int act) {
  using View = std::basic_string_view<typename Tok::Char>;
  const View t0 = t[0];
  switch (static_cast<Act>(act)) {
  case Act::PLine:
    ++w_CrvNo;
    w_CrvFl = true;
    w_DimFl = false;
    return;
  case Act::DimStart:
    w_DimFl = true;
    w_CrvFl = false;
    return;
  case Act::End:
    w_CrvFl = false;
    w_DimFl = false;
    return;
  case Act::IPoint: {
    // "hp" number [tag] x y; the last tag found in t0 wins and cuts the
    // number short where it begins.
    constexpr std::string_view kTags[] = {"-", "ln", "ci", "ch"};
    View number = From(t0, 2);
    int32_t sta = 0;
    for (int32_t i = 0; i < 4; ++i) {
      const size_t p = FindAscii(t0, kTags[i]);
      if (p == View::npos)
        continue;
      number = Mid(t0, 2, static_cast<int32_t>(p) - 2);
      sta = i + 1;
    }
    const int32_t k = Int(number);
    if (k < 1 || k > 99 || static_cast<size_t>(k) >= IPoints.size())
      return;
    TJwwIndPoint &p = IPoints[k];
    p.flg = true;
    p.x = Real(t[1]);
    p.y = Real(t[2]);
    p.sta = sta;
    ++IPointN;
    return;
  }
  case Act::IPNo: {
    constexpr std::string_view kTags[] = {"ln", "ci", "ch"};
    View number = From(t0, 3);
    for (std::string_view tag : kTags) {
      const size_t p = FindAscii(t0, tag);
      if (p != View::npos)
        number = Mid(t0, 3, static_cast<int32_t>(p) - 3);
    }
    w_IPNo = Int(number);
    return;
  }
  default:
    return;
  }
}

/// The entities but solids: circle, arc, text, dimension, point, mark,
/// block and the plain line.
template <typename Tok>
void TJGdata::ReadEntity(const Tok &t, int act, int arg) {
  // Text fields from t1..t5; the text type in force chooses the character
  // size and replaces the line colour with the text colour.
  auto fillText = [this, &t](TJwwEntText &x, int32_t variant) {
    x.no = variant;
    FillTextStyle(x);
    x.x1 = Real(t[1]);
    x.y1 = Real(t[2]);
    x.x2 = Real(t[3]);
    x.y2 = Real(t[4]);
    x.st = t.TextOf(t[5]);
  };
  auto is10 = IsColour10;
  switch (static_cast<Act>(act)) {
  case Act::Circle: {
    auto &c = AppendEnt(kEntCirc, EntCirc, EntCircN);
    c.cx = Real(t[1]);
    c.cy = Real(t[2]);
    c.cr = Real(t[3]);
    EndEntity(is10(c.att));
    return;
  }
  case Act::Arc: {
    auto &a = AppendEnt(kEntArc, EntArc, EntArcN);
    a.cx = Real(t[1]);
    a.cy = Real(t[2]);
    a.cr = Real(t[3]);
    a.sa = Real(t[4]);
    a.ea = Real(t[5]);
    a.he = Real(t[6]);
    a.ka = Real(t[7]);
    EndEntity(is10(a.att));
    return;
  }
  case Act::Text:
    if (arg == 2 && w_DimFl) {
      // The text that completes "msg" and its dimension line.
      auto &d = AppendEnt(kEntDim, EntDim, EntDimN);
      d.lin = EntSunLine;
      d.lin.CrvNo = 0;
      GetCurAttr(d.txt.att);
      fillText(d.txt, 2);
      EndEntity(is10(d.att) || is10(d.lin.att) || is10(d.txt.att));
    } else {
      auto &x = AppendEnt(kEntText, EntText, EntTextN);
      fillText(x, arg);
      EndEntity(is10(x.att)); // the text colour
    }
    return;
  case Act::Point: {
    auto &p = AppendEnt(kEntPnt, EntPnt, EntPntN);
    p.att.Col = w_PtCol;
    p.px = Real(t[1]);
    p.py = Real(t[2]);
    EndEntity(is10(p.att)); // the point colour
    return;
  }
  case Act::Mark: {
    auto &m = AppendEnt(kEntMark, EntMark, EntMarkN);
    m.att.Col = w_PtCol;
    m.px = Real(t[1]);
    m.py = Real(t[2]);
    m.bai = Real(t[3]);
    m.ang = Real(t[4]);
    m.cod = Int(t[5]);
    EndEntity(is10(m.att));
    return;
  }
  case Act::Block: {
    auto &b = AppendEnt(kEntBlk, EntBlk, EntBlkN);
    b.px = Real(t[1]);
    b.py = Real(t[2]);
    b.nam = t.TextOf(t[3]);
    EndEntity(is10(b.att));
    return;
  }
  case Act::Line: {
    // Four tokens: a line, or the line of the dimension under way. The
    // keyword of a short record reads as 0 here. A line keeps the polyline
    // and the dimension state open.
    TJwwEntLine *l = &EntSunLine;
    if (w_DimFl) {
      GetCurAttr(EntSunLine.att);
      EntSunLine.CrvNo = 0;
    } else {
      l = &AppendEnt(kEntLine, EntLine, EntLineN);
      l->CrvNo = w_CrvFl ? w_CrvNo : 0;
      NoteRGB(is10(l->att));
    }
    l->x1 = Real(t[0]);
    l->y1 = Real(t[1]);
    l->x2 = Real(t[2]);
    l->y2 = Real(t[3]);
    w_Attr = 0;
    w_IPNo = 0;
    return;
  }
  default:
    return;
  }
}

/// The solids: two, three and four corners (coinciding corners reduce
/// them), round and annular ones.
template <typename Tok>
void TJGdata::ReadSolid(const Tok &t, int act, int arg) {
  auto is10 = IsColour10;
  auto solid2 = [&](Pt a, Pt b) {
    auto &s = AppendEnt(kEntSld2, EntSld2, EntSld2N);
    s.Color = w_SlCol;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
    EndEntity(is10(s.att));
  };
  auto solid3 = [&](Pt a, Pt b, Pt c) {
    auto &s = AppendEnt(kEntSld3, EntSld3, EntSld3N);
    s.Color = w_SlCol;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y;
    EndEntity(is10(s.att));
  };
  auto point = [&t](int32_t k) { return PointAt(t, k); };
  switch (static_cast<Act>(act)) {
  case Act::Solid2:
    solid2(point(1), point(2));
    return;
  case Act::Solid3: {
    const Pt p1 = point(1), p2 = point(2), p3 = point(3);
    if (Same(p1, p2))
      solid2(p1, p3);
    else if (Same(p2, p3))
      solid2(p1, p2);
    else
      solid3(p1, p2, p3);
    return;
  }
  case Act::Solid4: {
    // Coinciding corners reduce the solid; the first case that holds wins.
    const Pt p1 = point(1), p2 = point(2), p3 = point(3), p4 = point(4);
    if (Same(p1, p2) && Same(p1, p3))
      solid2(p1, p4);
    else if (Same(p2, p3) && Same(p2, p4))
      solid2(p1, p2);
    else if (Same(p1, p2) && Same(p3, p4))
      solid2(p1, p3);
    else if (Same(p4, p1) || Same(p4, p2) || Same(p4, p3))
      solid3(p1, p2, p3);
    else if (Same(p3, p1) || Same(p3, p2))
      solid3(p1, p2, p4);
    else if (Same(p2, p1))
      solid3(p1, p3, p4);
    else {
      auto &s = AppendEnt(kEntSld4, EntSld4, EntSld4N);
      s.Color = w_SlCol;
      s.x1 = p1.x, s.y1 = p1.y, s.x2 = p2.x, s.y2 = p2.y;
      s.x3 = p3.x, s.y3 = p3.y, s.x4 = p4.x, s.y4 = p4.y;
      EndEntity(is10(s.att));
    }
    return;
  }
  case Act::SolidC:
  case Act::SolidD: {
    auto fill = [&](auto &s) {
      s.Color = w_SlCol;
      s.cx = Real(t[1]);
      s.cy = Real(t[2]);
      s.cr = Real(t[3]);
      s.he = Real(t[4]);
      s.ka = Real(t[5]);
      s.sa = Real(t[6]);
      s.da = Real(t[7]);
    };
    if (arg == kEntSldC || arg == kEntSldE) {
      auto &s = arg == kEntSldC ? AppendEnt(kEntSldC, EntSldC, EntSldCN)
                                : AppendEnt(kEntSldE, EntSldE, EntSldEN);
      fill(s);
      s.fl = Int(t[8]);
      EndEntity(is10(s.att));
    } else {
      auto &s = arg == kEntSldO ? AppendEnt(kEntSldO, EntSldO, EntSldON)
                                : AppendEnt(kEntSldG, EntSldG, EntSldGN);
      fill(s);
      s.ri = Real(t[8]);
      EndEntity(is10(s.att));
    }
    return;
  }
  default:
    return;
  }
}

// The reader hands over the tokens of byte lines and of UTF-16 lines.
template void TJGdata::ReadTokens(const LineTokens<char> &);
template void TJGdata::ReadTokens(const LineTokens<char16_t> &);

void TJGdata::ReadTempLine(const std::u16string &line) {
  TempLineReader reader(*this, &TJGdata::ReadTokens<LineTokens<char>>,
                        &TJGdata::ReadTokens<LineTokens<char16_t>>);
  reader.Text(line);
}
