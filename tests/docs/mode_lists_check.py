#!/usr/bin/env python3
"""Hand-written texts name no list of switches that the mode table belies.

The lists of modes that a page needs are made from docs/modes.json
(scripts/gen-docs.py); a hand-written sentence, comment or doc that names
switches must agree with the table as it is now:

  - a range ("/R10" to "/R15", `/C1` … `/C3`, /R5〜/R7, "/C4" on, /C4 以降) names
    switches of one kind that all exist, in a row;
  - a list of several items, one of them a range, all of one kind, claims
    that kind and so names every switch of it (the README's list of what
    runs completely on Linux once lacked /C15): such a list is made from
    the table or rewritten to enumerate nothing.

Every tracked text of the tree is read except the generated pages (outside
README.md's generated block), the changelog (it tells the past), and the
cases' and examples' data. Exit status 1 and one line per fault.
"""

import json
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent

GENERATED = {
    "docs/guide/README-ja.txt", "docs/guide/README-en.txt", "docs/modes.md",
    "app/UsageModes.inc", "app/UsageQuiet.inc", "tests/app/DocModes.h",
    "docs/modes-ja.html", "docs/modes-en.html",
}
SKIPPED_PREFIXES = ("CHANGELOG.md", "tests/e2e/cases/", "tests/win/cases/", "tests/win/window/",
                    "examples/", "third_party/", "docs/img/", "tests/fuzz/corpus/", "tests/docs/mode_lists_check.py")
SUFFIXES = (".md", ".txt", ".h", ".cpp", ".inc", ".sh", ".py", ".cmake", ".json")

SW = r"""[`"「]?(/Q?[RC]\d+)[`"」]?"""
RANGE_SEP = r"\s*(?:to|…|〜|～|–|-)\s*"
LIST_SEP = r"\s*(?:,\s*and|,\s*or|,|、|and|と|or|または)\s*"
ON = r"(?:\s+on\b|\s*以降)"
CHAIN = re.compile(SW + r"(?:(?:" + RANGE_SEP + "|" + LIST_SEP + ")" + SW + r")*" + ON + "?")
TOKEN = re.compile(SW)


def table():
    """switch -> kind, with the quiet twins of the dialog modes."""
    modes = json.loads((ROOT / "docs" / "modes.json").read_text(encoding="utf-8"))["modes"]
    kinds = {}
    for m in modes:
        kinds[m["switch"]] = m["kind"]
        if m["kind"] == "dialog":
            kinds["/Q" + m["switch"][1:]] = "quiet"
    return kinds


def family(sw):
    m = re.fullmatch(r"/(Q?[RC])(\d+)", sw)
    return m.group(1), int(m.group(2))


def items_of(text):
    """The chain's items: ("range", a, b), ("on", a) or ("one", a)."""
    pos = 0
    toks = []
    for m in TOKEN.finditer(text):
        toks.append((m.group(1), text[pos:m.start()]))
        pos = m.end()
    items = []
    i = 0
    while i < len(toks):
        sw = toks[i][0]
        if i + 1 < len(toks) and re.fullmatch(RANGE_SEP, toks[i + 1][1]):
            items.append(("range", sw, toks[i + 1][0]))
            i += 2
        else:
            items.append(("one", sw))
            i += 1
    if re.match(ON, text[pos:]) and items[-1][0] == "one":
        items[-1] = ("on", items[-1][1])
    return items


def members(item, kinds):
    """The switches an item names, or a reason it cannot name them."""
    if item[0] == "one":
        return [item[1]], None
    letter, first = family(item[1])
    if item[0] == "on":
        last = max(family(s)[1] for s in kinds if family(s)[0] == letter)
    else:
        letter2, last = family(item[2])
        if letter2 != letter or last <= first:
            return None, "is no range"
    return ["/{}{}".format(letter, n) for n in range(first, last + 1)], None


def check_chain(text, kinds):
    faults = []
    items = items_of(text)
    named = []
    for item in items:
        sws, why = members(item, kinds)
        if why:
            faults.append("{} {}".format(text.strip(), why))
            continue
        missing = [s for s in sws if s not in kinds]
        if item[0] == "one":
            # A single switch may name none on purpose (an unknown one).
            if not missing:
                named += sws
            continue
        if missing:
            faults.append("{} names {}, which the table lacks".format(text.strip(), ", ".join(missing)))
            continue
        if len({kinds[s] for s in sws}) > 1:
            faults.append("{} mixes kinds: {}".format(
                text.strip(), ", ".join("{} {}".format(s, kinds[s]) for s in sws)))
            continue
        named += sws
    if faults or len(items) < 2 or all(i[0] == "one" for i in items):
        return faults
    claimed = {kinds[s] for s in named}
    if len(claimed) == 1:
        kind = claimed.pop()
        left_out = [s for s, k in kinds.items() if k == kind and s not in named]
        if left_out:
            faults.append("{} lists {} modes but leaves out {}: make it from docs/modes.json "
                          "(scripts/gen-docs.py) or name none".format(text.strip(), kind, ", ".join(left_out)))
    return faults


def hand_written():
    names = subprocess.run(["git", "-C", str(ROOT), "ls-files"], capture_output=True, text=True,
                           check=True).stdout.split("\n")
    for name in names:
        if not name.endswith(SUFFIXES) or name in GENERATED or name.startswith(SKIPPED_PREFIXES):
            continue
        path = ROOT / name
        if not path.is_file():
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        if name == "README.md":
            text = re.sub(r"<!-- modes:begin -->.*<!-- modes:end -->", "", text, flags=re.S)
        yield name, text


def flatten(text):
    """One line of prose: comment leaders and line breaks become one blank."""
    return re.sub(r"\s*\n\s*(?:(?://+|#+|\*)\s*)?", " ", text)


def main():
    kinds = table()
    faults = []
    for name, text in hand_written():
        for m in CHAIN.finditer(flatten(text)):
            for fault in check_chain(m.group(0), kinds):
                faults.append("{}: {}".format(name, fault))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
