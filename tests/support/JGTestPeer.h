//===- tests/support/JGTestPeer.h - White-box access to TJGdata ----------===//
//
// The unit tests check the running attribute state and call the private
// operations directly; this friend of TJGdata is their only door to them.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

struct JGTestPeer {
#define K726_PEER_FIELD(name)                                                  \
  static auto &name(TJGdata &g) { return g.name; }
  K726_PEER_FIELD(w_FlgLGrp)
  K726_PEER_FIELD(w_FlgLay)
  K726_PEER_FIELD(w_FlgCol)
  K726_PEER_FIELD(w_FlgLtp)
  K726_PEER_FIELD(w_FlgWid)
  K726_PEER_FIELD(w_FlgMjs)
  K726_PEER_FIELD(w_FlgMbs)
  K726_PEER_FIELD(w_FlgFont)
  K726_PEER_FIELD(w_FlgPCol)
  K726_PEER_FIELD(w_FlgSCol)
  K726_PEER_FIELD(w_IPNo)
  K726_PEER_FIELD(w_LGrp)
  K726_PEER_FIELD(w_Lay)
  K726_PEER_FIELD(w_Col)
  K726_PEER_FIELD(w_Ltp)
  K726_PEER_FIELD(w_Wid)
  K726_PEER_FIELD(w_Mjs)
  K726_PEER_FIELD(w_MjsW)
  K726_PEER_FIELD(w_MjsH)
  K726_PEER_FIELD(w_MjsD)
  K726_PEER_FIELD(w_MjsC)
  K726_PEER_FIELD(w_Mbs)
  K726_PEER_FIELD(w_Font)
  K726_PEER_FIELD(w_Attr)
  K726_PEER_FIELD(w_CrvNo)
  K726_PEER_FIELD(w_CrvFl)
  K726_PEER_FIELD(w_DimFl)
  K726_PEER_FIELD(w_PtCol)
  K726_PEER_FIELD(w_SlCol)
#undef K726_PEER_FIELD

  static void ReadTempLine(TJGdata &g, const std::u16string &line) {
    g.ReadTempLine(line);
  }
  static void AddEntNo(TJGdata &g, int32_t yn, int32_t no) {
    g.AddEntNo(yn, no);
  }
  static void GetCurAttr(TJGdata &g, TJwwEntAttr &att) { g.GetCurAttr(att); }
  static int32_t MapColNo(TJGdata &g, int32_t a) { return g.MapColNo(a); }
  static int32_t MapLtpNo(TJGdata &g, int32_t a) { return g.MapLtpNo(a); }
  static int32_t ColNoToRGB(TJGdata &g, int32_t n) { return g.ColNoToRGB(n); }
  static void SendEntLineP(TJGdata &g, int32_t i, int32_t probe,
                           int32_t &openCrv, int32_t lgrp, int32_t lay,
                           int32_t col, int32_t ltp, int32_t wid) {
    // A line uses the first five overrides; the others keep their own.
    g.SendEntLineP(
        i, probe, openCrv,
        TJGdata::ResendOverrides{lgrp, lay, col, ltp, wid, -1, -1, 0});
  }
};
