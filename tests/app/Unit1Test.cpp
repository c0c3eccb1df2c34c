//===- tests/app/Unit1Test.cpp - The form's runs through the headless UI --===//
//
// Each test runs the program block on a scratch folder (a fake executable
// path, the host's JWC_TEMP.TXT and optionally k726.dat beside it), lets a
// hook act as the user, and compares the whole answer and settings file.
//
//===----------------------------------------------------------------------===//
#include "app/Unit1.h"
#include "app/DialogModes.h"
#include "app/Program.h"
#include "app/SettingsFormat.h"
#include "tests/app/DocModes.h"
#include "tests/support/SettingsFile.h"
#include "ui/HeadlessBackend.h"
#include "ui/Navigation.h"

#include "tests/common/Unprivileged.h"
#include "tests/fault/FaultInjection.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ui::TWindowState;

const std::string kDefaultDat = SettingsFile({});

// The host is in layer group 0, layer 2, colour 1, line type 1, width 0;
// the user indicated (0, 0) and (3, 4) and selected the line (0,0)-(10,0).
const std::string kHost = Lines({"hk 0", "lg0", "ly2", "lc1", "lt1", "lw0",
                                 "hp1 0 0", "hp2 3 4", "0 0 10 0"});

/// Records what only the backend sees: each window state the program set,
/// and the form as it is when its window is taken away.
class RecordingBackend : public ui::HeadlessBackend {
public:
  std::vector<TWindowState> states;
  std::function<void(TForm1 &)> atClose;

  void PropertyChanged(ui::TControl &c, ui::Prop p) override {
    HeadlessBackend::PropertyChanged(c, p);
    if (p == ui::Prop::WindowState)
      states.push_back(static_cast<ui::TForm &>(c).WindowState());
  }
  void FormClosed(ui::TForm &form) override {
    HeadlessBackend::FormClosed(form);
    if (atClose)
      atClose(static_cast<TForm1 &>(form));
  }
};

class FormRun : public TempDirTest {
protected:
  void Host(const std::string &bytes) { Write("JWC_TEMP.TXT", bytes); }
  void Dat(const std::string &bytes) { Write("k726.dat", bytes); }
  std::string Answer() const { return Read("JWC_TEMP.TXT"); }
  std::string SavedDat() const { return Read("k726.dat"); }

  /// Runs the program; user, when given, acts on the shown window.
  void Run(std::vector<std::u16string> args,
           std::function<void(TForm1 &)> user = {}) {
    if (user)
      backend.Interact = [user](ui::TForm &f) {
        user(static_cast<TForm1 &>(f));
      };
    k726::RunProgram(backend, (dir_ / "k726").u16string(), std::move(args));
  }

  RecordingBackend backend;
};

//===-- The window--------------------------------------------------------===//

struct Place {
  const char16_t *name, *parent;
  int left, top, width, height;
  const char16_t *caption;
};

TEST_F(FormRun, ControlsTakeTheirPlacesCaptionsAndTabOrder) {
  // Listed in the tab order the tree must have.
  const Place places[] = {
      {u"PageControl1", u"Form1", 0, 0, 271, 137, u""},
      {u"TabSheet1", u"PageControl1", 0, 0, 0, 0, u"作図(&1)"},
      {u"LabelA1", u"TabSheet1", 8, 8, -1, -1, nullptr},
      {u"EditA1", u"TabSheet1", 112, 4, 137, 24, u""},
      {u"LabelA2", u"TabSheet1", 8, 32, -1, -1, nullptr},
      {u"EditA2", u"TabSheet1", 112, 28, 137, 24, u""},
      {u"LabelA3", u"TabSheet1", 8, 56, -1, -1, nullptr},
      {u"EditA3", u"TabSheet1", 112, 52, 137, 24, u""},
      {u"LabelReading", u"TabSheet1", 8, 78, 251, 27, u""},
      {u"TabSheet2", u"PageControl1", 0, 0, 0, 0, u"設定(&2)"},
      {u"Label1", u"TabSheet2", 8, 8, -1, -1, u"レイヤグループ"},
      {u"ComboBox1", u"TabSheet2", 112, 4, 145, -1, u""},
      {u"Label2", u"TabSheet2", 8, 32, -1, -1, u"レイヤ"},
      {u"ComboBox2", u"TabSheet2", 112, 28, 145, -1, u""},
      {u"Label3", u"TabSheet2", 8, 56, -1, -1, u"線\u3000種"},
      {u"ComboBox3", u"TabSheet2", 112, 52, 145, -1, u""},
      {u"Label4", u"TabSheet2", 8, 80, -1, -1, u"線\u3000幅"},
      {u"ComboBox4", u"TabSheet2", 112, 76, 145, -1, u""},
      {u"Panel2", u"Form1", 0, 137, 271, 41, u""},
      {u"Button1", u"Panel2", 4, 4, 85, 35, u"ＯＫ (&Y)"},
      {u"Button2", u"Panel2", 100, 4, 130, 35, u"キャンセル (&N)"},
  };
  // A mode's run (a settings run has no page "作図(&1)").
  ui::TApplication app(backend, u"/nowhere/k726", {u"/R1"});
  TForm1 *form = nullptr;
  app.CreateForm(form);

  std::vector<const ui::TControl *> order;
  std::function<void(const ui::TControl &)> walk = [&](const ui::TControl &c) {
    for (const auto &child : c.Children()) {
      order.push_back(child.get());
      walk(*child);
    }
  };
  walk(*form);
  ASSERT_EQ(order.size(), std::size(places));
  for (size_t i = 0; i < order.size(); ++i) {
    const Place &p = places[i];
    const ui::TControl &c = *order[i];
    SCOPED_TRACE(std::string(c.Name().begin(), c.Name().end()));
    EXPECT_EQ(c.Name(), p.name);
    EXPECT_EQ(c.Parent()->Name(), p.parent);
    EXPECT_EQ(c.Left, p.left);
    EXPECT_EQ(c.Top, p.top);
    if (p.width >= 0) {
      EXPECT_EQ(c.Width, p.width);
    }
    if (p.height >= 0) {
      EXPECT_EQ(c.Height, p.height);
    }
    if (p.caption) {
      EXPECT_EQ(c.Caption(), p.caption);
    }
  }

  EXPECT_EQ(form->Caption(), u"k726 - 補助線の作図");
  EXPECT_EQ(form->ClientWidth, 271);
  EXPECT_EQ(form->ClientHeight, 178);
  EXPECT_EQ(form->Color, ui::clMoneyGreen);
  EXPECT_EQ(form->FontName, u"Tahoma");
  EXPECT_EQ(form->FontHeight, 13);
  EXPECT_TRUE(form->Scaled);
  EXPECT_EQ(form->BorderStyle, ui::TBorderStyle::Single);
  EXPECT_TRUE(form->MinimizeBox);
  EXPECT_FALSE(form->MaximizeBox);
  EXPECT_EQ(form->PageControl1->Align, ui::TAlign::Client);
  EXPECT_TRUE(form->PageControl1->HotTrack);
  EXPECT_TRUE(form->PageControl1->MultiLine);
  EXPECT_EQ(form->Panel2->Align, ui::TAlign::Bottom);
  EXPECT_EQ(form->Panel2->Color, ui::clMoneyGreen);
  EXPECT_TRUE(form->Button1->Default && !form->Button1->Cancel);
  EXPECT_TRUE(form->Button2->Cancel && !form->Button2->Default);
  const std::vector<ui::TControl *> numeric = {
      form->EditA1,    form->EditA2,    form->EditA3,   form->ComboBox1,
      form->ComboBox2, form->ComboBox3, form->ComboBox4};
  for (ui::TControl *c : numeric)
    EXPECT_TRUE(c->ImeDisabled);
  EXPECT_FALSE(form->Button1->ImeDisabled);
  // Two lines of a smaller font fit below the rows.
  EXPECT_EQ(form->LabelReading->FontHeight, 11);
  EXPECT_EQ(form->ComboBox1->Style, ui::TComboStyle::DropDownList);
  EXPECT_EQ(form->ComboBox3->Style, ui::TComboStyle::DropDownList);
  EXPECT_EQ(form->ComboBox4->Style, ui::TComboStyle::DropDown);
  EXPECT_EQ(form->ComboBox4->Items(),
            (std::vector<std::u16string>{u"", u"10", u"15", u"20", u"25", u"30",
                                         u"35", u"40", u"45", u"50", u"60",
                                         u"80", u"100"}));
}

TEST_F(FormRun, ProgramBlockSetsTitleAndForm1ForTheRun) {
  bool checked = false;
  Run({}, [&](TForm1 &f) {
    EXPECT_EQ(Form1, &f);
    EXPECT_EQ(f.Application().Title, u"k726 - 補助線の作図");
    EXPECT_TRUE(f.Application().MainFormOnTaskBar);
    checked = true;
  });
  EXPECT_TRUE(checked);
  EXPECT_EQ(Form1, nullptr);
}

TEST_F(FormRun, WindowStatesOfEachKindOfRun) {
  struct Case {
    std::vector<std::u16string> args;
    std::vector<TWindowState> states;
  } cases[] = {
      {{}, {TWindowState::Normal}},
      {{u"/R8"}, {TWindowState::Minimized}},
      {{u"/R99"}, {TWindowState::Minimized}},
      {{u"/R12"}, {TWindowState::Minimized, TWindowState::Normal}},
      {{u"/C3"}, {TWindowState::Minimized}},
      {{u"/C5"}, {TWindowState::Minimized, TWindowState::Normal}},
  };
  for (const Case &c : cases) {
    RecordingBackend b;
    k726::RunProgram(b, (dir_ / "k726").u16string(), c.args);
    EXPECT_EQ(b.states, c.states) << c.args.size();
  }
}

//===-- Settings run------------------------------------------------------===//

TEST_F(FormRun, SettingsRunShowsTheSettingsPageAndLeavesTheAnswerAlone) {
  Host(kHost);
  bool shown = false;
  Run({}, [&](TForm1 &f) {
    shown = true;
    // The settings page alone: no page "作図(&1)" of empty rows before it.
    EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheet2);
    EXPECT_EQ(f.PageControl1->Pages(),
              std::vector<ui::TTabSheet *>{f.TabSheet2});
    const std::vector<ui::TControl *> rows = {
        f.TabSheet1, f.LabelA1, f.EditA1, f.LabelA2,
        f.EditA2,    f.LabelA3, f.EditA3, f.LabelReading};
    for (ui::TControl *c : rows)
      EXPECT_EQ(c, nullptr);
    EXPECT_EQ(f.WindowState(), TWindowState::Normal);
    // Defaults show the host's own settings and an empty width.
    EXPECT_EQ(f.ComboBox1->Text(), u"現在ﾚｲﾔｸﾞﾙｰﾌﾟ");
    EXPECT_EQ(f.ComboBox2->Text(), u"現在レイヤ");
    EXPECT_EQ(f.ComboBox3->Text(), u"現在線種");
    EXPECT_EQ(f.ComboBox4->Text(), u"");
    // The exchange object was loaded although no answer will be written.
    ASSERT_TRUE(f.JG);
    EXPECT_EQ(f.JG->CurLay, 2);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(Answer(), kHost);
  EXPECT_EQ(SavedDat(), kDefaultDat);
}

TEST_F(FormRun, SettingsPageListsEveryChoice) {
  Run({}, [](TForm1 &f) {
    const auto &g = f.ComboBox1->Items();
    const auto &l = f.ComboBox2->Items();
    const auto &t = f.ComboBox3->Items();
    ASSERT_EQ(g.size(), 17u);
    ASSERT_EQ(l.size(), 17u);
    ASSERT_EQ(t.size(), 51u);
    EXPECT_EQ(g[1], u"ﾚｲﾔｸﾞﾙｰﾌﾟ[0]");
    EXPECT_EQ(g[11], u"ﾚｲﾔｸﾞﾙｰﾌﾟ[A]");
    EXPECT_EQ(g[16], u"ﾚｲﾔｸﾞﾙｰﾌﾟ[F]");
    EXPECT_EQ(l[0], u"現在レイヤ");
    EXPECT_EQ(l[1], u"レイヤ(0)");
    EXPECT_EQ(l[16], u"レイヤ(F)");
    const std::pair<size_t, const char16_t *> types[] = {
        {0, u"現在線種"},     {1, u"線種1"},        {9, u"線種9"},
        {10, u"ランダム線1"}, {14, u"ランダム線5"}, {15, u"倍長線種1"},
        {18, u"倍長線種4"},   {19, u"SXF-1"},       {50, u"SXF-32"}};
    for (const auto &[pos, text] : types)
      EXPECT_EQ(t[pos], text) << pos;
  });
}

TEST_F(FormRun, SettingsRunOkStoresTheChoices) {
  struct Case {
    int group, layer, type;
    const char16_t *width;
    const char *lines3to6[4];
  } cases[] = {
      {11, 3, 10, u"25", {"10", "2", "10", "25"}},
      {16, 16, 50, u"", {"15", "15", "50", "-1"}},
      {0, 0, 0, u"abc", {"-1", "-1", "0", "0"}},
      {1, 1, 19, u"100", {"0", "0", "19", "100"}},
  };
  for (const Case &c : cases) {
    fs::remove(dir_ / "k726.dat");
    Run({}, [&](TForm1 &f) {
      f.ComboBox1->SelectFromUser(c.group);
      f.ComboBox2->SelectFromUser(c.layer);
      f.ComboBox3->SelectFromUser(c.type);
      f.ComboBox4->SetTextFromUser(c.width);
      f.SetPositionFromUser(300, 200);
      f.Button1->Click();
    });
    EXPECT_EQ(SavedDat(),
              SettingsFile({"300", "200", c.lines3to6[0], c.lines3to6[1],
                            c.lines3to6[2], c.lines3to6[3]}))
        << c.group;
  }
}

TEST_F(FormRun, SettingsRunCancelKeepsTheOldChoicesButTheNewPosition) {
  Dat(DatText({"10", "20", "3", "5", "7", "25"}));
  Run({}, [](TForm1 &f) {
    EXPECT_EQ(f.ComboBox1->ItemIndex(), 4);
    EXPECT_EQ(f.ComboBox2->ItemIndex(), 6);
    EXPECT_EQ(f.ComboBox3->ItemIndex(), 7);
    EXPECT_EQ(f.ComboBox4->Text(), u"25");
    f.ComboBox1->SelectFromUser(0);
    f.ComboBox4->SetTextFromUser(u"");
    f.SetPositionFromUser(-8, 640);
    f.Button2->Click();
  });
  EXPECT_EQ(SavedDat(), SettingsFile({"-8", "640", "3", "5", "7", "25"}));
}

TEST_F(FormRun, OutOfListValuesShowTheHostsOwnAndStayUntilConfirmed) {
  const std::string dat = DatText({"50", "50", "16", "-7", "99", "-1"});
  Dat(dat);
  Run({}, [](TForm1 &f) {
    EXPECT_EQ(f.ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(f.ComboBox2->ItemIndex(), 0);
    EXPECT_EQ(f.ComboBox3->ItemIndex(), 0);
  });
  EXPECT_EQ(SavedDat(), SettingsFile({"50", "50", "16", "-7", "99", "-1"}));

  Dat(dat);
  Run({}, [](TForm1 &f) { f.Button1->Click(); });
  EXPECT_EQ(SavedDat(), kDefaultDat);
}

TEST_F(FormRun, LargestValuesInTheSettingsFileShowTheHostsOwn) {
  // One past the largest value has no place in any list; the dialog run
  // and the settings run both fill the page from these fields.
  const std::string dat = DatText(
      {"50", "50", "2147483647", "2147483647", "2147483647", "2147483647"});
  for (std::vector<std::u16string> args :
       {std::vector<std::u16string>{}, std::vector<std::u16string>{u"/R12"}}) {
    Dat(dat);
    Host(kHost);
    Run(args, [](TForm1 &f) {
      EXPECT_EQ(f.ComboBox1->ItemIndex(), 0);
      EXPECT_EQ(f.ComboBox2->ItemIndex(), 0);
      EXPECT_EQ(f.ComboBox3->ItemIndex(), 0);
      EXPECT_EQ(f.ComboBox4->Text(), u"2147483647");
    });
    const std::string head = DatText(
        {"50", "50", "2147483647", "2147483647", "2147483647", "2147483647"});
    EXPECT_EQ(SavedDat().substr(0, head.size()), head);
  }
}

//===-- The settings file-------------------------------------------------===//

std::string Utf16LE(const std::string &ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

TEST_F(FormRun, SettingsFileIsReadWhateverItsShapeAndRewrittenWhole) {
  // Files of the first lines 1, 2, 3, …: 21 lines as every earlier version
  // wrote them, as many as written now (from line 22 on "/C4" and "/C5"),
  // and five more, which are ignored.
  auto numbered = [](size_t n) {
    std::vector<std::string> lines;
    for (size_t i = 1; i <= n; ++i)
      lines.push_back(std::to_string(i));
    return lines;
  };
  auto text = [](const std::vector<std::string> &lines, bool mark) {
    std::string s = mark ? "\xEF\xBB\xBF" : "";
    for (const std::string &l : lines)
      s += l + "\r\n";
    return s;
  };
  const std::string ownOutput = SettingsFile(numbered(kSettingsLines));
  struct Case {
    const char *what;
    bool present;
    std::string input, expected;
  } cases[] = {
      {"missing", false, "", kDefaultDat},
      {"empty", true, "", kDefaultDat},
      {"three lines", true, "10\r\n20\r\n5\r\n",
       SettingsFile({"10", "20", "5"})},
      {"21 lines", true, text(numbered(21), true), SettingsFile(numbered(21))},
      {"36 lines, before the modes along curves", true,
       text(numbered(36), true), SettingsFile(numbered(36))},
      {"five lines too many", true, text(numbered(kSettingsLines + 5), false),
       ownOutput},
      {"its own output", true, ownOutput, ownOutput},
      {"letters on line 7", true,
       Lines({"50", "50", "-1", "-1", "0", "-1", "abc", "1"}),
       SettingsFile({}, {{"c10_r", "0"}})},
      {"UTF-16 with LF", true, Utf16LE("7\n8\n1\n"),
       SettingsFile({"7", "8", "1"})},
      {"CR only, no mark, reals", true,
       "1\r2\r3\r4\r5\r6\r0.5\r-2.25\r1E20\r", // no final line break needed
       SettingsFile({"1", "2", "3", "4", "5", "6", "0.5", "-2.25", "1E20"})},
  };
  for (const Case &c : cases) {
    fs::remove(dir_ / "k726.dat");
    if (c.present)
      Dat(c.input);
    Run({});
    EXPECT_EQ(SavedDat(), c.expected) << c.what;
  }
}

TEST_F(FormRun, SettingsFileThatCannotBeWrittenIsNotReplaced) {
  // A folder in the settings file's place: the write fails, and neither the
  // folder nor a temporary file is disturbed or left behind.
  fs::create_directories(dir_ / "k726.dat" / "keep");
  Host(kHost);
  Run({u"/R8"});
  EXPECT_TRUE(fs::is_directory(dir_ / "k726.dat" / "keep"));
  size_t entries = 0;
  for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir_))
    ++entries;
  EXPECT_EQ(entries, 2u); // JWC_TEMP.TXT and the folder
  EXPECT_NE(Answer(), kHost);
}

TEST_F(FormRun, WhatCannotBeWrittenIsReportedAndTheExitStatusIsOne) {
  fs::create_directories(dir_ / "k726.dat" / "keep");
  Host(kHost);
  k726::RunReport report;
  EXPECT_EQ(
      k726::RunProgram(backend, (dir_ / "k726").u16string(), {u"/R8"}, &report),
      1);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].rfind(
                "cannot write " + (dir_ / "k726.dat").string() + ": ", 0),
            0u)
      << report.problems[0];

  fs::remove_all(dir_ / "k726.dat");
  report.problems.clear();
  EXPECT_EQ(
      k726::RunProgram(backend, (dir_ / "k726").u16string(), {u"/R8"}, &report),
      0);
  EXPECT_TRUE(report.problems.empty());
}

#ifndef _WIN32
TEST_F(FormRun, ReadOnlyFolderGetsTheAnswerInPlaceAndKeepsTheSettings) {
  // The folder takes no new file, the files themselves are writable: the
  // host must get the answer, not its own file; the settings file, which
  // cannot be replaced safely, stays as it was, and the run says so.
  const std::string dat = DatText({"50", "50", "3"});
  Host(kHost);
  Dat(dat);
  for (const char *name : {"JWC_TEMP.TXT", "k726.dat"})
    fs::permissions(dir_ / name,
                    fs::perms::owner_read | fs::perms::owner_write |
                        fs::perms::group_read | fs::perms::group_write |
                        fs::perms::others_read | fs::perms::others_write);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec |
                            fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  const std::u16string exe = (dir_ / "k726").u16string();
  const std::string datName = (dir_ / "k726.dat").string();
  const int status = RunUnprivileged([&] {
    ui::HeadlessBackend headless;
    k726::RunReport report;
    const int code = k726::RunProgram(headless, exe, {u"/R8"}, &report);
    return code == 1 && report.problems.size() == 1 &&
                   report.problems[0].rfind("cannot write " + datName, 0) == 0
               ? 0
               : 1;
  });
  fs::permissions(dir_, fs::perms::owner_all);
  if (status == -1)
    GTEST_SKIP() << "cannot become an unprivileged user";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Answer(),
            Lines({"lg3", "ly2", "lc9", "lt1", "lw0", "pn9", "pt 0 0", "lg0"}));
  EXPECT_EQ(SavedDat(), dat);
}
#endif

//===-- Immediate runs and the attribute frame----------------------------===//

TEST_F(FormRun, ImmediateRunsAnswerInTheirFrame) {
  const std::string noWidthHost =
      Lines({"lg0", "ly0", "lc1", "lt1", "hp1 1 2", "hp2 1 2"});
  const std::string groups35 = DatText({"50", "50", "3", "5", "0", "-1"});
  const std::string group3 = DatText({"50", "50", "3", "-1", "0", "-1"});
  struct Case {
    const char *what;
    std::vector<std::u16string> args;
    std::string host, dat, answer;
  } cases[] = {
      {"point, defaults",
       {u"/R8"},
       kHost,
       "",
       Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "pn9", "pt 0 0"})},
      {"circle",
       {u"/R9"},
       kHost,
       "",
       Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "ci 0 0 5"})},
      {"no width record, radius 0",
       {u"/R9"},
       noWidthHost,
       "",
       Lines({"lg0", "ly0", "lc9", "lt1"})},
      {"group and layer of their own",
       {u"/R8"},
       kHost,
       groups35,
       Lines(
           {"lg3", "ly5", "lc9", "lt1", "lw0", "pn9", "pt 0 0", "lg0", "ly2"})},
      {"own group only",
       {u"/R8"},
       kHost,
       group3,
       Lines({"lg3", "ly2", "lc9", "lt1", "lw0", "pn9", "pt 0 0", "lg0"})},
      {"chosen line type and width",
       {u"/R8"},
       kHost,
       DatText({"50", "50", "-1", "-1", "50", "35"}),
       Lines({"lg0", "ly2", "lc9", "lt62", "lw35", "pn9", "pt 0 0"})},
      {"no exchange file",
       {u"/R9"},
       "",
       "",
       Lines({"lg0", "ly0", "lc9", "lt1"})},
      {"lower-case switch",
       {u"/r1"},
       kHost,
       groups35,
       Lines({"lg3", "ly5", "lc9", "lt1", "lw0", "lg0", "ly2"})},
      {"no slash",
       {u"R1"},
       kHost,
       "",
       Lines({"lg0", "ly2", "lc9", "lt1", "lw0"})},
      {"above 15",
       {u"/R16"},
       kHost,
       "",
       Lines({"lg0", "ly2", "lc9", "lt1", "lw0"})},
      {"empty argument",
       {u""},
       kHost,
       "",
       Lines({"lg0", "ly2", "lc9", "lt1", "lw0"})},
      {"line mode without a line ends early, frame closed",
       {u"/R5"},
       Lines({"lg0", "ly2", "lc1", "lt1", "hp1 0 0", "hp2 3 4"}),
       groups35,
       Lines({"lg3", "ly5", "lc9", "lt1", "lg0", "ly2"})},
  };
  for (const Case &c : cases) {
    fs::remove(dir_ / "k726.dat");
    fs::remove(dir_ / "JWC_TEMP.TXT");
    if (!c.host.empty())
      Host(c.host);
    if (!c.dat.empty())
      Dat(c.dat);
    bool user = false;
    Run(c.args, [&](TForm1 &) { user = true; });
    EXPECT_FALSE(user) << c.what;
    EXPECT_EQ(Answer(), c.answer) << c.what;
    // Every run rewrites the settings file, an early end too.
    EXPECT_EQ(SavedDat().substr(0, 3), "\xEF\xBB\xBF") << c.what;
  }
}

TEST_F(FormRun, LineModeDrawsOneLineBetweenOpeningAndClosing) {
  Host(kHost);
  Dat(DatText({"50", "50", "1", "1", "0", "-1"}));
  Run({u"/R6"});
  const std::string answer = Answer();
  const std::string open = Lines({"lg1", "ly1", "lc9", "lt1", "lw0"});
  const std::string close = Lines({"lg0", "ly2"});
  ASSERT_GT(answer.size(), open.size() + close.size());
  EXPECT_EQ(answer.substr(0, open.size()), open);
  EXPECT_EQ(answer.substr(answer.size() - close.size()), close);
  const std::string middle =
      answer.substr(open.size(), answer.size() - open.size() - close.size());
  // One line of four numbers: vertical through (3, 4) across the selected
  // horizontal line, its first end upwards.
  EXPECT_EQ(std::count(middle.begin(), middle.end(), '\n'), 1) << middle;
  EXPECT_EQ(std::count(middle.begin(), middle.end(), ' '), 3) << middle;
  EXPECT_NE(middle.find(" 50000004 "), std::string::npos) << middle;
}

//===-- Dialog runs-------------------------------------------------------===//

struct PageCase {
  const char16_t *sw;
  const char16_t *captions[3]; // nullptr: the row is hidden
  const char16_t *texts[3];
};

TEST_F(FormRun, DialogPagesShowTheModesRowsFromTheSettingsFile) {
  const PageCase cases[] = {
      {u"/R10",
       {u"半\u3000径", u"偏平率", u"傾き角度[°]"},
       {u"50", u"0.5", u"-30"}},
      {u"/R11", {u"分割数", nullptr, nullptr}, {u"7"}},
      {u"/R12", {u"開始半径", u"半径増分", u"作図数"}, {u"100", u"-4", u"3"}},
      {u"/R13",
       {u"角度\uFF3B°\uFF3D", u"距離増分", u"作図数"},
       {u"45", u"2.5", u"4"}},
      {u"/R14",
       {u"角度\uFF3B°\uFF3D", u"距離増分", u"作図数"},
       {u"0", u"5", u"2"}},
      {u"/R15", {u"間\u3000隔", u"作図数(\uFF0B片側)", nullptr}, {u"10", u"1"}},
      {u"/C4", {u"間\u3000隔", nullptr, nullptr}, {u"2.5"}},
      {u"/C5",
       {u"開始角度[°]", u"角度増分[°]", u"作図数"},
       {u"-30", u"45", u"4"}},
  };
  for (const PageCase &c : cases) {
    Host(kHost);
    Dat(DatText({"50", "50",  "2",  "-1",  "3",   "30",  "50", "0.5", "-30",
                 "7",  "100", "-4", "3",   "45",  "2.5", "4",  "0",   "5",
                 "2",  "10",  "1",  "2.5", "-30", "45",  "4"}));
    bool shown = false;
    Run({c.sw}, [&](TForm1 &f) {
      shown = true;
      EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheet1);
      EXPECT_EQ(f.WindowState(), TWindowState::Normal);
      ui::TLabel *labels[] = {f.LabelA1, f.LabelA2, f.LabelA3};
      ui::TEdit *edits[] = {f.EditA1, f.EditA2, f.EditA3};
      for (int i = 0; i < 3; ++i) {
        const bool shownRow = c.captions[i] != nullptr;
        EXPECT_EQ(labels[i]->Visible(), shownRow) << i;
        EXPECT_EQ(edits[i]->Visible(), shownRow) << i;
        if (!shownRow)
          continue;
        EXPECT_EQ(labels[i]->Caption(), c.captions[i]) << i;
        EXPECT_EQ(edits[i]->Text(), c.texts[i]) << i;
      }
      // The settings page behind is filled too.
      EXPECT_EQ(f.ComboBox1->ItemIndex(), 3);
      EXPECT_EQ(f.ComboBox2->ItemIndex(), 0);
      EXPECT_EQ(f.ComboBox3->ItemIndex(), 3);
      EXPECT_EQ(f.ComboBox4->Text(), u"30");
    });
    EXPECT_TRUE(shown);
  }
}

// The user guide's table (docs/modes.json) is what the program shows and
// stores: every dialog's rows with their defaults, and the settings file.
TEST_F(FormRun, GuideTableIsWhatTheProgramShowsAndStores) {
  for (const DocMode &mode : kDocModes) {
    bool shown = false;
    Run({mode.sw}, [&](TForm1 &f) {
      shown = true;
      ui::TLabel *labels[] = {f.LabelA1, f.LabelA2, f.LabelA3};
      ui::TEdit *edits[] = {f.EditA1, f.EditA2, f.EditA3};
      for (size_t i = 0; i < std::size(labels); ++i) {
        const bool documented = i < mode.rows.size();
        EXPECT_EQ(labels[i]->Visible(), documented) << i;
        if (!documented)
          continue;
        EXPECT_EQ(labels[i]->Caption(), mode.rows[i].caption) << i;
        EXPECT_EQ(edits[i]->Text(), mode.rows[i].value) << i;
      }
    });
    EXPECT_TRUE(shown);
  }
  backend.Interact = nullptr;
  Run({});
  EXPECT_EQ(SavedDat(), SettingsFile({}));
}

// Page "注記(&3)" belongs to the modes whose table row has notes rows: Alt+3
// turns to it, it shows them with their defaults, and OK reads them. Every
// other window keeps its two pages.
TEST_F(FormRun, OnlyAModeWithNotesHasTheNotesPage) {
  int withNotes = 0;
  for (const DocMode &mode : kDocModes) {
    SCOPED_TRACE(k726::test::ToUtf8(mode.sw));
    bool shown = false;
    Run({mode.sw}, [&](TForm1 &f) {
      shown = true;
      const auto pages = f.PageControl1->Pages();
      if (mode.notes.empty()) {
        EXPECT_EQ(pages.size(), 2u);
        EXPECT_EQ(f.TabSheet3, nullptr);
        EXPECT_EQ(f.EditB1, nullptr);
        return;
      }
      ++withNotes;
      ASSERT_EQ(pages.size(), 3u);
      EXPECT_EQ(pages[2], f.TabSheet3);
      EXPECT_EQ(f.TabSheet3->Caption(), u"注記(&3)");
      EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheet1);
      const ui::MnemonicTarget alt3 = ui::FindMnemonic(f, u'3');
      EXPECT_EQ(alt3.page, f.TabSheet3);
      ui::TLabel *labels[] = {f.LabelB1, f.LabelB2, f.LabelB3};
      ui::TEdit *edits[] = {f.EditB1, f.EditB2, f.EditB3};
      for (size_t i = 0; i < std::size(labels); ++i) {
        const bool documented = i < mode.notes.size();
        EXPECT_EQ(labels[i]->Visible(), documented) << i;
        if (!documented)
          continue;
        EXPECT_EQ(labels[i]->Parent(), f.TabSheet3);
        EXPECT_EQ(labels[i]->Caption(), mode.notes[i].caption) << i;
        EXPECT_EQ(edits[i]->Text(), mode.notes[i].value) << i;
      }
      // A refused note keeps the window open; a valid one is stored.
      f.PageControl1->ActivateFromUser(f.TabSheet3);
      f.EditB1->SetTextFromUser(u"0");
      f.Button1->Click();
      EXPECT_FALSE(f.Closed());
      f.EditB1->SetTextFromUser(u"８");
      f.Button1->Click();
      EXPECT_TRUE(f.Closed());
      EXPECT_EQ(f.cc17_d, u"８");
    });
    EXPECT_TRUE(shown);
  }
  EXPECT_EQ(withNotes, 1);
}

// What the rows' kinds leave to the checks of "/C17" and "/C18" is named
// too: the names of the axes, a note, the count of columns.
TEST_F(FormRun, GridChecksSayWhyTheyRefuse) {
  const auto refused = [&](const char16_t *sw, ui::TEdit *TForm1::*box,
                           const char16_t *text, int *row) {
    Host(kHost);
    std::u16string sentence;
    Run({sw}, [&](TForm1 &f) {
      (f.*box)->SetTextFromUser(text);
      f.Button1->Click();
      EXPECT_FALSE(f.Closed());
      *row = f.RefusedRow();
      sentence = f.RefusalSentence();
      f.Button2->Click();
    });
    return sentence;
  };
  int row = 0;
  EXPECT_EQ(refused(u"/C17", &TForm1::EditA3, u"X1 I", &row),
            u"符\u3000号：X と Y の最初の符号を空白で区切って入力してください"
            u"（X1 のように数字で終わる名前、I と O を除く英大文字 1 字、"
            u"または -）");
  EXPECT_EQ(row, 2);
  EXPECT_EQ(refused(u"/C17", &TForm1::EditB2, u"11", &row),
            u"文字種：1～10 の整数を入力してください");
  EXPECT_EQ(row, 4);
  EXPECT_EQ(refused(u"/C17", &TForm1::EditB1, u"0", &row).substr(0, 4),
            u"符号径：");
  EXPECT_EQ(row, 3);
  EXPECT_EQ(refused(u"/C18", &TForm1::EditA1, u"0", &row).substr(0, 4),
            u"柱寸法：");
  EXPECT_EQ(row, 0);

  // 251 x 400 lines cross 100 400 times: more columns than one run draws.
  std::string many = kHost;
  for (int i = 0; i < 251; ++i)
    many += std::to_string(i) + " -1 " + std::to_string(i) + " 400\r\n";
  for (int j = 0; j < 400; ++j)
    many += "-1 " + std::to_string(j) + " 251 " + std::to_string(j) + "\r\n";
  Host(many);
  std::u16string sentence;
  Run({u"/C18"}, [&](TForm1 &f) {
    f.EditA1->SetTextFromUser(u"105");
    f.Button1->Click();
    EXPECT_FALSE(f.Closed());
    row = f.RefusedRow();
    sentence = f.RefusalSentence();
    f.Button2->Click();
  });
  EXPECT_EQ(sentence, u"作図できません：交点が 100000 を超えます");
  EXPECT_EQ(row, -1);

  // A quiet run names the argument, or the stored note, it refuses.
  Host(kHost);
  Dat(kDefaultDat);
  RecordingBackend quiet;
  k726::RunProgram(quiet, (dir_ / "k726").u16string(),
                   {u"/QC17", u"910", u"910", u"X1 O"});
  ASSERT_EQ(quiet.Messages().size(), 1u);
  EXPECT_TRUE(quiet.Messages()[0].text.starts_with(
      u"/QC17: 値3「X1 O」（符\u3000号）：X と Y の最初の符号を"));
  Dat(SettingsFile({}, {{46, "11"}}));
  RecordingBackend stored;
  k726::RunProgram(stored, (dir_ / "k726").u16string(), {u"/QC17"});
  ASSERT_EQ(stored.Messages().size(), 1u);
  EXPECT_EQ(stored.Messages()[0].text,
            u"/QC17: 文字種「11」：1～10 の整数を入力してください");
}

// Typing at once, without Tab, goes into the first box and replaces its
// text; Tab then walks the visible rows and leaves the page for OK. Every
// documented mode, so the one-, two- and three-row pages are all here.
TEST_F(FormRun, TypingAtOnceReachesTheFirstBoxOfEveryPage) {
  for (const DocMode &mode : kDocModes) {
    const std::u16string_view sw = mode.sw;
    SCOPED_TRACE(std::string(sw.begin(), sw.end()));
    Host(kHost);
    bool shown = false;
    Run({mode.sw}, [&](TForm1 &f) {
      shown = true;
      ui::TEdit *edits[] = {f.EditA1, f.EditA2, f.EditA3};
      EXPECT_EQ(f.ActiveControl(), f.EditA1);
      for (size_t i = 0; i < mode.rows.size(); ++i) {
        if (i > 0)
          ui::PressTab(f);
        EXPECT_EQ(f.ActiveControl(), edits[i]) << i;
        EXPECT_TRUE(ui::TypeText(f, u"7"));
        EXPECT_TRUE(ui::TypeText(f, u"5"));
        EXPECT_EQ(edits[i]->Text(), u"75") << i;
      }
      ui::PressTab(f);
      EXPECT_EQ(f.ActiveControl(), f.Button1);
      ui::PressTab(f, -1);
      ui::TypeText(f, u"1");
      EXPECT_EQ(edits[mode.rows.size() - 1]->Text(), u"1");
    });
    EXPECT_TRUE(shown);
  }
}

TEST_F(FormRun, SettingsRunOpensOnTheFirstBoxOfTheSettingsPage) {
  bool shown = false;
  Run({}, [&](TForm1 &f) {
    shown = true;
    EXPECT_EQ(f.ActiveControl(), f.ComboBox1);
    // A list takes no typed text; the width box at the end of the page does.
    EXPECT_FALSE(ui::TypeText(f, u"3"));
    for (int i = 0; i < 3; ++i)
      ui::PressTab(f);
    EXPECT_EQ(f.ActiveControl(), f.ComboBox4);
    EXPECT_TRUE(ui::TypeText(f, u"25"));
    EXPECT_EQ(f.ComboBox4->Text(), u"25");
  });
  EXPECT_TRUE(shown);
}

// "/R12" about (0, 0), settings lgrp 3 / lay 5; the user picks the host's
// own layer group on the settings page before acting.
TEST_F(FormRun, DialogOutcomesFrameTheAnswerAndStoreTheSettings) {
  const std::string open = Lines({"lg3", "ly5", "lc9", "lt1", "lw0"});
  const std::string closed = open + Lines({"lg0", "ly2"});
  enum class Act { Ok, Enter, Cancel, Esc, CloseBox, BadOkThenCancel };
  struct Case {
    const char *what;
    Act act;
    std::string answer;
    const char *lgrp, *c12_r;
  } cases[] = {
      // The page read on OK is sent again before the construction.
      {"OK", Act::Ok,
       open + Lines({"lg0", "ly5", "ci 0 0 10", "ci 0 0 6", "ci 0 0 2", "ly2"}),
       "-1", "10"},
      {"Enter", Act::Enter,
       open + Lines({"lg0", "ly5", "ci 0 0 10", "ci 0 0 6", "ci 0 0 2", "ly2"}),
       "-1", "10"},
      {"cancel", Act::Cancel, closed, "3", "100"},
      {"Esc", Act::Esc, closed, "3", "100"},
      {"close box", Act::CloseBox, closed, "3", "100"},
      // The failed check keeps the converted inputs and the page read; the
      // frame still undoes the layer group that was sent.
      {"invalid OK, then cancel", Act::BadOkThenCancel, closed, "-1", "0"},
  };
  for (const Case &c : cases) {
    Host(kHost);
    Dat(DatText({"50", "50", "3", "5"}));
    Run({u"/R12"}, [&](TForm1 &f) {
      f.ComboBox1->SelectFromUser(0);
      f.EditA1->SetTextFromUser(u"10");
      f.EditA2->SetTextFromUser(u"-4");
      f.EditA3->SetTextFromUser(u"5");
      switch (c.act) {
      case Act::Ok:
        f.Button1->Click();
        break;
      case Act::Enter:
        ui::PressEnter(f);
        break;
      case Act::Cancel:
        f.Button2->Click();
        break;
      case Act::Esc:
        ui::PressEscape(f);
        break;
      case Act::CloseBox:
        break;
      case Act::BadOkThenCancel:
        f.EditA1->SetTextFromUser(u"abc");
        f.Button1->Click();
        EXPECT_FALSE(f.Closed());
        EXPECT_EQ(Answer(), kHost) << "nothing is written before the close";
        f.Button2->Click();
        break;
      }
      EXPECT_TRUE(f.Closed() || c.act == Act::CloseBox) << c.what;
    });
    EXPECT_EQ(Answer(), c.answer) << c.what;
    const bool read = c.act == Act::Ok || c.act == Act::Enter ||
                      c.act == Act::BadOkThenCancel;
    EXPECT_EQ(SavedDat(), SettingsFile({"50", "50", c.lgrp, "5"},
                                       {{"c12_r", c.c12_r},
                                        {"c12_d", read ? "-4" : "10"},
                                        {"c12_n", read ? "5" : "2"}}))
        << c.what;
  }
}

TEST_F(FormRun, InvalidInputsKeepTheWindowOpenUntilCorrected) {
  Host(kHost);
  Run({u"/R10"}, [](TForm1 &f) {
    f.EditA1->SetTextFromUser(u"0");
    f.Button1->Click();
    EXPECT_FALSE(f.Closed());
    EXPECT_EQ(f.EditA1->Text(), u"0"); // the user's text stays
    f.EditA1->SetTextFromUser(u"50");
    f.EditA3->SetTextFromUser(u"-30");
    f.Button1->Click();
    EXPECT_TRUE(f.Closed());
  });
  EXPECT_EQ(Answer(), Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "ci 0 0 50"}));
  // The angle was brought into range and stored so.
  EXPECT_EQ(SavedDat(), SettingsFile({}, {{"c10_r", "50"}, {"c10_a", "330"}}));
}

// The specified rows read what a text plainly names as that number, and
// refuse a text that names none, naming the first refused row.
TEST_F(FormRun, SpecifiedRowsReadWhatTheTextPlainlyNames) {
  // The answer and settings file after typing text into row of mode sw.
  const auto typed = [&](const char16_t *sw, size_t row, const char16_t *text,
                         int *refusedRow = nullptr,
                         std::u16string *sentence = nullptr) {
    Host(kHost);
    Dat(kDefaultDat);
    Run({sw}, [&](TForm1 &f) {
      ui::TEdit *edits[] = {f.EditA1, f.EditA2, f.EditA3};
      edits[row]->SetTextFromUser(text);
      f.Button1->Click();
      if (refusedRow)
        *refusedRow = f.RefusedRow();
      if (sentence)
        *sentence = f.RefusalSentence();
      if (!f.Closed())
        f.Button2->Click();
    });
    return Answer() + SavedDat();
  };
  const struct {
    const char16_t *sw;
    size_t row;
    const char16_t *text, *same;
  } same[] = {
      {u"/R13", 0, u"３０", u"30"},    {u"/R13", 0, u"30°", u"30"},
      {u"/R13", 0, u"45 ", u"45"},     {u"/R14", 0, u"ー22.5度", u"-22.5"},
      {u"/R12", 0, u"910*2", u"1820"}, {u"/R12", 1, u"ー10", u"-10"},
      {u"/R12", 2, u"+３", u"3"},      {u"/R10", 0, u"1820/2", u"910"},
      {u"/R15", 0, u"−455", u"-455"},  {u"/C4", 0, u"＋2.5", u"2.5"},
      {u"/C5", 1, u"90/4", u"22.5"},   {u"/R11", 0, u"４", u"4"},
  };
  for (const auto &c : same)
    EXPECT_EQ(typed(c.sw, c.row, c.text), typed(c.sw, c.row, c.same))
        << k726::test::ToUtf8(c.sw) << " " << k726::test::ToUtf8(c.text);
  EXPECT_NE(typed(u"/R13", 0, u"３０"), typed(u"/R13", 0, u"0"));

  const struct {
    const char16_t *sw;
    size_t row;
    const char16_t *text;
    const char16_t *sentence;
  } refused[] = {
      {u"/R12", 0, u"abc", u"開始半径：「a」は使えません"},
      {u"/R12", 1, u"", u"半径増分：値を入力してください"},
      {u"/R10", 0, u"1e3", u"半\u3000径：指数表記（1e3）は使えません"},
      {u"/R10", 2, u".", u"傾き角度[°]：「.」だけでは数になりません"},
      {u"/R13", 2, u"$1F", u"作図数：1～10000 の整数を入力してください"},
      {u"/R11", 0, u"0x10", u"分割数：2～10000 の整数を入力してください"},
      {u"/R15", 1, u"2.5",
       u"作図数(＋片側)：小数は使えません。整数を入力してください"},
      {u"/C4", 0, u"-1", u"間\u3000隔：符号（－）は付けられません"},
      {u"/C6", 1, u"2", u"両\u3000側：0 か 1 を入力してください"},
      {u"/C9", 0, u"3@", u"Ｘスパン：「3@」の後に長さがありません"},
      {u"/C9", 1, u"10001@1", u"Ｙスパン：スパンは全部で 10000 までです"},
  };
  for (const auto &c : refused) {
    int row = -2;
    std::u16string sentence;
    typed(c.sw, c.row, c.text, &row, &sentence);
    EXPECT_EQ(row, static_cast<int>(c.row)) << k726::test::ToUtf8(c.text);
    EXPECT_EQ(k726::test::ToUtf8(sentence), k726::test::ToUtf8(c.sentence));
    EXPECT_EQ(Answer(), Lines({"lg0", "ly2", "lc9", "lt1", "lw0"}))
        << k726::test::ToUtf8(c.text);
  }
}

TEST_F(FormRun, RowsReadAsTheUserTypesAndOwnNumbersAreNeverRefused) {
  Host(kHost);
  Run({u"/C9"}, [](TForm1 &f) {
    f.EditA1->SetTextFromUser(u"910×3+455");
    f.EditA2->SetTextFromUser(u"3×910");
    EXPECT_EQ(f.ReadingOfRow(0).line, u"4スパン　計 3185");
    EXPECT_EQ(f.ReadingOfRow(1).line, u"910スパン　計 2730");
    EXPECT_EQ(f.ReadingOfRow(2).line, u""); // "0" reads as itself
    f.EditA3->SetTextFromUser(u"ー1");
    EXPECT_EQ(f.ReadingOfRow(2).reason, u"符号（－）は付けられません");
    f.Button2->Click();
  });
  Run({u"/C7"}, [](TForm1 &f) {
    EXPECT_EQ(f.ReadingOfRow(0).line, u"21.8014°　(4/10)");
    f.EditA1->SetTextFromUser(u"1:1.25");
    EXPECT_EQ(f.ReadingOfRow(0).line, u"51.3402°　(1.25/1)");
    f.Button2->Click();
  });
  // A radius stored as 1E20 opens as FloatToText writes it, an exponent the
  // grammar refuses when typed: unchanged it still reads, and draws.
  Dat(SettingsFile({}, {{"c12_r", "1E20"}, {"c12_n", "1"}}));
  Run({u"/R12"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"1E20");
    EXPECT_TRUE(f.ReadingOfRow(0).ok);
    f.Button1->Click();
    EXPECT_TRUE(f.Closed());
  });
  EXPECT_EQ(Answer(),
            Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "ci 0 0 1E20"}));
}

//===-- The reading line and refusals------------------------------------===//

TEST_F(FormRun, ReadingLineSaysWhatTheFocusedRowReadsAsTheUserTypes) {
  Host(kHost);
  Run({u"/C9"}, [](TForm1 &f) {
    // The window opens in row 1, on the stored "3@910".
    EXPECT_EQ(f.LabelReading->Caption(), u"3スパン　計 2730");
    ui::TypeText(f, u"3@");
    EXPECT_EQ(f.LabelReading->Caption(), u"「3@」の後に長さがありません");
    ui::TypeText(f, u"910 455");
    EXPECT_EQ(f.LabelReading->Caption(), u"4スパン　計 3185");
    // A row changed without the focus leaves the line to the focused one.
    f.EditA2->SetTextFromUser(u"910×3");
    EXPECT_EQ(f.LabelReading->Caption(), u"4スパン　計 3185");
    ui::PressTab(f);
    EXPECT_EQ(f.LabelReading->Caption(), u"3スパン　計 2730");
    ui::PressTab(f); // "0": a plain number reads as itself
    EXPECT_EQ(f.LabelReading->Caption(), u"");
    ui::PressTab(f, -1);
    ui::TypeText(f, u"3×910");
    EXPECT_EQ(f.LabelReading->Caption(), u"910スパン　計 2730");
    // Out of the rows, the line has nothing to say.
    ui::PressMnemonic(f, u'2');
    EXPECT_EQ(f.LabelReading->Caption(), u"");
    ui::PressMnemonic(f, u'1');
    ui::PressTab(f);
    EXPECT_EQ(f.ActiveControl(), f.EditA1);
    EXPECT_EQ(f.LabelReading->Caption(), u"4スパン　計 3185");
  });
}

TEST_F(FormRun, RefusedOkFocusesTheRowSelectsItsTextBeepsAndSaysWhy) {
  Host(kHost);
  Run({u"/C9"}, [this](TForm1 &f) {
    f.EditA2->SetTextFromUser(u"3@");
    f.EditA3->SetTextFromUser(u"abc");
    ui::PressEnter(f);
    EXPECT_FALSE(f.Closed());
    // The first refused row, and typing replaces its text.
    EXPECT_EQ(f.ActiveControl(), f.EditA2);
    EXPECT_EQ(backend.Selected(), f.EditA2);
    EXPECT_EQ(backend.Beeps(),
              std::vector<ui::TMessageKind>{ui::TMessageKind::Warning});
    EXPECT_EQ(f.LabelReading->Caption(),
              u"Ｙスパン：「3@」の後に長さがありません");
    ui::TypeText(f, u"3@910");
    EXPECT_EQ(f.LabelReading->Caption(), u"3スパン　計 2730");
    // OK from the settings page brings the refused row to the front.
    ui::PressMnemonic(f, u'2');
    ui::PressEnter(f);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheet1);
    EXPECT_EQ(f.ActiveControl(), f.EditA3);
    EXPECT_EQ(backend.Selected(), f.EditA3);
    EXPECT_EQ(backend.Beeps().size(), 2u);
    EXPECT_TRUE(f.LabelReading->Caption().starts_with(u"出："));
    ui::TypeText(f, u"455");
    ui::PressEnter(f);
    EXPECT_TRUE(f.Closed());
  });
  EXPECT_EQ(backend.Beeps().size(), 2u);
  EXPECT_TRUE(backend.Messages().empty()); // a window says it in its line
}

TEST_F(FormRun, RefusedQuietRunShowsOneMessageBoxAndAnswersTheFrame) {
  Host(kHost);
  backend.Interact = [](ui::TForm &) { ADD_FAILURE() << "window shown"; };
  k726::RunProgram(backend, (dir_ / "k726").u16string(), {u"/QC8", u"x"});
  ASSERT_EQ(backend.Messages().size(), 1u);
  const ui::HeadlessBackend::Message &m = backend.Messages()[0];
  EXPECT_EQ(m.text,
            u"/QC8: 値1「x」（分割数）：2～10000 の整数を入力してください");
  EXPECT_EQ(m.caption, kProgramTitle);
  EXPECT_EQ(m.kind, ui::TMessageKind::Warning);
  EXPECT_TRUE(backend.Beeps().empty());
  EXPECT_EQ(Answer(), Lines({"lg0", "ly2", "lc9", "lt1", "lw0"}));
  // So does an angle of "/R4" that names no number; a run that draws
  // says nothing.
  RecordingBackend angle, drawn;
  k726::RunProgram(angle, (dir_ / "k726").u16string(), {u"/R4", u"abc"});
  ASSERT_EQ(angle.Messages().size(), 1u);
  EXPECT_TRUE(angle.Messages()[0].text.starts_with(u"/R4: 値1「abc」"));
  k726::RunProgram(drawn, (dir_ / "k726").u16string(), {u"/QC8", u"3"});
  EXPECT_TRUE(drawn.Messages().empty());
}

TEST_F(FormRun, SpacedPointsAndRadialLinesDrawAndStoreTheirInputs) {
  Host(kHost);
  Run({u"/C4"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"10");
    f.EditA1->SetTextFromUser(u"0");
    f.Button1->Click();
    EXPECT_FALSE(f.Closed());
    f.EditA1->SetTextFromUser(u"2.5");
    f.Button1->Click();
  });
  EXPECT_EQ(Answer(), Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "bz", "pn9",
                             "pt 2.5 0", "pt 5 0", "pt 7.5 0"}));

  Run({u"/C5"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"0");
    EXPECT_EQ(f.EditA2->Text(), u"15");
    EXPECT_EQ(f.EditA3->Text(), u"12");
    f.EditA1->SetTextFromUser(u"-360");
    f.EditA2->SetTextFromUser(u"0"); // no increment: invalid
    f.EditA3->SetTextFromUser(u"2");
    f.Button1->Click();
    EXPECT_FALSE(f.Closed());
    f.EditA2->SetTextFromUser(u"90");
    f.Button1->Click();
  });
  // A horizontal and a vertical line through P1 (0, 0).
  const std::string answer = Answer();
  const std::string open = Lines({"lg0", "ly2", "lc9", "lt1", "lw0"});
  EXPECT_EQ(answer.substr(0, open.size()), open);
  std::istringstream lines(answer.substr(open.size()));
  std::string first, second, rest;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first, "50000000 0 -50000000 1.61554457443259E-7\r");
  EXPECT_EQ(second,
            "8.07772287216293E-8 50000000 -2.31229455918636E-7 -50000000\r");
  EXPECT_FALSE(std::getline(lines, rest)) << rest;
  // Both runs' inputs in lines 22 to 25, the angle brought into range.
  EXPECT_EQ(SavedDat(), SettingsFile({}, {{"cc4_d", "2.5"},
                                          {"cc5_a", "0"},
                                          {"cc5_d", "90"},
                                          {"cc5_n", "2"}}));
}

TEST_F(FormRun, MeasuresAreKeptAsTypedAndChoicesAsNumbers) {
  Host(kHost);
  Run({u"/C6"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"910");
    EXPECT_EQ(f.EditA2->Text(), u"0");
    EXPECT_EQ(f.EditA3->Text(), u"0"); // auxiliary lines, not segments
    f.EditA1->SetTextFromUser(u"２＠６０");
    for (const char16_t *refused : {u"x", u"２", u"-1", u""}) {
      f.EditA2->SetTextFromUser(refused);
      f.Button1->Click();
      EXPECT_FALSE(f.Closed()) << k726::test::ToUtf8(refused);
    }
    f.EditA2->SetTextFromUser(u"１");
    f.Button1->Click();
    EXPECT_TRUE(f.Closed());
  });
  // Both sides of the line (0, 0)-(10, 0), 60 and 120 out.
  EXPECT_EQ(Answer(), Lines({"lg0", "ly2", "lc9", "lt1", "lw0",
                             "50000000 60 -50000000 60.0000001615545",
                             "50000000 -60 -50000000 -59.9999998384455",
                             "50000000 120 -50000000 120.000000161554",
                             "50000000 -120 -50000000 -119.999999838446"}));
  EXPECT_EQ(SavedDat(),
            SettingsFile({}, {{"cc6_s", "２＠６０"}, {"cc6_b", "1"}}));

  // As typed the next time; a text with a line break keeps its first line.
  Run({u"/C6"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"２＠６０");
    EXPECT_EQ(f.EditA2->Text(), u"1");
    f.EditA1->SetTextFromUser(u"910\r\n455");
    f.Button1->Click();
    EXPECT_FALSE(f.Closed());
    f.Button2->Click();
  });
  EXPECT_EQ(SavedDat(), SettingsFile({}, {{"cc6_s", "910"}, {"cc6_b", "1"}}));
}

TEST_F(FormRun, CurveModesTakeTypedLengthsAndCounts) {
  Host(kHost);
  // A count in full-width digits is stored as a number.
  Run({u"/C11"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"2");
    f.EditA1->SetTextFromUser(u"５");
    f.Button1->Click();
    EXPECT_TRUE(f.Closed());
  });
  EXPECT_EQ(Answer(), Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "bz", "pn9",
                             "pt 2 0", "pt 4 0", "pt 6 0", "pt 8 0"}));
  EXPECT_EQ(SavedDat(), SettingsFile({}, {{"cc11_n", "5"}}));

  // A rise as typed, refused while it is 0 or no number.
  Host(kHost);
  Run({u"/C13"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"100");
    for (const char16_t *refused : {u"0", u"－", u"2-"}) {
      f.EditA1->SetTextFromUser(refused);
      f.Button1->Click();
      EXPECT_FALSE(f.Closed()) << k726::test::ToUtf8(refused);
    }
    f.EditA1->SetTextFromUser(u"－２");
    f.Button1->Click();
    EXPECT_TRUE(f.Closed());
  });
  // P1 (0, 0) to P2 (3, 4) with the rise 2 on the right: r = 2.5625 about
  // (1.05, 2.3375), counter-clockwise from P1 to P2.
  EXPECT_EQ(Answer(), Lines({"lg0", "ly2", "lc9", "lt1", "lw0",
                             "ci 1.05 2.3375 2.5625 245.810485845976 "
                             "40.4497188623362 1 0"}));
  EXPECT_EQ(SavedDat(),
            SettingsFile({}, {{"cc11_n", "5"}, {"cc13_h", "－２"}}));
}

TEST_F(FormRun, LayoutModesTakeATypedPitchAndAChoice) {
  Host(kHost);
  // A pitch as typed, a choice refused until it is 0 or 1.
  Run({u"/C19"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"2000");
    EXPECT_EQ(f.EditA2->Text(), u"1");
    EXPECT_FALSE(f.EditA3->Visible());
    // 10 at 0.00001 with both ends: one point too many.
    f.EditA1->SetTextFromUser(u"0.00001");
    f.Button1->Click();
    EXPECT_FALSE(f.Closed());
    EXPECT_EQ(f.RefusedRow(), 0);
    EXPECT_EQ(k726::test::ToUtf8(f.RefusalSentence()),
              "最大間隔：この間隔では点が 1000000 を超えます");
    f.EditA1->SetTextFromUser(u"５");
    for (const char16_t *refused : {u"2", u"-1", u""}) {
      f.EditA2->SetTextFromUser(refused);
      f.Button1->Click();
      EXPECT_FALSE(f.Closed()) << k726::test::ToUtf8(refused);
    }
    f.EditA2->SetTextFromUser(u"１");
    f.Button1->Click();
    EXPECT_TRUE(f.Closed());
  });
  // The line (0, 0)-(10, 0) in two pieces, with both ends.
  EXPECT_EQ(Answer(), Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "bz", "pn9",
                             "pt 0 0", "pt 5 0", "pt 10 0"}));
  EXPECT_EQ(SavedDat(), SettingsFile({}, {{"cc19_p", "５"}}));

  // The segments from the first line to a second one above it, the ends
  // left out; the pitch 0 refused first.
  Host(kHost + Lines({"0 4 10 4"}));
  Run({u"/C20"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"455");
    EXPECT_EQ(f.EditA2->Text(), u"1");
    f.EditA1->SetTextFromUser(u"0");
    f.Button1->Click();
    EXPECT_FALSE(f.Closed());
    f.EditA1->SetTextFromUser(u"2.5");
    f.EditA2->SetTextFromUser(u"0");
    f.Button1->Click();
    EXPECT_TRUE(f.Closed());
  });
  EXPECT_EQ(Answer(), Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "2.5 0 2.5 4",
                             "5 0 5 4", "7.5 0 7.5 4"}));
  EXPECT_EQ(
      SavedDat(),
      SettingsFile({}, {{"cc19_p", "５"}, {"cc20_p", "2.5"}, {"cc20_e", "0"}}));
}

TEST_F(FormRun, DivisionPointsBeginWithTheSizeMarker) {
  Host(kHost);
  Run({u"/R11"}, [](TForm1 &f) {
    EXPECT_EQ(f.EditA1->Text(), u"2");
    f.Button1->Click();
  });
  EXPECT_EQ(Answer(),
            Lines({"lg0", "ly2", "lc9", "lt1", "lw0", "bz", "pn9", "pt 5 0"}));
}

TEST_F(FormRun, GridTakesTheLineTypeJustChosenOnEveryFifthLine) {
  Host(kHost);
  Run({u"/R15"}, [](TForm1 &f) {
    f.ComboBox3->SelectFromUser(10); // the first random line: host type 11
    f.EditA2->SetTextFromUser(u"7");
    f.Button1->Click();
  });
  std::vector<std::string> types;
  size_t geometry = 0;
  std::istringstream in(Answer());
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("lt", 0) == 0)
      types.push_back(line.substr(0, line.size() - 1));
    else if (line.find(' ') != std::string::npos)
      ++geometry;
  }
  // Opening (the host's type 1), again with the choice, then per family
  // k = -7..7: 9 9 [11] 9 9 9 9 [11] 9 9 9 9 [11] 9 9.
  EXPECT_EQ(types,
            (std::vector<std::string>{"lt1", "lt11", "lt9", "lt11", "lt9",
                                      "lt11", "lt9", "lt11", "lt9", "lt11",
                                      "lt9", "lt11", "lt9", "lt11", "lt9"}));
  EXPECT_EQ(geometry, 30u);
}

//===-- Quiet switches----------------------------------------------------===//

// kHost's opening commands at the default settings: what a run that draws
// nothing answers.
const std::string kFrameOnly = Lines({"lg0", "ly2", "lc9", "lt1", "lw0"});

// kHost with a second line across the first, a circle and an ellipse: a
// selection from which every dialog mode has something to draw.
const std::string kRichHost =
    kHost + Lines({"0 0 0 10", "ci 20 20 5", "ci 40 0 10 0 0 0.5 0"});

struct RunFiles {
  std::string answer, dat;
  bool refused = false; // the window stayed open after OK
};

class QuietRun : public FormRun {
protected:
  /// The window of mode: texts typed into its rows from the top ("-": the
  /// box left as it opened), then OK; cancel when OK leaves it open.
  RunFiles Window(const DocMode &mode, const std::vector<std::u16string> &typed,
                  const std::string &dat) {
    Host(kRichHost);
    Dat(dat);
    RunFiles out;
    bool shown = false;
    Run({mode.sw}, [&](TForm1 &f) {
      shown = true;
      ui::TEdit *edits[] = {f.EditA1, f.EditA2, f.EditA3};
      for (size_t i = 0; i < typed.size() && i < std::size(edits); ++i)
        if (typed[i] != u"-")
          edits[i]->SetTextFromUser(typed[i]);
      f.Button1->Click();
      out.refused = !f.Closed();
      if (out.refused)
        f.Button2->Click();
    });
    EXPECT_TRUE(shown) << "the window of " << k726::test::ToUtf8(mode.sw);
    out.answer = Answer();
    out.dat = SavedDat();
    return out;
  }

  /// A run of args that must never show its window.
  RunFiles Quiet(std::vector<std::u16string> args, const std::string &dat) {
    Host(kRichHost);
    Dat(dat);
    backend.states.clear();
    backend.Interact = [](ui::TForm &) { ADD_FAILURE() << "window shown"; };
    k726::RunProgram(backend, (dir_ / "k726").u16string(), std::move(args));
    EXPECT_EQ(backend.states,
              std::vector<TWindowState>{TWindowState::Minimized});
    return {Answer(), SavedDat()};
  }
};

// Every dialog mode of the guide's table, each of its presets, the stored
// values (no value), a value that is no number and empty values: the quiet
// switch answers as the window does after the same typing and OK, and
// keeps the settings file as it was.
TEST_F(QuietRun, AnswersAsTheWindowAndKeepsTheStoredInputs) {
  int refusals = 0, drawn = 0;
  for (const DocMode &mode : kDocModes) {
    const std::u16string quiet = k726::QuietSwitch(mode.sw);
    std::vector<std::vector<std::u16string>> cases = {
        {},
        std::vector<std::u16string>(mode.rows.size(), u"x"),
        std::vector<std::u16string>(mode.rows.size(), u"")};
    for (const auto &preset : mode.presets)
      cases.emplace_back(preset.begin(), preset.end());
    for (const auto &values : cases) {
      std::string what = k726::test::ToUtf8(quiet);
      for (const auto &v : values)
        what += " [" + k726::test::ToUtf8(v) + "]";
      SCOPED_TRACE(what);

      const RunFiles window = Window(mode, values, kDefaultDat);
      std::vector<std::u16string> args{quiet};
      args.insert(args.end(), values.begin(), values.end());
      const RunFiles typed = Quiet(args, kDefaultDat);
      EXPECT_EQ(typed.answer, window.answer);
      EXPECT_EQ(typed.dat, kDefaultDat);
      if (window.refused) {
        EXPECT_EQ(typed.answer, kFrameOnly);
      }
      refusals += window.refused;
      drawn += typed.answer != kFrameOnly;

      // Repeats of what the window stored: no values, all "-", one "-"
      // among the typed ones; the values beyond the rows are ignored.
      // The dash is copied, not assigned from a literal, which GCC 12's
      // optimised build warns about falsely (-Wrestrict).
      const std::u16string dash = u"-";
      std::vector<std::vector<std::u16string>> repeats = {
          {quiet}, {quiet}, {quiet}};
      repeats[1].resize(mode.rows.size() + 1, dash);
      repeats[2] = args;
      repeats[2].resize(mode.rows.size() + 1, dash);
      repeats[2].push_back(u"12345");
      for (size_t i = 0; i < values.size(); ++i) {
        repeats.push_back(args);
        repeats.back()[i + 1] = dash;
      }
      // Each is held to the window opened on the stored values with the
      // same typing: a count the window refused is not stored, and a
      // repeat without it draws from the count kept.
      for (const auto &repeat : repeats) {
        const RunFiles again = Quiet(repeat, window.dat);
        const RunFiles expected =
            Window(mode, {repeat.begin() + 1, repeat.end()}, window.dat);
        EXPECT_EQ(again.answer, expected.answer) << repeat.size();
        EXPECT_EQ(again.dat, window.dat) << repeat.size();
      }
    }
  }
  // Both outcomes were compared, not only windows that draw nothing.
  EXPECT_GT(refusals, 0);
  EXPECT_GT(drawn, 0);
}

TEST_F(QuietRun, OnlyTheExactTwinOfADialogModeIsQuiet) {
  // Letters in the other case, no slash, no such mode, an immediate mode
  // (none has a twin), the prefix alone: names no mode.
  for (const char16_t *sw : {u"/qR12", u"/Qr12", u"QR12", u"/QR12 ", u"/QR16",
                             u"/QR1", u"/QR9", u"/QC1", u"/Q", u"/Q/R12"}) {
    const RunFiles run = Quiet({sw, u"10", u"5", u"3"}, kDefaultDat);
    EXPECT_EQ(run.answer, kFrameOnly) << k726::test::ToUtf8(sw);
    EXPECT_EQ(run.dat, kDefaultDat);
  }
}

TEST_F(FormRun, DialogSwitchesWithValuesStillOpenTheWindow) {
  for (const DocMode &mode : kDocModes) {
    Host(kHost);
    bool shown = false;
    Run({mode.sw, u"1", u"2", u"3"}, [&](TForm1 &f) {
      shown = true;
      ui::TEdit *edits[] = {f.EditA1, f.EditA2, f.EditA3};
      for (size_t i = 0; i < mode.rows.size(); ++i)
        EXPECT_EQ(edits[i]->Text(), mode.rows[i].value) << i;
      // Closed by the close box.
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Answer(), kFrameOnly);
  }
}

//===-- The settings file read back -------------------------------------===//

/// n code units of full-width spans ("９１０　" each), as UTF-8.
std::string FullWidthSpans(size_t spans) {
  std::string s;
  for (size_t i = 0; i < spans; ++i)
    s += "\xEF\xBC\x99\xEF\xBC\x91\xEF\xBC\x90\xE3\x80\x80"; // ９１０　
  return s;
}

TEST_F(FormRun, EverySettingsFileTheProgramWritesReadsBackWhole) {
  // Three span lists of 8 000 full-width spans, 32 000 code units each
  // (within what an edit box takes): some 290 000 bytes.
  const std::string spans = FullWidthSpans(8000);
  const std::string dat =
      SettingsFile({"123", "456"}, {{"c11_n", "7"},
                                    {"cc6_s", spans.c_str()},
                                    {"cc9_x", spans.c_str()},
                                    {"cc9_y", spans.c_str()}});
  ASSERT_GT(dat.size(), 256u << 10);
  // Every text line at an edit box's longest is read too.
  ASSERT_LE(dat.size(), k726::DatFileLimit());
  Dat(dat);
  Run({});
  EXPECT_EQ(SavedDat(), dat);
  // A quiet run draws from the stored lists, not from the defaults.
  Host(kHost);
  Run({u"/QC9"});
  EXPECT_NE(Answer(), kFrameOnly);
  EXPECT_EQ(SavedDat(), dat);
}

TEST_F(FormRun, SettingsFileBeyondTheLimitKeepsTheLinesThatCanBeRead) {
  // A hand-made line longer than any the program writes: the lines before
  // it keep their values, the rest take their defaults.
  const std::string huge(k726::DatFileLimit(), '9');
  Dat(SettingsFile({"123", "456"},
                   {{"c11_n", "7"}, {"cc6_b", "1"}, {"cc7_r", huge.c_str()}}));
  Run({});
  EXPECT_EQ(SavedDat(),
            SettingsFile({"123", "456"}, {{"c11_n", "7"}, {"cc6_b", "1"}}));
}

TEST_F(FormRun, ANulDamagesOnlyItsOwnLine) {
  const std::string_view kLast = kDocSettingsNames[kSettingsLines - 1];
  // "@" stands for the NUL byte in the texts below.
  auto withNul = [](std::string s) {
    std::replace(s.begin(), s.end(), '@', '\0');
    return s;
  };
  struct Case {
    const char *what;
    std::string dat, saved;
  };
  const Case cases[] = {
      {"in the first line",
       SettingsFile({"12@3", "456"}, {{"c11_n", "7"}, {"cc16_n", "5"}}),
       SettingsFile({"50", "456"}, {{"c11_n", "7"}, {"cc16_n", "5"}})},
      {"in a middle line",
       SettingsFile({"123", "456"}, {{"c11_n", "7@"}, {"cc16_n", "5"}}),
       SettingsFile({"123", "456"}, {{"cc16_n", "5"}})},
      {"a line of it alone",
       SettingsFile({"123", "456"}, {{"c11_n", "@"}, {"cc16_n", "5"}}),
       SettingsFile({"123", "456"}, {{"cc16_n", "5"}})},
      {"in the last line",
       SettingsFile({"123", "456"}, {{"c11_n", "7"}, {kLast, "1@"}}),
       SettingsFile({"123", "456"}, {{"c11_n", "7"}})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Dat(withNul(c.dat));
    Run({});
    EXPECT_EQ(SavedDat(), c.saved);
  }
  SCOPED_TRACE("UTF-16");
  // "123", "4@56", "7", the rest absent: UTF-16 LE with its mark.
  std::string utf16 = "\xFF\xFE";
  for (char c : withNul("123\r\n4@56\r\n7\r\n"))
    utf16 += std::string{c, '\0'};
  Dat(utf16);
  Run({});
  EXPECT_EQ(SavedDat(), SettingsFile({"123", "50"}, {{"lgrp", "7"}}));
}

TEST_F(FormRun, LargestNumbersAreStoredAsTheLargestThatReadBack) {
  // DBL_MAX prints as 1.79769313486232E308 at 15 digits, beyond every
  // double: the next run read it as 0.
  Dat(SettingsFile({}, {{"c10_r", "1.7976931348623157E308"},
                        {"c10_h", "-1.7976931348623157E308"}}));
  Run({});
  const std::string once = SavedDat();
  EXPECT_EQ(once, SettingsFile({}, {{"c10_r", "1.79769313486231E308"},
                                    {"c10_h", "-1.79769313486231E308"}}));
  Run({});
  EXPECT_EQ(SavedDat(), once);
}

TEST_F(QuietRun, StoredCountsComeBackAsTheyWere) {
  // Every count typed into a row, holding a value its box shows otherwise
  // (-2, hand-edited or from an older file): the quiet run without values
  // leaves it as it was.
  int checked = 0;
  for (const k726::DialogMode &mode : k726::DialogModes())
    for (const k726::InputRow &row : mode.rows) {
      if (!row.caption || row.store != k726::RowStore::TypedCount)
        continue;
      const auto lines = k726::DatLines();
      const auto it = std::find_if(lines.begin(), lines.end(), [&](auto &d) {
        return d.field == row.field;
      });
      ASSERT_NE(it, lines.end());
      const size_t line = static_cast<size_t>(it - lines.begin()) + 1;
      SCOPED_TRACE(k726::test::ToUtf8(mode.sw) + " line " +
                   std::to_string(line));
      const std::string dat =
          SettingsFile({}, {{kDocSettingsNames[line - 1], "-2"}});
      EXPECT_EQ(Quiet({k726::QuietSwitch(mode.sw)}, dat).dat, dat);
      ++checked;
    }
  EXPECT_GE(checked, 6); // lines 27, 29, 30, 31, 37, 41 at least
}

TEST_F(FormRun, SettingsFileThatFailsToReadIsKept) {
  // A disk error while the settings are read: the run takes the defaults
  // and the file stays as it was, instead of being replaced by them.
  const std::string dat = SettingsFile({"123", "456"}, {{"c11_n", "7"}});
  for (long n = 1;; ++n) {
    SCOPED_TRACE("read #" + std::to_string(n));
    Host(kHost);
    Dat(dat);
    k726::fault::Plan plan;
    plan.op = k726::fault::Op::Read;
    plan.n = n;
    plan.kind = k726::fault::Kind::IoError;
    plan.firedFile = (dir_ / "fired").string();
    std::filesystem::remove(dir_ / "fired");
    k726::fault::Arm(plan);
    Run({u"/R9"});
    k726::fault::Disarm();
    if (!k726::fault::Fired())
      break;
    // Whichever read failed, the settings are the old ones or, when only
    // the check for an unchanged file failed, written anew the same.
    EXPECT_EQ(SavedDat(), dat);
    if (Read("fired").find("JWC_TEMP.TXT") != std::string::npos) {
      // The host's file that fails part-way is no file: no shorter model.
      EXPECT_EQ(Answer().find("ci "), std::string::npos) << Answer();
    }
  }
}

} // namespace
