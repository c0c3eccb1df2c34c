//===- exchange/JwwGaibuResend.cpp - Sending the whole model back ---------===//
//
// S_EntAll and S_EntAllp send every entity of the arrival index back to the
// host, each through the private sender of its kind, with optional overrides
// of layer group, layer, colours, line type, width and "cc" code. Everything
// goes out through the change-tracked attribute commands and the entity
// commands, so their rules apply unchanged.
//
// S_EntAllp holds back the lines that belong to a polyline and sends them
// after everything else, one "pl" ... "#" block per curve number, in arrival
// order within the curve. The lines of each curve are found through an index
// built once (counting sort of their positions by curve number), so the whole
// operation is linear in the entities plus the largest curve number.
//
// The Esc key is polled every 100 positions of the main walk and once per
// curve number of the polyline pass; a stop discards the whole answer.
//
//===----------------------------------------------------------------------===//
#include "exchange/JwwGaibu.h"

#include "common/MyFunc.h"
#include "exchange/AttrRules.h"
#include "exchange/ListCount.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

using k726::detail::kRGBColour;

namespace {

constexpr int32_t kKeepOwn = -1; // an override that keeps the entity's own
constexpr int32_t kEscPollEvery = 100;

int32_t LayerOr(int32_t over, int32_t own) {
  return over >= 0 && over <= 15 ? over : own;
}

int32_t ValueOr(int32_t over, int32_t own) {
  return over == kKeepOwn ? own : over;
}

// The attribute steps of one entity: layer group and layer first, then, as
// the sender of its kind calls for, C (line colour), P (point colour), S
// (solid colour), T (line type), W (width) or X (text style). Colours and
// line types are host numbers (mode 0).

void StepLayer(TJGdata &g, const TJwwEntAttr &att, int32_t lgrp, int32_t lay) {
  g.S_LGrp(LayerOr(lgrp, att.LGrp));
  g.S_Lay(LayerOr(lay, att.Lay));
}

void StepC(TJGdata &g, int32_t col, int32_t own) {
  g.S_Col(ValueOr(col, own), 0);
}

void StepP(TJGdata &g, int32_t col, int32_t own) {
  g.S_PCol(ValueOr(col, own), 0);
}

// Solid colour: colour 10 means the RGB fill, the solid's own or the override.
void StepS(TJGdata &g, int32_t col, int32_t rgb, int32_t ownCol,
           int32_t ownColor) {
  if (col == kKeepOwn) {
    if (ownCol == kRGBColour)
      g.S_SCol(ownColor);
    else
      g.S_Col(ownCol, 0);
    return;
  }
  if (col == kRGBColour)
    g.S_SCol(rgb);
  else
    g.S_Col(col, 0);
}

void StepT(TJGdata &g, int32_t ltp, int32_t own) {
  g.S_Ltp(ValueOr(ltp, own), 0);
}

void StepW(TJGdata &g, int32_t wid, int32_t own) { g.S_Wid(ValueOr(wid, own)); }

// Text style: the text's own type and colour, or, with a colour override,
// the free size (type 0) with the text's own measures and the given colour.
void StepX(TJGdata &g, const TJwwEntText &t, int32_t tcol, int32_t mbs) {
  if (tcol == kKeepOwn)
    g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  else
    g.S_Mjs(0, t.mw, t.mh, t.md, tcol, 0);
  g.S_Mbs(ValueOr(mbs, t.cc));
  g.S_Font(t.fo);
}

using k726::InList;

// Number of arrival-index entries the walks visit.
std::size_t EntryCount(const TJGdata &g) {
  return k726::CountedSize(g.EntN, g.EntNo);
}

// The line at arrival position pos, or nullptr when that entry is no line.
const TJwwEntLine *LineAt(const TJGdata &g, int64_t pos) {
  if (pos < 0 || static_cast<std::size_t>(pos) >= EntryCount(g))
    return nullptr;
  const TJwwEntNo &e = g.EntNo[static_cast<std::size_t>(pos)];
  if (e.yn != kEntLine || !InList(g.EntLine, e.no))
    return nullptr;
  return &g.EntLine[static_cast<std::size_t>(e.no)];
}

// True when entry e names an element of its kind's list. Blocks pass too,
// and unknown codes do not; neither is sent.
bool ValidEntry(const TJGdata &g, const TJwwEntNo &e) {
  return e.no >= 0 && static_cast<std::size_t>(e.no) < g.EntListSize(e.yn);
}

// A line of a polyline, held back for the polyline pass.
struct CurveLine {
  int32_t crv; // its CrvNo, > 0
  int32_t pos; // its arrival position
  int32_t no;  // its index in EntLine
};

// Orders the held-back lines by curve number, keeping arrival order within a
// curve. maxCrv is the largest curve number among them. Curve numbers from
// the host's file run 1, 2, 3, ..., so a counting sort is linear; numbers far
// sparser than the lines (possible only when a caller set CrvNo itself) take
// a comparison sort instead of an offset array of the largest number's size.
std::vector<CurveLine> SortByCurve(const std::vector<CurveLine> &lines,
                                   int32_t maxCrv) {
  const std::size_t denseLimit = 4 * lines.size() + 1024;
  if (static_cast<std::size_t>(maxCrv) > denseLimit) {
    std::vector<CurveLine> sorted = lines;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const CurveLine &a, const CurveLine &b) { return a.crv < b.crv; });
    return sorted;
  }
  // start[c] becomes the first slot of curve c in the sorted array.
  std::vector<std::size_t> start(static_cast<std::size_t>(maxCrv) + 2, 0);
  for (const CurveLine &l : lines)
    ++start[static_cast<std::size_t>(l.crv) + 1];
  for (std::size_t c = 1; c < start.size(); ++c)
    start[c] += start[c - 1];
  std::vector<CurveLine> sorted(lines.size());
  for (const CurveLine &l : lines)
    sorted[start[static_cast<std::size_t>(l.crv)]++] = l;
  return sorted;
}

// Probe position meaning "no further line of this curve": one past EntN.
int32_t NoNextProbe(int32_t entN) {
  return entN < std::numeric_limits<int32_t>::max() ? entN + 1 : entN;
}

} // namespace

void TJGdata::SendEntByKind(const TJwwEntNo &e, const ResendOverrides &o) {
  switch (e.yn) {
  case kEntCirc:
    SendEntCirc(e.no, o);
    break;
  case kEntArc:
    SendEntArc(e.no, o);
    break;
  case kEntText:
    SendEntText(e.no, o);
    break;
  case kEntPnt:
    SendEntPnt(e.no, o);
    break;
  case kEntMark:
    SendEntMark(e.no, o);
    break;
  case kEntDim:
    SendEntDim(e.no, o);
    break;
  case kEntSld2:
    SendEntSld2(e.no, o);
    break;
  case kEntSld3:
    SendEntSld3(e.no, o);
    break;
  case kEntSld4:
    SendEntSld4(e.no, o);
    break;
  case kEntSldC:
    SendEntSldC(e.no, o);
    break;
  case kEntSldE:
    SendEntSldE(e.no, o);
    break;
  case kEntSldO:
    SendEntSldO(e.no, o);
    break;
  case kEntSldG:
    SendEntSldG(e.no, o);
    break;
  default: // blocks and unknown codes are not sent
    break;
  }
}

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                       int32_t a5, int32_t a6, int32_t a7, int32_t a8) {
  const ResendOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun)
    SendMem(u"bz");
  const std::size_t count = EntryCount(*this);
  for (std::size_t i = 0; i < count; ++i) {
    if (i % kEscPollEvery == 0 && EscapePressed()) {
      StopJwwGaibu();
      break;
    }
    const TJwwEntNo e = EntNo[i];
    if (!ValidEntry(*this, e))
      continue;
    if (e.yn == kEntLine) {
      SendEntLine(e.no, o);
      continue;
    }
    SendEntByKind(e, o);
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                        int32_t a5, int32_t a6, int32_t a7, int32_t a8) {
  const ResendOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun)
    SendMem(u"bz");

  // Pass 1: everything except the lines of polylines, which are collected.
  bool stopped = false;
  int32_t maxCrv = 0;
  std::vector<CurveLine> curveLines;
  const std::size_t count = EntryCount(*this);
  for (std::size_t i = 0; i < count; ++i) {
    if (i % kEscPollEvery == 0 && EscapePressed()) {
      stopped = true;
      break;
    }
    const TJwwEntNo e = EntNo[i];
    if (!ValidEntry(*this, e))
      continue;
    if (e.yn != kEntLine) {
      SendEntByKind(e, o);
      continue;
    }
    const int32_t crv = EntLine[static_cast<std::size_t>(e.no)].CrvNo;
    if (crv > 0) {
      curveLines.push_back(CurveLine{crv, static_cast<int32_t>(i), e.no});
      maxCrv = std::max(maxCrv, crv);
      continue;
    }
    int32_t open = 0; // stays 0: a line without curve opens no block
    SendEntLineP(e.no, static_cast<int32_t>(i), open, o);
  }

  // Pass 2: one block per curve number, its lines in arrival order. The
  // probe of a line is the position just before the next line of its curve,
  // so the block stays open exactly while the curve goes on.
  if (!stopped && maxCrv > 0) {
    const std::vector<CurveLine> sorted = SortByCurve(curveLines, maxCrv);
    std::size_t next = 0;
    for (int64_t j = 1; j <= maxCrv; ++j) {
      if (EscapePressed()) {
        stopped = true;
        break;
      }
      int32_t open = 0;
      for (; next < sorted.size() && sorted[next].crv == j; ++next) {
        const bool more = next + 1 < sorted.size() && sorted[next + 1].crv == j;
        const int32_t probe =
            more ? sorted[next + 1].pos - 1 : NoNextProbe(EntN);
        SendEntLineP(sorted[next].no, probe, open, o);
      }
    }
  }

  if (stopped)
    StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

// --- The senders, one entity each ---

void TJGdata::SendEntLine(int32_t i, const ResendOverrides &o) {
  const TJwwEntLine &e = EntLine[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepC(*this, o.col, e.att.Col);
  StepT(*this, o.ltp, e.att.Ltp);
  StepW(*this, o.wid, e.att.Wid);
  S_Attr(e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::SendEntLineP(int32_t i, int32_t probe, int32_t &openCrv,
                           const ResendOverrides &o) {
  const TJwwEntLine &e = EntLine[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepC(*this, o.col, e.att.Col);
  StepT(*this, o.ltp, e.att.Ltp);
  StepW(*this, o.wid, e.att.Wid);
  if (e.CrvNo > 0 && e.CrvNo != openCrv) {
    S_PLineStart();
    openCrv = e.CrvNo;
  }
  S_Attr(e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);

  // The block stays open while the entry after the probe is a line of the
  // open curve; LineAt also refuses positions outside the arrival index.
  const TJwwEntLine *after = LineAt(*this, static_cast<int64_t>(probe) + 1);
  if (openCrv > 0 && after != nullptr && after->CrvNo == openCrv)
    return;
  if (openCrv > 0)
    S_PLineEnd();
  openCrv = 0;
}

void TJGdata::SendEntCirc(int32_t i, const ResendOverrides &o) {
  const TJwwEntCircle &e = EntCirc[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepC(*this, o.col, e.att.Col);
  StepT(*this, o.ltp, e.att.Ltp);
  StepW(*this, o.wid, e.att.Wid);
  S_Attr(e.att.Attr);
  S_Circle(e.cx, e.cy, e.cr);
}

void TJGdata::SendEntArc(int32_t i, const ResendOverrides &o) {
  const TJwwEntArc &e = EntArc[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepC(*this, o.col, e.att.Col);
  StepT(*this, o.ltp, e.att.Ltp);
  StepW(*this, o.wid, e.att.Wid);
  S_Attr(e.att.Attr);
  S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}

void TJGdata::SendEntText(int32_t i, const ResendOverrides &o) {
  const TJwwEntText &e = EntText[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepX(*this, e, o.tcol, o.mbs);
  S_Attr(e.att.Attr);
  S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
}

void TJGdata::SendEntPnt(int32_t i, const ResendOverrides &o) {
  const TJwwEntPnt &e = EntPnt[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepP(*this, o.col, e.att.Col);
  StepW(*this, o.wid, e.att.Wid);
  S_Attr(e.att.Attr);
  S_Ten(e.px, e.py);
}

void TJGdata::SendEntMark(int32_t i, const ResendOverrides &o) {
  const TJwwEntMark &e = EntMark[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepP(*this, o.col, e.att.Col);
  StepW(*this, o.wid, e.att.Wid);
  S_Attr(e.att.Attr);
  S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}

// Layer group, layer and Attr from the dimension, line attributes from its
// line, text style from its text.
void TJGdata::SendEntDim(int32_t i, const ResendOverrides &o) {
  const TJwwEntDim &e = EntDim[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepC(*this, o.col, e.lin.att.Col);
  StepT(*this, o.ltp, e.lin.att.Ltp);
  StepW(*this, o.wid, e.lin.att.Wid);
  StepX(*this, e.txt, o.tcol, o.mbs);
  S_Attr(e.att.Attr);
  S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2,
        e.txt.y2, e.txt.st);
}

void TJGdata::SendEntSld2(int32_t i, const ResendOverrides &o) {
  const TJwwEntSld2 &e = EntSld2[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepS(*this, o.col, o.rgb, e.att.Col, e.Color);
  StepW(*this, o.wid, e.att.Wid);
  S_Attr(e.att.Attr);
  S_Solid2(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::SendEntSld3(int32_t i, const ResendOverrides &o) {
  const TJwwEntSld3 &e = EntSld3[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepS(*this, o.col, o.rgb, e.att.Col, e.Color);
  S_Attr(e.att.Attr);
  S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}

void TJGdata::SendEntSld4(int32_t i, const ResendOverrides &o) {
  const TJwwEntSld4 &e = EntSld4[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepS(*this, o.col, o.rgb, e.att.Col, e.Color);
  S_Attr(e.att.Attr);
  S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}

void TJGdata::SendEntSldC(int32_t i, const ResendOverrides &o) {
  const TJwwEntSldC &e = EntSldC[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepS(*this, o.col, o.rgb, e.att.Col, e.Color);
  S_Attr(e.att.Attr);
  S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::SendEntSldE(int32_t i, const ResendOverrides &o) {
  const TJwwEntSldC &e = EntSldE[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepS(*this, o.col, o.rgb, e.att.Col, e.Color);
  StepW(*this, o.wid, e.att.Wid);
  S_Attr(e.att.Attr);
  S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::SendEntSldO(int32_t i, const ResendOverrides &o) {
  const TJwwEntSldD &e = EntSldO[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepS(*this, o.col, o.rgb, e.att.Col, e.Color);
  S_Attr(e.att.Attr);
  S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void TJGdata::SendEntSldG(int32_t i, const ResendOverrides &o) {
  const TJwwEntSldD &e = EntSldG[static_cast<std::size_t>(i)];
  StepLayer(*this, e.att, o.lgrp, o.lay);
  StepS(*this, o.col, o.rgb, e.att.Col, e.Color);
  S_Attr(e.att.Attr);
  S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}
