//===- bench/FloorWrite.cpp - The least a writer of the answer does -------===//
//
// The floor that writing a large answer is measured against: the lines of
// bench/WriteAnswer.cpp (four numbers each), formatted with to_chars
// (15 significant digits) into one buffer, written with one call.
//
//   floor-write N ANSWER_FILE
//
//===----------------------------------------------------------------------===//
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
  if (argc != 3)
    return 2;
  const long n = std::atol(argv[1]);
  std::string out;
  char buf[32];
  auto put = [&](double v) {
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v,
                                  std::chars_format::general, 15)
                        .ptr);
  };
  for (long i = 0; i < n; ++i) {
    const double x1 = static_cast<double>(i), y1 = 0.5 * i, x2 = i + 1E-3,
                 y2 = 1.0 / (i + 1);
    put(x1);
    out += ' ';
    put(y1);
    out += ' ';
    put(x2);
    out += ' ';
    put(y2);
    out += "\r\n";
  }
  std::FILE *o = std::fopen(argv[2], "wb");
  if (!o)
    return 1;
  const bool ok = std::fwrite(out.data(), 1, out.size(), o) == out.size();
  return std::fclose(o) == 0 && ok ? 0 : 1;
}
