//===- exchange/JwwGaibu.cpp - Construction, defaults and the buffer ------===//
//
// Create/Destroy, the defaults of every field, the reset of the running
// attribute state before an answer, and the outgoing buffer.
//
//===----------------------------------------------------------------------===//
#include "exchange/JwwGaibu.h"

#include <algorithm>

namespace {

// "<ＭＳ ゴシック>": the host's default font, nine UTF-16 units.
const std::u16string kDefaultFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

template <typename T> void Release(std::vector<T> &v) {
  std::vector<T>().swap(v);
}

void Release(k726::AnswerLines &lines) { lines.clear(); }

} // namespace

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

// The one home of the defaults (the header's members carry none): every
// field but RGB, the running attributes through S_Init.
void TJGdata::DataInit() {
  // The attribute values and flags have the same defaults as after S_Init;
  // the reader's own state starts empty.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  MojiCode = false;
  Jikukaku = 0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  Mojisyu.fill(TJwwMojisyu{});
  // RGB is deliberately not touched: only "hrgb" records change it.
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0;
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();
  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;
  LGrpStat.assign(16, 0);
  LGrpName.assign(16, std::u16string());
  LayStat.assign(256, 0);
  LayName.assign(256, std::u16string());

  EntN = 0;
  EntNo.clear();
  EntRGB.clear();
  ForEachEntKind([](int32_t, auto &list, int32_t &count) {
    count = 0;
    list.clear();
  });
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;

  t_MemN = 0;
  t_Mem.clear();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;
}

void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  Release(EntRGB);
  ForEachEntKind([](int32_t, auto &list, int32_t &) { Release(list); });
  Release(t_Mem);
  Release(t_PLine);
  // The counts follow their lists, so that a call after the release reads
  // empty lists instead of indexing freed ones.
  ForEachEntKind([](int32_t, auto &, int32_t &count) { count = 0; });
  EntN = t_MemN = t_PLineN = 0;
}

std::size_t TJGdata::EntListSize(int32_t yn) const {
  std::size_t size = 0;
  ForEachEntKind([&](int32_t code, const auto &list, int32_t) {
    if (code == yn)
      size = list.size();
  });
  return size;
}

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = w_FlgMjs = true;
  w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = kDefaultFont;
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  Release(t_Mem);
}

void TJGdata::CopyEntAttr(TJwwEntAttr &a1, const TJwwEntAttr &a2) { a1 = a2; }

void TJGdata::SendMem(std::u16string_view s) {
  t_Mem.push_back(s); // the buffer turns line breaks and NUL into spaces
  t_MemN = static_cast<int32_t>(t_Mem.size());
}

void TJGdata::AddEntNo(int32_t yn, int32_t no) {
  EntNo.push_back(TJwwEntNo{yn, no});
  EntN = static_cast<int32_t>(EntNo.size());
}

int32_t TJGdata::EntRGBOf(int32_t ent) const {
  const auto it = std::lower_bound(
      EntRGB.begin(), EntRGB.end(), ent,
      [](const TJwwEntRGB &e, int32_t i) { return e.ent < i; });
  return it != EntRGB.end() && it->ent == ent ? it->rgb : -1;
}

void TJGdata::GetCurAttr(TJwwEntAttr &att) {
  att.IPNo = w_IPNo;
  att.LGrp = w_LGrp;
  att.Lay = w_Lay;
  att.Col = w_Col;
  att.Ltp = w_Ltp;
  att.Wid = w_Wid;
  att.Attr = w_Attr;
}

void TJGdata::FillTextStyle(TJwwEntText &t) {
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  if (w_Mjs >= 1 && w_Mjs <= 10) {
    const TJwwMojisyu &type = Mojisyu[static_cast<size_t>(w_Mjs)];
    t.mw = type.W;
    t.mh = type.H;
    t.md = type.D;
    t.att.Col = type.C;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
    t.att.Col = w_MjsC;
  }
  t.fo = w_Font;
}
