//===- app/Unit1.h - The program's one window, TForm1 ----------*- C++ -*-===//
//
// TForm1 is the main form and the whole run: its show event decides between
// a settings run (no argument), an immediate run (an immediate mode, a quiet
// switch such as "/QR12", or a first argument that names no mode) and a
// dialog run (a mode of the dialog-mode table); its handlers read the pages
// and construct; its close event writes the answer file and the settings
// file. The exchange object lives in JG
// from the show event to the close event, and every command of the run goes
// into its buffer in between.
//
// Every run with an argument is framed by attribute commands: the opening
// ones name the layer group, layer, colour 9, line type and width of the new
// entities; the closing ones name the host's own layer group and layer
// again when the run sent another one. The frame is closed once per run,
// however the run ends.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "app/Measure.h"
#include "app/RunReport.h"
#include "exchange/JwwGaibu.h"
#include "ui/Controls.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The window's caption and the application's title, one text for both.
inline constexpr std::u16string_view kProgramTitle = u"k726 - 補助線の作図";

namespace k726 {
struct DialogMode;
}

class TForm1 : public ui::TForm {
public:
  explicit TForm1(ui::TApplication &app);
  ~TForm1() override;

  // Controls, created from one table in tab order; owned by the tree.
  ui::TPageControl *PageControl1 = nullptr;
  ui::TTabSheet *TabSheet1 = nullptr;
  ui::TLabel *LabelA1 = nullptr;
  ui::TEdit *EditA1 = nullptr;
  ui::TLabel *LabelA2 = nullptr;
  ui::TEdit *EditA2 = nullptr;
  ui::TLabel *LabelA3 = nullptr;
  ui::TEdit *EditA3 = nullptr;
  ui::TLabel *LabelReading = nullptr; // the reading line under the rows
  ui::TTabSheet *TabSheet2 = nullptr;
  ui::TLabel *Label1 = nullptr;
  ui::TComboBox *ComboBox1 = nullptr;
  ui::TLabel *Label2 = nullptr;
  ui::TComboBox *ComboBox2 = nullptr;
  ui::TLabel *Label3 = nullptr;
  ui::TComboBox *ComboBox3 = nullptr;
  ui::TLabel *Label4 = nullptr;
  ui::TComboBox *ComboBox4 = nullptr;
  // Page "注記(&3)" and its rows: made only for a mode with notes rows
  // (DialogMode::notes), null in every other run.
  ui::TTabSheet *TabSheet3 = nullptr;
  ui::TLabel *LabelB1 = nullptr;
  ui::TEdit *EditB1 = nullptr;
  ui::TLabel *LabelB2 = nullptr;
  ui::TEdit *EditB2 = nullptr;
  ui::TLabel *LabelB3 = nullptr;
  ui::TEdit *EditB3 = nullptr;
  ui::TPanel *Panel2 = nullptr;
  ui::TButton *Button1 = nullptr;
  ui::TButton *Button2 = nullptr;

  // Handlers.
  void FormShow();
  void FormClose();
  /// "ＯＫ (&Y)": reads the pages, checks, constructs and closes.
  void Button1Click();
  /// "キャンセル (&N)": closes without reading the pages.
  void Button2Click();
  /// The reading line: what the row with the focus reads as, or why it
  /// does not read; empty while the focus is in no row.
  void ShowReading();
  /// A refused OK: the refused row takes the focus with its text selected,
  /// the window beeps and the reading line says why. Nothing for a check
  /// that gives no reason.
  void ShowRefusal();

  /// What row i (0 to 2) of page "作図(&1)" reads as with its box's text
  /// now, for the reading line; ok with nothing to show for a hidden row and
  /// outside a dialog run.
  k726::RowReading ReadingOfRow(size_t i) const;
  /// After a refused OK or a refused quiet run, the first refused row (0 to
  /// 2; 3 to 5 for the rows of page "注記(&3)"); -1 when every row read but
  /// the mode's check refused without naming a row, or when nothing was
  /// refused.
  int RefusedRow() const { return refusedRow_; }
  /// Why the last OK or quiet run was refused: after OK "caption：reason"
  /// ("分割数：2～10000 の整数を入力してください"), after a quiet run the
  /// whole sentence that names the switch, the argument and its text
  /// ("/QC6: 値2「455」（両　側）：0 か 1 を入力してください"). Empty when
  /// nothing was refused.
  const std::u16string &RefusalSentence() const { return refusal_; }

  /// Sets the defaults and the window's position 50, 50, then reads the
  /// settings file over them.
  void OpenDatFile();
  /// Writes every line of the settings file; a failed write keeps the
  /// previous file.
  void SaveDatFile();

  /// Where the run records a file it could not read or write; set by the
  /// program block before the form is shown, never null during a run.
  k726::RunReport *Report = nullptr;
  /// Memory ran out: the model and the buffer are released, and the host's
  /// file, unless this run already answered it, is deleted or emptied so
  /// that it is not taken for an answer. The form stays as it is.
  void AbandonRun();
  /// The answer file of the program at exeName deleted or emptied: for a
  /// run that ran out of memory before its form existed.
  static void DiscardAnswer(const std::u16string &exeName);
  /// Whether AbandonRun ran: the run failed even if its problem could not
  /// be recorded.
  bool RanOutOfMemory() const { return ranOutOfMemory_; }

private:
  std::u16string AppPath; // folder of the executable, with its separator
  std::u16string DatFile; // the settings file

public:
  std::unique_ptr<TJGdata> JG; // from the show event to the close event

  // The fields of the settings file. Their defaults have one home, the
  // settings-file table (SettingsFormat.cpp); the constructor sets them from
  // it, and OpenDatFile again before it reads the file.
  //
  // Attributes of the new entities (settings page); -1 / 0: the host's own.
  int32_t lgrp{};
  int32_t lay{};
  int32_t ltp{}; // position in the line-type list
  int32_t wid{};
  // Inputs of the dialog modes, carried by the settings file.
  double c10_r{};
  double c10_h{};
  double c10_a{};
  int32_t c11_n{};
  double c12_r{};
  double c12_d{};
  int32_t c12_n{};
  double c13_a{};
  double c13_d{};
  int32_t c13_n{};
  double c14_a{};
  double c14_d{};
  int32_t c14_n{};
  double c15_d{};
  int32_t c15_n{};
  double cc4_d{};  // "/C4": spacing of the points
  double cc5_a{};  // "/C5": start angle in degrees
  double cc5_d{};  // "/C5": angle increment in degrees
  int32_t cc5_n{}; // "/C5": number of lines
  // Measures are kept as typed (full-width digits, "3@910" lists): the
  // next run shows the text the user wrote, not a number made of it.
  std::u16string cc6_s;   // "/C6": span list of the offsets
  int32_t cc6_b{};        // "/C6": 1 for both sides
  std::u16string cc7_g;   // "/C7": slope
  int32_t cc7_d{};        // "/C7": 1 along, 2 against the base, 3 both
  int32_t cc7_r{};        // "/C7": 1 rays rising from P1, 2 falling
  int32_t cc8_n{};        // "/C8": number of parts
  std::u16string cc9_x;   // "/C9": span list along the X axis
  std::u16string cc9_y;   // "/C9": span list along the Y axis
  std::u16string cc9_e;   // "/C9": overhang of the axes
  std::u16string cc10_g1; // "/C10": slope of the plane of eave 1
  std::u16string cc10_g2; // "/C10": slope of the plane of eave 2
  int32_t cc11_n{};       // "/C11": number of equal lengths per chain
  std::u16string cc12_d;  // "/C12": spacing along the chains
  std::u16string cc13_h;  // "/C13": rise of the arc, signed
  std::u16string cc14_r;  // "/C14": radius of the tangent circle
  int32_t cc16_n{};       // "/C16": number of equal lengths per ellipse
  std::u16string cc17_x;  // "/C17": span list along the X axis
  std::u16string cc17_y;  // "/C17": span list along the Y axis
  std::u16string cc17_l;  // "/C17": names of the first X and Y axes
  std::u16string cc17_d;  // "/C17": symbol diameter on paper, mm
  int32_t cc17_t{};       // "/C17": the host's text type 1..10
  int32_t cc17_s{};       // "/C17": 1 start sides, 2 both sides
  std::u16string cc18_b;  // "/C18": side of a column
  std::u16string cc19_p;  // "/C19": largest pitch along the chains
  int32_t cc19_e{};       // "/C19": 1 for points at the ends of open chains
  std::u16string cc20_p;  // "/C20": largest pitch along the first line
  int32_t cc20_e{};       // "/C20": 1 for the segments at the range's ends
  int32_t cc6_l{};        // "/C6": 1 for segments over the line's extent
  std::u16string cc21_g;  // "/C21": slope of every side, or one per side
  std::u16string cc21_o;  // "/C21": overhang (軒の出) of the eaves

private:
  void Problem(std::string message);
  /// What the run handled as designed but the user may want to know.
  void Note(std::string message);
  /// Runs a handler; an allocation that fails inside it abandons the run
  /// and closes the form.
  template <typename Handler> void Guarded(Handler handler);

  /// A run without a window draws nothing for a refused value (a quiet
  /// argument, the angle of "/R4" or "/R7"): RefusalSentence is said where
  /// the user can see it.
  void SayRefusal();
  void SendOpening();
  void SendClosing();
  void PrepareInputPage();
  bool ReadInputPage();
  /// The run of the quiet twin of mode.
  void RunQuietMode(const k726::DialogMode &mode);
  /// The refusal of a check that refused rows which all read; quiet: the
  /// sentence of a quiet run.
  void CheckRefused(const k726::DialogMode &mode, bool quiet);
  /// The row whose edit box has the focus, -1 for none.
  int FocusedRow() const;
  void FillSettingsPage();
  void ReadSettingsPage();

  const k726::DialogMode *dialogMode_ = nullptr; // the run's dialog mode
  bool frameOpen_ = false; // opening commands sent, closing ones not yet
  // The layer group and layer of the last opening commands: the closing
  // commands undo what was sent, even after a page read that did not end
  // in a construction.
  int32_t sentLgrp_ = -1, sentLay_ = -1;
  bool answered_ = false; // SaveTempFile has run (or the answer was dropped)
  bool ranOutOfMemory_ = false;
  bool datLoaded_ = false; // OpenDatFile ran to its end
  // The fields hold a quiet run's values instead of the stored ones.
  bool quietValuesIn_ = false;
  // The texts the rows' boxes opened with, and the last refusal.
  std::array<std::u16string, 3> opened_;
  std::array<std::u16string, 3> notesOpened_; // page "注記(&3)"
  int refusedRow_ = -1;
  std::u16string refusal_;
};

/// The main form of the running program, as the program block created it;
/// nullptr outside a run.
extern TForm1 *Form1;
