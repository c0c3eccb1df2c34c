//===- tests/support/Printers.h - Texts and records in failures -*- C++ -*-===//
//
// One printer for UTF-16 text (as UTF-8, through common/'s own codec) and
// GoogleTest printers for the exchange object's plain records, so that
// EXPECT_EQ on whole records names the fields that differ instead of
// dumping bytes.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"

#include <ostream>
#include <string>
#include <string_view>

namespace k726::test {

/// UTF-8 form of a UTF-16 text, for messages and comparisons.
inline std::string ToUtf8(std::u16string_view s) {
  return k726::Utf16ToUtf8(s);
}

namespace detail {

// Every digit of a double: records compare exactly.
inline void Field(std::ostream &os, const char *name, double v) {
  const auto precision = os.precision(17);
  os << ' ' << name << ' ' << v;
  os.precision(precision);
}
inline void Field(std::ostream &os, const char *name, int32_t v) {
  os << ' ' << name << ' ' << v;
}
inline void Field(std::ostream &os, const char *name, bool v) {
  os << ' ' << name << ' ' << (v ? "true" : "false");
}
inline void Field(std::ostream &os, const char *name, const std::u16string &v) {
  os << ' ' << name << " \"" << ToUtf8(v) << '"';
}

/// " name value name value ..." for the name/value pairs given.
template <typename V, typename... T>
void FieldList(std::ostream &os, const char *name, const V &v,
               const T &...rest) {
  Field(os, name, v);
  if constexpr (sizeof...(rest) > 0)
    FieldList(os, rest...);
}

/// "{name value ... }".
template <typename... T> void Fields(std::ostream &os, const T &...nv) {
  os << '{';
  FieldList(os, nv...);
  os << " }";
}

} // namespace detail
} // namespace k726::test

// GoogleTest finds these by argument-dependent lookup: the records live in
// the global namespace.

inline void PrintTo(const TJwwEntAttr &a, std::ostream *os) {
  k726::test::detail::Fields(*os, "IPNo", a.IPNo, "LGrp", a.LGrp, "Lay", a.Lay,
                             "Col", a.Col, "Ltp", a.Ltp, "Wid", a.Wid, "Attr",
                             a.Attr);
}

inline void PrintTo(const TJwwIndPoint &p, std::ostream *os) {
  k726::test::detail::Fields(*os, "flg", p.flg, "x", p.x, "y", p.y, "sta",
                             p.sta);
}

inline void PrintTo(const TJwwEntNo &e, std::ostream *os) {
  k726::test::detail::Fields(*os, "yn", e.yn, "no", e.no);
}

inline void PrintTo(const TJwwEntRGB &e, std::ostream *os) {
  k726::test::detail::Fields(*os, "ent", e.ent, "rgb", e.rgb);
}

inline void PrintTo(const TJwwMojisyu &m, std::ostream *os) {
  k726::test::detail::Fields(*os, "W", m.W, "H", m.H, "D", m.D, "C", m.C);
}

inline void PrintTo(const TJwwPLine &s, std::ostream *os) {
  k726::test::detail::Fields(*os, "x1", s.x1, "y1", s.y1, "x2", s.x2, "y2",
                             s.y2);
}

/// Records that begin with att: the attributes, then the record's own fields.
#define K726_PRINT_ENTITY(Type, ...)                                           \
  inline void PrintTo(const Type &e, std::ostream *os) {                       \
    *os << "{att ";                                                            \
    PrintTo(e.att, os);                                                        \
    k726::test::detail::FieldList(*os, __VA_ARGS__);                           \
    *os << " }";                                                               \
  }

K726_PRINT_ENTITY(TJwwEntLine, "CrvNo", e.CrvNo, "x1", e.x1, "y1", e.y1, "x2",
                  e.x2, "y2", e.y2)
K726_PRINT_ENTITY(TJwwEntCircle, "cx", e.cx, "cy", e.cy, "cr", e.cr)
K726_PRINT_ENTITY(TJwwEntArc, "cx", e.cx, "cy", e.cy, "cr", e.cr, "sa", e.sa,
                  "ea", e.ea, "he", e.he, "ka", e.ka)
K726_PRINT_ENTITY(TJwwEntText, "no", e.no, "cc", e.cc, "cn", e.cn, "mw", e.mw,
                  "mh", e.mh, "md", e.md, "x1", e.x1, "y1", e.y1, "x2", e.x2,
                  "y2", e.y2, "fo", e.fo, "st", e.st)
K726_PRINT_ENTITY(TJwwEntPnt, "px", e.px, "py", e.py)
K726_PRINT_ENTITY(TJwwEntMark, "px", e.px, "py", e.py, "bai", e.bai, "ang",
                  e.ang, "cod", e.cod)
K726_PRINT_ENTITY(TJwwEntBlk, "px", e.px, "py", e.py, "nam", e.nam)
K726_PRINT_ENTITY(TJwwEntSld2, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2",
                  e.x2, "y2", e.y2)
K726_PRINT_ENTITY(TJwwEntSld3, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2",
                  e.x2, "y2", e.y2, "x3", e.x3, "y3", e.y3)
K726_PRINT_ENTITY(TJwwEntSld4, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2",
                  e.x2, "y2", e.y2, "x3", e.x3, "y3", e.y3, "x4", e.x4, "y4",
                  e.y4)
K726_PRINT_ENTITY(TJwwEntSldC, "Color", e.Color, "cx", e.cx, "cy", e.cy, "cr",
                  e.cr, "he", e.he, "ka", e.ka, "sa", e.sa, "da", e.da, "fl",
                  e.fl)
K726_PRINT_ENTITY(TJwwEntSldD, "Color", e.Color, "cx", e.cx, "cy", e.cy, "cr",
                  e.cr, "he", e.he, "ka", e.ka, "sa", e.sa, "da", e.da, "ri",
                  e.ri)
#undef K726_PRINT_ENTITY

inline void PrintTo(const TJwwEntDim &d, std::ostream *os) {
  *os << "{att ";
  PrintTo(d.att, os);
  *os << " lin ";
  PrintTo(d.lin, os);
  *os << " txt ";
  PrintTo(d.txt, os);
  *os << " }";
}
