//===- exchange/JwwGaibu.h - Exchange object and records ---*- C++ -*-===//
//
// TJGdata holds everything the program knows about the host and everything
// it will answer: the host's drawing settings, the indicated points, the
// selected entities (typed lists plus one arrival index EntNo), the running
// attribute state shared by the reader and the writers, and the outgoing
// buffer t_Mem of command lines.
//
// The names of fields and operations are the host exchange's vocabulary and
// are kept exactly. The implementation is split by concern:
//   JwwGaibu.cpp        construction, defaults, S_Init, SendMem
//   AnswerLines.cpp     the buffer t_Mem: the answer's bytes (AnswerLines.h)
//   JwwGaibuFile.cpp    OpenTempFile / SaveTempFile
//   TempLineReader.cpp  the tokenizer and the file's line reader
//   JwwGaibuRead.cpp    ReadTokens and ReadTempLine, the record interpreter
//   JwwGaibuAttr.cpp    attribute and header commands, colour/line numbering
//   JwwGaibuEnt.cpp     entity commands
//   JwwGaibuResend.cpp  S_EntAll / S_EntAllp and the private senders
//   JwwGaibuStore.cpp   the A_ entity store
//
//===----------------------------------------------------------------------===//
#pragma once

#include "exchange/AnswerLines.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// One indicated point; element k of IPoints is the host's point k.
struct TJwwIndPoint {
  bool flg = false; // true once the host reported this point
  double x = 0;
  double y = 0;
  int32_t sta = 0; // tag: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"

  bool operator==(const TJwwIndPoint &) const = default;
};

/// Entity kind codes: TJwwEntNo::yn of the arrival index, one per entity
/// record below (in this order) and per entity list of TJGdata.
enum : int32_t {
  kEntLine = 1,
  kEntCirc = 2,
  kEntArc = 3,
  kEntText = 4,
  kEntPnt = 5,
  kEntMark = 6,
  kEntDim = 7,
  kEntBlk = 8,
  kEntSld2 = 9,
  kEntSld3 = 10,
  kEntSld4 = 11,
  kEntSldC = 12,
  kEntSldE = 13,
  kEntSldO = 14,
  kEntSldG = 15,
};

/// One entry of the arrival index: kind code (1..15) and index in its list.
struct TJwwEntNo {
  int32_t yn = 0;
  int32_t no = 0;

  bool operator==(const TJwwEntNo &) const = default;
};

/// The attributes every entity carries. For points and marks Col is the point
/// colour, for texts the text colour. Attr bits: 1 z1, 2 z2, 4 z3, 8 z4, 16 z5.
struct TJwwEntAttr {
  int32_t IPNo = 0;
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
  int32_t Wid = 0;
  int32_t Attr = 0;

  bool operator==(const TJwwEntAttr &) const = default;
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0; // polyline number (1 = first "pl" group), 0 when none
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const TJwwEntLine &) const = default;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;

  bool operator==(const TJwwEntCircle &) const = default;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
  double sa = 0, ea = 0; // start and end angle, degrees
  double he = 0;         // flattening ratio, 1 for a circular arc
  double ka = 0;         // tilt, degrees

  bool operator==(const TJwwEntArc &) const = default;
};

struct TJwwEntText {
  TJwwEntAttr att;
  // Variant: 0 ch, 1 cv, 2 cs, 3 cr, 4 co, 5 cp, 6 ct, 7 ck, 8 cz, 9 c2.
  int32_t no = 0;
  int32_t cc = 0;                // "cc" code in force
  int32_t cn = 0;                // text type 1..10, 0 for a free size
  double mw = 0, mh = 0, md = 0; // character width, height, spacing
  double x1 = 0, y1 = 0;         // start point
  double x2 = 0, y2 = 0;         // direction vector
  std::u16string fo;             // font name
  std::u16string st;             // the text

  bool operator==(const TJwwEntText &) const = default;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0, py = 0;

  bool operator==(const TJwwEntPnt &) const = default;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0, py = 0;
  double bai = 0; // scale
  double ang = 0;
  int32_t cod = 0;

  bool operator==(const TJwwEntMark &) const = default;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin; // the dimension line
  TJwwEntText txt; // the dimension text, variant 2

  bool operator==(const TJwwEntDim &) const = default;
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0, py = 0;
  std::u16string nam;

  bool operator==(const TJwwEntBlk &) const = default;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0; // RGB fill
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const TJwwEntSld2 &) const = default;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;

  bool operator==(const TJwwEntSld3 &) const = default;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;

  bool operator==(const TJwwEntSld4 &) const = default;
};

struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0;
  double he = 0, ka = 0;
  double sa = 0, da = 0;
  int32_t fl = 0; // the record's code

  bool operator==(const TJwwEntSldC &) const = default;
};

struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0;
  double he = 0, ka = 0;
  double sa = 0, da = 0;
  double ri = 0; // inner radius

  bool operator==(const TJwwEntSldD &) const = default;
};

/// The RGB value that colour 10 stood for when an entity in colour 10 was
/// read from the host's file: the value of the last "lc10" record before it
/// that carried one (0 when none did), packed r + g * 256 + b * 65536, as
/// solids keep it in Color. Which colour counts is the entity's own: the
/// point colour of points and marks, the text colour of texts, for a
/// dimension its line, its text or the dimension itself (one value for all
/// three, the one in force at its text record).
struct TJwwEntRGB {
  int32_t ent = 0; // the entity's index in EntNo
  int32_t rgb = 0;

  bool operator==(const TJwwEntRGB &) const = default;
};

/// One segment of the polyline buffer of S_PLineSet / S_PLine.
struct TJwwPLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const TJwwPLine &) const = default;
};

/// One text type of the host's table (Mojisyu[1..10]).
struct TJwwMojisyu {
  double W = 3.0, H = 3.0, D = 0.0;
  int32_t C = 2;

  bool operator==(const TJwwMojisyu &) const = default;
};

/// What became of the host's file in TJGdata::ReadTempFile and
/// WriteTempFile, the forms of OpenTempFile and SaveTempFile (which always
/// return false) that say it.
enum class TempFileStatus {
  Done,       ///< read, or written as the answer
  Absent,     ///< no such file (read)
  Unreadable, ///< opened but not read to its end (read)
  TooLarge,   ///< the model (read) or the answer (write) does not fit in memory
  CannotWrite ///< neither replaced nor overwritten (write)
};

/// `if (!jg.ReadTempFile(file))` is true exactly when something failed.
struct TempFileResult {
  TempFileStatus status = TempFileStatus::Done;
  std::u16string file; ///< the path read or written, as given
  std::string reason;  ///< OpenError or SaveError: empty when Done
  bool ok() const { return status == TempFileStatus::Done; }
  explicit operator bool() const { return ok(); }
};

/// The exchange object.
///
/// Invariants: every list but EntRGB is a std::vector whose size equals its
/// count field (EntLineN == EntLine.size(), t_MemN == t_Mem.size(), ...);
/// growth is the vector's amortised doubling. EntN == EntNo.size() == the
/// sum of the fifteen entity counts, and every EntNo entry names a valid
/// index of its kind's list. EntRGB's entries name EntNo indices in
/// increasing order. The object owns all its texts and arrays; records are
/// plain values.
///
/// Defaults have one home: DataInit sets every field (the constructor runs
/// it), and S_Init, which DataInit calls, the running attributes; the
/// members carry no defaults of their own. RGB alone is zero from
/// construction on and changed only by "hrgb" records.
///
/// The w_ fields are the running attribute state: while OpenTempFile reads
/// the host's file they follow the host's records; after S_Init they hold the
/// last value sent in the answer, and each w_Flg* flag, while true, forces the
/// next command of its kind.
///
/// Public first: the operations, then the host's settings and the model;
/// the private bookkeeping, the senders and the running state come last.
class TJGdata {
public:
  /// An empty model with every default set (DataInit).
  TJGdata();
  ~TJGdata();
  TJGdata(const TJGdata &) = delete;
  TJGdata &operator=(const TJGdata &) = delete;

  /// Sets every field to its default: an empty model, an empty buffer.
  void DataInit();
  /// Releases the lists; only the destructor needs it.
  void DataFree();

  // --- Exchange file and buffer ---
  /// Resets the running attributes to their defaults and forces the next
  /// attribute command of every kind; call it once after OpenTempFile and
  /// before the first command. Sends nothing, keeps the buffer.
  void S_Init();
  /// Empties the outgoing buffer; a later SaveTempFile answers "hq".
  void StopJwwGaibu();
  /// Reads the host's exchange file fn (full path) into the model: its
  /// encoding from the byte-order mark (UTF-8, UTF-16, else the ANSI code
  /// page), then every line through the record rules. A missing or
  /// unreadable file leaves the defaults. Always returns false.
  bool OpenTempFile(const std::u16string &fn);
  /// Writes the buffer over fn, one line each with CR LF ("hq" when it is
  /// empty): UTF-8 with a mark when the host's file had one, else the ANSI
  /// code page. When fn cannot be replaced it is overwritten in place;
  /// when that fails too, fn is deleted or emptied. Always returns false.
  bool SaveTempFile(const std::u16string &fn);
  /// Beyond the host's interface, whose results are always false: why the
  /// last OpenTempFile read nothing and why the last SaveTempFile wrote
  /// nothing (short English texts), empty when they succeeded.
  std::string OpenError, SaveError;
  /// OpenTempFile that says what happened: Done, Absent (no such file),
  /// Unreadable (it could not be read to its end; the model is back to its
  /// defaults) or TooLarge (the model it holds does not fit in memory; the
  /// model is back to its defaults instead of std::bad_alloc reaching the
  /// caller). Reads exactly as OpenTempFile and sets OpenError as it does.
  TempFileResult ReadTempFile(const std::u16string &fn);
  /// SaveTempFile that says what happened: Done, CannotWrite (fn could not
  /// be replaced nor overwritten, and was deleted or emptied so that the
  /// host reads no part of an answer) or TooLarge (the answer's bytes do
  /// not fit in memory; fn is as it was). Writes exactly as SaveTempFile
  /// and sets SaveError as it does.
  TempFileResult WriteTempFile(const std::u16string &fn);
  /// a1 = a2, all seven fields.
  void CopyEntAttr(TJwwEntAttr &a1, const TJwwEntAttr &a2);
  /// Appends s to the buffer as one line of the answer. A line break or NUL
  /// inside becomes a space: a text cannot smuggle further commands to the
  /// host. Nothing else is checked.
  void SendMem(std::u16string_view s);

  // --- Attribute and header commands ---
  // Each sends its line only when the value differs from the last one sent
  // (or S_Init forced it); the entities sent afterwards take it. A mode of 1
  // gives a colour or line type in the mapped numbering (1..9 stay, colours
  // 10.. are the host's 101.., line types 10..18 the host's 11..19 and 19..
  // its 31..), 0 or less meaning the host's current one; mode 0 takes host
  // numbers as they are.

  /// "h#" and s: a comment line, always sent.
  void S_Comment(const std::u16string &s);
  /// "hn" and the area the host reported, always sent.
  void S_Area();
  /// Layer group 0..15 ("lg", one hexadecimal digit); forces the next S_Lay.
  void S_LGrp(int32_t lgrp);
  /// Layer 0..15 within the group ("ly").
  void S_Lay(int32_t lay);
  /// Line colour ("lc"); 1..9 basic, 101.. extended.
  void S_Col(int32_t col, int32_t mode);
  /// Line type ("lt").
  void S_Ltp(int32_t ltp, int32_t mode);
  /// Line width ("lw"), -1 for the host's current; only when the host's
  /// file carried a width.
  void S_Wid(int32_t wid);
  /// Text style ("cn"): text type 1..10 of the host's table, or 0 with a
  /// free width, height, spacing and colour ("cn0 ...").
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col,
             int32_t mode);
  /// The "cc" code 0..8 of the next texts.
  void S_Mbs(int32_t mbs);
  /// Font name of the next texts; empty or "<>" for the host's current.
  void S_Font(const std::u16string &fnt);
  /// Colour of points and marks ("pn").
  void S_PCol(int32_t col, int32_t mode);
  /// A free RGB line colour, r + g * 256 + b * 65536 ("lc10 " and the value).
  void S_SCol(int32_t col);
  /// The same from its components 0..255.
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  /// Attribute bits of the next entity (1 z1, 2 z2, 4 z3, 8 z4, 16 z5; z5
  /// wins over z4), one line each, always sent. Also as five flags.
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // --- Entity commands ---
  // Each sends one entity in the attributes sent before it. Degenerate
  // geometry (coinciding points, a radius, flattening or text vector at or
  // below 1E-10, a text without a visible character) sends nothing.
  // Angles are degrees.

  /// A line from (x1, y1) to (x2, y2).
  void S_Line(double x1, double y1, double x2, double y2);
  /// "pl": the lines up to S_PLineEnd form one polyline.
  void S_PLineStart();
  /// "#": ends the polyline.
  void S_PLineEnd();
  /// Adds a segment to the polyline buffer (sends nothing).
  void S_PLineSet(double px1, double py1, double px2, double py2);
  /// Empties the polyline buffer.
  void S_PLineReset();
  /// Sends the buffered segments: one alone as a line, several as one
  /// "pl" … "#" block. Keeps the buffer.
  void S_PLine();
  /// A point.
  void S_Ten(double x, double y);
  /// A marker point: scale bai (0 becomes 1), angle ang, code cod -7..11
  /// (others become -3).
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  /// A circle about (x, y) of radius r.
  void S_Circle(double x, double y, double r);
  /// An arc from angle sa to ea, flattening h (1 circular), tilt ka; sa = ea
  /// = 0 draws the whole ellipse.
  void S_Arc(double x, double y, double r, double sa, double ea, double h,
             double ka);
  /// A text m of kind no (0 "ch" … 9 "c2") at (x1, y1) along the vector
  /// (x2, y2).
  void S_Text(int32_t no, double x1, double y1, double x2, double y2,
              const std::u16string &m);
  /// A dimension: its line, its text along (tx2, ty2) from (tx1, ty1), and
  /// the text m (empty: the measured length).
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string &m);
  /// Filled solids in the RGB colour S_SCol set: two, three or four corners
  /// (a collapsed corner of four leaves three, a collapsed diagonal none).
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3,
                double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3,
                double y3, double x4, double y4);
  /// A round solid ("sc"), angles sa and da, code 100, 5, 0 or -1.
  void S_SolidC(double x, double y, double r, double h, double ka, double sa,
                double da, int32_t cod);
  /// A round solid ("se"), code 100 or 0.
  void S_SolidD(double x, double y, double r, double h, double ka, double sa,
                double da, int32_t cod);
  /// Annular solids ("so", "sg") with inner radius ri clearly below r.
  void S_SolidO(double x, double y, double r, double h, double ka, double sa,
                double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa,
                double da, double ri);

  // --- Re-sending the model ---
  /// Sends every entity of the model in the order of EntNo ("bz" first when
  /// the host's file had it). Overrides for all entities: a1 layer group,
  /// a2 layer (outside 0..15: the entity's own), a3 colour (10 with a8 an
  /// RGB fill for solids), a4 line type, a5 width, a6 text colour, a7 "cc"
  /// code; -1 keeps the entity's own. The Esc key stops it and empties the
  /// buffer.
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                int32_t a6, int32_t a7, int32_t a8);
  /// The same, with the lines of each host polyline joined again into
  /// "pl" … "#" blocks after all other entities.
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                 int32_t a6, int32_t a7, int32_t a8);

  // --- Entity store ---
  // The A_ operations add to the model instead of the answer, as if the
  // host had handed the entities over; S_EntAll sends them later. The
  // setters set the running attributes the next stored entities take
  // (normalised as the S_ commands do, but without forcing or sending); the
  // adders accept the same geometry as the S_ commands.

  /// Attribute setters, arguments as for the S_ command of the same name.
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col,
             int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const std::u16string &fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  /// Adders, arguments as for the S_ command of the same name.
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
             double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string &am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string &m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);

  // --- Host settings and model ---
  bool MojiCode{};   // host file was UTF-8 with a mark; answer likewise
  double Jikukaku{}; // axis angle, degrees
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{};
  double ZumenXsize{}, ZumenYsize{};
  std::array<TJwwMojisyu, 11> Mojisyu{}; // index 1..10; 0 unused
  std::array<int32_t, 356> RGB{};        // "hrgb", from element 0 on
  bool Zusun{};                          // "bz" seen
  double AreaX1{}, AreaY1{}, AreaX2{}, AreaY2{};
  int32_t CurLGrp{}, CurLay{};
  int32_t CurCol{}, CurLtp{}, CurWid{};
  int32_t CurMjs{};
  double CurMjsW{}, CurMjsH{}, CurMjsD{};
  int32_t CurMjsC{};
  std::u16string CurFont;
  std::vector<TJwwIndPoint> IPoints; // 100 elements; 1..99 used
  int32_t IPointN{};
  bool WidF{};                          // the host's file carried "lw"
  std::vector<int32_t> LGrpStat;        // 16
  std::vector<std::u16string> LGrpName; // 16
  std::vector<int32_t> LayStat;         // 256, group * 16 + layer
  std::vector<std::u16string> LayName;  // 256

  int32_t EntN{};
  std::vector<TJwwEntNo> EntNo;
  /// Beyond the host's interface: the RGB of colour 10 for each entity the
  /// reader appended in colour 10, in arrival order. Sparse, so an
  /// ordinary file adds nothing; entities of the store (A_) get no entry.
  /// The vector is its own count.
  std::vector<TJwwEntRGB> EntRGB;
  /// The rgb of EntRGB's entry for EntNo index ent, -1 when it has none.
  int32_t EntRGBOf(int32_t ent) const;
  int32_t EntLineN{};
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine; // dimension line waiting for its text
  int32_t EntCircN{};
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN{};
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN{};
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN{};
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN{};
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN{};
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN{};
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N{};
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N{};
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N{};
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN{};
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN{};
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON{};
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN{};
  std::vector<TJwwEntSldD> EntSldG;

  /// The entity kinds in code order, kEntLine to kEntSldG: calls
  /// f(code, list, count) once per kind with that kind's list and count
  /// field. The one home of the kinds' list for every walk over all of them;
  /// a new kind adds its row here.
  template <typename F> void ForEachEntKind(F &&f) { EachEntKind(*this, f); }
  template <typename F> void ForEachEntKind(F &&f) const {
    EachEntKind(*this, f);
  }
  /// The size of the list that kind code yn indexes (EntLine for kEntLine,
  /// ...); 0 for a code of no kind.
  std::size_t EntListSize(int32_t yn) const;

  int32_t t_MemN{};
  k726::AnswerLines t_Mem; // the outgoing buffer, one line each
  int32_t t_PLineN{};
  std::vector<TJwwPLine> t_PLine;

  int32_t aCol{}, aSCol{}; // RGB values recorded by the entity store

private:
  friend struct JGTestPeer; // white-box access for the unit tests

  template <typename Self, typename F> static void EachEntKind(Self &g, F &f) {
    f(kEntLine, g.EntLine, g.EntLineN);
    f(kEntCirc, g.EntCirc, g.EntCircN);
    f(kEntArc, g.EntArc, g.EntArcN);
    f(kEntText, g.EntText, g.EntTextN);
    f(kEntPnt, g.EntPnt, g.EntPntN);
    f(kEntMark, g.EntMark, g.EntMarkN);
    f(kEntDim, g.EntDim, g.EntDimN);
    f(kEntBlk, g.EntBlk, g.EntBlkN);
    f(kEntSld2, g.EntSld2, g.EntSld2N);
    f(kEntSld3, g.EntSld3, g.EntSld3N);
    f(kEntSld4, g.EntSld4, g.EntSld4N);
    f(kEntSldC, g.EntSldC, g.EntSldCN);
    f(kEntSldE, g.EntSldE, g.EntSldEN);
    f(kEntSldO, g.EntSldO, g.EntSldON);
    f(kEntSldG, g.EntSldG, g.EntSldGN);
  }

  void AddEntNo(int32_t yn, int32_t no);
  void GetCurAttr(TJwwEntAttr &att);

  /// Appends one entity of kind code: the arrival index entry (with the
  /// list's count before the append), then a zero-filled record whose att
  /// takes the running attributes. The count stays equal to the list's size.
  template <typename T>
  T &AppendEnt(int32_t code, std::vector<T> &list, int32_t &count) {
    AddEntNo(code, count);
    T &e = list.emplace_back();
    count = static_cast<int32_t>(list.size());
    GetCurAttr(e.att);
    return e;
  }
  /// The text style a new text takes from the running state: a text type of
  /// the host's table brings its measures and colour, any other the free
  /// size in force; then the "cc" code and the font.
  void FillTextStyle(TJwwEntText &t);
  /// The text style arguments as S_Mjs and A_Mjs take them: a mapped colour
  /// when mode is 1; a text type outside 0..10 becomes the host's current
  /// one, with the host's free size and colour when that is 0.
  void NormaliseMjs(int32_t &mjs, double &mw, double &mh, double &md,
                    int32_t &col, int32_t mode);
  void ReadTempLine(const std::u16string &line);
  /// The record interpreter of one line's tokens (TempLineReader.h's
  /// LineTokens, which also turn a token into text), handed to the line
  /// reader by OpenTempFile and ReadTempLine; it finds the record's rule and
  /// reads it in one of its steps: the drawing's settings, the running
  /// attributes, the markers and indicated points, the entities, the
  /// solids (act and arg: the rule's, JwwGaibuRead.cpp).
  template <typename Tokens> void ReadTokens(const Tokens &t);
  template <typename Tokens>
  void ReadSetting(const Tokens &t, int act, int arg);
  template <typename Tokens>
  void ReadAttribute(const Tokens &t, int act, int arg);
  template <typename Tokens> void ReadMarker(const Tokens &t, int act);
  template <typename Tokens> void ReadEntity(const Tokens &t, int act, int arg);
  template <typename Tokens> void ReadSolid(const Tokens &t, int act, int arg);
  /// After an entity: a colour-10 entity keeps the RGB value in force, and
  /// every entity but the plain line ends a polyline or dimension run.
  void NoteRGB(bool colour10);
  void EndEntity(bool colour10);

  int32_t MapColNo(int32_t a);
  int32_t MapLtpNo(int32_t a);
  int32_t ColNoToRGB(int32_t n);

  /// The overrides of S_EntAll and S_EntAllp by name: a layer group or
  /// layer outside 0..15, and -1 for the others, keeps the entity's own;
  /// rgb is the fill of solids when col is 10. Each sender uses those of
  /// its kind.
  struct ResendOverrides {
    int32_t lgrp, lay;     // a1, a2
    int32_t col, ltp, wid; // a3 (the point colour for points and marks), a4, a5
    int32_t tcol, mbs;     // a6 text colour, a7 "cc" code
    int32_t rgb;           // a8
  };
  void SendEntLine(int32_t i, const ResendOverrides &o);
  void SendEntCirc(int32_t i, const ResendOverrides &o);
  void SendEntArc(int32_t i, const ResendOverrides &o);
  void SendEntText(int32_t i, const ResendOverrides &o);
  void SendEntPnt(int32_t i, const ResendOverrides &o);
  void SendEntMark(int32_t i, const ResendOverrides &o);
  void SendEntDim(int32_t i, const ResendOverrides &o);
  void SendEntSld2(int32_t i, const ResendOverrides &o);
  void SendEntSld3(int32_t i, const ResendOverrides &o);
  void SendEntSld4(int32_t i, const ResendOverrides &o);
  void SendEntSldC(int32_t i, const ResendOverrides &o);
  void SendEntSldE(int32_t i, const ResendOverrides &o);
  void SendEntSldO(int32_t i, const ResendOverrides &o);
  void SendEntSldG(int32_t i, const ResendOverrides &o);
  /// The dispatch by kind code of every kind but lines (left to the walks);
  /// blocks and unknown codes send nothing.
  void SendEntByKind(const TJwwEntNo &e, const ResendOverrides &o);
  /// A line of S_EntAllp: opens the block of its curve when none is open and
  /// closes it unless the entry after probe is a line of the same curve.
  void SendEntLineP(int32_t i, int32_t probe, int32_t &openCrv,
                    const ResendOverrides &o);

  // --- Running attribute state ---
  bool w_FlgLGrp{}, w_FlgLay{}, w_FlgCol{}, w_FlgLtp{}, w_FlgWid{}, w_FlgMjs{};
  bool w_FlgMbs{}, w_FlgFont{}, w_FlgPCol{}, w_FlgSCol{};
  int32_t w_IPNo{}; // "hhp" number for the next entity
  int32_t w_LGrp{}, w_Lay{};
  int32_t w_Col{}, w_Ltp{}, w_Wid{};
  int32_t w_Mjs{};
  double w_MjsW{}, w_MjsH{}, w_MjsD{};
  int32_t w_MjsC{};
  int32_t w_Mbs{};
  std::u16string w_Font;
  int32_t w_Attr{};  // attribute bits for the next entity
  int32_t w_CrvNo{}; // "pl" records read so far
  bool w_CrvFl{};    // inside a polyline's run of lines
  bool w_DimFl{};    // between "msg" and the dimension's text
  int32_t w_PtCol{};
  int32_t w_SlCol{}; // RGB of colour 10
};
