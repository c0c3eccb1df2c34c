//===- exchange/JwwGaibuRead.cpp - The host file's line interpreter -------===//
//
// ReadTempLine takes one line of the host's exchange file, splits it into
// tokens and interprets it as one record: a header setting, an attribute
// record, a polyline or dimension marker, an indicated point or an entity.
//
// The dispatch is a table walked in order; the first row whose keyword and
// token count match handles the line, so a record with the wrong count falls
// through to the later rows (with four tokens, to the plain line). The
// running attribute state lives in the w_ fields and carries from line to
// line; nothing here resets it at a line's start.
//
//===----------------------------------------------------------------------===//
#include "exchange/JwwGaibu.h"

#include "common/MyFunc.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

using View = std::u16string_view;

/// The tokens of one line. Tokens are copied once into one shared buffer
/// (the tokenizer drops control characters and the opening quote, so they
/// are not always slices of the line); spans index into it. Two allocations
/// per line, none per character.
class Tokens {
public:
  explicit Tokens(View line);

  /// N: tokens up to and including the last one started. A line that ends
  /// in separators has an empty last token, and it counts.
  int32_t size() const { return static_cast<int32_t>(Spans.size()); }
  /// Token k, empty at and beyond N.
  View operator[](int32_t k) const {
    if (k < 0 || k >= size())
      return {};
    return View(Buf).substr(Spans[k].first, Spans[k].second);
  }

private:
  std::u16string Buf;
  std::vector<std::pair<size_t, size_t>> Spans; // offset, length in Buf
};

Tokens::Tokens(View line) {
  Buf.reserve(line.size());
  Spans.reserve(16);
  size_t start = 0;
  bool splitting = true; // false after the first quote or "=": rest literal
  for (char16_t c : line) {
    // Only ASCII needs a decision. Everything above it is kept as it stands:
    // full-width characters, surrogates (a pair stays adjacent, so it stays
    // whole) and half-width katakana, which carry texts and names.
    if (c > 0x7E) {
      Buf.push_back(c);
      continue;
    }
    if (splitting) {
      if (c == u'"') {
        splitting = false;
        continue;
      }
      if (c == u'=') {
        Buf.push_back(c);
        splitting = false;
        continue;
      }
      if (c == u' ' || c == u'\t') {
        // Runs of separators and leading separators make no empty tokens.
        if (Buf.size() > start) {
          Spans.emplace_back(start, Buf.size() - start);
          start = Buf.size();
        }
        continue;
      }
    }
    if (c < 0x20)
      continue; // control characters never reach a token
    Buf.push_back(c);
  }
  Spans.emplace_back(start, Buf.size() - start);
}

int32_t Int(View s) { return StrToIntSafe(s); }
double Real(View s) { return StrToFloatSafe(s); }

/// s from index k to the end; empty when k is at or past the end.
View From(View s, int32_t k) {
  if (k < 0)
    k = 0;
  return static_cast<size_t>(k) >= s.size() ? View() : s.substr(k);
}

/// At most count code units of s from index start (start clamped first).
View Mid(View s, int32_t start, int32_t count) {
  if (count < 0)
    return {};
  return From(s, start).substr(0, static_cast<size_t>(count));
}

/// The single hexadecimal digit of a layer-group or layer record: the value
/// of "$" followed by the one character at index 2, 0 when it is missing or
/// not a digit.
int32_t HexDigitAt2(View t0) {
  char16_t text[2] = {u'$', 0};
  size_t len = 1;
  if (t0.size() > 2)
    text[len++] = t0[2];
  int32_t v = Int(View(text, len));
  return v < 0 || v > 15 ? 0 : v;
}

template <typename T, typename U>
void SetAt(std::vector<T> &v, int32_t index, U &&value) {
  if (index >= 0 && static_cast<size_t>(index) < v.size())
    v[index] = std::forward<U>(value);
}

/// Corner points of solids are the same when both coordinates differ by at
/// most 1E-12.
struct Pt {
  double x, y;
};
bool Same(Pt a, Pt b) {
  return std::fabs(a.x - b.x) <= 1E-12 && std::fabs(a.y - b.y) <= 1E-12;
}

enum class Key : uint8_t { Contains, Equals, BeginsWith, Any };
enum class Count : uint8_t { Any, AtLeast, Exactly };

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
  View word;
  Count count;
  int8_t n;
  Act act;
  int8_t arg;
};

// The records in the order they are tried. A keyword test alone passes any
// count; where a count is named, another count falls through.
constexpr Rule kRules[] = {
    {Key::Contains, u"file=", Count::Any, 0, Act::ZumenFile, 0},
    {Key::Equals, u"hk", Count::AtLeast, 2, Act::Jikukaku, 0},
    {Key::Equals, u"hs", Count::AtLeast, 17, Act::LGrpScale, 0},
    {Key::Equals, u"hzs", Count::AtLeast, 3, Act::SheetSize, 0},
    {Key::Equals, u"hcw", Count::AtLeast, 11, Act::MojiTable, 0},
    {Key::Equals, u"hch", Count::AtLeast, 11, Act::MojiTable, 1},
    {Key::Equals, u"hcd", Count::AtLeast, 11, Act::MojiTable, 2},
    {Key::Equals, u"hcc", Count::AtLeast, 11, Act::MojiTable, 3},
    {Key::Equals, u"bz", Count::Any, 0, Act::Zusun, 0},
    {Key::Equals, u"hn", Count::AtLeast, 5, Act::Area, 0},
    {Key::Equals, u"hrgb", Count::AtLeast, 9, Act::Rgb, 0},
    {Key::BeginsWith, u"lgn", Count::Any, 0, Act::LGrpName, 0},
    {Key::BeginsWith, u"lyn", Count::Any, 0, Act::LayName, 0},
    {Key::BeginsWith, u"lg", Count::Any, 0, Act::LGrp, 0},
    {Key::BeginsWith, u"ly", Count::Any, 0, Act::Lay, 0},
    {Key::BeginsWith, u"lc", Count::Any, 0, Act::Col, 0},
    {Key::BeginsWith, u"lt", Count::Any, 0, Act::Ltp, 0},
    {Key::BeginsWith, u"lw", Count::Any, 0, Act::Wid, 0},
    {Key::BeginsWith, u"cn$", Count::Any, 0, Act::Font, 0},
    {Key::BeginsWith, u"cn", Count::Any, 0, Act::Mjs, 0},
    {Key::BeginsWith, u"cc", Count::Any, 0, Act::Mbs, 0},
    {Key::Equals, u"z1", Count::Any, 0, Act::AttrBit, 1},
    {Key::Equals, u"z2", Count::Any, 0, Act::AttrBit, 2},
    {Key::Equals, u"z3", Count::Any, 0, Act::AttrBit, 4},
    {Key::Equals, u"z4", Count::Any, 0, Act::AttrBit, 8},
    {Key::Equals, u"z5", Count::Any, 0, Act::AttrBit, 16},
    {Key::BeginsWith, u"pn", Count::Any, 0, Act::PtCol, 0},
    {Key::Equals, u"pl", Count::Any, 0, Act::PLine, 0},
    {Key::Equals, u"msg", Count::Any, 0, Act::DimStart, 0},
    {Key::Equals, u"#", Count::Any, 0, Act::End, 0},
    {Key::BeginsWith, u"hp", Count::AtLeast, 3, Act::IPoint, 0},
    {Key::BeginsWith, u"hhp", Count::Any, 0, Act::IPNo, 0},
    {Key::Equals, u"ci", Count::Exactly, 4, Act::Circle, 0},
    {Key::Equals, u"ci", Count::AtLeast, 8, Act::Arc, 0},
    {Key::Equals, u"ch", Count::AtLeast, 6, Act::Text, 0},
    {Key::Equals, u"cv", Count::AtLeast, 6, Act::Text, 1},
    {Key::Equals, u"cs", Count::AtLeast, 6, Act::Text, 2},
    {Key::Equals, u"cr", Count::AtLeast, 6, Act::Text, 3},
    {Key::Equals, u"co", Count::AtLeast, 6, Act::Text, 4},
    {Key::Equals, u"cp", Count::AtLeast, 6, Act::Text, 5},
    {Key::Equals, u"ct", Count::AtLeast, 6, Act::Text, 6},
    {Key::Equals, u"ck", Count::AtLeast, 6, Act::Text, 7},
    {Key::Equals, u"cz", Count::AtLeast, 6, Act::Text, 8},
    {Key::Equals, u"c2", Count::AtLeast, 6, Act::Text, 9},
    {Key::Equals, u"pt", Count::Exactly, 3, Act::Point, 0},
    {Key::Equals, u"pt", Count::AtLeast, 6, Act::Mark, 0},
    {Key::Equals, u"BL", Count::AtLeast, 4, Act::Block, 0},
    {Key::Equals, u"sl", Count::Exactly, 5, Act::Solid2, 0},
    {Key::Equals, u"sl", Count::Exactly, 7, Act::Solid3, 0},
    {Key::Equals, u"sl", Count::AtLeast, 9, Act::Solid4, 0},
    {Key::Equals, u"sc", Count::AtLeast, 9, Act::SolidC, kEntSldC},
    {Key::Equals, u"se", Count::AtLeast, 9, Act::SolidC, kEntSldE},
    {Key::Equals, u"so", Count::AtLeast, 9, Act::SolidD, kEntSldO},
    {Key::Equals, u"sg", Count::AtLeast, 9, Act::SolidD, kEntSldG},
    {Key::Any, u"", Count::Exactly, 4, Act::Line, 0},
};

bool Matches(const Rule &r, View t0, int32_t n) {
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
    return t0.find(r.word) != View::npos;
  case Key::Equals:
    return t0 == r.word;
  case Key::BeginsWith:
    return t0.starts_with(r.word);
  case Key::Any:
    return true;
  }
  return false;
}

const Rule *FindRule(View t0, int32_t n) {
  for (const Rule &r : kRules)
    if (Matches(r, t0, n))
      return &r;
  return nullptr;
}

} // namespace

void TJGdata::ReadTempLine(const std::u16string &line) {
  if (line.empty())
    return;
  const Tokens t(line);
  const int32_t n = t.size();
  const View t0 = t[0];
  if (n == 1 && t0.empty())
    return; // separators only, or a lone quote
  const Rule *rule = FindRule(t0, n);
  if (!rule)
    return;

  // Every entity but the plain line also ends a polyline or dimension run.
  auto endEntity = [this] {
    w_Attr = 0;
    w_IPNo = 0;
    w_CrvFl = false;
    w_DimFl = false;
  };
  // Text fields from t1..t5; the text type in force chooses the character
  // size and replaces the line colour with the text colour.
  auto fillText = [this, &t](TJwwEntText &x, int32_t variant) {
    x.no = variant;
    FillTextStyle(x);
    x.x1 = Real(t[1]);
    x.y1 = Real(t[2]);
    x.x2 = Real(t[3]);
    x.y2 = Real(t[4]);
    x.st = t[5];
  };
  auto solid2 = [&](Pt a, Pt b) {
    auto &s = AppendEnt(kEntSld2, EntSld2, EntSld2N);
    s.Color = w_SlCol;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
    endEntity();
  };
  auto solid3 = [&](Pt a, Pt b, Pt c) {
    auto &s = AppendEnt(kEntSld3, EntSld3, EntSld3N);
    s.Color = w_SlCol;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y;
    endEntity();
  };
  auto point = [&t](int32_t k) {
    return Pt{Real(t[2 * k - 1]), Real(t[2 * k])};
  };
  // A name is the rest of t0 followed by every further token, each after one
  // space: "lgn abc" keeps a leading space, "lgnabc" has none.
  auto name = [&t, n] {
    std::u16string s(From(t[0], 3));
    for (int32_t k = 1; k < n; ++k) {
      s += u' ';
      s += t[k];
    }
    return s;
  };

  switch (rule->act) {
  case Act::ZumenFile:
    ZumenFile = From(t0, 5);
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
      switch (rule->arg) {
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
  case Act::LGrpName:
    SetAt(LGrpName, w_LGrp, name());
    return;
  case Act::LayName:
    SetAt(LayName, w_LGrp * 16 + w_Lay, name());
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
    const View f = From(t0, 3);
    if (CurFont.empty())
      CurFont = f;
    w_Font = f;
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
    w_Mbs = b < 0 || b > 8 ? 0 : b;
    w_CrvFl = false;
    return;
  }
  case Act::AttrBit:
    w_Attr |= rule->arg; // an attribute bit leaves a polyline open
    return;
  case Act::PtCol:
    w_PtCol = Int(From(t0, 2));
    w_CrvFl = false;
    return;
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
    constexpr View kTags[] = {u"-", u"ln", u"ci", u"ch"};
    View number = From(t0, 2);
    int32_t sta = 0;
    for (int32_t i = 0; i < 4; ++i) {
      const size_t p = t0.find(kTags[i]);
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
    constexpr View kTags[] = {u"ln", u"ci", u"ch"};
    View number = From(t0, 3);
    for (View tag : kTags) {
      const size_t p = t0.find(tag);
      if (p != View::npos)
        number = Mid(t0, 3, static_cast<int32_t>(p) - 3);
    }
    w_IPNo = Int(number);
    return;
  }
  case Act::Circle: {
    auto &c = AppendEnt(kEntCirc, EntCirc, EntCircN);
    c.cx = Real(t[1]);
    c.cy = Real(t[2]);
    c.cr = Real(t[3]);
    endEntity();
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
    endEntity();
    return;
  }
  case Act::Text:
    if (rule->arg == 2 && w_DimFl) {
      // The text that completes "msg" and its dimension line.
      auto &d = AppendEnt(kEntDim, EntDim, EntDimN);
      d.lin = EntSunLine;
      d.lin.CrvNo = 0;
      GetCurAttr(d.txt.att);
      fillText(d.txt, 2);
    } else {
      fillText(AppendEnt(kEntText, EntText, EntTextN), rule->arg);
    }
    endEntity();
    return;
  case Act::Point: {
    auto &p = AppendEnt(kEntPnt, EntPnt, EntPntN);
    p.att.Col = w_PtCol;
    p.px = Real(t[1]);
    p.py = Real(t[2]);
    endEntity();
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
    endEntity();
    return;
  }
  case Act::Block: {
    auto &b = AppendEnt(kEntBlk, EntBlk, EntBlkN);
    b.px = Real(t[1]);
    b.py = Real(t[2]);
    b.nam = t[3];
    endEntity();
    return;
  }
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
      endEntity();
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
    if (rule->arg == kEntSldC || rule->arg == kEntSldE) {
      auto &s = rule->arg == kEntSldC ? AppendEnt(kEntSldC, EntSldC, EntSldCN)
                                      : AppendEnt(kEntSldE, EntSldE, EntSldEN);
      fill(s);
      s.fl = Int(t[8]);
    } else {
      auto &s = rule->arg == kEntSldO ? AppendEnt(kEntSldO, EntSldO, EntSldON)
                                      : AppendEnt(kEntSldG, EntSldG, EntSldGN);
      fill(s);
      s.ri = Real(t[8]);
    }
    endEntity();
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
    }
    l->x1 = Real(t[0]);
    l->y1 = Real(t[1]);
    l->x2 = Real(t[2]);
    l->y2 = Real(t[3]);
    w_Attr = 0;
    w_IPNo = 0;
    return;
  }
  }
}
