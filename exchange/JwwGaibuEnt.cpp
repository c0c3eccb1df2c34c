//===- exchange/JwwGaibuEnt.cpp - Entity commands -------------------------===//
//
// One drawing entity per command: its geometry as one line (a dimension as
// four entries). The attributes in force come from the attribute lines sent
// before; these commands never consult that state.
//
// Degenerate geometry is dropped silently. Every test uses the one absolute
// tolerance kEqualEps: points coincide when both differences are strictly
// below it; a radius is missing, and a flattening, vector component or scale
// is zero, when it is at or below it. An entity with a value that is not
// finite (an overflowed construction) is dropped the same way: the host
// reads no "INF" or "NAN".
//
//===----------------------------------------------------------------------===//
#include "exchange/JwwGaibu.h"

#include "common/MyFunc.h"
#include "exchange/CommandLine.h"
#include "exchange/EntityRules.h"
#include "exchange/ListCount.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

using k726::detail::AllFinite;
using k726::detail::BadRing;
using k726::detail::BadRound;
using k726::detail::BadTriangle;
using k726::detail::Coincide;
using k726::detail::CommandLine;
using k726::detail::HasVisibleChar;
using k726::detail::IsZero;
using k726::detail::MarkCode;
using k726::detail::MarkScale;
using k726::detail::NoRadius;
using k726::detail::ReduceSolid4;
using k726::detail::RoundedLength;
using k726::detail::ValidSolidCCode;
using k726::detail::ValidSolidDCode;
using k726::detail::ZeroVector;

namespace {

// Text kinds 1..9; every other kind is sent as the plain "ch".
constexpr std::array<std::u16string_view, 10> kTextPrefix = {
    u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};

std::u16string_view TextPrefix(int32_t no) {
  if (no < 1 || no >= static_cast<int32_t>(kTextPrefix.size()))
    return kTextPrefix[0];
  return kTextPrefix[static_cast<std::size_t>(no)];
}

} // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (!AllFinite(x1, y1, x2, y2) || Coincide(x1, y1, x2, y2))
    return;
  // Four bare numbers are a straight line in the exchange format.
  CommandLine().Real(x1, y1, x2, y2).SendTo(*this);
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLine.push_back(TJwwPLine{px1, py1, px2, py2});
  t_PLineN = static_cast<int32_t>(t_PLine.size());
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

void TJGdata::S_PLine() {
  const std::size_t n = k726::CountedSize(t_PLineN, t_PLine);
  if (n == 0)
    return;
  if (n == 1) {
    const TJwwPLine &s = t_PLine[0];
    S_Line(s.x1, s.y1, s.x2, s.y2);
    return;
  }
  // The bracket is sent even when S_Line drops every segment.
  S_PLineStart();
  for (std::size_t i = 0; i < n; ++i) {
    const TJwwPLine &s = t_PLine[i];
    S_Line(s.x1, s.y1, s.x2, s.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) {
  if (!AllFinite(x, y))
    return;
  CommandLine(u"pt").Real(x, y).SendTo(*this);
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (!AllFinite(x, y, bai, ang))
    return;
  cod = MarkCode(cod);
  bai = MarkScale(bai);
  CommandLine(u"pt").Real(x, y, bai, ang).Int(cod).SendTo(*this);
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!AllFinite(x, y, r) || NoRadius(r))
    return;
  CommandLine(u"ci").Real(x, y, r).SendTo(*this);
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea,
                    double h, double ka) {
  if (!AllFinite(x, y, r, sa, ea, h, ka) || BadRound(r, h))
    return;
  CommandLine(u"ci").Real(x, y, r, sa, ea, h, ka).SendTo(*this);
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string &m) {
  if (!AllFinite(x1, y1, x2, y2) || ZeroVector(x2, y2) || !HasVisibleChar(m))
    return;
  // The quote opens a free-text field that runs to the end of the line, so m
  // goes out verbatim and is not closed.
  CommandLine(TextPrefix(no), m.size())
      .Real(x1, y1, x2, y2)
      .Put(u" \"")
      .Put(m)
      .SendTo(*this);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2,
                    const std::u16string &m) {
  if (!AllFinite(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2) ||
      Coincide(lx1, ly1, lx2, ly2) || ZeroVector(tx2, ty2))
    return;
  // A line too long to measure would be labelled "INF".
  const bool visible = HasVisibleChar(m);
  const double length = visible ? 0 : RoundedLength(lx1, ly1, lx2, ly2);
  if (!AllFinite(length))
    return;
  SendMem(u"msg");
  S_Line(lx1, ly1, lx2, ly2);
  // The text follows as an entry of its own, the line after the quote.
  CommandLine(u"cs").Real(tx1, ty1, tx2, ty2).Put(u" \"").SendTo(*this);
  if (visible)
    SendMem(m);
  else
    SendMem(FloatToText(length));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (!AllFinite(x1, y1, x2, y2) || Coincide(x1, y1, x2, y2))
    return;
  CommandLine(u"sl").Real(x1, y1, x2, y2).SendTo(*this);
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3,
                       double y3) {
  if (!AllFinite(x1, y1, x2, y2, x3, y3) || BadTriangle(x1, y1, x2, y2, x3, y3))
    return;
  CommandLine(u"sl").Real(x1, y1, x2, y2, x3, y3).SendTo(*this);
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double y4) {
  if (!AllFinite(x1, y1, x2, y2, x3, y3, x4, y4))
    return;
  const std::array<double, 4> x{x1, x2, x3, x4}, y{y1, y2, y3, y4};
  const auto [corners, k] = ReduceSolid4(x, y);
  if (corners == 0)
    return;
  if (corners == 3)
    return S_Solid3(x[k[0]], y[k[0]], x[k[1]], y[k[1]], x[k[2]], y[k[2]]);
  CommandLine(u"sl").Real(x1, y1, x2, y2, x3, y3, x4, y4).SendTo(*this);
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka,
                       double sa, double da, int32_t cod) {
  if (!AllFinite(x, y, r, h, ka, sa, da) || BadRound(r, h) ||
      !ValidSolidCCode(cod))
    return;
  CommandLine(u"sc").Real(x, y, r, h, ka, sa, da).Int(cod).SendTo(*this);
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka,
                       double sa, double da, int32_t cod) {
  if (!AllFinite(x, y, r, h, ka, sa, da) || BadRound(r, h) ||
      !ValidSolidDCode(cod))
    return;
  CommandLine(u"se").Real(x, y, r, h, ka, sa, da).Int(cod).SendTo(*this);
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka,
                       double sa, double da, double ri) {
  if (!AllFinite(x, y, r, h, ka, sa, da, ri) || BadRing(r, h, ri))
    return;
  CommandLine(u"so").Real(x, y, r, h, ka, sa, da, ri).SendTo(*this);
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka,
                       double sa, double da, double ri) {
  if (!AllFinite(x, y, r, h, ka, sa, da, ri) || BadRing(r, h, ri))
    return;
  CommandLine(u"sg").Real(x, y, r, h, ka, sa, da, ri).SendTo(*this);
}
