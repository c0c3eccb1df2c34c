#!/usr/bin/env python3
"""The picture sheets docs/modes-ja.html and docs/modes-en.html as a browser
shows them: headless Chromium loads each file, and the check fails when the
page is the browser's error page, when a mode of docs/modes.json has no
section or no picture with its drawing, or when nothing was rendered. The
files must stand alone: no script, nothing loaded from elsewhere.

    sheet_check.py [CHROMIUM]
"""
import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile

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

    def handle_endtag(self, tag):
        if tag == "title":
            self.in_title = False
        if tag == "svg":
            self.svg_depth -= 1
        if tag == "section":
            self.current = None

    def handle_data(self, data):
        if self.in_title:
            self.title += data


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
        page = Page()
        page.feed(dom.stdout)
        check(dom.returncode == 0 and not page.error_page and page.title.startswith("k726"),
              "%s opens in the browser (title '%s')" % (name, page.title.strip()))
        missing = [m for m in modes if page.sections.get(m, {}).get("svg") != 1
                   or page.sections[m]["answer"] != 1]
        check(not missing, "%s: every mode has its section with its picture%s"
              % (name, "; missing: %s" % missing if missing else ""))
        check(rendered, "%s renders" % name)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
