#!/usr/bin/env python3
"""The shipped guides read as a person wrote them: the Japanese one begins
in Japanese, no line of it begins with a closing bracket or a mark that
belongs to the line before, no short quoted label 「…」 is broken across
lines, and it carries no programmer notation (1E-10); neither guide quotes
a window label with its "&". The layout itself is scripts/gen-docs.py's.

    guide_check.py
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GUIDES = os.path.join(ROOT, "docs", "guide")
# The marks a Japanese line may not begin with (the same list as the
# generator's, written out here so that the check does not trust it).
NO_START = set("、。，．）」』］｝〕〉》・ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ)],.:;!?%")
LABEL_COLS = 40
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def lines(name):
    data = open(os.path.join(GUIDES, name), "rb").read()
    return data.decode("utf-8-sig").split("\r\n")


def wide(c):
    import unicodedata
    return unicodedata.east_asian_width(c) in "WF"


ja = lines("README-ja.txt")
# Up to the first chapter: the title and its notes, each line Japanese.
opening = [t for t in ja[: next(i for i, t in enumerate(ja) if t.startswith("1."))]
           if t.strip() and not set(t.strip()) <= set("=-")]
english = [t for t in opening if not any(wide(c) for c in t)]
check(opening and not english, "README-ja.txt begins in Japanese%s"
      % (": %s" % english if english else ""))
bad_start, broken, e_notation = [], [], []
for i, text in enumerate(ja, 1):
    body = text.lstrip(" 　")
    if body and body[0] in NO_START:
        bad_start.append(i)
    opened = text.rfind("「")
    if opened > text.rfind("」"):
        following = ja[i].lstrip(" ") if i < len(ja) else ""
        label = text[opened:] + following[: following.find("」") + 1]
        if sum(2 if wide(c) else 1 for c in label) <= LABEL_COLS:
            broken.append("%d %s" % (i, label))
    # Numbers in E notation are for programmers ("1E-10"), outside the
    # quoted texts a user would type.
    if re.search(r"\d[eE][-+]?\d", re.sub(r"「[^」]*」", "", text)):
        e_notation.append(i)
check(not bad_start, "README-ja.txt: no line begins with a closing mark%s"
      % (": lines %s" % bad_start if bad_start else ""))
check(not broken, "README-ja.txt: no short label is broken across lines%s"
      % (": %s" % broken if broken else ""))
check(not e_notation, "README-ja.txt: no number in E notation%s"
      % (": lines %s" % e_notation if e_notation else ""))


def paragraphs(text_lines):
    """The guide's paragraphs, each joined into one line as it reads."""
    out, cur = [], []
    for t in text_lines + [""]:
        if t.strip():
            cur.append(t.strip())
        elif cur:
            out.append("".join(cur) if not cur[0].isascii() else " ".join(cur))
            cur = []
    return out


def entry(paras, switch, lang):
    """The text of the mode's entry in section 3 (its first block)."""
    head = ("■ " + switch + "　") if lang == "ja" else ("* " + switch + " - ")
    return next((p for p in paras if p.startswith(head)), "")


ja_paras = paragraphs(ja)
ja_text = "".join(ja_paras)
bare = sorted({m.group(0) for m in re.finditer(r".{0,6}(?<!線)色9.{0,4}", ja_text)})
check(not bare, "README-ja.txt: colours are 線色9 and 線色9の点%s" % (": %s" % bare if bare else ""))
# Words and sentences that read as translated (a program's "answer", a
# choice the program makes, a count of rows the sheet does not have, a word
# named by itself); the rewrites are held just below.
stale = [t for t in ("答え", "何も作図しないことを選び", "1行が1つの登録",
                     "「軸角」はホストの現在の軸角", "寸法の欄", "点の色9")
         if t in ja_text]
check(not stale, "README-ja.txt: none of the translated phrases%s" % (": %s" % stale if stale else ""))
check(any("補助線" in p and "線色9" in p and "印刷" in p and "レイヤ" in p for p in ja_paras),
      "README-ja.txt says that its auxiliary lines are printing lines of 線色9 and suggests a layer")
check("作図結果を同じファイルに書き戻し" in ja_text and "誤った図を描かないよう何も作図しません" in ja_text,
      "README-ja.txt: the answer and the refusal said as a drafter says them")
point2 = [p for p in ja_paras if "指示点1は使いません" in p]
check(point2 and "2つ指示" in point2[0], "README-ja.txt: the modes of point 2 ask plainly for two points")
axis = [p for p in ja_paras if "「軸角」は" in p]
check(axis and "0°" in axis[0], "README-ja.txt: the axis angle is said, not named by itself")
for sw in ("/R13", "/R14"):
    text = entry(ja_paras, sw, "ja")
    check("左側" in text and "上側" in text, "README-ja.txt %s names the side for angle 0" % sw)
c9, c10 = entry(ja_paras, "/C9", "ja"), entry(ja_paras, "/C10", "ja")
check("/C17" in c9, "README-ja.txt /C9 points to /C17 for the symbols")
check("最初に選択した線が軒1" in c10 and "同じ高さ" in c10 and "/C21" in c10,
      "README-ja.txt /C10 names eave 1 and says both eaves are at one height (/C21 otherwise)")

# The settings lines said to be kept as typed are the form's text fields.
import json
table = json.load(open(os.path.join(ROOT, "docs", "modes.json"), encoding="utf-8"))
form = open(os.path.join(ROOT, "app", "Unit1.h"), encoding="utf-8").read()
texts = set(re.findall(r"std::u16string\s+(\w+)\s*;", form))
marked = {int(m.group(1)) for t in ja for m in [re.match(r"\s+(\d+)  .*入力したとおりの文字", t)] if m}
wanted = {e["line"] for e in table["settings"] if e.get("field") in texts}
check(wanted and marked == wanted, "README-ja.txt: the lines kept as typed are the text fields%s"
      % ("" if marked == wanted else ": marked %s, text fields %s" % (sorted(marked - wanted), sorted(wanted - marked))))

en_text = " ".join(paragraphs(lines("README-en.txt")))
bare_en = sorted({m.group(0) for m in re.finditer(r".{0,8}(?<!line )colou?r 9", en_text)})
check(not bare_en, "README-en.txt: colours are line colour 9%s" % (": %s" % bare_en if bare_en else ""))
for name in ("README-ja.txt", "README-en.txt"):
    amp = [n for n, t in enumerate(lines(name), 1) if re.search(r"\(&\w\)|&\w\)", t)]
    check(not amp, "%s quotes the window's labels as shown, without &%s"
          % (name, ": lines %s" % amp if amp else ""))
sys.exit(1 if failures else 0)
