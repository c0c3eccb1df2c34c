//===- sim/SimSvg.cpp - A picture of a host file and its answer -----------===//
//
// Two passes over the models: the first gathers the extent of everything
// finite, auxiliary lines by a stretch about their base points, the second
// writes the elements in the canvas's own pixel coordinates, y turned to
// point up. Numbers go out with
// at most two decimals, so the bytes do not depend on the last digits of a
// sine. Arcs and ellipses are written as sampled paths: one rule for every
// ratio, tilt and direction of the host's curves.
//
//===----------------------------------------------------------------------===//
#include "sim/SimSvg.h"

#include "app/ConstructGrid.h"
#include "common/TextFile.h"
#include "exchange/Colours.h"
#include "exchange/EntityRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace k726::sim {

namespace {

// Canvas in pixels: the drawing area, then a band for the legend and one for
// the caption.
constexpr double kWidth = 480, kHeight = 360, kLegendBand = 36,
                 kCaptionBand = 28;
constexpr double kMargin = 0.1; // of the larger extent, on every side
// The extent of a picture with nothing to measure it by (a lone point, an
// auxiliary line through it), in drawing units.
constexpr double kNominalSize = 100;
// Below this an extent is none: an auxiliary line's base point comes back
// from 15 digits of 5E7 about 1E-7 away from the point it was drawn through.
constexpr double kNoExtent = 1E-4;
// Indicated points and the host's points, in pixels: visible at the size
// the pictures are shown.
// A cross opens wider than a point, so that a point the mode puts on an
// indicated point (as "/R8" does) shows clear in its middle.
constexpr double kCross = 10, kCrossGap = 6, kDotRadius = 3.5,
                 kRingRadius = 4.5;
constexpr double kPi = 3.14159265358979323846;

constexpr const char *kHostGrey = "#9a9a9a";
constexpr const char *kPointInk = "#404040";

// Dash patterns in pixels of the host's basic line types 2-9 (1 is solid).
const char *const kBasicDashes[] = {
    "8 4",          // 2 dashed
    "16 4",         // 3 long dashes
    "2 3",          // 4 dotted
    "10 3 2 3",     // 5 dash dot
    "16 3 2 3",     // 6 long dash dot
    "10 3 2 3 2 3", // 7 dash dot dot
    "16 3 2 3 2 3", // 8 long dash dot dot
    "4 3",          // 9 short dashes
};

std::string Hex(int r, int g, int b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r & 255, g & 255, b & 255);
  return buf;
}

/// The pen colour of colour number col; colour 10 is the RGB value rgb
/// (packed r + g * 256 + b * 65536) where the entity carries one.
std::string PenOf(int32_t col, int32_t rgb) {
  if (col == 10 && rgb >= 0)
    return Hex(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255);
  if (const StandardColour *p = FindStandardColour(col))
    return Hex(p->r, p->g, p->b);
  return Hex(0, 0, 0);
}

/// The dash pattern of host line type ltp; "" for a solid line.
std::string DashesOf(int32_t ltp) {
  auto basic = [](int32_t t) -> std::string {
    return t >= 2 && t <= 9 ? kBasicDashes[t - 2] : "";
  };
  if (ltp >= 1 && ltp <= 9)
    return basic(ltp);
  if (ltp >= 11 && ltp <= 15) // random lines
    return "12 2 3 2 6 2";
  if (ltp >= 16 && ltp <= 19) { // double-length types 2-5
    std::string d = basic(ltp - 14), out;
    for (size_t i = 0; i < d.size();) {
      size_t j = d.find(' ', i);
      if (j == std::string::npos)
        j = d.size();
      if (!out.empty())
        out += ' ';
      out += std::to_string(2 * std::stoi(d.substr(i, j - i)));
      i = j + 1;
    }
    return out;
  }
  if (ltp >= 31 && ltp <= 62) // the SXF types, through the basic patterns
    return basic((ltp - 31) % 8 + 2);
  return "";
}

/// A number for the document: at most two decimals, no trailing zeros.
std::string Num(double v) {
  if (!std::isfinite(v))
    v = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.')
    s.pop_back();
  if (s == "-0")
    s = "0";
  return s;
}

/// Text as XML character data or attribute value: UTF-8, markup escaped,
/// characters that XML cannot hold replaced.
std::string Xml(std::u16string_view text) {
  std::u16string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      clean += c;
      clean += text[++i];
      continue;
    }
    const bool bad = (c < 0x20 && c != u'\t') || (c >= 0xD800 && c <= 0xDFFF) ||
                     c == 0xFFFE || c == 0xFFFF;
    clean += bad ? u'\uFFFD' : c;
  }
  std::string out;
  for (char c : Utf16ToUtf8(clean)) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

struct Pt {
  double x, y;
};

bool Finite(std::initializer_list<double> vs) {
  return std::all_of(vs.begin(), vs.end(),
                     [](double v) { return std::isfinite(v); });
}

// An auxiliary line or ray is drawn kAuxiliaryLength long, but its ends
// are written to 15 digits: at an odd angle (46°, 120°, the slope 1.25/1)
// the written ray comes back up to some 1E-7 shorter. A part in a million
// tells them from any drawn line while keeping every rounding in.
constexpr double kAuxiliaryTolerance = 1E-6;

bool IsAuxiliary(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1) >=
         kAuxiliaryLength * (1 - kAuxiliaryTolerance);
}

/// Points along the curve (cx, cy) + rotate(ka)(r cos s, r he sin s) for s
/// from sa to ea degrees counter-clockwise; equal angles give the whole
/// curve, closed. None when ea - sa overflows: that arc has no sweep (as
/// the constructions treat it), and a NaN would reach the step count.
std::vector<Pt> ArcPoints(double cx, double cy, double r, double sa, double ea,
                          double he, double ka) {
  double sweep = std::fmod(ea - sa, 360.0);
  if (!std::isfinite(sweep))
    return {};
  if (sweep <= 1E-10)
    sweep += 360;
  const int steps = std::max(8, static_cast<int>(std::ceil(sweep / 3)));
  const double tilt = ka / 180 * kPi, c = std::cos(tilt), s = std::sin(tilt);
  std::vector<Pt> pts;
  pts.reserve(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const double t = (std::fmod(sa, 360.0) + sweep * i / steps) / 180 * kPi;
    const double px = r * std::cos(t), py = r * he * std::sin(t);
    pts.push_back({cx + px * c - py * s, cy + px * s + py * c});
  }
  return pts;
}

/// A text's size in drawing units: the host's text types and sizes are
/// paper millimetres, drawn at the scale of the text's layer group (1 when
/// the host's coordinates are on paper, "bz"). table is the model whose
/// text types and scales apply: the host's, also for the answer's texts,
/// which name a text type without its sizes.
struct TextSize {
  double w, h, d; // character width, height, spacing
  double run;     // the box's width
};

TextSize SizeOf(const TJwwEntText &t, std::u16string_view shown,
                const TJGdata &table) {
  TJwwMojisyu m{t.mw, t.mh, t.md, 0};
  if (t.cn >= 1 && t.cn <= 10)
    m = table.Mojisyu[static_cast<size_t>(t.cn)];
  const double s = table.Zusun || t.att.LGrp < 0 || t.att.LGrp > 15
                       ? 1
                       : table.LGrpScale[static_cast<size_t>(t.att.LGrp)];
  const TJwwMojisyu abs{std::abs(m.W), std::abs(m.H), std::abs(m.D), 0};
  return {abs.W * s, abs.H * s, abs.D * s,
          std::abs(s) * k726::TextBoxWidth(shown, abs)};
}

/// Where a text's line ends and its top lies, for the extent.
void TextCorners(const TJwwEntText &t, const TextSize &z,
                 std::vector<Pt> &out) {
  const double len = std::hypot(t.x2, t.y2);
  if (len <= 0)
    return;
  const double ux = t.x2 / len, uy = t.y2 / len;
  const double run = z.run;
  const double h = z.h;
  out.push_back({t.x1, t.y1});
  out.push_back({t.x1 + ux * run, t.y1 + uy * run});
  out.push_back({t.x1 - uy * h, t.y1 + ux * h});
  out.push_back({t.x1 + ux * run - uy * h, t.y1 + uy * run + ux * h});
}

/// The shapes of one model, in its arrival order, reduced to what the
/// picture draws.
struct Shape {
  enum Kind { Segment, Auxiliary, Circle, Curve, Polygon, Dot, Ring, Text };
  Kind kind;
  std::vector<Pt> pts; // Circle: centre; Dot/Ring/Text: the position
  double r = 0;        // Circle
  const TJwwEntText *text = nullptr;
  std::u16string shown = {}; // Text: what the host shows
  TextSize size{};           // Text
  int32_t col = 0, ltp = 1, rgb = -1;
  bool filled = false; // a solid
};

void AddEllipse(std::vector<Shape> &out, const TJwwEntAttr &att, double cx,
                double cy, double r, double he, double ka, int32_t rgb,
                bool filled) {
  if (!Finite({cx, cy, r, he, ka}) || r <= 0)
    return;
  Shape s{Shape::Curve, ArcPoints(cx, cy, r, 0, 0, he, ka)};
  s.col = att.Col;
  s.ltp = att.Ltp;
  s.rgb = rgb;
  s.filled = filled;
  out.push_back(std::move(s));
}

std::vector<Shape> ShapesOf(const TJGdata &jg, const TJGdata &table) {
  std::vector<Shape> out;
  // The RGB of colour 10 the reader kept for the entity at hand; solids
  // carry their own.
  int32_t entRGB = -1;
  auto addIn = [&](Shape s, const TJwwEntAttr &att, int32_t rgb) {
    s.col = att.Col;
    s.ltp = att.Ltp;
    s.rgb = rgb;
    out.push_back(std::move(s));
  };
  auto add = [&](Shape s, const TJwwEntAttr &att) {
    addIn(std::move(s), att, entRGB);
  };
  auto segment = [&](const TJwwEntLine &l) {
    if (!Finite({l.x1, l.y1, l.x2, l.y2}))
      return;
    add({IsAuxiliary(l.x1, l.y1, l.x2, l.y2) ? Shape::Auxiliary
                                             : Shape::Segment,
         {{l.x1, l.y1}, {l.x2, l.y2}}},
        l.att);
  };
  auto text = [&](const TJwwEntText &t, std::u16string shown) {
    if (!Finite({t.x1, t.y1, t.x2, t.y2, t.mw, t.mh, t.md}))
      return;
    Shape s{Shape::Text, {{t.x1, t.y1}}};
    s.text = &t;
    s.shown = std::move(shown);
    s.size = SizeOf(t, s.shown, table);
    if (!Finite({s.size.h, s.size.run}))
      return;
    add(std::move(s), t.att);
  };
  auto polygon = [&](const TJwwEntAttr &att, int32_t rgb, std::vector<Pt> pts) {
    for (const Pt &p : pts)
      if (!Finite({p.x, p.y}))
        return;
    Shape s{Shape::Polygon, std::move(pts)};
    s.filled = true;
    addIn(std::move(s), att, rgb);
  };
  for (size_t k = 0; k < jg.EntNo.size(); ++k) {
    const TJwwEntNo &e = jg.EntNo[k];
    // An index entry that names no element is drawn as nothing.
    const auto i = static_cast<size_t>(e.no);
    if (e.no < 0 || i >= jg.EntListSize(e.yn))
      continue;
    entRGB = jg.EntRGBOf(static_cast<int32_t>(k));
    switch (e.yn) {
    case kEntLine:
      segment(jg.EntLine[i]);
      break;
    case kEntCirc: {
      const auto &c = jg.EntCirc[i];
      if (Finite({c.cx, c.cy, c.cr}) && c.cr > 0) {
        Shape s{Shape::Circle, {{c.cx, c.cy}}};
        s.r = c.cr;
        add(std::move(s), c.att);
      }
      break;
    }
    case kEntArc: {
      const auto &a = jg.EntArc[i];
      if (!Finite({a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}) || !(a.cr > 0))
        break;
      if (std::vector<Pt> pts =
              ArcPoints(a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka);
          !pts.empty())
        add({Shape::Curve, std::move(pts)}, a.att);
      break;
    }
    case kEntText:
      text(jg.EntText[i], jg.EntText[i].st);
      break;
    case kEntPnt: {
      const auto &p = jg.EntPnt[i];
      if (Finite({p.px, p.py}))
        add({Shape::Dot, {{p.px, p.py}}}, p.att);
      break;
    }
    case kEntMark: {
      const auto &m = jg.EntMark[i];
      if (Finite({m.px, m.py}))
        add({Shape::Ring, {{m.px, m.py}}}, m.att);
      break;
    }
    case kEntDim: {
      // A dimension without a text of its own shows its measured length.
      const TJwwEntDim &d = jg.EntDim[i];
      segment(d.lin);
      text(d.txt, RemoveSpaces(d.txt.st).empty()
                      ? k726::detail::MeasuredLength(d.lin.x1, d.lin.y1,
                                                     d.lin.x2, d.lin.y2)
                      : d.txt.st);
      break;
    }
    case kEntBlk: {
      const auto &b = jg.EntBlk[i];
      if (Finite({b.px, b.py}))
        add({Shape::Ring, {{b.px, b.py}}}, b.att);
      break;
    }
    case kEntSld2: {
      const auto &s = jg.EntSld2[i];
      polygon(s.att, s.Color, {{s.x1, s.y1}, {s.x2, s.y2}});
      break;
    }
    case kEntSld3: {
      const auto &s = jg.EntSld3[i];
      polygon(s.att, s.Color, {{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}});
      break;
    }
    case kEntSld4: {
      const auto &s = jg.EntSld4[i];
      polygon(s.att, s.Color,
              {{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}, {s.x4, s.y4}});
      break;
    }
    case kEntSldC:
    case kEntSldE: {
      const auto &s = e.yn == kEntSldC ? jg.EntSldC[i] : jg.EntSldE[i];
      AddEllipse(out, s.att, s.cx, s.cy, s.cr, s.he, s.ka, s.Color, true);
      break;
    }
    case kEntSldO:
    case kEntSldG: {
      const auto &s = e.yn == kEntSldO ? jg.EntSldO[i] : jg.EntSldG[i];
      AddEllipse(out, s.att, s.cx, s.cy, s.cr, s.he, s.ka, s.Color, true);
      AddEllipse(out, s.att, s.cx, s.cy, s.ri, s.he, s.ka, s.Color, true);
      break;
    }
    default:
      break;
    }
  }
  return out;
}

struct Box {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
  double x1 = -x0, y1 = -x0;
  void Add(const Pt &p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  bool Empty() const { return x0 > x1; }
};

/// A ray runs kAuxiliaryLength from its first end; a whole auxiliary line
/// twice that, as far both ways from its middle.
bool IsRay(const Shape &s) {
  return std::hypot(s.pts[1].x - s.pts[0].x, s.pts[1].y - s.pts[0].y) <
         1.5 * kAuxiliaryLength;
}

/// An auxiliary line's base point: the start of a ray, the middle of a line.
Pt BaseOf(const Shape &s) {
  if (IsRay(s))
    return s.pts[0];
  return {(s.pts[0].x + s.pts[1].x) / 2, (s.pts[0].y + s.pts[1].y) / 2};
}

void Extend(Box &box, const std::vector<Shape> &shapes) {
  for (const Shape &s : shapes) {
    switch (s.kind) {
    case Shape::Auxiliary:
      box.Add(BaseOf(s)); // the whole line would take the view to 5E7
      break;
    case Shape::Circle:
      box.Add({s.pts[0].x - s.r, s.pts[0].y - s.r});
      box.Add({s.pts[0].x + s.r, s.pts[0].y + s.r});
      break;
    case Shape::Text: {
      std::vector<Pt> corners;
      TextCorners(*s.text, s.size, corners);
      for (const Pt &p : corners)
        box.Add(p);
      break;
    }
    default:
      for (const Pt &p : s.pts)
        box.Add(p);
    }
  }
}

/// The larger side of box; kNominalSize when it has none.
double SizeOf(const Box &box) {
  const double size =
      box.Empty() ? 0 : std::max(box.x1 - box.x0, box.y1 - box.y0);
  return size > kNoExtent ? size : kNominalSize;
}

/// Each auxiliary line takes part over a stretch of the picture's size about
/// its base point (a ray: ahead of it), so that every one of a family
/// crosses the view however it lies to the rest.
void ExtendAlong(Box &box, const std::vector<Shape> &shapes, double size) {
  for (const Shape &s : shapes) {
    if (s.kind != Shape::Auxiliary)
      continue;
    const Pt b = BaseOf(s);
    const double len =
        std::hypot(s.pts[1].x - s.pts[0].x, s.pts[1].y - s.pts[0].y);
    const double k = size / 2 / len;
    const double dx = (s.pts[1].x - s.pts[0].x) * k,
                 dy = (s.pts[1].y - s.pts[0].y) * k;
    if (!IsRay(s)) // a ray shows only ahead of its start
      box.Add({b.x - dx, b.y - dy});
    box.Add({b.x + dx, b.y + dy});
  }
}

/// Drawing coordinates to canvas pixels.
struct View {
  double cx = 0, cy = 0, scale = 1;
  Pt Map(const Pt &p) const {
    return {kWidth / 2 + (p.x - cx) * scale, kHeight / 2 - (p.y - cy) * scale};
  }
  /// The canvas's drawing area in drawing coordinates.
  Box Visible() const {
    Box b;
    b.Add({cx - kWidth / 2 / scale, cy - kHeight / 2 / scale});
    b.Add({cx + kWidth / 2 / scale, cy + kHeight / 2 / scale});
    return b;
  }
};

View Fit(const Box &box) {
  View v;
  if (box.Empty()) {
    v.scale = kHeight / 120; // a nominal 120 units about the origin
    return v;
  }
  double w = box.x1 - box.x0, h = box.y1 - box.y0;
  double size = std::max(w, h);
  if (!(size > kNoExtent))
    w = h = size = kNominalSize; // a single point, in the middle
  const double m = kMargin * size;
  v.cx = (box.x0 + box.x1) / 2;
  v.cy = (box.y0 + box.y1) / 2;
  v.scale = std::min(kWidth / (w + 2 * m), kHeight / (h + 2 * m));
  return v;
}

/// The part of segment a-b inside box (Liang-Barsky); false for none.
bool Clip(const Box &box, Pt &a, Pt &b) {
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1)
    return false;
  const Pt from = a;
  a = {from.x + t0 * dx, from.y + t0 * dy};
  b = {from.x + t1 * dx, from.y + t1 * dy};
  return true;
}

class Writer {
public:
  Writer(const View &view, bool host) : view_(view), host_(host) {}

  void Write(const Shape &s, std::string &out) const {
    const std::string pen = host_ ? kHostGrey : PenOf(s.col, s.rgb);
    std::string stroke = " stroke=\"" + pen + "\"";
    if (!host_)
      if (std::string d = DashesOf(s.ltp); !d.empty())
        stroke += " stroke-dasharray=\"" + d + "\"";
    switch (s.kind) {
    case Shape::Segment:
    case Shape::Auxiliary: {
      Pt a = s.pts[0], b = s.pts[1];
      if (s.kind == Shape::Auxiliary && !Clip(view_.Visible(), a, b))
        return;
      a = view_.Map(a);
      b = view_.Map(b);
      out += "<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" +
             Num(b.x) + "\" y2=\"" + Num(b.y) + "\"" + stroke + "/>\n";
      return;
    }
    case Shape::Circle: {
      const Pt c = view_.Map(s.pts[0]);
      out += "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" +
             Num(s.r * view_.scale) + "\"" + stroke + "/>\n";
      return;
    }
    case Shape::Curve:
    case Shape::Polygon: {
      std::string d;
      for (size_t i = 0; i < s.pts.size(); ++i) {
        const Pt p = view_.Map(s.pts[i]);
        d += (i == 0 ? "M" : " L") + Num(p.x) + " " + Num(p.y);
      }
      if (s.kind == Shape::Polygon)
        d += " Z";
      std::string fill;
      if (s.filled && !host_)
        fill = " fill=\"" + pen + "\" fill-opacity=\"0.35\"";
      out += "<path d=\"" + d + "\"" + stroke + fill + "/>\n";
      return;
    }
    case Shape::Dot:
    case Shape::Ring: {
      const Pt c = view_.Map(s.pts[0]);
      const bool dot = s.kind == Shape::Dot;
      out += "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" +
             Num(dot ? kDotRadius : kRingRadius) + "\"" +
             (dot ? " fill=\"" + pen + "\" stroke=\"none\"" : stroke) + "/>\n";
      return;
    }
    case Shape::Text:
      WriteText(*s.text, s.shown, s.size, pen, out);
      return;
    }
  }

private:
  void WriteText(const TJwwEntText &t, std::u16string_view shown,
                 const TextSize &z, const std::string &pen,
                 std::string &out) const {
    const Pt p = view_.Map({t.x1, t.y1});
    const double angle = std::atan2(t.y2, t.x2) * 180 / kPi;
    const double size = std::max(z.h * view_.scale, 1.0);
    out += "<text x=\"" + Num(p.x) + "\" y=\"" + Num(p.y) + "\" font-size=\"" +
           Num(size) + "\"";
    // The host's box width, so that a name sits in its circle and a figure
    // over the middle of its line whatever the viewer's font.
    const double run = z.run * view_.scale;
    if (run >= 1)
      out +=
          " textLength=\"" + Num(run) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    if (angle != 0)
      out += " transform=\"rotate(" + Num(-angle) + " " + Num(p.x) + " " +
             Num(p.y) + ")\"";
    out += " fill=\"" + pen + "\" stroke=\"none\">" + Xml(shown) + "</text>\n";
  }

  const View &view_;
  bool host_;
};

/// An indicated point's cross at p (pixels), open in the middle: a point
/// the mode puts there stays visible inside it. The legend's key draws it
/// smaller (scale), to fit its band.
std::string Cross(const Pt &p, double scale = 1) {
  const double gap = kCrossGap * scale, reach = kCross * scale;
  std::string d;
  for (const int sx : {-1, 1})
    for (const int sy : {-1, 1}) {
      d += d.empty() ? "M" : " M";
      d += Num(p.x + sx * gap) + " " + Num(p.y + sy * gap) + " L" +
           Num(p.x + sx * reach) + " " + Num(p.y + sy * reach);
    }
  return "<path d=\"" + d + "\"/>\n";
}

/// The key below the drawing, in Japanese and English: grey is the host's
/// selection, pen (the answer's first colour) what the mode adds, a
/// numbered cross an indicated point. Each text names its language, so that
/// a page in one language keeps only its own line.
std::string Legend(const std::string &pen) {
  struct Item {
    const char *ja, *en;
  };
  static constexpr Item kItems[] = {
      {"灰色：選択した図形", "grey: the host's selection"},
      {"色：このモードの作図", "colour: what the mode adds"},
      {"× n：指示点 n", "× n: indicated point n"},
  };
  const double top = kHeight, row1 = top + 15, row2 = top + 29;
  std::string out = "<g id=\"legend\" font-size=\"11\" fill=\"#000000\">\n";
  for (size_t i = 0; i < std::size(kItems); ++i) {
    const double x = 8 + 160 * static_cast<double>(i);
    const std::string mid = Num(row1 - 4);
    if (i == 2) {
      out += "<g stroke=\"" + std::string(kPointInk) + "\" stroke-width=\"1\">";
      std::string c = Cross({x + 7, row1 - 4}, 0.7);
      c.pop_back(); // the newline
      out += c + "</g>\n";
    } else {
      out += "<line x1=\"" + Num(x) + "\" y1=\"" + mid + "\" x2=\"" +
             Num(x + 14) + "\" y2=\"" + mid + "\" stroke=\"" +
             (i == 0 ? std::string(kHostGrey) : pen) + "\" stroke-width=\"" +
             (i == 0 ? "1" : "1.5") + "\"/>\n";
    }
    out += "<text x=\"" + Num(x + 20) + "\" y=\"" + Num(row1) +
           "\" xml:lang=\"ja\">" + kItems[i].ja + "</text>\n";
    out += "<text x=\"" + Num(x + 20) + "\" y=\"" + Num(row2) +
           "\" font-size=\"10\" xml:lang=\"en\">" + kItems[i].en + "</text>\n";
  }
  out += "</g>\n";
  return out;
}

/// The caption in the band below the legend, shrunk to the canvas's width
/// when it is longer: at 13 px down to 9 px, and below that squeezed into
/// the width (textLength), so that no caption is cut at the right edge.
std::string CaptionText(std::u16string_view caption) {
  constexpr double kLeft = 8, kFont = 13, kSmallest = 9;
  const double room = kWidth - 2 * kLeft;
  // Widths in ems: a wide (CJK, full-width) character 1, another 0.6 (a
  // generous guess for sans-serif Latin, so that the estimate errs long).
  double ems = 0;
  for (const char16_t c : caption)
    ems += (c >= 0x1100 && !(c >= 0xFF61 && c <= 0xFF9F)) ? 1.0 : 0.6;
  const double font = std::clamp(room / std::max(ems, 1.0), kSmallest, kFont);
  std::string out = "<text id=\"caption\" x=\"" + Num(kLeft) + "\" y=\"" +
                    Num(kHeight + kLegendBand + kCaptionBand - 9) +
                    "\" font-size=\"" + Num(font) + "\" fill=\"#000000\"";
  if (ems * font > room)
    out +=
        " textLength=\"" + Num(room) + "\" lengthAdjust=\"spacingAndGlyphs\"";
  out += ">" + Xml(caption) + "</text>\n";
  return out;
}

} // namespace

std::string DrawPicture(const TJGdata *host, const TJGdata *answer,
                        std::u16string_view caption) {
  const std::vector<Shape> hostShapes =
      host ? ShapesOf(*host, *host) : std::vector<Shape>();
  const std::vector<Shape> answerShapes =
      answer ? ShapesOf(*answer, host ? *host : *answer) : std::vector<Shape>();

  // Indicated points, by number.
  std::vector<std::pair<int, Pt>> marks;
  if (host)
    for (size_t k = 1; k < host->IPoints.size(); ++k) {
      const TJwwIndPoint &p = host->IPoints[k];
      if (p.flg && Finite({p.x, p.y}))
        marks.push_back({static_cast<int>(k), {p.x, p.y}});
    }

  Box box;
  Extend(box, hostShapes);
  Extend(box, answerShapes);
  for (const auto &m : marks)
    box.Add(m.second);
  const double size = SizeOf(box);
  ExtendAlong(box, hostShapes, size);
  ExtendAlong(box, answerShapes, size);
  const View view = Fit(box);

  const std::string w = Num(kWidth), h = Num(kHeight),
                    total = Num(kHeight + kLegendBand + kCaptionBand);
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         w + "\" height=\"" + total + "\" viewBox=\"0 0 " + w + " " + total +
         "\" font-family=\"sans-serif\">\n";
  out += "<title>" + Xml(caption) + "</title>\n";
  out += "<defs><clipPath id=\"view\"><rect x=\"0\" y=\"0\" width=\"" + w +
         "\" height=\"" + h + "\"/></clipPath></defs>\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + total +
         "\" fill=\"#ffffff\"/>\n";
  out +=
      "<g clip-path=\"url(#view)\" fill=\"none\" stroke-linecap=\"round\">\n";

  out += "<g id=\"host\" stroke-width=\"1\">\n";
  const Writer hostWriter(view, true);
  for (const Shape &s : hostShapes)
    hostWriter.Write(s, out);
  out += "</g>\n";

  out += "<g id=\"answer\" stroke-width=\"1.5\">\n";
  const Writer answerWriter(view, false);
  for (const Shape &s : answerShapes)
    answerWriter.Write(s, out);
  out += "</g>\n";

  out += "<g id=\"points\" stroke=\"" + std::string(kPointInk) +
         "\" stroke-width=\"1\">\n";
  for (const auto &[k, pt] : marks) {
    const Pt p = view.Map(pt);
    out += Cross(p);
    out += "<text x=\"" + Num(p.x + kCross + 1) + "\" y=\"" +
           Num(p.y - kCross - 1) + "\" font-size=\"12\" fill=\"" + kPointInk +
           "\" stroke=\"none\">" + std::to_string(k) + "</text>\n";
  }
  out += "</g>\n</g>\n";

  out += "<line x1=\"0\" y1=\"" + h + "\" x2=\"" + w + "\" y2=\"" + h +
         "\" stroke=\"#d0d0d0\" stroke-width=\"1\"/>\n";
  out += Legend(answerShapes.empty()
                    ? std::string("#000000")
                    : PenOf(answerShapes[0].col, answerShapes[0].rgb));
  out += CaptionText(caption);
  out += "</svg>\n";
  return out;
}

} // namespace k726::sim
