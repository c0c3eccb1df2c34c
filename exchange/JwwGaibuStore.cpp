//===- exchange/JwwGaibuStore.cpp - Adding entities to the model ----------===//
//
// The A_ operations add entities to the model as if the host had handed them
// over. The setters write the running attributes that the next stored
// entities take; they share those fields with the attribute commands but
// send nothing and leave the force flags alone. The adders apply the
// validity tests of the matching entity commands, then append an arrival
// index entry and a record with the running attributes. Nothing is sent: the
// stored model goes out later through S_EntAll / S_EntAllp.
//
//===----------------------------------------------------------------------===//
#include "exchange/JwwGaibu.h"

#include "common/MyFunc.h"
#include "exchange/AttrRules.h"
#include "exchange/EntityRules.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using k726::detail::BadRing;
using k726::detail::BadRound;
using k726::detail::BadTriangle;
using k726::detail::Coincide;
using k726::detail::HasVisibleChar;
using k726::detail::IsZero;
using k726::detail::MarkCode;
using k726::detail::MarkScale;
using k726::detail::MeasuredLength;
using k726::detail::NoRadius;
using k726::detail::NormalAttr;
using k726::detail::NormalComponent;
using k726::detail::NormalFont;
using k726::detail::NormalMbs;
using k726::detail::NormalRGB;
using k726::detail::NormalWidth;
using k726::detail::ReduceSolid4;
using k726::detail::ValidSolidCCode;
using k726::detail::ValidSolidDCode;
using k726::detail::ZeroVector;

namespace {

void FillRound(TJwwEntSldC &e, double ax, double ay, double ar, double ah,
               double aka, double asa, double ada, int32_t acod) {
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
  e.fl = acod;
}

void FillRing(TJwwEntSldD &e, double ax, double ay, double ar, double ah,
              double aka, double asa, double ada, double ari) {
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
  e.ri = ari;
}

} // namespace

// --- Attribute setters ---

void TJGdata::A_LGrp(int32_t lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int32_t lay) { w_Lay = lay; }

void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == 1)
    col = MapColNo(col);
  w_Col = col;
  aCol = ColNoToRGB(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1)
    ltp = MapLtpNo(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) { w_Wid = NormalWidth(wid, CurWid); }

void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col,
                    int32_t mode) {
  NormaliseMjs(mjs, mw, mh, md, col, mode);
  // Unlike S_Mjs the measures are kept for every text type.
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = ColNoToRGB(col);
}

void TJGdata::A_Mbs(int32_t mbs) { w_Mbs = NormalMbs(mbs); }

void TJGdata::A_Font(const std::u16string &fnt) {
  w_Font = NormalFont(fnt, CurFont);
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1)
    col = MapColNo(col);
  w_PtCol = col;
  aCol = ColNoToRGB(col);
}

// The fill colour alone: w_Col stays, so a solid is stored with its RGB
// colour in force only when colour 10 was selected as well.
void TJGdata::A_SCol(int32_t col) {
  col = NormalRGB(col);
  w_SlCol = col;
  aSCol = col;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  const int32_t v =
      MakeRGB(NormalComponent(r), NormalComponent(g), NormalComponent(b));
  w_SlCol = v;
  aSCol = v;
}

// Kept as S_Attr would send it: z4 is dropped next to z5.
void TJGdata::A_Attr(int32_t att) { w_Attr = NormalAttr(att); }

// --- Entity adders ---
//
// Each one that passes its test calls AddEntNo with the count before the
// append, appends a zero-filled record and fills its att from the running
// attributes, then sets its own fields.

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2))
    return;
  TJwwEntLine &e = AppendEnt(kEntLine, EntLine, EntLineN);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt &e = AppendEnt(kEntPnt, EntPnt, EntPntN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang,
                     int32_t acod) {
  acod = MarkCode(acod);
  abai = MarkScale(abai);
  TJwwEntMark &e = AppendEnt(kEntMark, EntMark, EntMarkN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = abai;
  e.ang = aang;
  e.cod = acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (NoRadius(ar))
    return;
  TJwwEntCircle &e = AppendEnt(kEntCirc, EntCirc, EntCircN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

// A zero flattening is stored as a circular arc, where S_Arc would drop it.
void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  if (NoRadius(ar))
    return;
  if (IsZero(ah))
    ah = 1.0;
  TJwwEntArc &e = AppendEnt(kEntArc, EntArc, EntArcN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string &am) {
  if (ZeroVector(ax2, ay2) || !HasVisibleChar(am))
    return;
  if (ano < 0 || ano > 9)
    ano = 0;
  TJwwEntText &e = AppendEnt(kEntText, EntText, EntTextN);
  FillTextStyle(e);
  e.no = ano;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.st = am; // blanks kept: RemoveSpaces served only the test
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2,
                    const std::u16string &m) {
  if (Coincide(lx1, ly1, lx2, ly2) || ZeroVector(tx2, ty2))
    return;
  std::u16string text =
      HasVisibleChar(m) ? m : MeasuredLength(lx1, ly1, lx2, ly2);
  TJwwEntDim &e = AppendEnt(kEntDim, EntDim, EntDimN);
  GetCurAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  GetCurAttr(e.txt.att);
  e.txt.no = 2;
  FillTextStyle(e.txt);
  e.txt.x1 = tx1;
  e.txt.y1 = ty1;
  e.txt.x2 = tx2;
  e.txt.y2 = ty2;
  e.txt.st = std::move(text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2))
    return;
  TJwwEntSld2 &e = AppendEnt(kEntSld2, EntSld2, EntSld2N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  if (BadTriangle(ax1, ay1, ax2, ay2, ax3, ay3))
    return;
  TJwwEntSld3 &e = AppendEnt(kEntSld3, EntSld3, EntSld3N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

// The rules and their order are those of S_Solid4.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  const std::array<double, 4> x{ax1, ax2, ax3, ax4}, y{ay1, ay2, ay3, ay4};
  const auto [corners, k] = ReduceSolid4(x, y);
  if (corners == 0)
    return;
  if (corners == 3)
    return A_Solid3(x[k[0]], y[k[0]], x[k[1]], y[k[1]], x[k[2]], y[k[2]]);
  TJwwEntSld4 &e = AppendEnt(kEntSld4, EntSld4, EntSld4N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  if (BadRound(ar, ah) || !ValidSolidCCode(acod))
    return;
  TJwwEntSldC &e = AppendEnt(kEntSldC, EntSldC, EntSldCN);
  e.Color = w_SlCol;
  FillRound(e, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  if (BadRound(ar, ah) || !ValidSolidDCode(acod))
    return;
  TJwwEntSldC &e = AppendEnt(kEntSldE, EntSldE, EntSldEN);
  e.Color = w_SlCol;
  FillRound(e, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  if (BadRing(ar, ah, ari))
    return;
  TJwwEntSldD &e = AppendEnt(kEntSldO, EntSldO, EntSldON);
  e.Color = w_SlCol;
  FillRing(e, ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  if (BadRing(ar, ah, ari))
    return;
  TJwwEntSldD &e = AppendEnt(kEntSldG, EntSldG, EntSldGN);
  e.Color = w_SlCol;
  FillRing(e, ax, ay, ar, ah, aka, asa, ada, ari);
}
