//===- tests/fuzz/FuzzTargets.cpp - Bodies of the fuzz harnesses ----------===//
//
// Every body works in one scratch folder per process, made on first use and
// emptied before every input, so that each input starts from the same
// state and a left-over file is this input's own.
//
//===----------------------------------------------------------------------===//
#include "tests/fuzz/FuzzTargets.h"

#include "app/DialogModes.h"
#include "app/Program.h"
#include "app/Unit1.h"
#include "common/NativePath.h"
#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"
#include "sim/SimOptions.h"
#include "sim/SimScript.h"
#include "sim/SimSvg.h"
#include "tests/support/Files.h"
#include "tests/support/Records.h"
#include "ui/HeadlessBackend.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

namespace k726::fuzz {

namespace {

namespace fs = std::filesystem;

using k726::test::WriteBytes;

/// The process's scratch folder, removed when the process ends.
const fs::path &Scratch() {
  static const k726::test::ScratchDir dir("k726-fuzz");
  return dir.path();
}

// Removes the entries but keeps the folder itself. Errors go into ec and are dropped.
void EmptyScratch() {
  std::error_code ec;
  for (const auto &e : fs::directory_iterator(Scratch(), ec))
    fs::remove_all(e.path(), ec);
}

bool ReadFile(const fs::path &p, std::string &bytes) {
  std::optional<std::string> read = k726::test::ReadBytes(p);
  if (read)
    bytes = std::move(*read);
  return read.has_value();
}

/// Empty when bytes are whole lines, each ended by exactly one CR LF (no
/// lone CR or LF anywhere, CR LF at the very end); lines gets their count.
std::string CheckLines(std::string_view bytes, size_t &lines) {
  lines = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The line feed of a proper pair is skipped below, so one met here stands alone. In
    // "a\r\nb\r\n" the scan goes from byte 1 to byte 3 and ends with lines at 2.
    if (bytes[i] == '\n')
      return "a line feed without a carriage return at byte " +
             std::to_string(i);
    if (bytes[i] != '\r')
      continue;
    if (i + 1 == bytes.size() || bytes[i + 1] != '\n')
      return "a carriage return without a line feed at byte " +
             std::to_string(i);
    ++i;
    ++lines;
  }
  // Catches text after the last pair, as in "a\r\nb". Empty input passes with a count of zero.
  if (!bytes.empty() &&
      (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n"))
    return "the last line has no CR LF";
  return {};
}

/// Names in the scratch folder other than the allowed ones.
std::string LeftOver(std::initializer_list<const char *> allowed) {
  // Names must match exactly. The result is empty when nothing extra is found, so the harness
  // bodies can return it directly as their verdict.
  std::string extra;
  std::error_code ec;
  for (const auto &e : fs::directory_iterator(Scratch(), ec)) {
    const std::string name = e.path().filename().string();
    if (std::find_if(allowed.begin(), allowed.end(),
                     [&](const char *a) { return name == a; }) == allowed.end())
      extra += " " + name;
  }
  return extra.empty() ? extra : "left in the folder:" + extra;
}

/// A re-send override from one byte: small values both ways, "no
/// override" (-1 = 0xFF) among them, and the ends of the 32-bit range.
int32_t Override(uint8_t b) {
  // The bytes that would be 127 and -128 stand for the two extremes instead; the others keep their
  // signed value, so 5 gives 5 and 0xFF gives -1.
  if (b == 0x7F)
    return INT32_MAX;
  if (b == 0x80)
    return INT32_MIN;
  return static_cast<int8_t>(b);
}

/// The entity store on what the host sent: attributes from the overrides,
/// then a copy of the first few entities of every kind added again.
void StoreCopies(TJGdata &g, const int32_t a[8]) {
  // Eight values feed more than eight parameters, so several are used twice, some of them in
  // swapped order.
  g.A_LGrp(a[0]);
  g.A_Lay(a[1]);
  g.A_Col(a[2], a[3]);
  g.A_Ltp(a[4], a[5]);
  g.A_Wid(a[6]);
  g.A_Attr(a[7]);
  g.A_PCol(a[3], a[2]);
  g.A_SColRGB(a[0], a[1], a[2]);
  g.A_Mbs(a[5]);
  // Copies: every adder appends to the list being walked.
  auto each = [](int32_t count, const auto &list, auto add) {
    // The limit is fixed before the loop, so copies appended during it are not walked in turn. A
    // negative count is raised to 0 first, since as a size_t it would become huge.
    const size_t n = std::min<size_t>(
        {static_cast<size_t>(std::max(count, 0)), list.size(), 4});
    for (size_t i = 0; i < n; ++i) {
      // A copy, not a reference: the adder may grow this same list and move its elements, which
      // would leave a reference dangling.
      const auto e = list[i];
      add(e);
    }
  };
  each(g.EntLineN, g.EntLine,
       [&](const TJwwEntLine &e) { g.A_Line(e.x1, e.y1, e.x2, e.y2); });
  each(g.EntCircN, g.EntCirc,
       [&](const TJwwEntCircle &e) { g.A_Circle(e.cx, e.cy, e.cr); });
  each(g.EntArcN, g.EntArc, [&](const TJwwEntArc &e) {
    g.A_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
  });
  each(g.EntTextN, g.EntText, [&](const TJwwEntText &e) {
    // The text's own size and font values go in before A_Text adds it, while the last two
    // arguments come from the overrides.
    g.A_Mjs(e.cn, e.mw, e.mh, e.md, a[2], a[3]);
    g.A_Font(e.fo);
    g.A_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
  });
  each(g.EntPntN, g.EntPnt, [&](const TJwwEntPnt &e) { g.A_Ten(e.px, e.py); });
  each(g.EntMarkN, g.EntMark, [&](const TJwwEntMark &e) {
    g.A_Mark(e.px, e.py, e.bai, e.ang, e.cod);
  });
  each(g.EntDimN, g.EntDim, [&](const TJwwEntDim &e) {
    g.A_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1,
            e.txt.x2, e.txt.y2, e.txt.st);
  });
  each(g.EntSld2N, g.EntSld2,
       [&](const TJwwEntSld2 &e) { g.A_Solid2(e.x1, e.y1, e.x2, e.y2); });
  each(g.EntSld3N, g.EntSld3, [&](const TJwwEntSld3 &e) {
    g.A_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
  });
  each(g.EntSld4N, g.EntSld4, [&](const TJwwEntSld4 &e) {
    g.A_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
  });
  each(g.EntSldCN, g.EntSldC, [&](const TJwwEntSldC &e) {
    // One source entity goes through two adders with the same arguments, so up to four entities
    // here cause up to eight additions.
    g.A_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
    g.A_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
  });
  each(g.EntSldON, g.EntSldO, [&](const TJwwEntSldD &e) {
    g.A_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
    g.A_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
  });
}

} // namespace

std::string HostFile(const uint8_t *data, size_t size) {
  constexpr size_t kHeader = 9;
  if (size < kHeader)
    return {};
  EmptyScratch();
  static const std::string_view kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE",
                                            "\xFE\xFF"};
  std::string host(kMarks[data[0] % 4]);
  host.append(reinterpret_cast<const char *>(data + kHeader), size - kHeader);
  const fs::path file = Scratch() / "JWC_TEMP.TXT";
  WriteBytes(file, host);

  int32_t a[8];
  for (int i = 0; i < 8; ++i)
    a[i] = Override(data[1 + i]);

  size_t expected = 0;
  {
    TJGdata g;
    g.OpenTempFile(file.u16string());
    g.S_Init();
    StoreCopies(g, a);
    if (g.EntN != k726::test::EntityCount(g) ||
        static_cast<size_t>(g.EntN) != g.EntNo.size())
      return "the arrival index disagrees with the entity lists";
    for (size_t k = 0; k < g.EntRGB.size(); ++k)
      if (g.EntRGB[k].ent < 0 || g.EntRGB[k].ent >= g.EntN ||
          (k > 0 && g.EntRGB[k].ent <= g.EntRGB[k - 1].ent))
        return "a colour-10 entry names no entity or is out of order";
    g.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    g.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    if (g.t_MemN != static_cast<int32_t>(g.t_Mem.size()))
      return "the buffer's count differs from its length";
    expected = g.t_MemN == 0 ? 1 : static_cast<size_t>(g.t_MemN);
    g.SaveTempFile(file.u16string());
  }

  std::string answer;
  if (!ReadFile(file, answer))
    return "no answer";
  std::string_view body = answer;
  if (body.substr(0, 3) == "\xEF\xBB\xBF")
    body.remove_prefix(3);
  size_t lines = 0;
  if (std::string problem = CheckLines(body, lines); !problem.empty())
    return "answer: " + problem;
  if (lines != expected)
    return "answer has " + std::to_string(lines) + " lines for " +
           std::to_string(expected) + " entries";
  return LeftOver({"JWC_TEMP.TXT"});
}

std::string Run(const uint8_t *data, size_t size) {
  constexpr size_t kHeader = 4;
  if (size < kHeader)
    return {};
  EmptyScratch();
  // Every switch, none, near misses that must draw nothing (the seed corpus
  // names entries by position: new switches go at the end).
  static const char16_t *const kSwitches[] = {
      u"/R1",  u"/R2",  u"/R3",  u"/R4",  u"/R5",  u"/R6",  u"/R7",
      u"/R8",  u"/R9",  u"/R10", u"/R11", u"/R12", u"/R13", u"/R14",
      u"/R15", nullptr, u"/r1",  u"R10",  u"/R16", u"/R0",  u"/R10 ",
      u"/C1",  u"/C2",  u"/C3",  u"/C4",  u"/C5",  u"/C6",  u"/c1"};
  static const char16_t *const kSecond[] = {
      u"30", u"-45", u"1e308", u"abc", u"0x10", u"", u"1E-320", nullptr};
  std::vector<std::u16string> args;
  if (const char16_t *sw = kSwitches[data[0] % std::size(kSwitches)]) {
    args.emplace_back(sw);
    if (const char16_t *second = kSecond[data[1] % std::size(kSecond)])
      args.emplace_back(second);
  }

  const size_t rest = size - kHeader;
  const size_t datSize =
      std::min<size_t>(rest, static_cast<size_t>(data[2] | (data[3] << 8)));
  const char *bytes = reinterpret_cast<const char *>(data + kHeader);
  WriteBytes(Scratch() / "k726.dat", std::string_view(bytes, datSize));
  WriteBytes(Scratch() / "JWC_TEMP.TXT",
             std::string_view(bytes + datSize, rest - datSize));

  ui::HeadlessBackend backend;
  backend.Interact = [](ui::TForm &f) {
    static_cast<TForm1 &>(f).Button1->Click();
  };
  RunProgram(backend, (Scratch() / "k726").u16string(), args);

  std::string file;
  size_t lines = 0;
  if (!args.empty()) {
    if (!ReadFile(Scratch() / "JWC_TEMP.TXT", file))
      return "no answer";
    std::string_view body = file;
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
      body.remove_prefix(3);
    if (std::string problem = CheckLines(body, lines); !problem.empty())
      return "answer: " + problem;
    if (lines == 0)
      return "empty answer";
  }
  if (!ReadFile(Scratch() / "k726.dat", file))
    return "no settings file";
  if (file.substr(0, 3) != "\xEF\xBB\xBF")
    return "settings file without its mark";
  if (std::string problem = CheckLines(std::string_view(file).substr(3), lines);
      !problem.empty())
    return "settings file: " + problem;
  if (lines < 21)
    return "settings file of " + std::to_string(lines) + " lines";
  return LeftOver({"JWC_TEMP.TXT", "k726.dat"});
}

std::string QuietRun(const uint8_t *data, size_t size) {
  constexpr size_t kHeader = 7;
  if (size < kHeader)
    return {};
  const std::span<const DialogMode> modes = DialogModes();
  const DialogMode &mode = modes[data[0] % modes.size()];
  // What a value may be: left as the box opens, empty, no number, counts
  // and lengths in and beyond range, full-width, measures, a sign.
  static const char16_t *const kValues[] = {
      u"-",     u"",    u"x",     u"0",     u"-2",     u"2",
      u"10001", u"３",  u"3@910", u"4寸",   u"1e308",  u"1.5",
      u" 7 ",   u"ー1", u"1E5",   u"910×3", u"0.0001", u"99999999999"};
  std::vector<std::u16string> quiet{QuietSwitch(mode.sw)};
  for (size_t i = 0, n = data[1] % 5; i < n; ++i)
    quiet.emplace_back(kValues[data[2 + i % 3] % std::size(kValues)]);

  const size_t rest = size - kHeader;
  const size_t datSize =
      std::min<size_t>(rest, static_cast<size_t>(data[5] | (data[6] << 8)));
  const char *bytes = reinterpret_cast<const char *>(data + kHeader);
  const std::string_view dat(bytes, datSize);
  const std::string_view host(bytes + datSize, rest - datSize);

  // The settings each run leaves: the quiet one, then the window of the same
  // mode on the same files, cancelled.
  auto settingsAfter = [&](std::vector<std::u16string> args, bool window) {
    EmptyScratch();
    WriteBytes(Scratch() / "k726.dat", dat);
    WriteBytes(Scratch() / "JWC_TEMP.TXT", host);
    ui::HeadlessBackend backend;
    bool shown = false;
    backend.Interact = [&](ui::TForm &f) {
      shown = true;
      static_cast<TForm1 &>(f).Button2->Click();
    };
    RunProgram(backend, (Scratch() / "k726").u16string(), args);
    std::string file;
    if (!ReadFile(Scratch() / "k726.dat", file))
      file = "<no settings file>";
    if (shown != window)
      file = window ? "<no window>" : "<a window>";
    return file;
  };
  const std::string afterQuiet = settingsAfter(quiet, false);
  const std::string afterWindow = settingsAfter({mode.sw}, true);
  if (afterQuiet != afterWindow)
    return "settings after " + Utf16ToUtf8(quiet[0]) +
           " differ from those after its window cancelled:\n" + afterQuiet +
           "\n---\n" + afterWindow;
  return {};
}

namespace {

/// Empty when svg is one whole document with no number that is not one.
std::string CheckSvg(const std::string &svg) {
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  if (svg.rfind("<svg", 0) != 0 && svg.rfind("<?xml", 0) != 0)
    return "picture does not begin as SVG";
  // The length is tested first, as size() - 7 would wrap around on a shorter string.
  if (svg.size() < 7 || svg.compare(svg.size() - 7, 7, "</svg>\n") != 0)
    return "picture does not end as SVG";
  // Numbers are written into the tags only (texts are element content, and
  // may say anything): a NaN or an infinity there means a coordinate
  // escaped the finite checks.
  std::string tags;
  bool inTag = false;
  for (const char c : svg) {
    // Both angle brackets are kept, so <text x="1">nan</text> is reduced to <text x="1"></text>
    // and the harmless word is gone.
    if (c == '<')
      inTag = true;
    if (inTag)
      tags.push_back(c);
    if (c == '>')
      inTag = false;
  }
  // A value counts only right after a quote, a space or a path letter, so "inf" inside a longer
  // word is not reported. The signed forms are listed because the minus sign would separate the
  // lead from the word.
  for (const char *lead : {"\"", " ", "M", "L"})
    for (const char *value : {"nan", "-nan", "inf", "-inf"})
      if (const std::string bad = std::string(lead) + value;
          tags.find(bad) != std::string::npos)
        return "picture holds " + bad;
  return {};
}

} // namespace

std::string SimScript(const uint8_t *data, size_t size) {
  // The arguments, cut at NUL bytes, after the program's name.
  std::vector<std::string> words{"k726-sim"};
  std::string word;
  for (size_t i = 0; i < size && words.size() < 40; ++i) {
    if (data[i] != 0) {
      word.push_back(static_cast<char>(data[i]));
      continue;
    }
    words.push_back(std::move(word));
    word.clear();
  }
  if (!word.empty())
    words.push_back(std::move(word));
  std::vector<char *> argv;
  for (std::string &w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  sim::Options opts;
  if (!sim::ParseOptions(static_cast<int>(words.size()), argv.data(), opts)
           .empty() ||
      opts.help || opts.viewHost)
    return {};

  // A script the parser took runs on a fixed host file with a selected
  // line and a circle, whatever folder it names.
  EmptyScratch();
  WriteBytes(Scratch() / "JWC_TEMP.TXT",
             "hk 0\r\nhp1 0 0\r\nhp2 3 4\r\n0 0 10 0\r\nci 5 5 2\r\n");
  std::vector<std::u16string> args;
  for (const std::string &a : opts.args)
    args.push_back(NativeToPath(a));
  ui::HeadlessBackend backend;
  sim::Outcome outcome;
  backend.Interact = [&](ui::TForm &form) {
    outcome = sim::RunActions(form, opts.actions);
  };
  RunProgram(backend, (Scratch() / "k726").u16string(), args);

  std::string file;
  size_t lines = 0;
  if (!args.empty() && outcome.refusal.empty()) {
    if (!ReadFile(Scratch() / "JWC_TEMP.TXT", file))
      return "no answer";
    std::string_view body = file;
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
      body.remove_prefix(3);
    if (std::string problem = CheckLines(body, lines); !problem.empty())
      return "answer: " + problem;
  }
  if (opts.svg) {
    TJGdata answer;
    answer.OpenTempFile((Scratch() / "JWC_TEMP.TXT").u16string());
    if (std::string problem =
            CheckSvg(sim::DrawPicture(nullptr, &answer, u"k726"));
        !problem.empty())
      return problem;
  }
  return LeftOver({"JWC_TEMP.TXT", "k726.dat"});
}

std::string Picture(const uint8_t *data, size_t size) {
  constexpr size_t kHeader = 2;
  if (size < kHeader)
    return {};
  EmptyScratch();
  const size_t rest = size - kHeader;
  const size_t hostSize =
      std::min<size_t>(rest, static_cast<size_t>(data[0] | (data[1] << 8)));
  const char *bytes = reinterpret_cast<const char *>(data + kHeader);
  WriteBytes(Scratch() / "host.txt", std::string_view(bytes, hostSize));
  WriteBytes(Scratch() / "answer.txt",
             std::string_view(bytes + hostSize, rest - hostSize));
  TJGdata host, answer;
  host.OpenTempFile((Scratch() / "host.txt").u16string());
  answer.OpenTempFile((Scratch() / "answer.txt").u16string());
  for (const TJGdata *a : {&answer, static_cast<TJGdata *>(nullptr)})
    if (std::string problem =
            CheckSvg(sim::DrawPicture(&host, a, u"host.txt + answer.txt"));
        !problem.empty())
      return problem;
  return {};
}

} // namespace k726::fuzz
