//===- app/ConstructGrid.cpp - 通り芯 with symbols, columns at crossings
//---===//
//
// "/C17": the axes of "/C9" with their overruns set by the sides that carry
// symbols, then in line type 1 the circles, the names in them and the
// dimensions, every size a paper millimetre times the layer group's scale.
// Text boxes are sized as the host sizes them: each character W wide (W/2
// when half-width) with the spacing D between, H high.
//
// "/C18": every pair of selected lines is tested once (n² / 2 pairs), and a
// hash of cells kSameColumnEps wide finds a crossing that lies on one found
// before; only the nine cells about a crossing are looked at.
//
//===----------------------------------------------------------------------===//
#include "app/ConstructGrid.h"

#include "app/ConstructSupport.h"
#include "app/Measure.h"
#include "common/MyFunc.h"
#include "exchange/EntityRules.h"
#include "exchange/ListCount.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace k726 {
namespace {

constexpr char16_t kFullWidthZero = u'\uFF10';
constexpr char16_t kFullWidthA = u'\uFF21';
// The letters of axis names: I and O are skipped, they read as 1 and 0.
constexpr std::u16string_view kLetters = u"ABCDEFGHJKLMNPQRSTUVWXYZ";

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsFullWidthDigit(char16_t c) {
  return c >= kFullWidthZero && c <= kFullWidthZero + 9;
}
bool IsDigit(char16_t c) { return IsAsciiDigit(c) || IsFullWidthDigit(c); }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000'; }

/// The next number in the trailing digits of name, each digit keeping its
/// width; a carry out of the first digit puts a 1 of its width before it.
void CountUp(std::u16string &name, size_t digitsFrom) {
  for (size_t i = name.size(); i-- > digitsFrom;) {
    const char16_t zero = IsAsciiDigit(name[i]) ? u'0' : kFullWidthZero;
    if (name[i] != zero + 9) {
      ++name[i];
      return;
    }
    name[i] = zero;
  }
  const char16_t zero = IsAsciiDigit(name[digitsFrom]) ? u'0' : kFullWidthZero;
  name.insert(name.begin() + static_cast<ptrdiff_t>(digitsFrom),
              static_cast<char16_t>(zero + 1));
}

/// Where the trailing digits of name begin (name.size() without any).
size_t TrailingDigits(std::u16string_view name) {
  size_t i = name.size();
  while (i > 0 && IsDigit(name[i - 1]))
    --i;
  return i;
}

/// The sides of "/C17" along one direction: the dimension lines and the
/// symbol centres at offsets from the outer axis, outward.
struct Sides {
  bool end;        // the end side carries symbols and dimensions too
  double startRun; // how far the axes run beyond the first axis
  double endRun;   // … beyond the last one
};

struct C17Input {
  std::vector<double> xs, ys;
  GridNames names;
  double diameter;
};

std::optional<C17Input> ReadC17(const C17Texts &in) {
  std::optional<std::vector<double>> xs = ParseSpanList(in.xSpans);
  std::optional<std::vector<double>> ys = ParseSpanList(in.ySpans);
  std::optional<GridNames> names = ParseGridNames(in.names);
  const std::optional<double> d = PositiveLengthOf(in.diameter);
  if (!xs || !ys || !names || !d || in.textType < 1 ||
      in.textType > kMaxTextType ||
      (in.place != kC17StartSides && in.place != kC17BothSides))
    return std::nullopt;
  return C17Input{std::move(*xs), std::move(*ys), std::move(*names), *d};
}

Point At(Point p, Point a, double ta, Point b, double tb) {
  return {p.x + ta * a.x + tb * b.x, p.y + ta * a.y + tb * b.y};
}

/// One direction of the grid: its axes lie at p + places[i] * along and
/// run along across, from -start to length + end.
struct Direction {
  const std::vector<double> &places;
  Point along, across;
  double length; // the other direction's last place
  const AxisNames &names;
};

void SendAxes(TJGdata &jg, Point p, const Direction &d, const Sides &s) {
  for (double t : d.places) {
    const Point a = At(p, d.along, t, d.across, -s.startRun);
    const Point b = At(p, d.along, t, d.across, d.length + s.endRun);
    jg.S_Line(a.x, a.y, b.x, b.y);
  }
}

/// The centres of the direction's symbols, in their order: by axis, the
/// start side before the end side.
template <typename F>
void ForEachSymbol(Point p, const Direction &d, const Sides &s, double centre,
                   F &&f) {
  for (size_t i = 0; i < d.places.size(); ++i) {
    f(i, At(p, d.along, d.places[i], d.across, -centre));
    if (s.end)
      f(i, At(p, d.along, d.places[i], d.across, d.length + centre));
  }
}

/// The box of text t of width w and height h, centred on c, along u with
/// v its up: its lower left corner.
Point BoxStart(Point c, Point u, Point v, double w, double h) {
  return At(c, u, -w / 2, v, -h / 2);
}

/// The dimensions of one direction on one side: line at offset o (along
/// across, from the base p of that side), figures on the side up.
void SendDimensions(TJGdata &jg, Point base, const Direction &d, double spanAt,
                    double overallAt, Point reading, Point up,
                    const TJwwMojisyu &m, double s) {
  auto dim = [&](double from, double to, double at) {
    const Point a = At(base, d.along, from, d.across, at);
    const Point b = At(base, d.along, to, d.across, at);
    const std::u16string figure = detail::MeasuredLength(a.x, a.y, b.x, b.y);
    const double w = s * TextBoxWidth(figure, m);
    const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Point t = At(mid, reading, -w / 2, up, s * kFigureGap);
    jg.S_Dim(a.x, a.y, b.x, b.y, t.x, t.y, reading.x, reading.y, u"");
  };
  for (size_t i = 0; i + 1 < d.places.size(); ++i)
    dim(d.places[i], d.places[i + 1], spanAt);
  if (d.places.size() > 2)
    dim(d.places.front(), d.places.back(), overallAt);
}

} // namespace

std::optional<AxisNames> AxisNames::Parse(std::u16string_view first) {
  AxisNames n;
  if (first == u"-" || first == u"\uFF0D")
    return n;
  if (first.size() == 1) {
    const bool full = first[0] >= kFullWidthA && first[0] < kFullWidthA + 26;
    const char16_t c =
        full ? static_cast<char16_t>(first[0] - kFullWidthA + u'A') : first[0];
    const size_t at = kLetters.find(c);
    if (at != std::u16string_view::npos) {
      n.kind_ = Kind::Letter;
      n.letter_ = at;
      n.fullWidth_ = full;
      return n;
    }
  }
  if (first.empty() || !IsDigit(first.back()))
    return std::nullopt;
  n.kind_ = Kind::Number;
  n.first_ = std::u16string(first);
  return n;
}

std::vector<std::u16string> AxisNames::First(size_t n) const {
  std::vector<std::u16string> out;
  if (kind_ == Kind::None)
    return out;
  out.reserve(n);
  if (kind_ == Kind::Number) {
    const size_t from = TrailingDigits(first_);
    std::u16string name = first_;
    for (size_t k = 0; k < n; ++k) {
      out.push_back(name);
      CountUp(name, from);
    }
    return out;
  }
  const size_t base = kLetters.size();
  const char16_t shift = fullWidth_ ? kFullWidthA - u'A' : 0;
  for (size_t k = 0; k < n; ++k) {
    // Bijective base 24: A … Z, AA … AZ, BA …
    std::u16string name;
    for (size_t v = letter_ + k + 1; v > 0; v = (v - 1) / base)
      name.insert(name.begin(),
                  static_cast<char16_t>(kLetters[(v - 1) % base] + shift));
    out.push_back(std::move(name));
  }
  return out;
}

std::optional<GridNames> ParseGridNames(std::u16string_view text) {
  std::u16string_view words[2];
  size_t count = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && !IsBlank(text[j]))
      ++j;
    if (count == 2)
      return std::nullopt;
    words[count++] = text.substr(i, j - i);
    i = j;
  }
  if (count != 2)
    return std::nullopt;
  std::optional<AxisNames> x = AxisNames::Parse(words[0]);
  std::optional<AxisNames> y = AxisNames::Parse(words[1]);
  if (!x || !y)
    return std::nullopt;
  return GridNames{std::move(*x), std::move(*y)};
}

double TextBoxWidth(std::u16string_view t, const TJwwMojisyu &m) {
  double sum = 0;
  size_t count = 0;
  for (size_t i = 0; i < t.size(); ++i, ++count) {
    if (SurrogateKind(t.substr(i, 1)) == 1 && i + 1 < t.size() &&
        SurrogateKind(t.substr(i + 1, 1)) == 2) {
      ++i;
      sum += m.W;
      continue;
    }
    sum += IsHalfWidthChar(t.substr(i, 1)) ? m.W / 2 : m.W;
  }
  return count == 0 ? 0 : sum + static_cast<double>(count - 1) * m.D;
}

double PaperScale(const TJGdata &jg, int32_t lgrp) {
  if (jg.Zusun)
    return 1;
  const int32_t g = lgrp >= 0 && lgrp < 16 ? lgrp : jg.CurLGrp;
  return g >= 0 && g < 16 ? jg.LGrpScale[static_cast<size_t>(g)] : 1;
}

bool CheckC17(const C17Texts &in) { return ReadC17(in).has_value(); }

void DrawC17(TJGdata &jg, const C17Texts &in, int32_t lgrp) {
  const std::optional<C17Input> g = ReadC17(in);
  if (!g)
    return;
  const double s = PaperScale(jg, lgrp);
  const Point p = IndicatedPoint(jg, 1);
  // Named, not bound: clang 14 (the fuzz preset) captures no binding.
  const AxisDirs frame = AxisFrame(jg.Jikukaku);
  const Point ex = frame.ex;
  const Point ey = frame.ey;
  const std::vector<double> x = AxisPlaces(g->xs);
  const std::vector<double> y = AxisPlaces(g->ys);
  const bool both = in.place == kC17BothSides;
  const double symbolRun = kSymbolAxisEnd * s;
  const Sides sides{both, symbolRun, both ? symbolRun : kPlainAxisEnd * s};
  const double centre = (kSymbolAxisEnd + g->diameter / 2) * s;
  const double far = std::max(x.back(), y.back()) + centre + g->diameter * s;
  if (!std::isfinite(far))
    return; // sums beyond a double: nothing has a place
  // X axes lie at the X places and run along ey; the Y axes the other way.
  const Direction dx{x, ex, ey, y.back(), g->names.x};
  const Direction dy{y, ey, ex, x.back(), g->names.y};
  SendAxes(jg, p, dx, sides);
  SendAxes(jg, p, dy, sides);

  jg.S_Ltp(1, 0);
  const double r = g->diameter * s / 2;
  for (const Direction *d : {&dx, &dy})
    if (d->names.Shown())
      ForEachSymbol(p, *d, sides, centre,
                    [&](size_t, Point c) { jg.S_Circle(c.x, c.y, r); });

  const TJwwMojisyu &m = jg.Mojisyu[static_cast<size_t>(in.textType)];
  jg.S_Mjs(in.textType, 0, 0, 0, 0, 0);
  for (const Direction *d : {&dx, &dy}) {
    const std::vector<std::u16string> names = d->names.First(d->places.size());
    if (names.empty())
      continue;
    ForEachSymbol(p, *d, sides, centre, [&](size_t i, Point c) {
      const double w = s * TextBoxWidth(names[i], m);
      const Point t = BoxStart(c, ex, ey, w, s * m.H);
      jg.S_Text(0, t.x, t.y, ex.x, ex.y, names[i]);
    });
  }

  // X dimensions read along ex with the figures towards +ey; Y ones along
  // ey with the figures towards -ex: above each line as it reads.
  const Point minusEx{-ex.x, -ex.y};
  const double span = kSpanDimAt * s;
  const double overall = kOverallDimAt * s;
  SendDimensions(jg, p, dx, -span, -overall, ex, ey, m, s);
  if (both)
    SendDimensions(jg, p, dx, y.back() + span, y.back() + overall, ex, ey, m,
                   s);
  SendDimensions(jg, p, dy, -span, -overall, ey, minusEx, m, s);
  if (both)
    SendDimensions(jg, p, dy, x.back() + span, x.back() + overall, ey, minusEx,
                   m, s);
}

//===-- "/C18" ------------------------------------------------------------===//

namespace {

/// Crossings found so far, by cell of kSameColumnEps: open addressing on
/// the cell, each slot the head of a chain of the columns in that cell.
class ColumnSet {
public:
  explicit ColumnSet(size_t expected) {
    size_t n = 64;
    while (n < 2 * expected)
      n *= 2;
    heads_.assign(n, kEmpty);
    keys_.resize(n);
  }

  /// Adds c unless a column lies closer than kSameColumnEps; true if added.
  bool Add(const Column &c) {
    const int64_t cx = Cell(c.x);
    const int64_t cy = Cell(c.y);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int32_t k = Find(cx + dx, cy + dy); k != kEmpty; k = next_[k]) {
          const Column &o = columns_[static_cast<size_t>(k)];
          if (PointDistance(o.x, o.y, c.x, c.y) < kSameColumnEps)
            return false;
        }
    if (2 * (used_ + 1) > heads_.size())
      Grow();
    const size_t slot = Slot(cx, cy);
    if (heads_[slot] == kEmpty) {
      keys_[slot] = {cx, cy};
      ++used_;
    }
    next_.push_back(heads_[slot]);
    heads_[slot] = static_cast<int32_t>(columns_.size());
    columns_.push_back(c);
    return true;
  }

  size_t size() const { return columns_.size(); }
  std::vector<Column> Take() { return std::move(columns_); }

private:
  static constexpr int32_t kEmpty = -1;
  struct Key {
    int64_t x, y;
  };

  static int64_t Cell(double v) {
    // Far coordinates share their edge cells: slower there, never wrong,
    // since the distance decides.
    constexpr double kLimit = 4E18;
    const double c = std::floor(v / kSameColumnEps);
    return static_cast<int64_t>(c < -kLimit  ? -kLimit
                                : c > kLimit ? kLimit
                                             : c);
  }
  static size_t Hash(int64_t x, int64_t y) {
    uint64_t h =
        static_cast<uint64_t>(x) * 0x9e3779b97f4a7c15u ^
        (static_cast<uint64_t>(y) + 0x632be59bd9b4e019u) * 0xbf58476d1ce4e5b9u;
    return static_cast<size_t>(h ^ (h >> 29));
  }
  size_t Slot(int64_t x, int64_t y) const {
    const size_t mask = heads_.size() - 1;
    for (size_t i = Hash(x, y) & mask;; i = (i + 1) & mask)
      if (heads_[i] == kEmpty || (keys_[i].x == x && keys_[i].y == y))
        return i;
  }
  int32_t Find(int64_t x, int64_t y) const { return heads_[Slot(x, y)]; }
  void Grow() {
    std::vector<int32_t> heads = std::move(heads_);
    std::vector<Key> keys = std::move(keys_);
    heads_.assign(heads.size() * 2, kEmpty);
    keys_.assign(heads.size() * 2, Key{});
    for (size_t i = 0; i < heads.size(); ++i)
      if (heads[i] != kEmpty) {
        const size_t slot = Slot(keys[i].x, keys[i].y);
        heads_[slot] = heads[i];
        keys_[slot] = keys[i];
      }
  }

  std::vector<int32_t> heads_;
  std::vector<Key> keys_;
  std::vector<int32_t> next_;
  std::vector<Column> columns_;
  size_t used_ = 0;
};

/// Where selected lines a and b meet, or nothing: crossing or touching
/// within both extents, or collinear and touching end to end.
std::optional<Point> Meet(const UnitLine &a, double la, const UnitLine &b,
                          double lb) {
  const double cross = a.u.x * b.u.y - a.u.y * b.u.x;
  const Point ab{b.a.x - a.a.x, b.a.y - a.a.y};
  if (std::fabs(cross) <= kEqualEps) {
    // Parallel: they meet only on one line, and there only end to end.
    if (std::fabs(ab.x * a.n.x + ab.y * a.n.y) > kEqualEps)
      return std::nullopt;
    const double t1 = ab.x * a.u.x + ab.y * a.u.y;
    const double t2 = t1 + lb * (b.u.x * a.u.x + b.u.y * a.u.y);
    const double lo = std::min(t1, t2);
    const double hi = std::max(t1, t2);
    if (std::fabs(lo - la) <= kEqualEps)
      return a.e;
    if (std::fabs(hi) <= kEqualEps)
      return a.a;
    return std::nullopt;
  }
  // Distances along each line, from its start, in drawing units.
  const double ta = (ab.x * b.u.y - ab.y * b.u.x) / cross;
  const double tb = (ab.x * a.u.y - ab.y * a.u.x) / cross;
  if (ta < -kEqualEps || ta > la + kEqualEps || tb < -kEqualEps ||
      tb > lb + kEqualEps)
    return std::nullopt;
  return Point{a.a.x + ta * a.u.x, a.a.y + ta * a.u.y};
}

} // namespace

std::vector<Column> Crossings(const TJGdata &jg, size_t limit) {
  std::vector<UnitLine> lines;
  std::vector<double> lengths;
  const size_t n = CountedSize(jg.EntLineN, jg.EntLine);
  lines.reserve(n);
  lengths.reserve(n);
  for (size_t i = 0; i < n; ++i)
    if (const std::optional<UnitLine> l = SelectedLine(jg, i)) {
      lines.push_back(*l);
      lengths.push_back(PointDistance(l->a.x, l->a.y, l->e.x, l->e.y));
    }
  ColumnSet found(std::min(limit + 1, lines.size() * 4));
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const std::optional<Point> m =
          Meet(lines[i], lengths[i], lines[j], lengths[j]);
      if (!m || !std::isfinite(m->x) || !std::isfinite(m->y))
        continue;
      if (found.Add({m->x, m->y, lines[i].u.x, lines[i].u.y}) &&
          found.size() > limit)
        return found.Take();
    }
  return found.Take();
}

bool CheckC18(const TJGdata &jg, std::u16string_view side) {
  return PositiveLengthOf(side) &&
         Crossings(jg, kMaxColumns).size() <= kMaxColumns;
}

void DrawC18(TJGdata &jg, std::u16string_view side) {
  const std::optional<double> b = PositiveLengthOf(side);
  if (!b)
    return;
  const std::vector<Column> columns = Crossings(jg, kMaxColumns);
  if (columns.empty() || columns.size() > kMaxColumns)
    return;
  jg.S_Ltp(1, 0);
  const double h = *b / 2;
  for (const Column &c : columns) {
    const Point u{c.ux, c.uy};
    const Point v{-c.uy, c.ux};
    const Point corner[4] = {
        At({c.x, c.y}, u, -h, v, -h), At({c.x, c.y}, u, h, v, -h),
        At({c.x, c.y}, u, h, v, h), At({c.x, c.y}, u, -h, v, h)};
    for (int k = 0; k < 4; ++k) {
      const Point &a = corner[k];
      const Point &e = corner[(k + 1) % 4];
      jg.S_Line(a.x, a.y, e.x, e.y);
    }
  }
}

} // namespace k726
