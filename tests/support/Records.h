//===- tests/support/Records.h - Records and models of tests ----*- C++ -*-===//
//
// Building the exchange object's records and model by hand (bypassing the
// store and the reader, so that a test shows exactly what it feeds in), the
// sum of the entity counts, and the outgoing buffer as UTF-8 texts for
// readable failures (Printers.h).
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"
#include "tests/support/JGTestPeer.h"
#include "tests/support/Printers.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace k726::test {

/// The valid entries of the outgoing buffer.
inline std::vector<std::string> Sent(const TJGdata &g) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < g.t_MemN; ++i)
    out.push_back(ToUtf8(g.t_Mem[static_cast<std::size_t>(i)]));
  return out;
}

inline TJwwEntAttr Att(int32_t lgrp = 0, int32_t lay = 0, int32_t col = 1,
                       int32_t ltp = 1, int32_t wid = 0, int32_t attr = 0) {
  TJwwEntAttr a;
  a.LGrp = lgrp;
  a.Lay = lay;
  a.Col = col;
  a.Ltp = ltp;
  a.Wid = wid;
  a.Attr = attr;
  return a;
}

/// Appends rec to its list with an arrival-index entry, keeping the count.
template <typename T>
void Put(TJGdata &g, std::vector<T> &list, int32_t &count, int32_t kind,
         T rec) {
  JGTestPeer::AddEntNo(g, kind, count);
  list.push_back(std::move(rec));
  count = static_cast<int32_t>(list.size());
}

/// A selected line; crv > 0 puts it in that host polyline.
inline TJwwEntLine Seg(double x1, double y1, double x2, double y2,
                       int32_t crv = 0) {
  TJwwEntLine l;
  l.CrvNo = crv;
  l.x1 = x1;
  l.y1 = y1;
  l.x2 = x2;
  l.y2 = y2;
  return l;
}

inline TJwwEntCircle Circ(double cx, double cy, double cr) {
  TJwwEntCircle c;
  c.cx = cx;
  c.cy = cy;
  c.cr = cr;
  return c;
}

inline TJwwEntArc Arc(double cx, double cy, double cr, double sa, double ea,
                      double he = 1, double ka = 0) {
  TJwwEntArc a;
  a.cx = cx;
  a.cy = cy;
  a.cr = cr;
  a.sa = sa;
  a.ea = ea;
  a.he = he;
  a.ka = ka;
  return a;
}

inline void PutLine(TJGdata &g, double x1, double y1, double x2, double y2,
                    int32_t crv = 0, TJwwEntAttr att = Att()) {
  TJwwEntLine e = Seg(x1, y1, x2, y2, crv);
  e.att = att;
  Put(g, g.EntLine, g.EntLineN, kEntLine, e);
}

inline void PutCircle(TJGdata &g, double cx, double cy, double cr,
                      TJwwEntAttr att = Att()) {
  TJwwEntCircle e = Circ(cx, cy, cr);
  e.att = att;
  Put(g, g.EntCirc, g.EntCircN, kEntCirc, e);
}

inline void PutBlock(TJGdata &g) {
  TJwwEntBlk e;
  e.nam = u"B";
  Put(g, g.EntBlk, g.EntBlkN, kEntBlk, e);
}

/// The number of entities the model holds, over every kind.
inline int32_t EntityCount(const TJGdata &g) {
  int32_t sum = 0;
  g.ForEachEntKind([&](int32_t, const auto &, int32_t count) { sum += count; });
  return sum;
}

} // namespace k726::test
