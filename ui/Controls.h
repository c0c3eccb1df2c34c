//===- ui/Controls.h - The program's small control layer -------*- C++ -*-===//
//
// Portable controls in place of a form library: an application object, a
// form, a panel, buttons, a page control with pages, labels, edit boxes and
// combo boxes -- only what the program's one window needs.
//
// The controls hold all state (captions, texts, items, selection, the form's
// placement) and the program's events (a click, a changed text, the focus
// entering or leaving a control), which fire whichever backend the change
// came through. A Backend realises the tree as native windows and keeps the
// two in step: a setter called by the program notifies the backend
// (PropertyChanged); what the user does arrives through the *FromUser
// operations, which update the state without notifying back. The program's
// logic therefore reads and writes plain C++ objects and runs unchanged on
// the headless backend (tests, the Linux build) and on the Win32 one.
//
// Portable code never sees a native handle.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Backend;
class TApplication;
class TForm;

enum class ControlKind {
  Form,
  Panel,
  Button,
  PageControl,
  TabSheet,
  Label,
  Edit,
  ComboBox
};

/// How a control takes its place in its parent: at its bounds, along the
/// bottom edge (full width, its own height) or filling what remains.
enum class TAlign { None, Bottom, Client };

enum class TWindowState { Normal, Minimized };

/// Sizeable: a resizable frame. Single: a fixed frame of one line.
enum class TBorderStyle { Sizeable, Single };

/// DropDownList: choose an item only. DropDown: items plus free text.
enum class TComboStyle { DropDownList, DropDown };

/// RGB packed as r + g * 256 + b * 65536.
using TColor = uint32_t;
inline constexpr TColor clMoneyGreen = 192u + 220u * 256u + 192u * 65536u;
inline constexpr TColor clBtnFace = 240u + 240u * 256u + 240u * 65536u;

/// What changed, for Backend::PropertyChanged. The backend reads the new
/// value back from the control; a notification may arrive before the
/// backend has realised the control (then it is picked up on realising).
enum class Prop {
  Caption,
  Text, // an edit's text, a combo box's text (and its selection)
  Visible,
  Items,     // a combo box's items; selection and text are to be re-read
  ItemIndex, // a combo box's selection, and with it its text
  ActivePage,
  WindowState,
  Placement, // a form's position (FormLeft/FormTop), a control's bounds
  Focus,     // a form's active control
};

/// Base of every control. A control owns its children; their order is the
/// order of creation, which is also the tab order within the parent.
class TControl {
public:
  virtual ~TControl();
  TControl(const TControl &) = delete;
  TControl &operator=(const TControl &) = delete;

  ControlKind Kind() const { return kind_; }
  const std::u16string &Name() const { return name_; }
  TControl *Parent() const { return parent_; }
  const std::vector<std::unique_ptr<TControl>> &Children() const {
    return children_;
  }
  /// The form this control belongs to (itself for a form).
  TForm &OwnerForm();

  /// Creates a child control of type T named name.
  template <typename T> T &Add(std::u16string name) {
    auto child = std::unique_ptr<T>(new T(this, std::move(name)));
    T &ref = *child;
    children_.push_back(std::move(child));
    return ref;
  }

  // Place within the parent's client area, in pixels. Fixed once created.
  int Left = 0, Top = 0, Width = 0, Height = 0;
  TAlign Align = TAlign::None;
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  /// Caption of a form, page, label or button.
  const std::u16string &Caption() const { return caption_; }
  void SetCaption(std::u16string caption);

  /// The input method editor is kept off for numeric inputs.
  bool ImeDisabled = false;

  /// The keyboard focus came to this control, or left it for another one
  /// (see TForm::ActiveControl); Exit of the old control runs first.
  std::function<void()> OnEnter;
  std::function<void()> OnExit;

protected:
  TControl(ControlKind kind, TControl *parent, std::u16string name);
  void Notify(Prop p);

private:
  ControlKind kind_;
  TControl *parent_;
  std::u16string name_;
  std::vector<std::unique_ptr<TControl>> children_;
  bool visible_ = true;
  std::u16string caption_;
};

class TPanel : public TControl {
public:
  TColor Color = clBtnFace;

protected:
  friend class TControl;
  TPanel(TControl *parent, std::u16string name)
      : TControl(ControlKind::Panel, parent, std::move(name)) {}
};

class TButton : public TControl {
public:
  bool Default = false; // Enter presses it
  bool Cancel = false;  // Esc presses it
  std::function<void()> OnClick;
  /// A press by the user (mouse, Enter, Esc or mnemonic).
  void Click();

protected:
  friend class TControl;
  TButton(TControl *parent, std::u16string name)
      : TControl(ControlKind::Button, parent, std::move(name)) {}
};

class TLabel : public TControl {
public:
  /// Character height in pixels at the form's density (as the form's
  /// FontHeight); 0 takes the form's font.
  int FontHeight = 0;

protected:
  friend class TControl;
  TLabel(TControl *parent, std::u16string name)
      : TControl(ControlKind::Label, parent, std::move(name)) {}
};

class TEdit : public TControl {
public:
  const std::u16string &Text() const { return text_; }
  void SetText(std::u16string text);
  /// The user typed: state only, no notification back.
  void SetTextFromUser(std::u16string text);
  /// The text changed, by the program or by the user; runs once the new
  /// text is in place, and not for a text set to what it was.
  std::function<void()> OnChange;

protected:
  friend class TControl;
  TEdit(TControl *parent, std::u16string name)
      : TControl(ControlKind::Edit, parent, std::move(name)) {}

private:
  std::u16string text_;
};

class TComboBox : public TControl {
public:
  TComboStyle Style = TComboStyle::DropDownList;

  const std::vector<std::u16string> &Items() const { return items_; }
  void ClearItems();
  void AddItem(std::u16string item);
  void SetItems(std::vector<std::u16string> items);

  /// Selected position, -1 for none.
  int ItemIndex() const { return itemIndex_; }
  /// A position outside the items selects nothing (-1).
  void SetItemIndex(int index);

  /// The edit text (DropDown) or the selected item's text (DropDownList).
  const std::u16string &Text() const { return text_; }
  /// Sets the text; in a DropDownList it selects the matching item or none.
  void SetText(std::u16string text);

  void SelectFromUser(int index);
  void SetTextFromUser(std::u16string text);

protected:
  friend class TControl;
  TComboBox(TControl *parent, std::u16string name)
      : TControl(ControlKind::ComboBox, parent, std::move(name)) {}

private:
  std::vector<std::u16string> items_;
  int itemIndex_ = -1;
  std::u16string text_;
};

class TTabSheet : public TControl {
protected:
  friend class TControl;
  TTabSheet(TControl *parent, std::u16string name)
      : TControl(ControlKind::TabSheet, parent, std::move(name)) {}
};

/// Its TTabSheet children are the pages, in order.
class TPageControl : public TControl {
public:
  bool HotTrack = false;  // tabs highlighted under the mouse
  bool MultiLine = false; // tabs may wrap to several rows

  TTabSheet *ActivePage() const { return active_; }
  void SetActivePage(TTabSheet *page);
  /// The user turned to page. A focus left on the page that went away
  /// moves to the page control, as the tab the user chose takes it.
  void ActivateFromUser(TTabSheet *page);
  std::vector<TTabSheet *> Pages() const;

protected:
  friend class TControl;
  TPageControl(TControl *parent, std::u16string name)
      : TControl(ControlKind::PageControl, parent, std::move(name)) {}

private:
  TTabSheet *active_ = nullptr;
};

/// The pixel density at which a form's places, sizes and font are given.
inline constexpr int kDesignDpi = 96;

/// A length given in pixels at kDesignDpi, at dpi instead: rounded once to
/// the nearest pixel, halves away from zero. Every scaled value is made
/// from its design value this way, never from another scaled one, so a
/// window moved between scales comes back to the same pixels.
int ScaleToDpi(int px, int dpi);

/// A top-level window. Left and Top are its normal (not minimized)
/// placement on the screen, kept current by the backend while the user
/// moves it.
class TForm : public TControl {
public:
  explicit TForm(TApplication &app, std::u16string name);
  ~TForm() override;

  TApplication &Application() const { return app_; }

  int ClientWidth = 0, ClientHeight = 0;
  TColor Color = clBtnFace;
  std::u16string FontName = u"Tahoma";
  int FontHeight = 13; // pixels
  // Places, sizes and the font are given at kDesignDpi and scaled to the
  // monitor's density; false keeps them in the monitor's pixels. The
  // position (FormLeft, FormTop) is in screen pixels either way.
  bool Scaled = false;
  TBorderStyle BorderStyle = TBorderStyle::Sizeable;
  // Title-bar buttons besides the system menu (which every form has).
  bool MinimizeBox = true, MaximizeBox = true;

  int FormLeft() const { return left_; }
  int FormTop() const { return top_; }
  void SetPosition(int left, int top);
  void SetPositionFromUser(int left, int top) {
    left_ = left;
    top_ = top;
  }

  TWindowState WindowState() const { return state_; }
  void SetWindowState(TWindowState s);
  void SetWindowStateFromUser(TWindowState s) { state_ = s; }

  /// The control with the keyboard focus. The program names the one the
  /// window opens with; from then on the backend keeps it current as the
  /// focus moves. Null, or a control that cannot take the focus: the first
  /// in tab order (see InitialFocus).
  /// A change of it runs the old control's OnExit and the new one's OnEnter
  /// (not after the form closed). A shown window moves its focus to the
  /// control the program names and selects the text of a box, so that
  /// typing replaces it.
  TControl *ActiveControl() const { return active_; }
  void SetActiveControl(TControl *c);
  void SetActiveControlFromUser(TControl *c);

  std::function<void()> OnShow;
  std::function<void()> OnClose;

  /// Runs the close event at once; for the main form the application ends
  /// once the current event returns. A second call does nothing.
  void Close();
  bool Closed() const { return closed_; }

  /// Called by the backend when the form is first shown.
  void DoShow();

  Backend &GetBackend() const;

private:
  void ChangeActive(TControl *c);

  TApplication &app_;
  int left_ = 0, top_ = 0;
  TWindowState state_ = TWindowState::Normal;
  TControl *active_ = nullptr;
  bool closed_ = false;
};

/// A kind of message, with the system's icon and sound for it.
enum class TMessageKind { Warning };

/// Realises forms as native windows and runs the message loop.
class Backend {
public:
  virtual ~Backend() = default;
  /// A property of a control changed by the program.
  virtual void PropertyChanged(TControl &c, Prop p) = 0;
  /// Shows the main form (its show event runs before it becomes visible on
  /// screen) and runs the loop until the application terminates.
  virtual void Run(TApplication &app) = 0;
  /// The form closed: take its window away.
  virtual void FormClosed(TForm &form) = 0;
  /// End the loop once the current event returns.
  virtual void Terminate() = 0;
  /// The system's sound of a kind of message.
  virtual void Beep(TMessageKind kind) = 0;
  /// A message box with the kind's icon and an OK button, owned by the main
  /// form's window when that is on the screen; returns once the user has
  /// closed it, or at once where nobody can (the headless backend).
  virtual void ShowMessage(const std::u16string &text,
                           const std::u16string &caption,
                           TMessageKind kind) = 0;
};

/// The application object. Command-line arguments exclude the program name.
class TApplication {
public:
  TApplication(Backend &backend, std::u16string exeName,
               std::vector<std::u16string> args);
  ~TApplication();

  void Initialize() {}
  bool MainFormOnTaskBar = false;
  std::u16string Title;

  /// Creates a form owned by the application; the first becomes the main
  /// form.
  template <typename F> void CreateForm(F *&ref) {
    auto form = std::make_unique<F>(*this);
    F *made = form.get();
    forms_.push_back(std::move(form)); // may throw: ref is set only after
    ref = made;
    if (!mainForm_)
      mainForm_ = made;
  }

  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  /// The sound of a kind of message, as the system plays it.
  void MessageBeep(TMessageKind kind) { backend_.Beep(kind); }
  /// Shows text in a message box titled caption with an OK button; see
  /// Backend::ShowMessage.
  void ShowMessageBox(const std::u16string &text, const std::u16string &caption,
                      TMessageKind kind) {
    backend_.ShowMessage(text, caption, kind);
  }

  TForm *MainForm() const { return mainForm_; }
  Backend &GetBackend() const { return backend_; }

  /// Full path of the executable.
  const std::u16string &ExeName() const { return exeName_; }
  /// Number of arguments after the program name.
  int ParamCount() const { return static_cast<int>(args_.size()); }
  /// Argument i (1-based); 0 gives the executable; empty when absent.
  std::u16string ParamStr(int i) const;

private:
  Backend &backend_;
  std::u16string exeName_;
  std::vector<std::u16string> args_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm *mainForm_ = nullptr;
  bool terminated_ = false;
};

} // namespace ui
