//===- tests/exchange/ResendSupport.h - Re-send test helpers ----*- C++ -*-===//
//
// Building a model record by record (bypassing the store and the reader, so
// a test shows exactly what it feeds in), reading the outgoing buffer as
// UTF-8 texts for readable failures (support/Printers.h), and a scripted Esc
// key.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "support/JGTestPeer.h"
#include "support/Printers.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

inline void PutLine(TJGdata &g, double x1, double y1, double x2, double y2,
                    int32_t crv = 0, TJwwEntAttr att = Att()) {
  TJwwEntLine e;
  e.att = att;
  e.CrvNo = crv;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  Put(g, g.EntLine, g.EntLineN, kEntLine, e);
}

inline void PutCircle(TJGdata &g, double cx, double cy, double cr,
                      TJwwEntAttr att = Att()) {
  TJwwEntCircle e;
  e.att = att;
  e.cx = cx;
  e.cy = cy;
  e.cr = cr;
  Put(g, g.EntCirc, g.EntCircN, kEntCirc, e);
}

inline void PutBlock(TJGdata &g) {
  TJwwEntBlk e;
  e.nam = u"B";
  Put(g, g.EntBlk, g.EntBlkN, kEntBlk, e);
}

/// The Esc key for one test: poll k (0-based) answers answers[k], later
/// polls answer false. Counts the polls; restores the previous probe.
class EscapeScript {
public:
  explicit EscapeScript(std::vector<bool> answers = {}) {
    Answers() = std::move(answers);
    Polls() = 0;
    previous_ = k726::SetEscapeProbe(&Probe);
  }
  ~EscapeScript() { k726::SetEscapeProbe(previous_); }
  EscapeScript(const EscapeScript &) = delete;
  EscapeScript &operator=(const EscapeScript &) = delete;

  std::size_t polls() const { return Polls(); }

private:
  static std::vector<bool> &Answers() {
    static std::vector<bool> answers;
    return answers;
  }
  static std::size_t &Polls() {
    static std::size_t polls = 0;
    return polls;
  }
  static bool Probe() {
    const std::size_t k = Polls()++;
    return k < Answers().size() && Answers()[k];
  }

  k726::EscapeProbe previous_ = nullptr;
};

} // namespace k726::test
