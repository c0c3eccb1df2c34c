//===- tests/ui/NavigationTest.cpp - Tab order, mnemonics, Enter and Esc --===//
//
// The keyboard rules both backends share, on a form shaped like the
// program's: two pages, a bottom panel with the default and cancel buttons,
// and hidden controls that must take no key.
//
//===----------------------------------------------------------------------===//
#include "ui/Navigation.h"

#include "ui/Controls.h"
#include "ui/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

class KeysForm : public TForm {
public:
  explicit KeysForm(TApplication &app) : TForm(app, u"Keys") {
    // Hidden, and first in the tree: no key may reach it.
    hiddenOk = &Add<TButton>(u"HiddenOk");
    hiddenOk->Default = hiddenOk->Cancel = true;
    hiddenOk->SetCaption(u"&Y");
    hiddenOk->SetVisible(false);
    hiddenOk->OnClick = [this] { pressed.push_back(u"HiddenOk"); };

    pages = &Add<TPageControl>(u"Pages");
    input = &pages->Add<TTabSheet>(u"Input");
    input->SetCaption(u"作図(&1)");
    settings = &pages->Add<TTabSheet>(u"Settings");
    settings->SetCaption(u"設定(&2)");
    pages->SetActivePage(input);
    input->Add<TLabel>(u"Label").SetCaption(u"&Label");
    edit1 = &input->Add<TEdit>(u"Edit1");
    hiddenEdit = &input->Add<TEdit>(u"HiddenEdit");
    hiddenEdit->SetVisible(false);
    edit2 = &input->Add<TEdit>(u"Edit2");
    combo = &settings->Add<TComboBox>(u"Combo");
    apply = &settings->Add<TButton>(u"Apply");
    apply->SetCaption(u"&Apply");
    apply->OnClick = [this] { pressed.push_back(u"Apply"); };

    auto &bottom = Add<TPanel>(u"Bottom");
    ok = &bottom.Add<TButton>(u"Ok");
    ok->SetCaption(u"ＯＫ (&Y)");
    ok->Default = true;
    ok->OnClick = [this] { pressed.push_back(u"Ok"); };
    cancel = &bottom.Add<TButton>(u"Cancel");
    cancel->SetCaption(u"キャンセル (&N)");
    cancel->Cancel = true;
    cancel->OnClick = [this] { pressed.push_back(u"Cancel"); };

    auto &hiddenPanel = Add<TPanel>(u"HiddenPanel");
    hiddenPanel.SetVisible(false);
    auto &inside = hiddenPanel.Add<TButton>(u"Inside");
    inside.SetCaption(u"&Z");
    inside.Default = true;
  }
  TButton *hiddenOk, *apply, *ok, *cancel;
  TPageControl *pages;
  TTabSheet *input, *settings;
  TEdit *edit1, *hiddenEdit, *edit2;
  TComboBox *combo;
  std::vector<std::u16string> pressed;
};

struct App {
  HeadlessBackend backend;
  TApplication app{backend, u"/x/prog", {}};
  KeysForm *form = nullptr;
  App() { app.CreateForm(form); }
};

std::vector<std::u16string> Names(const std::vector<TControl *> &order) {
  std::vector<std::u16string> names;
  for (const TControl *c : order)
    names.push_back(c->Name());
  return names;
}

TEST(TabOrder, VisibleControlsInCreationOrderThroughPanelsAndTheActivePage) {
  App a;
  using V = std::vector<std::u16string>;
  EXPECT_EQ(Names(TabOrder(*a.form)),
            (V{u"Pages", u"Edit1", u"Edit2", u"Ok", u"Cancel"}));
  a.form->pages->SetActivePage(a.form->settings);
  EXPECT_EQ(Names(TabOrder(*a.form)),
            (V{u"Pages", u"Combo", u"Apply", u"Ok", u"Cancel"}));
  // A backend that cannot focus a control leaves it out.
  auto noEdits = [](const TControl &c) {
    return c.Kind() != ControlKind::Edit;
  };
  a.form->pages->SetActivePage(a.form->input);
  EXPECT_EQ(Names(TabOrder(*a.form, noEdits)), (V{u"Pages", u"Ok", u"Cancel"}));
}

TEST(TabOrder, StepsWrapAndStartAtAnEndWithoutAFocus) {
  App a;
  const auto order = TabOrder(*a.form); // Pages Edit1 Edit2 Ok Cancel
  struct Case {
    const TControl *from;
    int dir;
    int to;
  };
  const Case cases[] = {
      {a.form->edit1, 1, 2},
      {a.form->cancel, 1, 0},
      {a.form->pages, -1, 4},
      {nullptr, 1, 0},
      {nullptr, -1, 4},
      {a.form->hiddenEdit, 1, 0}, // not in the order: as without a focus
  };
  for (const Case &c : cases)
    EXPECT_EQ(NextInOrder(order, c.from, c.dir), c.to)
        << (c.from ? std::string(c.from->Name().begin(), c.from->Name().end())
                   : "none")
        << " dir " << c.dir;
  EXPECT_EQ(NextInOrder({}, nullptr, 1), -1);
}

TEST(InitialFocus, TheFormsActiveControlWhenItCanTakeTheFocus) {
  App a;
  KeysForm &f = *a.form;
  EXPECT_EQ(InitialFocus(f), f.pages); // none named: the first in order
  f.SetActiveControl(f.edit2);
  EXPECT_EQ(InitialFocus(f), f.edit2);
  // Hidden, on the page behind, or refused by the backend: the first.
  for (TControl *c : {static_cast<TControl *>(f.hiddenEdit),
                      static_cast<TControl *>(f.combo)}) {
    f.SetActiveControl(c);
    EXPECT_EQ(InitialFocus(f), f.pages);
  }
  f.SetActiveControl(f.edit1);
  auto noEdits = [](const TControl &c) {
    return c.Kind() != ControlKind::Edit;
  };
  EXPECT_EQ(InitialFocus(f, noEdits), f.pages);
  // A control of another form is not this one's.
  KeysForm *other = nullptr;
  a.app.CreateForm(other);
  f.SetActiveControl(other->edit2);
  EXPECT_EQ(f.ActiveControl(), f.edit1);
}

TEST(HeadlessBackend, TabSelectsWhatItEntersAndTypingReplacesOnlyThat) {
  App a;
  a.form->SetActiveControl(a.form->edit1);
  a.form->edit1->SetText(u"100");
  a.form->edit2->SetText(u"10");
  a.backend.Interact = [](TForm &form) {
    auto &f = static_cast<KeysForm &>(form);
    TypeText(f, u"5");
    TypeText(f, u"0");
    EXPECT_EQ(f.edit1->Text(), u"50");
    PressTab(f);
    EXPECT_EQ(f.ActiveControl(), f.edit2); // the hidden box is passed by
    TypeText(f, u"2");
    EXPECT_EQ(f.edit2->Text(), u"2");
    PressTab(f, -1);
    PressTab(f);
    TypeText(f, u"3");
    EXPECT_EQ(f.edit2->Text(), u"3");
    // The page turned by its mnemonic takes the focus from the page
    // behind; typed text then reaches no box.
    PressMnemonic(f, u'2');
    EXPECT_EQ(f.ActiveControl(), f.pages);
    EXPECT_FALSE(TypeText(f, u"9"));
    PressTab(f);
    EXPECT_EQ(f.ActiveControl(), f.combo);
  };
  a.app.Run();
  EXPECT_TRUE(a.backend.Interacted());
}

TEST(TForm, FocusEventsRunExitThenEnterOnEachMove) {
  App a;
  KeysForm &f = *a.form;
  std::vector<std::u16string> events;
  for (TControl *c : std::vector<TControl *>{f.edit1, f.edit2, f.ok}) {
    c->OnEnter = [&events, c] { events.push_back(u"enter " + c->Name()); };
    c->OnExit = [&events, c] { events.push_back(u"exit " + c->Name()); };
  }
  f.SetActiveControl(f.edit1); // the program's choice counts too
  a.backend.Interact = [&](TForm &) {
    PressTab(f); // the hidden box is passed by
    PressTab(f);
    f.SetActiveControl(f.edit2);
    f.SetActiveControlFromUser(f.edit2); // no move, no event
    f.Close();
    f.SetActiveControlFromUser(f.edit1); // a closed form tells nobody
  };
  a.app.Run();
  EXPECT_EQ(events, (std::vector<std::u16string>{u"enter Edit1", u"exit Edit1",
                                                 u"enter Edit2", u"exit Edit2",
                                                 u"enter Ok", u"exit Ok",
                                                 u"enter Edit2"}));
}

TEST(HeadlessBackend, ProgramFocusOnAShownWindowSelectsTheText) {
  App a;
  KeysForm &f = *a.form;
  f.edit2->SetText(u"3@");
  f.SetActiveControl(f.edit2);
  EXPECT_EQ(a.backend.Selected(), nullptr); // not shown yet: Run selects
  a.backend.Interact = [&](TForm &) {
    EXPECT_EQ(a.backend.Selected(), f.edit2);
    PressTab(f, -1);
    TypeText(f, u"1");
    EXPECT_EQ(a.backend.Selected(), nullptr);
    // Back to a box by the program, as a refused OK does: typing replaces.
    f.SetActiveControl(f.edit2);
    EXPECT_EQ(f.ActiveControl(), f.edit2);
    EXPECT_EQ(a.backend.Selected(), f.edit2);
    TypeText(f, u"3@910");
    EXPECT_EQ(f.edit2->Text(), u"3@910");
  };
  a.app.Run();
  EXPECT_TRUE(a.backend.Interacted());
}

TEST(ActivateFromUser, FocusOnThePageThatGoesMovesToThePageControl) {
  App a;
  KeysForm &f = *a.form;
  f.SetActiveControlFromUser(f.edit1);
  f.pages->ActivateFromUser(f.input); // the same page: nothing moves
  EXPECT_EQ(f.ActiveControl(), f.edit1);
  f.pages->ActivateFromUser(f.settings);
  EXPECT_EQ(f.ActiveControl(), f.pages);
  f.SetActiveControlFromUser(f.ok); // outside the pages: it stays
  f.pages->ActivateFromUser(f.input);
  EXPECT_EQ(f.ActiveControl(), f.ok);
}

TEST(TurnedPage, CtrlTabTurnsBothWaysAndWraps) {
  App a;
  EXPECT_EQ(TurnedPage(*a.form->pages, 1), a.form->settings);
  EXPECT_EQ(TurnedPage(*a.form->pages, -1), a.form->settings);
  a.form->pages->SetActivePage(a.form->settings);
  EXPECT_EQ(TurnedPage(*a.form->pages, 1), a.form->input);
  auto &empty = a.form->Add<TPageControl>(u"Empty");
  EXPECT_EQ(TurnedPage(empty, 1), nullptr);
}

TEST(MnemonicOf, TheLetterAfterASingleAmpersandUpperCased) {
  struct Case {
    std::u16string caption;
    char16_t key;
  };
  const Case cases[] = {
      {u"ＯＫ (&Y)", u'Y'},
      {u"(&y)", u'Y'},
      {u"作図(&1)", u'1'},
      {u"a&&b", 0},
      {u"a&&&c", u'C'},
      {u"&", 0},
      {u"", 0},
      {u"(&ｙ)", u'Ｙ'},
      {u"&é", u'É'},
      {u"&&", 0},
      {u"x&Yz&W", u'Y'}, // the first one counts
  };
  for (const Case &c : cases)
    EXPECT_EQ(MnemonicOf(c.caption), c.key)
        << "caption of " << c.caption.size() << " units";
}

TEST(FindMnemonic, ButtonsAndPageTabsThatCanBeSeen) {
  App a;
  KeysForm &f = *a.form;
  EXPECT_EQ(FindMnemonic(f, u'y').button, f.ok); // not the hidden &Y first
  EXPECT_EQ(FindMnemonic(f, u'N').button, f.cancel);
  const MnemonicTarget page = FindMnemonic(f, u'2');
  EXPECT_EQ(page.pageControl, f.pages);
  EXPECT_EQ(page.page, f.settings);
  // Apply sits on the inactive page; Z in a hidden panel; labels take none.
  EXPECT_FALSE(FindMnemonic(f, u'A').Found());
  EXPECT_FALSE(FindMnemonic(f, u'Z').Found());
  EXPECT_FALSE(FindMnemonic(f, u'L').Found());
  f.pages->SetActivePage(f.settings);
  EXPECT_EQ(FindMnemonic(f, u'a').button, f.apply);
}

TEST(HeadlessBackend, KeysPressWhatTheWindowWouldPress) {
  App a;
  a.backend.Interact = [](TForm &f) {
    PressMnemonic(f, u'2'); // turns the page, presses nothing
    PressMnemonic(f, u'a');
    PressEscape(f);
    PressEnter(f);
    PressMnemonic(f, u'q'); // nothing has it
  };
  a.app.Run();
  EXPECT_EQ(a.form->pages->ActivePage(), a.form->settings);
  // The hidden button before them in the tree, which is both Default and
  // Cancel, is never pressed.
  EXPECT_EQ(a.form->pressed,
            (std::vector<std::u16string>{u"Apply", u"Cancel", u"Ok"}));
}

TEST(FindDefaultButton, OnlyVisibleButtonsAndNoneWithoutOne) {
  App a;
  EXPECT_EQ(FindDefaultButton(*a.form), a.form->ok);
  EXPECT_EQ(FindCancelButton(*a.form), a.form->cancel);
  a.form->ok->SetVisible(false);
  EXPECT_EQ(FindDefaultButton(*a.form), nullptr);
}

} // namespace
