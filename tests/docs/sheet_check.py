#!/usr/bin/env python3
"""The picture sheets docs/modes-ja.html and docs/modes-en.html as a browser
shows them: headless Chromium loads each file, and the check fails when the
page is the browser's error page, when a mode of docs/modes.json has no
section or no picture with its drawing, or when nothing was rendered. The
files must stand alone: no script, nothing loaded from elsewhere.

What a reader meets: each picture's legend in the sheet's own language
only, a link from every entry back to the list of modes at the top, and no
table cell that the browser breaks into lines (a caption, a default or a
heading not at all, and no cell one character a line, at a desktop's and a
phone's width; measured by a script in a scratch copy of the page).

    sheet_check.py [CHROMIUM]
"""
import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


class Page(html.parser.HTMLParser):
    """The sections of a page with the pictures and drawing groups in them."""

    def __init__(self):
        super().__init__()
        self.title = ""
        self.in_title = False
        self.svg_depth = 0
        self.sections = {}  # id -> {"svg": n, "answer": n}
        self.current = None
        self.scripts = 0
        self.external = []
        self.error_page = False
        self.nav_ids = {}  # id of a nav -> the sections it links to
        self.nav = None
        self.back = {}  # section -> the in-page links it holds
        self.legend_depth = 0
        self.in_text = False
        self.legend = {}  # section -> its legend's texts

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "svg":
            self.svg_depth += 1
        if tag == "title" and not self.svg_depth:
            self.in_title = True
        if tag == "script":
            self.scripts += 1
        for key in ("src", "href", "xlink:href"):
            v = a.get(key)
            if v is not None and not v.startswith("#"):
                self.external.append(v)
        if tag == "body" and "neterror" in (a.get("class") or ""):
            self.error_page = True
        if tag == "section" and "mode" in (a.get("class") or "").split():
            self.current = a.get("id")
            self.sections[self.current] = {"svg": 0, "answer": 0}
        if self.current and tag == "svg":
            self.sections[self.current]["svg"] += 1
        if self.current and tag == "g" and (a.get("id") or "").endswith("-answer"):
            self.sections[self.current]["answer"] += 1
        if tag == "nav":
            self.nav = a.get("id") or ""
            self.nav_ids[self.nav] = set()
        if tag == "a" and (a.get("href") or "").startswith("#"):
            if self.nav is not None:
                self.nav_ids[self.nav].add(a["href"][1:])
            elif self.current:
                self.back.setdefault(self.current, set()).add(a["href"][1:])
        if self.current and tag == "g" and (a.get("id") or "").endswith("-legend"):
            self.legend_depth = 1
            self.legend[self.current] = []
        elif self.legend_depth and tag == "g":
            self.legend_depth += 1
        if self.legend_depth and tag == "text":
            self.in_text = True
            self.legend[self.current].append("")

    def handle_endtag(self, tag):
        if tag == "title":
            self.in_title = False
        if tag == "nav":
            self.nav = None
        if tag == "g" and self.legend_depth:
            self.legend_depth -= 1
        if tag == "text":
            self.in_text = False
        if tag == "svg":
            self.svg_depth -= 1
        if tag == "section":
            self.current = None

    def handle_data(self, data):
        if self.in_title:
            self.title += data
        if self.in_text and self.legend_depth:
            self.legend[self.current][-1] += data


def japanese(text):
    return any(unicodedata.east_asian_width(c) in "WF" and c != "×" for c in text)


# Measures every table cell as laid out: its text, how many lines the
# browser made of it, and whether it is a heading or the caption or default
# column. The result goes into the body's data-cells for --dump-dom.
MEASURE = """<script>
const cells = [];
for (const cell of document.querySelectorAll("td, th")) {
  const range = document.createRange();
  range.selectNodeContents(cell);
  const tops = new Set([...range.getClientRects()].map(r => Math.round(r.top)));
  cells.push([cell.closest("section") ? cell.closest("section").id : "",
              cell.textContent.trim(), tops.size,
              cell.tagName === "TH" || cell.cellIndex < 2]);
}
document.body.setAttribute("data-cells", JSON.stringify(cells));
</script>"""


class Cells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.cells = None

    def handle_starttag(self, tag, attrs):
        if tag == "body":
            self.cells = json.loads(dict(attrs).get("data-cells") or "null")


def broken_cells(common, path, profile, width):
    """The cells the browser breaks at a window width: a heading, caption
    or default on more than one line, or any cell one character a line."""
    scratch = os.path.join(profile, "measure-%d.html" % width)
    text = open(path, encoding="utf-8").read()
    open(scratch, "w", encoding="utf-8").write(text.replace("</body>", MEASURE + "</body>"))
    args = [a if not a.startswith("--window-size=") else "--window-size=%d,1400" % width for a in common]
    dom = subprocess.run(args + ["--dump-dom", "file://" + scratch], capture_output=True,
                         text=True, timeout=120)
    page = Cells()
    page.feed(dom.stdout)
    if page.cells is None:
        return None
    return ["%s %s (%d lines)" % (sec, text[:12], n) for sec, text, n, short in page.cells
            if n > 1 and (short or len(text) < 2 * n)]


def main(argv):
    browser = argv[1] if len(argv) > 1 else (shutil.which("chromium") or shutil.which("chromium-browser"))
    if not browser:
        print("FAIL no chromium (scripts/deps.sh installs Debian's package)")
        return 1
    modes = [m["id"].lower() for m in
             json.load(open(os.path.join(ROOT, "docs", "modes.json"), encoding="utf-8"))["modes"]]
    for lang in ("ja", "en"):
        path = os.path.join(ROOT, "docs", "modes-%s.html" % lang)
        name = os.path.basename(path)
        if not os.path.exists(path):
            check(False, "%s exists" % name)
            continue
        source = Page()
        source.feed(open(path, encoding="utf-8").read())
        check(source.scripts == 0 and not source.external,
              "%s stands alone: %d scripts, external references %s"
              % (name, source.scripts, source.external[:3]))
        with tempfile.TemporaryDirectory() as profile:
            shot = os.path.join(profile, "shot.png")
            common = [browser, "--headless=new", "--no-sandbox", "--disable-gpu",
                      "--no-first-run", "--user-data-dir=" + os.path.join(profile, "p"),
                      "--window-size=1000,1400"]
            url = "file://" + path
            dom = subprocess.run(common + ["--dump-dom", url], capture_output=True,
                                 text=True, timeout=120)
            subprocess.run(common + ["--screenshot=" + shot, url], capture_output=True,
                           timeout=120)
            rendered = os.path.exists(shot) and os.path.getsize(shot) > 10000
            measured = {width: broken_cells(common, path, profile, width) for width in (1000, 420)}
        page = Page()
        page.feed(dom.stdout)
        check(dom.returncode == 0 and not page.error_page and page.title.startswith("k726"),
              "%s opens in the browser (title '%s')" % (name, page.title.strip()))
        missing = [m for m in modes if page.sections.get(m, {}).get("svg") != 1
                   or page.sections[m]["answer"] != 1]
        check(not missing, "%s: every mode has its section with its picture%s"
              % (name, "; missing: %s" % missing if missing else ""))
        check(rendered, "%s renders" % name)
        for width, broken in measured.items():
            check(broken == [], "%s at %d px: no table cell broken into lines%s"
                  % (name, width, ": %s" % broken[:4] if broken else
                     " (not measured)" if broken is None else ""))
        foreign = {sec: [t for t in texts if japanese(t) != (lang == "ja")]
                   for sec, texts in source.legend.items()}
        foreign = {sec: t for sec, t in foreign.items() if t}
        check(len(source.legend) == len(modes) and not foreign,
              "%s: every legend in %s only%s" % (name, "Japanese" if lang == "ja" else "English",
                                                 ": %s" % list(foreign.items())[:2] if foreign else ""))
        index = [nav for nav, targets in source.nav_ids.items() if set(modes) <= targets]
        lost = [m for m in modes if not index or index[0] not in source.back.get(m, set())]
        check(index and not lost, "%s: every entry links back to the list of modes%s"
              % (name, ": not %s" % lost[:5] if lost else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
