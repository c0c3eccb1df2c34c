//===- app/ConstructMeasured.cpp - Constructions from typed measures ------===//
//
// The dialog modes "/C6" to "/C10", which take their measures as drafters
// write them (Measure.h): offsets at the spans of a list, slope lines of a
// 寸勾配, lines dividing the space between two lines, an axis grid from two
// span lists, and the line where two roof planes meet. Each Check* parses
// the typed texts and tells whether they are valid; each Draw* parses them
// again and draws nothing from texts that do not parse.
//
// A selected line of length 1E-10 or less has no direction and counts as
// not selected.
//
//===----------------------------------------------------------------------===//
#include "app/Construct.h"

#include "app/ConstructSupport.h"
#include "app/Measure.h"
#include "common/MyFunc.h"
#include "exchange/ListCount.h"

#include <cmath>
#include <optional>

namespace k726 {
namespace {

constexpr int32_t kMaxParts = 10000;

/// A selected line with its unit direction u and left normal n.
struct Eave {
  Point a, e; // start and end
  Point u, n;
};

std::optional<Eave> SelectedLine(const TJGdata &jg, size_t i) {
  if (CountedSize(jg.EntLineN, jg.EntLine) <= i)
    return std::nullopt;
  const TJwwEntLine &l = jg.EntLine[i];
  const double len = PointDistance(l.x1, l.y1, l.x2, l.y2);
  if (len <= kEqualEps)
    return std::nullopt;
  const Point u{(l.x2 - l.x1) / len, (l.y2 - l.y1) / len};
  return Eave{{l.x1, l.y1}, {l.x2, l.y2}, u, {-u.y, u.x}};
}

/// Which side of the line p lies on: +1 left, -1 right, 0 on it.
int Side(const Eave &l, Point p) {
  const double d = l.n.x * (p.x - l.a.x) + l.n.y * (p.y - l.a.y);
  if (std::fabs(d) <= kEqualEps)
    return 0;
  return d > 0 ? 1 : -1;
}

double FoldedAngleDeg(const TJGdata &jg, size_t i) {
  return FoldedLineAngleDeg(jg.EntLine[i]);
}

} // namespace

bool CheckC6(const TJGdata &jg, std::u16string_view spans, int32_t both) {
  return ParseSpanList(spans) && (both == 0 || both == 1) &&
         SelectedLine(jg, 0);
}

void DrawC6(TJGdata &jg, std::u16string_view spans, int32_t both) {
  const std::optional<std::vector<double>> list = ParseSpanList(spans);
  const std::optional<Eave> l = SelectedLine(jg, 0);
  if (!list || !l)
    return;
  int s = Side(*l, IndicatedPoint(jg, 2));
  if (s == 0) {
    if (both != 1)
      return; // no side was shown
    s = 1;
  }
  const double phi = DegToRad(FoldedAngleDeg(jg, 0));
  double sum = 0;
  for (double d : *list) {
    sum = sum + d;
    const double off = s * sum;
    SendAuxLine(jg, l->a.x + off * l->n.x, l->a.y + off * l->n.y, phi);
    if (both == 1)
      SendAuxLine(jg, l->a.x - off * l->n.x, l->a.y - off * l->n.y, phi);
  }
}

} // namespace k726
