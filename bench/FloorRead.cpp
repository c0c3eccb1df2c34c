//===- bench/FloorRead.cpp - The least a reader of the host file does -----===//
//
// The floor that a load of the host file is measured against: the same
// bytes, read a mebibyte at a time, lines cut with memchr, tokens as views
// split at blanks, numbers read with from_chars into plain arrays (lines of
// four numbers, circles, points, indicated points), nothing decoded; then a
// short answer written with to_chars, as an immediate run writes one.
//
//   floor-read HOST_FILE ANSWER_FILE
//
//===----------------------------------------------------------------------===//
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Line {
  double x1, y1, x2, y2;
};
struct Circle {
  double x, y, r;
};
struct Point {
  double x, y;
};

double Number(std::string_view s) {
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

struct Model {
  std::vector<Line> lines;
  std::vector<Circle> circles;
  std::vector<Point> points;
  Point hp[3] = {};

  void Take(std::string_view line) {
    std::array<std::string_view, 8> t;
    size_t n = 0, i = 0;
    while (i < line.size() && n < t.size()) {
      while (i < line.size() && line[i] == ' ')
        ++i;
      const size_t start = i;
      while (i < line.size() && line[i] != ' ')
        ++i;
      if (i > start)
        t[n++] = line.substr(start, i - start);
    }
    if (n == 0)
      return;
    if (n == 4 && t[0] != "ci" && t[0] != "pt") {
      lines.push_back({Number(t[0]), Number(t[1]), Number(t[2]), Number(t[3])});
    } else if (n == 4 && t[0] == "ci") {
      circles.push_back({Number(t[1]), Number(t[2]), Number(t[3])});
    } else if (n == 3 && t[0] == "pt") {
      points.push_back({Number(t[1]), Number(t[2])});
    } else if (n == 3 && (t[0] == "hp1" || t[0] == "hp2")) {
      hp[t[0][2] - '0'] = {Number(t[1]), Number(t[2])};
    }
  }
};

void PutNumber(std::string &out, double v) {
  char buf[32];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v,
                                std::chars_format::general, 15)
                      .ptr);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3)
    return 2;
  std::FILE *in = std::fopen(argv[1], "rb");
  if (!in)
    return 1;
  Model model;
  std::string buf(1 << 20, '\0');
  size_t have = 0;
  for (;;) {
    const size_t got = std::fread(buf.data() + have, 1, buf.size() - have, in);
    have += got;
    size_t begin = 0;
    while (const void *lf =
               std::memchr(buf.data() + begin, '\n', have - begin)) {
      size_t end = static_cast<const char *>(lf) - buf.data();
      const size_t next = end + 1;
      if (end > begin && buf[end - 1] == '\r')
        --end;
      model.Take(std::string_view(buf.data() + begin, end - begin));
      begin = next;
    }
    std::memmove(buf.data(), buf.data() + begin, have - begin);
    have -= begin;
    if (got == 0)
      break;
    if (have == buf.size())
      buf.resize(buf.size() * 2);
  }
  if (have > 0)
    model.Take(std::string_view(buf.data(), have));
  std::fclose(in);

  // An answer of the size an immediate run writes: attributes and a line.
  std::string out = "lg0\r\nly0\r\nlc9\r\nlt1\r\nlw0\r\n";
  const Line first = model.lines.empty() ? Line{} : model.lines[0];
  for (double v : {model.hp[2].x, model.hp[2].y, first.x2, first.y2}) {
    PutNumber(out, v);
    out += ' ';
  }
  out += "\r\nlg0\r\nly0\r\n";
  std::FILE *o = std::fopen(argv[2], "wb");
  if (!o)
    return 1;
  std::fwrite(out.data(), 1, out.size(), o);
  std::fclose(o);
  return model.lines.size() + model.circles.size() + model.points.size() > 0
             ? 0
             : 3;
}
