#!/usr/bin/env python3
"""Makes the user documentation from the one mode table docs/modes.json.

    python3 scripts/gen-docs.py           write every generated file
    python3 scripts/gen-docs.py --check   exit 1 when a committed file differs

Generated from docs/modes.json and the hand-written texts in docs/guide/:
  docs/guide/README-ja.txt, docs/guide/README-en.txt
      the user guides as shipped: UTF-8 with byte-order mark, CR LF;
  docs/modes.md
      the registration sheet (every command line to register, the presets
      of the window modes run by their quiet switches), then one section
      per mode, with its picture docs/img/modes/<ID>.svg and its
      example examples/modes/<ID>/ when they exist;
  README.md
      only the mode table between <!-- modes:begin --> and <!-- modes:end -->;
  app/UsageModes.inc, app/UsageQuiet.inc
      the modes' and the quiet switches' lines of the Linux executable's
      --help;
  tests/app/DocModes.h
      the dialog rows, their presets and the settings file's defaults, so
      that a test holds the program to this table;
  docs/modes-ja.html, docs/modes-en.html
      the picture sheet of the release: every mode with its picture (the
      gallery's SVG inline), its registration line, what to indicate or
      select and its inputs, in one file without script or external file.
      It takes the committed pictures, so scripts/gallery.sh runs first:
      bash scripts/regen.sh makes everything derived in that order.

A new mode or settings line is a new entry in docs/modes.json; nothing here
needs to change. Python's standard library only.
"""

import html
import json
import re
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WIDTH = 76  # display columns of the plain-text guides

BEGIN = "<!-- modes:begin -->"
END = "<!-- modes:end -->"


def version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    m = re.search(r"project\(\s*k726\s+VERSION\s+([0-9.]+)", text)
    if not m:
        sys.exit("gen-docs: no project(k726 VERSION ...) in CMakeLists.txt")
    return m.group(1)


# --- plain-text layout ------------------------------------------------------

def cols(ch):
    return 2 if unicodedata.east_asian_width(ch) in "WF" else 1


def width(text):
    return sum(cols(c) for c in text)


# A Japanese line may not begin with these, nor end with the openers.
NO_START = set("、。，．）」』］｝〕〉》・ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ)],.:;!?%")
NO_END = set("（「『［｛〔〈《([")


NBSP = "\u00a0"
# Words of the guide that a line break would make hard to read.
KEEP_WORDS = ("既定値", "指示点", "分割数", "作図数")
# A quoted label up to this width is never broken: 「キャンセル (N)」 is read
# as one word.
LABEL_COLS = 40


def tokens(text):
    """Breakable pieces: a run of Latin text up to its space, one wide
    character (with a trailing space kept attached), or a short quoted
    label as a whole."""
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        word = next((w for w in KEEP_WORDS if text.startswith(w, i)), None)
        if word:
            out.append(word)
            i += len(word)
            continue
        if c == "「":
            j = text.find("」", i)
            if j > 0 and width(text[i:j + 1]) <= LABEL_COLS:
                j += 1
                while j < len(text) and text[j] == " ":
                    j += 1
                out.append(text[i:j])
                i = j
                continue
        if cols(c) == 2:
            out.append(c)
            i += 1
            continue
        j = i
        while j < len(text) and cols(text[j]) == 1 and text[j] != " ":
            j += 1
        while j < len(text) and text[j] == " ":
            j += 1
        # Latin text that touches a wide character stays with it ("ＯＫ).
        if j < len(text) and j > i and text[j - 1] != " " and cols(text[j]) == 2 \
                and text[j] != "「":
            j += 1
        if j == i:
            j = i + 1
        # A number written against the word before it stays with it
        # ("指示点2", "色9"); after a mark it may start a line.
        prev = text[i - 1] if i > 0 else " "
        number = text[i].isdigit() or (text[i] in "−-" and text[i + 1:i + 2].isdigit())
        if out and (text[i] == NBSP or cols(prev) == 2 and number
                    and prev not in NO_START | NO_END | {"　"}):
            out[-1] += text[i:j]
        else:
            out.append(text[i:j])
        i = j
    return out


def wrap(text, first, rest, limit=WIDTH):
    """Lines of text within limit columns; first and rest prefix the first
    and the following lines."""
    lines = []
    prefix = first
    line = []  # the tokens of the line being filled
    for tok in tokens(text):
        used = width("".join(line).rstrip(" "))
        if line and width(prefix) + used + width(tok.rstrip(" ")) > limit:
            # Keep closers with what they close (a run of them, "）。", with
            # the word before it), openers with what they open.
            carry = []
            while len(line) > 1 and (carry[0] if carry else tok)[0] in NO_START:
                carry.insert(0, line.pop())
            while len(line) > 1 and line[-1][-1] in NO_END:
                carry.insert(0, line.pop())
            lines.append((prefix + "".join(line)).rstrip(" "))
            prefix = rest
            line = carry
        line.append(tok)
    lines.append((prefix + "".join(line)).rstrip(" "))
    # A no-break space holds a label to its value ("既定値 50") while wrapping.
    return [t.replace(NBSP, " ") for t in lines]


# --- the texts --------------------------------------------------------------

def shown(text):
    """A window label as the user sees it: the mnemonic's "&" is an
    underline on the screen ("ＯＫ (&Y)" reads "ＯＫ (Y)")."""
    return re.sub(r"&(\w)", r"\1", text)


WORDS = {
    "ja": {
        "window_immediate": "ウィンドウなし（すぐに作図）",
        "window_dialog": "ウィンドウが開く",
        "tag_immediate": "［すぐ作図］",
        "tag_dialog": "［ウィンドウ］",
        "argument": "第2引数",
        "input": "指示・選択",
        "draws": "作図",
        "example": "例",
        "rows": "入力欄",
        "notes": "「注記(3)」ページの入力欄（このモードだけ）",
        "default": "既定値",
        "valid": "有効な値",
        "line": "行",
        "mode_row": "{switch} の「{caption}」",
        "register": "登録",
        "quiet": "ウィンドウなし",
        "presets": "プリセット",
        "examples": "例",
        "angle": "角度",
        "opens_window": "（ウィンドウが開く）",
    },
    "en": {
        "window_immediate": "no window (draws at once)",
        "window_dialog": "opens the window",
        "tag_immediate": "[at once]",
        "tag_dialog": "[window]",
        "argument": "Argument 2",
        "input": "Indicate or select",
        "draws": "Draws",
        "example": "Example",
        "rows": "Inputs",
        "notes": "Inputs on the page \"注記(3)\" (this mode only)",
        "default": "default",
        "valid": "valid",
        "line": "Line",
        "mode_row": "{switch}: \"{caption}\"",
        "register": "Register",
        "quiet": "Without the window",
        "presets": "Presets",
        "examples": "Examples",
        "angle": "ANGLE",
        "opens_window": " (opens the window)",
    },
}


def window_text(mode, lang):
    return WORDS[lang]["window_" + mode["kind"]]


def quiet_switch(mode):
    """The quiet twin of a dialog switch: "/R12" gives "/QR12"."""
    return "/Q" + mode["switch"][1:]


def register_line(mode, lang):
    """The command line that registers the mode itself."""
    line = "k726.exe " + mode["switch"]
    if mode["argument"]:
        line += " " + WORDS[lang]["angle"]
    return line


def quiet_line(mode, lang):
    """The quiet switch with its values named after the rows."""
    if lang == "ja":
        names = [r["caption"].replace("\u3000", "") for r in mode["rows"]]
    else:
        names = ["V{}".format(i) for i in range(1, len(mode["rows"]) + 1)]
    return "k726.exe " + " ".join([quiet_switch(mode)] + names)


def command_arg(text):
    """An argument as the command line must carry it: quoted when empty or
    when it holds a blank."""
    return '"' + text + '"' if text == "" or " " in text or "\u3000" in text else text


def preset_line(mode, preset):
    sw = quiet_switch(mode) if mode["kind"] == "dialog" else mode["switch"]
    return "k726.exe " + " ".join([sw] + [command_arg(a) for a in preset["args"]])


def field_rows(table):
    """field name -> (mode, row) over every dialog row."""
    found = {}
    for mode in table["modes"]:
        for row in mode["rows"] + mode.get("notes", []):
            found[row["field"]] = (mode, row)
    return found


def settings_line(entry, rows, lang):
    """Description and default of one settings-file line."""
    if lang in entry:
        return entry[lang], entry["default"]
    mode, row = rows[entry["field"]]
    text = WORDS[lang]["mode_row"].format(switch=mode["switch"], caption=row["caption"])
    return text, row["default"]


def guide_mode_list(table, lang):
    out = []
    for mode in table["modes"]:
        sw = mode["switch"]
        if mode["argument"]:
            sw += " " + ("角度" if lang == "ja" else "ANGLE")
        head = sw + " " * max(1, 12 - width(sw))
        text = WORDS[lang]["tag_" + mode["kind"]] + " " + mode["input"][lang]
        out += wrap(text, "  " + head, " " * 14)
    return out


def guide_mode_table(table, lang):
    w = WORDS[lang]
    out = []
    for mode in table["modes"]:
        out.append("■ " + mode["switch"] + "　" + window_text(mode, lang)
                   if lang == "ja" else
                   "* " + mode["switch"] + " - " + window_text(mode, lang))
        label = lambda key: "  " + w[key] + ": "
        if mode["argument"]:
            out += wrap(mode["argument"][lang], label("argument"), "      ")
        out += wrap(mode["input"][lang], label("input"), "      ")
        out += wrap(mode["draws"][lang], label("draws"), "      ")
        if mode.get("example"):
            out += wrap(mode["example"][lang], label("example"), "      ")
        for key in ("rows", "notes"):
            if mode.get(key):
                out.append("  " + w[key] + ":")
                for i, row in enumerate(mode[key], 1):
                    head = "    {}. {}  {} {}  ".format(i, row["caption"], w["default"], row["default"])
                    out += wrap(w["valid"] + ": " + row["valid"][lang], head, "         ")
        out.append("")
    if out and out[-1] == "":
        out.pop()
    return out


def guide_registration(table, lang):
    w = WORDS[lang]
    out = []
    for mode in table["modes"]:
        summary = mode.get("summary", mode["draws"])[lang]
        out.append("■ " + mode["switch"] + "　" + summary if lang == "ja"
                   else "* " + mode["switch"] + " - " + summary)
        label = lambda key: "  " + w[key] + ": "
        reg = register_line(mode, lang)
        if mode["kind"] == "dialog":
            reg += w["opens_window"]
        out += wrap(reg, label("register"), "      ")
        if mode["kind"] == "dialog":
            out += wrap(quiet_line(mode, lang), label("quiet"), "      ")
        out += wrap(mode["input"][lang], label("input"), "      ")
        presets = mode.get("presets", [])
        if presets:
            out.append("  " + w["presets" if mode["kind"] == "dialog" else "examples"] + ":")
            for preset in presets:
                out += wrap(preset_line(mode, preset), "    ", "      ")
                out += wrap(preset[lang], "        ", "        ")
        out.append("")
    if out and out[-1] == "":
        out.pop()
    return out


def text_fields():
    """The fields of the form that keep a row's text as typed (the settings
    file holds the text, not a value read from it)."""
    source = (ROOT / "app" / "Unit1.h").read_text(encoding="utf-8")
    return set(re.findall(r"^\s*std::u16string\s+(\w+)\s*;", source, re.M))


def guide_settings_lines(table, lang):
    rows = field_rows(table)
    typed = text_fields()
    out = []
    for entry in table["settings"]:
        text, default = settings_line(entry, rows, lang)
        if entry.get("field") in typed:
            text += "（入力したとおりの文字）" if lang == "ja" else " (kept as typed)"
        if lang == "ja":
            text += "。既定値" + NBSP + default
        else:
            text += "; default" + NBSP + default
        out += wrap(text, "  {:>2}  ".format(entry["line"]), "      ")
    return out


def switch_runs(modes):
    """The switches of modes (in table order) as runs: each run a list of
    switches of one letter with consecutive numbers."""
    runs = []
    for mode in modes:
        m = re.fullmatch(r"/([A-Z]+)(\d+)", mode["switch"])
        key = (m.group(1), int(m.group(2)))
        if runs and runs[-1][-1][0] == (key[0], key[1] - 1):
            runs[-1].append((key, mode["switch"]))
        else:
            runs.append([(key, mode["switch"])])
    return [[sw for _, sw in run] for run in runs]


def switch_list(modes, lang, quote=""):
    """The switches of modes as a sentence names them: three or more in a
    row as a range (the first, " to " or "〜", the last), the items joined
    as the language joins a list; each switch between quote marks."""
    items = []
    for run in switch_runs(modes):
        run = [quote + sw + quote for sw in run]
        if len(run) >= 3:
            items.append(run[0] + ("〜" if lang == "ja" else " to ") + run[-1])
        else:
            items += run
    if len(items) == 1:
        return items[0]
    if lang == "ja":
        return "、".join(items[:-1]) + " と " + items[-1]
    return ", ".join(items[:-1]) + " and " + items[-1]


# The lists of switches that the guides' sentences name, each made from the
# table so that a new mode is named where it belongs.
POINT_2 = {"ja": "（指示点2）", "en": "(indicated point 2)"}


def guide_switch_lists(table, lang):
    modes = table["modes"]
    return {
        "@IMMEDIATE_SWITCHES@": switch_list([m for m in modes if m["kind"] == "immediate"], lang),
        "@DIALOG_SWITCHES@": switch_list([m for m in modes if m["kind"] == "dialog"], lang),
        # The modes whose input names indicated point 2.
        "@POINT_2_SWITCHES@": switch_list([m for m in modes if POINT_2[lang] in m["input"][lang]], lang),
        # The modes that take an angle after their switch.
        "@ANGLE_SWITCHES@": switch_list([m for m in modes if m["argument"]], lang),
    }


TYPING_WORDS = {
    "ja": {"reads": "読み", "plain": "（そのまま）", "refused": "使えません"},
    "en": {"reads": "reads", "plain": "(as typed)", "refused": "refused"},
}


def guide_typing(table, lang):
    """The grammar of typed measures by kind: what each takes, then its
    examples with what the reading line shows or why the box refuses."""
    w = TYPING_WORDS[lang]
    out = []
    for g in table["grammar"]:
        out.append(("■ " if lang == "ja" else "* ") + g["name"][lang])
        out += wrap(g[lang], "  ", "  ")
        for e in g["examples"]:
            text = "「" + e["text"] + "」" if lang == "ja" else '"' + e["text"] + '"'
            if "line" in e:
                said = e["line"] or w["plain"]
            elif lang == "ja":
                said = w["refused"] + "：「" + e["refused"] + "」"
            else:
                said = w["refused"] + " (" + e["en"] + "): " + e["refused"]
            out += wrap(text + "  → " + said, "    ", "        ")
        out.append("")
    if out and out[-1] == "":
        out.pop()
    return out


def guide(table, lang, ver):
    template = shown((ROOT / "docs" / "guide" / ("guide-" + lang + ".txt")).read_text(encoding="utf-8"))
    lists = guide_switch_lists(table, lang)
    parts = {
        "@VERSION@": [ver],
        "@MODE_LIST@": guide_mode_list(table, lang),
        "@MODE_TABLE@": guide_mode_table(table, lang),
        "@REGISTRATION@": guide_registration(table, lang),
        "@SETTINGS_LINES@": guide_settings_lines(table, lang),
        "@SETTINGS_COUNT@": [str(len(table["settings"]))],
        "@TYPING@": guide_typing(table, lang),
    }
    out = []
    for line in template.split("\n"):
        stripped = line.strip()
        if stripped in parts and stripped != "@VERSION@" and stripped != "@SETTINGS_COUNT@":
            out += parts[stripped]
            continue
        line = line.replace("@VERSION@", ver).replace("@SETTINGS_COUNT@", str(len(table["settings"])))
        for key, text in lists.items():
            line = line.replace(key, text)
        # Paragraph lines of the template are wrapped; indented ones keep
        # their indent on the following lines.
        if width(line) > WIDTH:
            indent = re.match(r"[ 　]*(?:[-*・] |\d+\. )?", line).group(0)
            body = line[len(indent):]
            out += wrap(body, indent, " " * width(indent))
        else:
            out.append(line)
    while out and out[-1] == "":
        out.pop()
    text = "\r\n".join(out) + "\r\n"
    return "\ufeff".encode("utf-8") + text.encode("utf-8")


# --- markdown ---------------------------------------------------------------

def md_cell(text):
    return text.replace("|", "\\|")


def anchor(mode):
    return mode["id"].lower()


def readme_table(table):
    out = [
        "The command lines to register, with ready presets of the window modes",
        "run without the window, are in the",
        "[registration sheet](docs/modes.md#registration-sheet).",
        "",
        "| Mode | Indicate or select first | Draws | Window |",
        "|---|---|---|---|",
    ]
    for mode in table["modes"]:
        sw = mode["switch"]
        if mode["argument"]:
            sw += " *angle*"
        out.append("| [{}](docs/modes.md#{}) | {} | {} | {} |".format(
            sw.replace("/", "/", 1), anchor(mode), md_cell(mode["input"]["en"]),
            md_cell(mode["draws"]["en"]), "yes: " + ", ".join(r["caption"] for r in mode["rows"])
            if mode["kind"] == "dialog" else "no"))
    return out


def modes_md(table):
    rows = field_rows(table)
    out = [
        "# The modes",
        "",
        "<!-- Generated by scripts/gen-docs.py from docs/modes.json; do not edit. -->",
        "",
        "Each mode is started by the host with its switch as first argument,",
        "after the user has indicated the points and selected the entities",
        "named below. An auxiliary line runs 5E7 drawing units from its base",
        "point in both directions. Angles are in degrees, counter-clockwise; the",
        "axis angle is the host's. Typed lengths are drawing coordinates.",
        "The user guide is [docs/guide/README-en.txt](guide/README-en.txt)",
        "(Japanese: [README-ja.txt](guide/README-ja.txt)).",
        "",
        "In the pictures, grey is the host's selection (what the user selected",
        "before starting the mode), the pen colour is what the mode adds, and",
        "a cross numbered n is indicated point n; auxiliary lines are cut at",
        "the edge of the picture. The legend under each picture says the same",
        "(灰色＝選択した図形、色＝このモードの作図、× n＝指示点 n).",
        "",
    ]
    out += modes_md_registration(table)
    for mode in table["modes"]:
        sw = mode["switch"]
        out.append('<a id="{}"></a>'.format(anchor(mode)))
        out.append("")
        out.append("## " + sw)
        out.append("")
        out.append("- **Window:** " + ("none; draws at once" if mode["kind"] == "immediate"
                                       else "opens on the page \"作図(&1)\""))
        out.append("- **Register:** `{}`".format(register_line(mode, "en")))
        if mode["kind"] == "dialog":
            out.append("- **Without the window:** `{}` (see the [registration sheet](#registration-sheet))".format(
                quiet_line(mode, "en")))
        if mode["argument"]:
            out.append("- **Argument 2:** {} ({})".format(mode["argument"]["en"], mode["argument"]["ja"]))
        out.append("- **Indicate or select:** {} ({})".format(mode["input"]["en"], mode["input"]["ja"]))
        out.append("- **Draws:** {} ({})".format(mode["draws"]["en"], mode["draws"]["ja"]))
        if mode.get("example"):
            out.append("- **Worked example:** {} ({})".format(mode["example"]["en"], mode["example"]["ja"]))
        if mode["rows"]:
            out.append("")
            out.append("| Row | Caption | Default | Valid |")
            out.append("|---|---|---|---|")
            for i, row in enumerate(mode["rows"], 1):
                out.append("| {} | {} | {} | {} ({}) |".format(
                    i, row["caption"], row["default"], md_cell(row["valid"]["en"]),
                    md_cell(row["valid"]["ja"])))
        if mode.get("notes"):
            out.append("")
            out.append("On the page \"注記(&3)\", which this mode alone shows:")
            out.append("")
            out.append("| Row | Caption | Default | Valid |")
            out.append("|---|---|---|---|")
            for i, row in enumerate(mode["notes"], 1):
                out.append("| {} | {} | {} | {} ({}) |".format(
                    i, row["caption"], row["default"], md_cell(row["valid"]["en"]),
                    md_cell(row["valid"]["ja"])))
        picture = ROOT / "docs" / "img" / "modes" / (mode["id"] + ".svg")
        example = ROOT / "examples" / "modes" / mode["id"]
        if picture.is_file():
            out.append("")
            out.append("![{}](img/modes/{}.svg)".format(sw, mode["id"]))
        if example.is_dir():
            out.append("")
            out.append("Example: [examples/modes/{0}/](../examples/modes/{0}/)".format(mode["id"]))
        out.append("")
    out += [
        '<a id="settings-file"></a>',
        "",
        "## The settings file",
        "",
        "`k726.dat` beside `k726.exe`, one value per line, UTF-8 with a",
        "byte-order mark, CR LF; written whenever the window closes.",
        "",
        "| Line | Holds | Default |",
        "|---|---|---|",
    ]
    for entry in table["settings"]:
        text, default = settings_line(entry, rows, "en")
        field = entry.get("field")
        if field:
            text = "`{}`: {}".format(field, text)
        out.append("| {} | {} | {} |".format(entry["line"], md_cell(text), default))
    return ("\n".join(out) + "\n").encode("utf-8")


def modes_md_registration(table):
    out = [
        '<a id="registration-sheet"></a>',
        "",
        "## Registration sheet (登録シート)",
        "",
        "Register each line below as its own external command in the host:",
        "each angle of {} and each preset is a registration of".format(
            switch_list([m for m in table["modes"] if m["argument"]], "en", "`")),
        "its own. Indicate or select first what the second column names, then",
        "start the command.",
        "",
        "A quiet switch, `/Q` followed by the switch of a window mode without",
        "its slash (`/QR15` for `/R15`), runs that mode at once without the",
        "window. The values after it are typed into the window's rows from the",
        "top, exactly as if typed there and confirmed with \"ＯＫ (Y)\"; a",
        "missing value, or `-`, takes the value stored from the last time the",
        "window was confirmed, so `k726.exe /QR12` alone repeats the last",
        "`/R12`. An invalid value draws nothing. A quiet run never changes the",
        "stored values of the window. Values beyond the mode's rows are",
        "ignored; layer group, layer, line type and width are those of the",
        "settings page.",
        "",
        "| Command line to register | Indicate or select first | Draws |",
        "|---|---|---|",
    ]
    for mode in table["modes"]:
        reg = register_line(mode, "en")
        draws = mode.get("summary", mode["draws"])["en"]
        if mode["kind"] == "dialog":
            draws += " (window)"
        out.append("| `{}` | {} | {} |".format(reg, md_cell(mode["input"]["en"]), md_cell(draws)))
        if mode["kind"] == "dialog":
            names = ", ".join("V{} {}".format(i, r["caption"]) for i, r in enumerate(mode["rows"], 1))
            out.append("| `{}` | the same | the same without the window; {} |".format(
                quiet_line(mode, "en"), md_cell(names)))
        for preset in mode.get("presets", []):
            out.append("| `{}` | the same | {} ({}) |".format(
                preset_line(mode, preset), md_cell(preset["en"]), md_cell(preset["ja"])))
    out.append("")
    return out


def readme(table):
    path = ROOT / "README.md"
    text = path.read_text(encoding="utf-8")
    begin = text.find(BEGIN)
    end = text.find(END)
    if begin < 0 or end < begin:
        sys.exit("gen-docs: README.md lacks the markers " + BEGIN + " / " + END)
    body = "\n".join(readme_table(table))
    text = text[:begin + len(BEGIN)] + "\n" + body + "\n" + text[end:]
    return text.encode("utf-8")


# --- C++ --------------------------------------------------------------------

def cxx_string(text, prefix=""):
    out = prefix + '"'
    for ch in text:
        if ch in '"\\':
            out += "\\" + ch
        elif ch == "\n":
            out += "\\n"
        elif ord(ch) < 0x80:
            out += ch
        else:
            out += "\\u{:04X}".format(ord(ch)) if ord(ch) < 0x10000 else "\\U{:08X}".format(ord(ch))
    return out + '"'


HEADER = "// Generated by scripts/gen-docs.py from docs/modes.json; do not edit.\n"


def usage_modes(table):
    out = [HEADER.rstrip("\n"), "// clang-format off"]
    for mode in table["modes"]:
        sw = mode["switch"] + (" ANGLE" if mode["argument"] else "")
        summary = mode.get("summary", mode["draws"])["en"]
        if mode["kind"] == "dialog":
            summary += " (window)"
        out.append(cxx_string("  {:<11} {}\n".format(sw, summary)))
    out.append("// clang-format on")
    return ("\n".join(out) + "\n").encode("utf-8")


def usage_quiet(table):
    out = [HEADER.rstrip("\n"), "// clang-format off"]
    for mode in table["modes"]:
        if mode["kind"] != "dialog":
            continue
        sw = quiet_switch(mode) + " " + " ".join("V{}".format(i) for i in range(1, len(mode["rows"]) + 1))
        summary = mode.get("summary", mode["draws"])["en"]
        out.append(cxx_string("  {:<17} {}\n".format(sw, summary)))
    out.append("// clang-format on")
    return ("\n".join(out) + "\n").encode("utf-8")


def doc_modes(table):
    rows = field_rows(table)
    out = [
        HEADER.rstrip("\n"),
        "#pragma once",
        "",
        "// clang-format off",
        "#include <vector>",
        "",
        "struct DocRow {",
        "  const char16_t *caption;",
        "  const char16_t *value; // the default",
        "};",
        "struct DocMode {",
        "  const char16_t *sw;",
        "  std::vector<DocRow> rows;",
        "  std::vector<std::vector<const char16_t *>> presets; // the values",
        "  std::vector<DocRow> notes = {}; // the rows of page \"注記(&3)\"",
        "};",
        "struct DocSwitch {",
        "  const char16_t *sw;",
        "  const char *kind; // \"immediate\", \"dialog\" as the table names it, \"quiet\"",
        "  const char *id;   // examples/modes/ID and docs/img/modes/ID.svg",
        "};",
        "",
        "/// Every switch of the table, in the order of the table, then the quiet",
        "/// twins of the dialog modes.",
        "inline const DocSwitch kDocSwitches[] = {",
    ]
    # A further kind of switch adds its entries to this list.
    for mode in table["modes"]:
        out.append("    {{{}, {}, {}}},".format(cxx_string(mode["switch"], "u"), cxx_string(mode["kind"]),
                                               cxx_string(mode["id"])))
    # Each dialog mode's quiet twin, shown by the mode's example and picture.
    for mode in table["modes"]:
        if mode["kind"] == "dialog":
            out.append("    {{{}, {}, {}}},".format(cxx_string(quiet_switch(mode), "u"), cxx_string("quiet"),
                                                   cxx_string(mode["id"])))
    out += [
        "};",
        "",
        "/// The dialog modes and their rows, in the order of the table.",
        "inline const DocMode kDocModes[] = {",
    ]
    for mode in table["modes"]:
        if mode["kind"] != "dialog":
            continue
        cells = ", ".join("{{{}, {}}}".format(cxx_string(r["caption"], "u"), cxx_string(r["default"], "u"))
                          for r in mode["rows"])
        presets = ", ".join("{{{}}}".format(", ".join(cxx_string(a, "u") for a in p["args"]))
                            for p in mode.get("presets", []))
        notes = ", ".join("{{{}, {}}}".format(cxx_string(r["caption"], "u"), cxx_string(r["default"], "u"))
                          for r in mode.get("notes", []))
        if notes:
            out.append("    {{{}, {{{}}}, {{{}}}, {{{}}}}},".format(cxx_string(mode["switch"], "u"), cells, presets,
                                                             notes))
        else:
            out.append("    {{{}, {{{}}}, {{{}}}}},".format(cxx_string(mode["switch"], "u"), cells, presets))
    out += [
        "};",
        "",
        "/// The settings file's lines with their defaults, in file order.",
        "inline const char *const kDocSettingsDefaults[] = {",
    ]
    for entry in table["settings"]:
        out.append("    {},".format(cxx_string(settings_line(entry, rows, "en")[1])))
    out += [
        "};",
        "",
        "/// The names of those lines: the field's (\"left\", \"top\" for the",
        "/// position), as the tests name the lines they change.",
        "inline const char *const kDocSettingsNames[] = {",
    ]
    for entry in table["settings"]:
        out.append("    {},".format(cxx_string(entry.get("field") or entry["name"])))
    out += [
        "};",
        "",
        "/// The examples of the grammar of typed measures: the row kind as the",
        "/// table names it, the text, and what the reading line shows for it or",
        "/// why it is refused.",
        "struct DocReading {",
        "  const char *kind;",
        "  const char16_t *text;",
        "  bool ok;",
        "  const char16_t *lineOrReason;",
        "};",
        "inline const DocReading kDocReadings[] = {",
    ]
    for g in table["grammar"]:
        for e in g["examples"]:
            ok = "line" in e
            out.append("    {{{}, {}, {}, {}}},".format(cxx_string(g["kind"]), cxx_string(e["text"], "u"),
                                                   "true" if ok else "false",
                                                   cxx_string(e["line"] if ok else e["refused"], "u")))
    out += ["};", "// clang-format on"]
    return ("\n".join(out) + "\n").encode("utf-8")


# --- the picture sheet ------------------------------------------------------

SHEET_WORDS = {
    "ja": {
        "title": "k726 {ver} モードの一覧（図つき）",
        "intro": "モードごとに、ホストに登録するコマンド、起動する前に指示・選択するもの、"
                 "作図するもの、ウィンドウの入力欄と、小さな例の図を示します。"
                 "図の灰色は作図前に選択した図形、色のついた線や点はそのモードが作図したもの、"
                 "番号つきの × は指示点（番号 n は指示点 n）です。"
                 "補助線は図の端で切って描いています。詳しくは README-ja.txt を参照してください。",
        "register": "登録するコマンド",
        "angle_note": "（30 は角度の例。角度ごとに別のコマンドとして登録します）",
        "caption": "欄",
        "no_rows": "なし（すぐに作図）",
        "missing": "（図がありません）",
        "back": "↑ モードの一覧へ",
    },
    "en": {
        "title": "k726 {ver}: the modes with pictures",
        "intro": "For each mode: the command to register in the host, what to indicate or "
                 "select before starting it, what it draws, the boxes of its window, and the "
                 "picture of a small example. In the pictures grey is what was selected before "
                 "the mode ran, the coloured lines and points are what the mode draws, and a "
                 "cross numbered n is indicated point n. Auxiliary lines are cut at the edge of "
                 "the picture. README-en.txt has the details.",
        "register": "Command to register",
        "angle_note": " (30 is an example angle; each angle is a registration of its own)",
        "caption": "Box",
        "no_rows": "none (draws at once)",
        "missing": "(no picture)",
        "back": "↑ back to the list of modes",
    },
}


# A legend item of a picture: its Japanese line, then its English line below.
LEGEND_PAIR = re.compile(r'<text x="([^"]+)" y="([^"]+)" xml:lang="ja">([^<]*)</text>\n'
                         r'<text x="\1" y="[^"]+" font-size="10" xml:lang="en">([^<]*)</text>\n')


def legend_in(svg, lang):
    """The picture's legend in lang alone: the line of the other language
    goes, and an English line takes the Japanese line's place (in its own
    smaller size: its words are longer)."""
    def one(m):
        x, y, ja, en = m.groups()
        size = "" if lang == "ja" else ' font-size="10"'
        return '<text x="{}" y="{}"{} xml:lang="{}">{}</text>\n'.format(x, y, size, lang, ja if lang == "ja" else en)
    return LEGEND_PAIR.sub(one, svg)


def inline_svg(mode, lang):
    """The gallery picture of mode for the page in lang: without its XML
    declaration, its legend in lang, its ids made unique on the page; None
    when there is none."""
    path = ROOT / "docs" / "img" / "modes" / (mode["id"] + ".svg")
    if not path.exists():
        return None
    svg = path.read_text(encoding="utf-8")
    svg = re.sub(r"^<\?xml[^>]*\?>\s*", "", svg)
    svg = legend_in(svg, lang)
    prefix = mode["id"].lower() + "-"
    svg = re.sub(r'id="([^"]+)"', lambda m: 'id="' + prefix + m.group(1) + '"', svg)
    svg = svg.replace("url(#", "url(#" + prefix)
    svg = svg.replace("<svg ", '<svg role="img" aria-label="{}" '.format(html.escape(mode["switch"])), 1)
    return svg.rstrip("\n")


SHEET_STYLE = """
body { font-family: "Yu Gothic UI", "Meiryo", "Noto Sans CJK JP", sans-serif;
       margin: 1.5em auto; max-width: 62em; padding: 0 1em; color: #111; }
h1 { font-size: 1.5em; }
nav a { margin-right: 0.6em; }
section { border-top: 1px solid #ccc; padding: 0.8em 0; display: flex;
          flex-wrap: wrap; gap: 1.2em; page-break-inside: avoid; }
section h2 { font-size: 1.2em; width: 100%; margin: 0; }
.picture svg { width: 480px; max-width: 100%; height: auto; border: 1px solid #ddd; }
.text { flex: 1; min-width: 18em; }
dt { font-weight: bold; margin-top: 0.5em; }
dd { margin-left: 1em; }
code { background: #f3f3f3; padding: 0 0.25em; }
table { border-collapse: collapse; }
td, th { border: 1px solid #ccc; padding: 0.15em 0.5em; text-align: left; }
/* A caption, a default and a heading are short words: never one character a line. */
th, td:first-child, td:nth-child(2) { white-space: nowrap; }
.back { width: 100%; margin: 0; font-size: 0.9em; }
""".strip()


def sheet(table, lang, ver):
    w, sw_ = WORDS[lang], SHEET_WORDS[lang]
    e = html.escape
    title = sw_["title"].format(ver=ver)
    out = [
        "<!DOCTYPE html>",
        '<html lang="{}">'.format(lang),
        "<head>",
        '<meta charset="utf-8">',
        '<meta name="viewport" content="width=device-width, initial-scale=1">',
        "<!-- Generated by scripts/gen-docs.py from docs/modes.json and docs/img/modes; do not edit. -->",
        "<title>{}</title>".format(e(title)),
        "<style>", SHEET_STYLE, "</style>",
        "</head>",
        "<body>",
        "<h1>{}</h1>".format(e(title)),
        "<p>{}</p>".format(e(sw_["intro"])),
        '<nav id="index">' + " ".join('<a href="#{}">{}</a>'.format(anchor(m), e(m["switch"]))
                            for m in table["modes"]) + "</nav>",
    ]
    for mode in table["modes"]:
        summary = mode.get("summary", mode["draws"])[lang]
        out.append('<section id="{}" class="mode">'.format(anchor(mode)))
        out.append("<h2>{} — {}</h2>".format(e(mode["switch"]), e(summary)))
        svg = inline_svg(mode, lang)
        out.append('<div class="picture">{}</div>'.format(svg if svg else e(sw_["missing"])))
        out.append('<div class="text"><dl>')
        line = "k726.exe " + mode["switch"] + (" 30" if mode["argument"] else "")
        out.append("<dt>{}</dt><dd><code>{}</code>{}</dd>".format(
            e(sw_["register"]), e(line), e(sw_["angle_note"]) if mode["argument"] else ""))
        if mode["kind"] == "dialog":
            out.append("<dt>{}</dt><dd><code>{}</code></dd>".format(e(w["quiet"]), e(quiet_line(mode, lang))))
        presets = mode.get("presets", [])
        if presets:
            out.append("<dt>{}</dt><dd><ul>".format(e(w["presets" if mode["kind"] == "dialog" else "examples"])))
            for preset in presets:
                out.append("<li><code>{}</code> {}</li>".format(e(preset_line(mode, preset)), e(preset[lang])))
            out.append("</ul></dd>")
        if mode["argument"]:
            out.append("<dt>{}</dt><dd>{}</dd>".format(e(w["argument"]), e(mode["argument"][lang])))
        out.append("<dt>{}</dt><dd>{}</dd>".format(e(w["input"]), e(mode["input"][lang])))
        out.append("<dt>{}</dt><dd>{}</dd>".format(e(w["draws"]), e(mode["draws"][lang])))
        if mode.get("example"):
            out.append("<dt>{}</dt><dd>{}</dd>".format(e(w["example"]), e(mode["example"][lang])))
        out.append("<dt>{}</dt>".format(e(w["rows"])))
        if mode["rows"]:
            out.append("<dd><table><tr><th>{}</th><th>{}</th><th>{}</th></tr>".format(
                e(sw_["caption"]), e(w["default"]), e(w["valid"])))
            for row in mode["rows"]:
                out.append("<tr><td>{}</td><td>{}</td><td>{}</td></tr>".format(
                    e(row["caption"]), e(row["default"]), e(row["valid"][lang])))
            out.append("</table></dd>")
        else:
            out.append("<dd>{}</dd>".format(e(sw_["no_rows"])))
        if mode.get("notes"):
            out.append("<dt>{}</dt>".format(e(w["notes"])))
            out.append("<dd><table><tr><th>{}</th><th>{}</th><th>{}</th></tr>".format(
                e(sw_["caption"]), e(w["default"]), e(w["valid"])))
            for row in mode["notes"]:
                out.append("<tr><td>{}</td><td>{}</td><td>{}</td></tr>".format(
                    e(row["caption"]), e(row["default"]), e(row["valid"][lang])))
            out.append("</table></dd>")
        out.append("</dl></div>")
        out.append('<p class="back"><a href="#index">{}</a></p>'.format(e(sw_["back"])))
        out.append("</section>")
    out += ["</body>", "</html>"]
    return ("\n".join(out) + "\n").encode("utf-8")


def for_readers(value):
    """The table with every text as the user reads it (see shown)."""
    if isinstance(value, str):
        return shown(value)
    if isinstance(value, list):
        return [for_readers(v) for v in value]
    if isinstance(value, dict):
        return {k: for_readers(v) for k, v in value.items()}
    return value


def outputs():
    table = json.loads((ROOT / "docs" / "modes.json").read_text(encoding="utf-8"))
    ver = version()
    # The sources hold the program to the table's exact texts; every page a
    # person reads shows them as the window does.
    read = for_readers(table)
    return {
        "docs/guide/README-ja.txt": guide(read, "ja", ver),
        "docs/guide/README-en.txt": guide(read, "en", ver),
        "docs/modes.md": modes_md(read),
        "README.md": readme(read),
        "app/UsageModes.inc": usage_modes(read),
        "app/UsageQuiet.inc": usage_quiet(read),
        "tests/app/DocModes.h": doc_modes(table),
        "docs/modes-ja.html": sheet(read, "ja", ver),
        "docs/modes-en.html": sheet(read, "en", ver),
    }


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for name, data in outputs().items():
        path = ROOT / name
        old = path.read_bytes() if path.exists() else None
        if old == data:
            continue
        if check:
            stale.append(name)
        else:
            path.write_bytes(data)
            print("gen-docs: wrote " + name)
    if stale:
        print("gen-docs: out of date (run bash scripts/regen.sh): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
