//===- exchange/JwwGaibuAttr.cpp - Attribute and header commands ---------===//
//
// The lines that set the attributes in force for the entity lines after
// them, the two header lines, and the numbering of colours and line types.
//
// Change tracking: each w_ value holds the last value sent and each w_Flg
// flag, while set, forces the next command of its kind. A command sends when
// its flag is set or its normalised value differs; only sending stores the
// value and clears the flag, so a command that sends nothing changes nothing.
//
//===----------------------------------------------------------------------===//
#include "exchange/JwwGaibu.h"

#include "common/MyFunc.h"
#include "exchange/AttrRules.h"
#include "exchange/Colours.h"
#include "exchange/CommandLine.h"

#include <iterator>

using k726::detail::CommandLine;
using k726::detail::kMaxMjs;
using k726::detail::kRGBColour;
using k726::detail::NormalAttr;
using k726::detail::NormalComponent;
using k726::detail::NormalFont;
using k726::detail::NormalMbs;
using k726::detail::NormalRGB;
using k726::detail::NormalWidth;

namespace {

// The numberings are passed on unchecked; a number near the top of the range
// wraps around as 32-bit arithmetic does instead of overflowing.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) +
                              static_cast<uint32_t>(b));
}

} // namespace

void TJGdata::S_Comment(const std::u16string &s) {
  CommandLine(u"h#", s.size()).Put(s).SendTo(*this);
}

void TJGdata::S_Area() {
  CommandLine(u"hn").Real(AreaX1, AreaY1, AreaX2, AreaY2).SendTo(*this);
}

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp)
    return;
  CommandLine(u"lg").PutHex(lgrp).SendTo(*this);
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // A layer number means nothing without its group: restate it.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay)
    return;
  CommandLine(u"ly").PutHex(lay).SendTo(*this);
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1)
    col = MapColNo(col);
  if (!w_FlgCol && col == w_Col)
    return;
  CommandLine(u"lc").PutInt(col).SendTo(*this);
  w_Col = col;
  w_FlgCol = false;
  // A plain colour line replaces any RGB colour, so its flag is spent too.
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1)
    ltp = MapLtpNo(ltp);
  if (!w_FlgLtp && ltp == w_Ltp)
    return;
  CommandLine(u"lt").PutInt(ltp).SendTo(*this);
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int32_t wid) {
  // A host that reported no width does not take one either.
  if (!WidF)
    return;
  wid = NormalWidth(wid, CurWid);
  if (!w_FlgWid && wid == w_Wid)
    return;
  CommandLine(u"lw").PutInt(wid).SendTo(*this);
  w_Wid = wid;
  w_FlgWid = false;
}

void TJGdata::NormaliseMjs(int32_t &mjs, double &mw, double &mh, double &md,
                           int32_t &col, int32_t mode) {
  if (mode == 1)
    col = MapColNo(col);
  if (mjs < 0 || mjs > kMaxMjs) {
    mjs = CurMjs;
    if (mjs == 0) {
      mw = CurMjsW;
      mh = CurMjsH;
      md = CurMjsD;
      col = CurMjsC;
    }
  }
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col,
                    int32_t mode) {
  NormaliseMjs(mjs, mw, mh, md, col, mode);
  // The free size's values count only with text type 0; compared exactly.
  const bool freeChanged = mjs == 0 && (mw != w_MjsW || mh != w_MjsH ||
                                        md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeChanged)
    return;
  if (mjs != 0) {
    CommandLine(u"cn").PutInt(mjs).SendTo(*this);
  } else {
    CommandLine(u"cn0").Real(mw, mh, md, col).SendTo(*this);
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  mbs = NormalMbs(mbs);
  if (!w_FlgMbs && mbs == w_Mbs)
    return;
  CommandLine(u"cc").PutInt(mbs).SendTo(*this);
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string &fnt) {
  const std::u16string &name = NormalFont(fnt, CurFont);
  if (!w_FlgFont && name == w_Font)
    return;
  // The quote opens a free-text field, so the name may hold spaces.
  CommandLine(u"cn\"$", name.size()).Put(name).SendTo(*this);
  w_Font = name;
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1)
    col = MapColNo(col);
  if (!w_FlgPCol && col == w_PtCol)
    return;
  CommandLine(u"pn").PutInt(col).SendTo(*this);
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(int32_t col) {
  col = NormalRGB(col);
  if (!w_FlgCol && w_Col == kRGBColour && !w_FlgSCol && col == w_SlCol)
    return;
  CommandLine(u"lc10").Int(col).SendTo(*this);
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = kRGBColour;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  const int32_t v =
      MakeRGB(NormalComponent(r), NormalComponent(g), NormalComponent(b));
  // Tracks the RGB value alone; the line colour number stays as it was.
  if (!w_FlgSCol && v == w_SlCol)
    return;
  CommandLine(u"lc10").Int(v).SendTo(*this);
  w_SlCol = v;
  w_FlgSCol = false;
}

void TJGdata::S_Attr(int32_t att) {
  att = NormalAttr(att);
  if ((att & 1) != 0)
    SendMem(u"z1");
  if ((att & 2) != 0)
    SendMem(u"z2");
  if ((att & 4) != 0)
    SendMem(u"z3");
  if ((att & 8) != 0)
    SendMem(u"z4");
  if ((att & 16) != 0)
    SendMem(u"z5");
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) |
         (at5 ? 16 : 0));
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4,
                     int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

int32_t TJGdata::MapColNo(int32_t a) {
  if (a <= 0)
    return CurCol;
  if (a <= 9)
    return a;
  return WrapAdd(a, 91); // the callers' 10 is the host's 101
}

int32_t TJGdata::MapLtpNo(int32_t a) {
  if (a <= 0)
    return CurLtp;
  if (a <= 9)
    return a;
  if (a <= 18)
    return a + 1;        // 11..19: random and double-length types
  return WrapAdd(a, 12); // 31 and up: the SXF types
}

int32_t TJGdata::ColNoToRGB(int32_t n) {
  const k726::StandardColour *c = k726::FindStandardColour(n);
  return c ? MakeRGB(c->r, c->g, c->b) : 0;
}
