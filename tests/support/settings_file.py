#!/usr/bin/env python3
"""The settings file a case expects, from the defaults and the case's changes.

    settings_file.py build CHANGES OUT     write the file CHANGES describes
    settings_file.py derive ACTUAL CHANGES write the changes that describe
                                           ACTUAL; status 3 when none can

A case states only the lines that differ from the defaults, in a file of
NAME=TEXT lines (UTF-8, one change a line, in file order): NAME is the
field's name of docs/modes.json ("cc6_s"; "left" and "top" for the
window's position), TEXT the line as the program writes it, everything
after the first "=". An empty file means the defaults. Names rather than
line numbers, so that a new settings line, wherever it goes, changes no
case. The defaults are those of docs/modes.json as scripts/gen-docs.py
reads them for tests/app/DocModes.h, which the unit tests hold to the
program's own table; the bytes are the program's form: UTF-8 mark, CR LF
after every line.

derive fails (status 3) for a file not of that form, which a case then
keeps as a literal file.
"""

import importlib.util
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
MARK = b"\xef\xbb\xbf"


def defaults():
    """[(name, default text)] in file order."""
    module_spec = importlib.util.spec_from_file_location("gen_docs", ROOT / "scripts" / "gen-docs.py")
    gen = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(gen)
    table = json.loads((ROOT / "docs" / "modes.json").read_text(encoding="utf-8"))
    rows = gen.field_rows(table)
    return [(e.get("field") or e["name"], gen.settings_line(e, rows, "en")[1])
            for e in table["settings"]]


def read_changes(path, names):
    changes = {}
    for n, line in enumerate(Path(path).read_text(encoding="utf-8").split("\n"), 1):
        if line == "":
            continue
        name, sep, text = line.partition("=")
        if not sep or name not in names:
            sys.exit("{}:{}: not NAME=TEXT of a settings line: {!r}".format(path, n, line))
        if name in changes:
            sys.exit("{}:{}: {} is changed twice".format(path, n, name))
        changes[name] = text
    return changes


def build(changes_path, out_path):
    table = defaults()
    changes = read_changes(changes_path, {name for name, _ in table}) if Path(changes_path).exists() else {}
    lines = [changes.get(name, text) for name, text in table]
    Path(out_path).write_bytes(MARK + b"".join(l.encode("utf-8") + b"\r\n" for l in lines))


def derive(actual_path, changes_path):
    table = defaults()
    data = Path(actual_path).read_bytes()
    if not data.startswith(MARK) or not data.endswith(b"\r\n"):
        return 3
    try:
        lines = data[len(MARK):-2].decode("utf-8").split("\r\n")
    except UnicodeDecodeError:
        return 3
    if len(lines) != len(table) or any("\r" in l or "\n" in l for l in lines):
        return 3
    out = "".join("{}={}\n".format(name, text)
                  for (name, default), text in zip(table, lines) if text != default)
    Path(changes_path).write_bytes(out.encode("utf-8"))
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "build":
        build(argv[2], argv[3])
        return 0
    if len(argv) == 4 and argv[1] == "derive":
        return derive(argv[2], argv[3])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
