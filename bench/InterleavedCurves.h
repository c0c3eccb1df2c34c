//===- bench/InterleavedCurves.h - The re-sent model ------------*- C++ -*-===//
//
// Lines spread over many polylines, ten lines per curve and the curves
// interleaved (line i belongs to curve i mod curves): the worst case for
// finding the lines of a curve by walking the whole arrival index once per
// curve. Shared by the benchmark and the timing program of S_EntAllp.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/JwwGaibu.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

inline constexpr int32_t kLinesPerCurve = 10;

/// Fills g with that many lines through the public model fields, as the
/// reader would.
inline void BuildInterleavedCurves(TJGdata &g, int32_t entities) {
  const int32_t curves = std::max(1, entities / kLinesPerCurve);
  g.EntLine.reserve(static_cast<std::size_t>(entities));
  g.EntNo.reserve(static_cast<std::size_t>(entities));
  for (int32_t i = 0; i < entities; ++i) {
    TJwwEntLine l;
    l.att.Col = 1 + i % 3; // some attribute lines between the coordinates
    l.att.Ltp = 1;
    l.CrvNo = 1 + i % curves;
    l.x1 = i;
    l.x2 = i + 0.5;
    l.y2 = 1;
    g.EntNo.push_back(TJwwEntNo{kEntLine, i});
    g.EntLine.push_back(l);
  }
  g.EntN = entities;
  g.EntLineN = entities;
}
