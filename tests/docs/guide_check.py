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
for name in ("README-ja.txt", "README-en.txt"):
    amp = [n for n, t in enumerate(lines(name), 1) if re.search(r"\(&\w\)|&\w\)", t)]
    check(not amp, "%s quotes the window's labels as shown, without &%s"
          % (name, ": lines %s" % amp if amp else ""))
sys.exit(1 if failures else 0)
