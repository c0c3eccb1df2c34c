//===- tests/ui/ControlsTest.cpp - The control layer and headless run -----===//
//
// The state rules a backend relies on (combo selection and text, the close
// sequence, notifications only for program changes) and the headless loop
// of show, user, close box.
//
//===----------------------------------------------------------------------===//
#include "ui/Controls.h"
#include "ui/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

// A form with one combo of each style, a default and a cancel button.
class SmallForm : public TForm {
public:
  // The raw pointers are set while the form builds its tree, and the handlers capture this, so
  // they work on the counters of the very form that holds the buttons.
  explicit SmallForm(TApplication &app) : TForm(app, u"Small") {
    list = &Add<TComboBox>(u"List");
    list->SetItems({u"a", u"b", u"c"});
    free = &Add<TComboBox>(u"Free");
    free->Style = TComboStyle::DropDown;
    // The empty text is an item of its own at index 0, which puts "10" at index 1.
    free->SetItems({u"", u"10", u"20"});
    auto &panel = Add<TPanel>(u"Panel");
    ok = &panel.Add<TButton>(u"Ok");
    ok->Default = true;
    ok->OnClick = [this] {
      ++okClicks;
      Close();
    };
    cancel = &panel.Add<TButton>(u"Cancel");
    cancel->Cancel = true;
    // Only counts and leaves the form open, unlike Ok, so a test can tell a pressed Cancel from a
    // closed form.
    cancel->OnClick = [this] { ++cancelClicks; };
    OnShow = [this] { ++shows; };
    OnClose = [this] {
      ++closes;
      Close(); // a nested close must not run the event again
    };
  }
  TComboBox *list, *free;
  TButton *ok, *cancel;
  int shows = 0, closes = 0, okClicks = 0, cancelClicks = 0;
};

// The backend is declared before the application because members are initialized in that order and
// the application is constructed with it. The form pointer stays null until CreateForm fills it in
// the constructor body.
struct App {
  HeadlessBackend backend;
  TApplication app{backend, u"/x/prog", {u"/R1", u"45"}};
  SmallForm *form = nullptr;
  App() { app.CreateForm(form); }
};

TEST(TComboBox, ListSelectsOnlyAmongItsItems) {
  App a;
  TComboBox &c = *a.form->list;
  c.SetItemIndex(1);
  EXPECT_EQ(c.ItemIndex(), 1);
  EXPECT_EQ(c.Text(), u"b");
  // The three items have indexes 0 to 2, so 3 is the first one past the end: it clears the
  // selection instead of keeping item 1.
  c.SetItemIndex(3);
  EXPECT_EQ(c.ItemIndex(), -1);
  EXPECT_EQ(c.Text(), u"");
  c.SetText(u"c");
  EXPECT_EQ(c.ItemIndex(), 2);
  c.SetText(u"zz");
  EXPECT_EQ(c.ItemIndex(), -1);
  EXPECT_EQ(c.Text(), u"");
  c.SelectFromUser(0);
  c.SetTextFromUser(u"typed"); // a list has no edit part
  EXPECT_EQ(c.ItemIndex(), 0);
  EXPECT_EQ(c.Text(), u"a");
}

TEST(TComboBox, DropDownKeepsFreeText) {
  App a;
  TComboBox &c = *a.form->free;
  c.SetText(u"25");
  EXPECT_EQ(c.Text(), u"25");
  EXPECT_EQ(c.ItemIndex(), -1);
  c.SetText(u"10");
  EXPECT_EQ(c.ItemIndex(), 1);
  c.SetTextFromUser(u"abc");
  EXPECT_EQ(c.Text(), u"abc");
  EXPECT_EQ(c.ItemIndex(), -1);
  // Typed text does not depend on the items, so it outlives them.
  c.ClearItems();
  EXPECT_EQ(c.Text(), u"abc");
  EXPECT_TRUE(c.Items().empty());
}

TEST(TControl, ProgramChangesNotifyUserChangesDoNot) {
  App a;
  // Entries are counted from here, so whatever building the form has logged does not matter.
  const size_t before = a.backend.Log().size();
  a.form->list->SelectFromUser(2);
  a.form->free->SetTextFromUser(u"7");
  a.form->SetPositionFromUser(5, 6);
  EXPECT_EQ(a.backend.Log().size(), before);

  a.form->free->SetText(u"8");
  a.form->SetPosition(1, 2);
  a.form->SetVisible(false);
  a.form->SetVisible(false); // unchanged: nothing to tell
  // Four calls make three entries, as the second SetVisible(false) changes nothing. The assertion
  // stops the test before the indexing below could run past the end of the log.
  ASSERT_EQ(a.backend.Log().size(), before + 3);
  EXPECT_EQ(a.backend.Log()[before].control, u"Free");
  EXPECT_EQ(a.backend.Log()[before].prop, Prop::Text);
  EXPECT_EQ(a.backend.Log()[before + 1].prop, Prop::Placement);
  EXPECT_EQ(a.backend.Log()[before + 2].prop, Prop::Visible);
}

TEST(TEdit, ChangeEventForEveryNewTextWhoeverChangedIt) {
  App a;
  TEdit &e = a.form->Add<TEdit>(u"Edit");
  std::vector<std::u16string> seen;
  // The handler reads the text back from the control, so the new text must already be stored when
  // the event runs.
  e.OnChange = [&] { seen.push_back(e.Text()); };
  e.SetText(u"3@910");
  e.SetTextFromUser(u"3@9");
  e.SetTextFromUser(u"3@9"); // the same text: no change
  e.SetText(u"3@9");
  a.backend.Interact = [&](TForm &f) {
    // Focus given as by the user leaves the text unselected here, so the typed 1 is appended to
    // "3@9" instead of replacing it.
    f.SetActiveControlFromUser(&e);
    TypeText(f, u"1");
  };
  a.app.Run();
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"3@910", u"3@9", u"3@91"}));
}

TEST(HeadlessBackend, RecordsSoundsAndMessageBoxesAndGoesOn) {
  App a;
  // Replaces the form's own handler, so shows is not counted in this test.
  a.form->OnShow = [&] {
    a.app.ShowMessageBox(u"/QC8: 値1「x」", u"k726", TMessageKind::Warning);
    a.form->Close();
  };
  a.backend.Interact = [&](TForm &) {};
  a.app.Run(); // the box does not wait for anybody
  a.app.MessageBeep(TMessageKind::Warning);
  ASSERT_EQ(a.backend.Messages().size(), 1u);
  EXPECT_EQ(a.backend.Messages()[0].text, u"/QC8: 値1「x」");
  EXPECT_EQ(a.backend.Messages()[0].caption, u"k726");
  EXPECT_EQ(a.backend.Messages()[0].kind, TMessageKind::Warning);
  // One entry, from MessageBeep alone: the warning box is recorded as a message and adds no beep.
  EXPECT_EQ(a.backend.Beeps(),
            std::vector<TMessageKind>{TMessageKind::Warning});
  EXPECT_TRUE(a.form->Closed());
}

// Run is never called: closing the application's form is enough to terminate it. Close is entered
// three times, counting the nested call in OnClose, yet the event runs once.
TEST(TForm, CloseRunsItsEventOnceAndEndsTheApplication) {
  App a;
  a.form->Close();
  a.form->Close();
  EXPECT_EQ(a.form->closes, 1);
  EXPECT_TRUE(a.form->Closed());
  EXPECT_TRUE(a.app.Terminated());
  EXPECT_TRUE(a.backend.TerminateRequested());
  EXPECT_EQ(a.backend.ClosedForms(), std::vector<std::u16string>{u"Small"});
  // A press that arrives after the close does nothing.
  a.form->ok->Click();
  EXPECT_EQ(a.form->okClicks, 0);
}

TEST(TApplication, ParametersAndPageControl) {
  App a;
  EXPECT_EQ(a.app.ParamCount(), 2);
  EXPECT_EQ(a.app.ParamStr(0), u"/x/prog");
  EXPECT_EQ(a.app.ParamStr(2), u"45");
  EXPECT_EQ(a.app.ParamStr(3), u"");
  EXPECT_EQ(a.app.ParamStr(-1), u"");

  auto &pc = a.form->Add<TPageControl>(u"Pages");
  auto &p1 = pc.Add<TTabSheet>(u"P1");
  auto &p2 = pc.Add<TTabSheet>(u"P2");
  // A sheet added to the form itself, which the page control must neither list nor activate.
  auto &other = a.form->Add<TTabSheet>(u"Stray");
  EXPECT_EQ(pc.Pages(), (std::vector<TTabSheet *>{&p1, &p2}));
  pc.SetActivePage(&p2);
  pc.SetActivePage(&other); // not one of its pages
  EXPECT_EQ(pc.ActivePage(), &p2);
  EXPECT_EQ(&p1.OwnerForm(), a.form);
}

TEST(HeadlessBackend, ShowsThenLetsTheUserActThenClosesAsTheCloseBox) {
  App a;
  std::vector<int> seen;
  a.backend.Interact = [&](TForm &f) {
    // Reading 1 here proves that the show event ran before the user's turn. The cast holds because
    // App creates no other kind of form.
    seen.push_back(static_cast<SmallForm &>(f).shows);
    PressEscape(f);
  };
  a.app.Run();
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(a.form->cancelClicks, 1);
  EXPECT_EQ(a.form->closes, 1); // the close box after Esc did not close it
  EXPECT_TRUE(a.app.Terminated());
}

TEST(HeadlessBackend, EnterPressesTheDefaultButton) {
  App a;
  a.backend.Interact = [](TForm &f) { PressEnter(f); };
  a.app.Run();
  EXPECT_EQ(a.form->okClicks, 1);
  // Ok has already closed the form when the loop reaches its own close, which must not run the
  // event a second time.
  EXPECT_EQ(a.form->closes, 1);
  EXPECT_EQ(FindControl(*a.form, u"Cancel"), a.form->cancel);
  EXPECT_EQ(FindControl(*a.form, u"None"), nullptr);
}

TEST(HeadlessBackend, NoUserWhenTheShowEventClosedTheForm) {
  App a;
  a.form->OnShow = [&] { a.form->Close(); };
  bool called = false;
  a.backend.Interact = [&](TForm &) { called = true; };
  a.app.Run();
  EXPECT_FALSE(called);
  EXPECT_FALSE(a.backend.Interacted());
  EXPECT_EQ(a.form->closes, 1);
}

TEST(ScaleToDpi, RoundsOnceHalvesAwayFromZeroAndKeepsDesignPixels) {
  struct Case {
    int px, dpi, want;
  };
  // The result is px * dpi / 96, rounded once. 178 at 120 gives 222.5 and must become 223, where
  // rounding halves to even would give 222; -41 at 144 gives -61.5 and must become -62, where
  // adding a half and rounding down would give -61. 1 at 48 is exactly a half and goes up to 1,
  // while 1 at 47 falls just short and gives 0.
  const Case cases[] = {{271, 96, 271}, {137, 144, 206}, {41, 144, 62},
                        {85, 144, 128}, {13, 144, 20},   {271, 192, 542},
                        {13, 120, 16},  {178, 120, 223}, {-41, 144, -62},
                        {0, 192, 0},    {1, 48, 1},      {1, 47, 0},
                        {35, 168, 61},  {24, 144, 36},   {137, 192, 274}};
  for (const Case &c : cases)
    EXPECT_EQ(ScaleToDpi(c.px, c.dpi), c.want) << c.px << " at " << c.dpi;
  // At the design density every pixel stays where it is.
  for (int px = -300; px <= 300; ++px)
    EXPECT_EQ(ScaleToDpi(px, kDesignDpi), px);
}

} // namespace
