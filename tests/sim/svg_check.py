#!/usr/bin/env python3
"""The pictures of k726-sim, checked as XML: the document is SVG 1.1 with
the fixed view box, the host's selection is grey with numbered crosses on
the indicated points, the answer takes the host's pen colours (colour 10
as each entity's RGB value) and line types, auxiliary lines are clipped
to the view, texts are escaped, and the same run gives the same bytes;
every entity of each gallery example's answer crosses the view.

    svg_check.py K726_SIM
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SIM = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))
NS = {"s": "http://www.w3.org/2000/svg"}
WIDTH, HEIGHT = 480, 360
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def run(*args, host="host.txt"):
    """Runs k726-sim on a fresh copy of the host file; the SVG's bytes."""
    with tempfile.TemporaryDirectory() as d:
        shutil.copy(os.path.join(HERE, "data", host), os.path.join(d, "JWC_TEMP.TXT"))
        svg = os.path.join(d, "out.svg")
        subprocess.run([SIM, "--dir", d, *args[0], "--svg", svg, "--", *args[1]],
                       check=True)
        with open(svg, "rb") as f:
            return f.read(), open(os.path.join(d, "JWC_TEMP.TXT"), "rb").read()


def coords(el):
    if el.tag.endswith("line"):
        return [(float(el.get("x1")), float(el.get("y1"))),
                (float(el.get("x2")), float(el.get("y2")))]
    return []


def inside(pts):
    return all(-0.01 <= x <= WIDTH + 0.01 and -0.01 <= y <= HEIGHT + 0.01 for x, y in pts)


# /R14: three auxiliary lines at 30 degrees to the selected line, 5 apart.
svg, answer = run(["--edit", "1=30", "--edit", "2=5", "--edit", "3=3", "--ok"], ["/R14"])
root = ET.fromstring(svg)
check(root.tag == "{http://www.w3.org/2000/svg}svg" and root.get("version") == "1.1",
      "an SVG 1.1 document")
check(root.get("viewBox") == "0 0 480 424", "the view box is the canvas with its legend and caption bands")
host = root.find(".//s:g[@id='host']", NS)
answer_g = root.find(".//s:g[@id='answer']", NS)
points = root.find(".//s:g[@id='points']", NS)
check(host is not None and answer_g is not None and points is not None,
      "host, answer and points groups")
kinds = sorted(el.tag.split("}")[1] for el in host)
check(kinds == ["circle", "line", "text"], "the host's line, circle and text: %s" % kinds)
check(all(el.get("stroke") == "#9a9a9a" or el.get("fill") == "#9a9a9a" for el in host),
      "the host's selection is grey")
texts = [el.text for el in host if el.tag.endswith("text")]
check(texts == ["A&B <x>"], "the host's text, escaped and read back: %s" % texts)
lines = [el for el in answer_g if el.tag.endswith("line")]
check(len(lines) == 3 and len(answer_g) == 3, "three answer lines")
check(all(el.get("stroke") == "#ff80ff" for el in lines), "the answer in pen colour 9")
check(all(el.get("stroke-dasharray") is None for el in lines), "line type 1 is solid")
check(all(inside(coords(el)) for el in lines), "auxiliary lines are clipped to the view")
# Clipped to the view means from one edge to another: each spans the canvas.
spans = [max(abs(a[0] - b[0]), abs(a[1] - b[1])) for a, b in map(coords, lines)]
check(all(s > 200 for s in spans), "auxiliary lines run across the view: %s" % spans)
labels = [el.text for el in points if el.tag.endswith("text")]
crosses = [el for el in points if el.tag.endswith("path")]
check(labels == ["1", "2"] and len(crosses) == 2, "crosses numbered 1 and 2 on the indicated points")
# The view fits the finite things: the host's line (0,0)-(40,0) is wide.
host_line = coords([el for el in host if el.tag.endswith("line")][0])
width = abs(host_line[1][0] - host_line[0][0])
check(width > 0.7 * WIDTH and inside(host_line), "the view fits the host's entities: %.1f px" % width)
caption = root.find("s:text[@id='caption']", NS)
check(caption is not None and caption.text.startswith("k726 /R14")
      and "= 30" in caption.text and "= 5" in caption.text and "= 3" in caption.text,
      "the caption names the switch and the typed values")
again, _ = run(["--edit", "1=30", "--edit", "2=5", "--edit", "3=3", "--ok"], ["/R14"])
check(again == svg, "the same run gives the same bytes")

# /R15 with spacing 10 and one line each side: six segments, the two through
# P1 in the chosen (here the host's) line type, the others in type 9.
svg, answer = run(["--edit", "1=10", "--edit", "2=1", "--ok"], ["/R15"])
root = ET.fromstring(svg)
answer_g = root.find(".//s:g[@id='answer']", NS)
dashes = sorted(str(el.get("stroke-dasharray")) for el in answer_g)
check(dashes == ["4 3"] * 4 + ["None"] * 2, "line type 9 is dashed, type 1 solid: %s" % dashes)
check(all(inside(coords(el)) for el in answer_g), "the grid lies inside the view")

# --view draws the same files without a run, with no answer when none is given.
with tempfile.TemporaryDirectory() as d:
    a = os.path.join(d, "answer.txt")
    open(a, "wb").write(answer)
    out = os.path.join(d, "view.svg")
    subprocess.run([SIM, "--view", os.path.join(HERE, "data", "host.txt"), a, "--svg", out],
                   check=True)
    root = ET.parse(out).getroot()
    n = len(root.find(".//s:g[@id='answer']", NS))
    check(n == 6, "--view draws the answer file: %d elements" % n)
    subprocess.run([SIM, "--view", os.path.join(HERE, "data", "host.txt"), "--svg", out],
                   check=True)
    root = ET.parse(out).getroot()
    check(len(root.find(".//s:g[@id='answer']", NS)) == 0
          and len(root.find(".//s:g[@id='host']", NS)) == 3, "--view of a host file alone")

# An arc whose end minus start angle overflows has no sweep: it is left
# out, the rest is drawn (the sanitizer build traps the NaN it once cast to
# a step count).
with tempfile.TemporaryDirectory() as d:
    a = os.path.join(d, "answer.txt")
    with open(a, "w", newline="\r\n") as f:
        f.write("ci 0 0 5 -1.7E308 1.7E308 1 0\nci 0 0 5 0 90 1 0\n0 0 10 0\n")
    out = os.path.join(d, "view.svg")
    done = subprocess.run([SIM, "--view", os.path.join(HERE, "data", "host.txt"), a,
                           "--svg", out])
    answer_g = ET.parse(out).getroot().find(".//s:g[@id='answer']", NS) \
        if done.returncode == 0 else []
    kinds = sorted(el.tag.split("}")[1] for el in answer_g)
    check(done.returncode == 0 and kinds == ["line", "path"],
          "an arc of overflowing sweep is left out: status %d, %s"
          % (done.returncode, kinds))

# Colour 10 is the RGB value its "lc10" record gave each entity, packed
# r + g * 256 + b * 65536; numbered colours come from the palette.
with tempfile.TemporaryDirectory() as d:
    a = os.path.join(d, "answer.txt")
    rgb1 = 0x12 + 0x34 * 256 + 0x56 * 65536
    with open(a, "w", newline="\r\n") as f:
        f.write("lc10 %d\n0 0 10 0\nlc10 %d\n0 5 10 5\npn10\npt 5 2\nlc3\n0 8 10 8\n"
                % (rgb1, 255 * 65536))
    out = os.path.join(d, "view.svg")
    subprocess.run([SIM, "--view", os.path.join(HERE, "data", "host.txt"), a, "--svg", out],
                   check=True)
    answer_g = ET.parse(out).getroot().find(".//s:g[@id='answer']", NS)
    strokes = [el.get("stroke") for el in answer_g if el.tag.endswith("line")]
    check(strokes == ["#123456", "#0000ff", "#00c000"],
          "lines in colour 10 take their own RGB value: %s" % strokes)
    dots = [el.get("fill") for el in answer_g if el.tag.endswith("circle")]
    check(dots == ["#0000ff"], "a point in point colour 10 too: %s" % dots)


# Every gallery example: each entity of the answer is drawn and crosses the
# view (a family of auxiliary lines all shows, a point beside the rest
# too), and the legend is there.
ROOT = os.path.dirname(os.path.dirname(HERE))
TEXT_HEADS = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"}


def is_number(t):
    try:
        float(t)
        return True
    except ValueError:
        return False


def answer_entities(data):
    """The shapes a picture draws for an answer file: one per entity, two for
    a ring solid, a dimension's line and text."""
    text = data.decode("utf-8-sig", errors="replace") if data.startswith(b"\xef\xbb\xbf") \
        else data.decode("cp932", errors="replace")
    n = 0
    skip_text = False
    for line in text.split("\r\n"):
        if skip_text:  # the free text of a dimension
            skip_text = False
            continue
        t = line.split()
        if not t:
            continue
        head = t[0]
        if len(t) == 4 and all(map(is_number, t)):
            n += 1
        elif head in ("pt", "ci", "sl", "sc", "se"):
            n += 1
        elif head in ("so", "sg"):
            n += 2
        elif head[:2] in TEXT_HEADS and '"' in line and len(t) >= 5 and is_number(t[1]):
            n += 1
            skip_text = line.endswith('"') and head == "cs"
    return n


def crosses_view(el, tol=0.5):
    tag = el.tag.split("}")[1]
    inside_pt = lambda x, y: -tol <= x <= WIDTH + tol and -tol <= y <= HEIGHT + tol
    if tag == "line":
        (x1, y1), (x2, y2) = coords(el)
        return any(inside_pt(x1 + (x2 - x1) * i / 50, y1 + (y2 - y1) * i / 50) for i in range(51))
    if tag == "circle":
        cx, cy, r = (float(el.get(k)) for k in ("cx", "cy", "r"))
        if el.get("fill") not in (None, "none"):
            return inside_pt(cx, cy)
        nx, ny = min(max(cx, 0), WIDTH), min(max(cy, 0), HEIGHT)
        near = ((cx - nx) ** 2 + (cy - ny) ** 2) ** 0.5
        far = max(((cx - x) ** 2 + (cy - y) ** 2) ** 0.5 for x in (0, WIDTH) for y in (0, HEIGHT))
        return near <= r + tol and far >= r - tol
    if tag == "path":
        nums = [float(v) for v in el.get("d").replace("M", " ").replace("L", " ")
                .replace("Z", " ").split()]
        return any(inside_pt(x, y) for x, y in zip(nums[0::2], nums[1::2]))
    if tag == "text":
        return inside_pt(float(el.get("x")), float(el.get("y")))
    return False


# A ray (an auxiliary line from its start, as /C7 draws one) joins the fit
# from its start: the host's line (0,0)-(40,0) still fills the view.
with tempfile.TemporaryDirectory() as d:
    a = os.path.join(d, "answer.txt")
    with open(a, "w", newline="\r\n") as f:
        f.write("0 0 46423834.544263 18569533.8177052\n")
    out = os.path.join(d, "view.svg")
    subprocess.run([SIM, "--view", os.path.join(HERE, "data", "host.txt"), a, "--svg", out],
                   check=True)
    root = ET.parse(out).getroot()
    host_line = coords([el for el in root.find(".//s:g[@id='host']", NS) if el.tag.endswith("line")][0])
    width = abs(host_line[1][0] - host_line[0][0])
    ray = [el for el in root.find(".//s:g[@id='answer']", NS)]
    check(width > 0.3 * WIDTH and len(ray) == 1 and crosses_view(ray[0]),
          "a ray fits by its start: the host's line is %.1f px" % width)


# Rays at odd angles come back from their 15 written digits a hair shorter
# than 5E7 (the ends below are cut, not rounded, so every one is shorter):
# each is still a ray and fits by its start.
import math
for deg in (46, 120, math.degrees(math.atan2(1.25, 1)), 21.801409486351815, 158.19859051364818, 233):
    def cut(v):
        digits = 15 - len(str(int(abs(v))))
        return ("%%.%df" % digits) % (math.trunc(v * 10 ** digits) / 10 ** digits)
    x, y = 5E7 * math.cos(math.radians(deg)), 5E7 * math.sin(math.radians(deg))
    with tempfile.TemporaryDirectory() as d:
        a = os.path.join(d, "answer.txt")
        with open(a, "w", newline="\r\n") as f:
            f.write("20 0 %s %s\n" % (cut(20 + x), cut(y)))
        written = open(a).read().split()
        length = math.hypot(float(written[2]) - 20, float(written[3]))
        out = os.path.join(d, "view.svg")
        subprocess.run([SIM, "--view", os.path.join(HERE, "data", "host.txt"), a, "--svg", out],
                       check=True)
        root = ET.parse(out).getroot()
    host_line = coords([el for el in root.find(".//s:g[@id='host']", NS) if el.tag.endswith("line")][0])
    width = abs(host_line[1][0] - host_line[0][0])
    ray = list(root.find(".//s:g[@id='answer']", NS))
    check(length < 5E7 and width > 0.3 * WIDTH and len(ray) == 1 and crosses_view(ray[0]),
          "a ray at %.4f° written %.2g short fits by its start: the host's line is %.1f px"
          % (deg, 5E7 - length, width))

# The rays of /C7's presets, as the program draws them from the host's
# point 1 along its line: the selection keeps its size.
import json
modes = json.load(open(os.path.join(ROOT, "docs", "modes.json"), encoding="utf-8"))
c7 = next(m for m in modes["modes"] if m.get("switch") == "/C7")
for preset in c7["presets"]:
    edits = [a for i, v in enumerate(preset["args"]) for a in ("--edit", "%d=%s" % (i + 1, v))]
    svg, _ = run([*edits, "--ok"], ["/C7"])
    root = ET.fromstring(svg)
    host_line = coords([el for el in root.find(".//s:g[@id='host']", NS) if el.tag.endswith("line")][0])
    width = abs(host_line[1][0] - host_line[0][0])
    drawn = list(root.find(".//s:g[@id='answer']", NS))
    check(width > 0.3 * WIDTH and drawn and all(crosses_view(el) for el in drawn),
          "/C7 %s: the host's line is %.1f px, all %d lines cross the view"
          % (" ".join(preset["args"]), width, len(drawn)))

# A caption longer than the canvas is shrunk into its width, not cut.
svg, _ = run(["--edit", "1=" + "+".join(["30"] + ["0"] * 60), "--edit", "2=5", "--edit", "3=3", "--ok"],
             ["/R14"])
caption = ET.fromstring(svg).find("s:text[@id='caption']", NS)
ems = sum(1.0 if ord(c) >= 0x1100 and not 0xFF61 <= ord(c) <= 0xFF9F else 0.6 for c in caption.text)
font = float(caption.get("font-size"))
fits = float(caption.get("textLength", "inf")) <= WIDTH - 16 or ems * font <= WIDTH - 16
check(len(caption.text) > 150 and fits and 9 <= font < 13,
      "a long caption (%d characters) is shrunk to %s px and fits the width" % (len(caption.text), font))
short = ET.fromstring(run(["--edit", "1=30", "--ok"], ["/R14"])[0]).find("s:text[@id='caption']", NS)
check(short.get("font-size") == "13" and short.get("textLength") is None,
      "a short caption keeps 13 px")

examples = sorted(os.listdir(os.path.join(ROOT, "examples", "modes")))
for mode in examples:
    folder = os.path.join(ROOT, "examples", "modes", mode)
    with tempfile.TemporaryDirectory() as d:
        for f in ("JWC_TEMP.TXT", "k726.dat"):
            if os.path.exists(os.path.join(folder, f)):
                shutil.copy(os.path.join(folder, f), d)
        args = open(os.path.join(folder, "run"), encoding="utf-8").read().splitlines()
        svg = os.path.join(d, "out.svg")
        subprocess.run([SIM, "--dir", d, "--svg", svg, *args], check=True)
        root = ET.parse(svg).getroot()
        expected = answer_entities(open(os.path.join(d, "JWC_TEMP.TXT"), "rb").read())
    drawn = list(root.find(".//s:g[@id='answer']", NS))
    outside = [ET.tostring(el, encoding="unicode").strip() for el in drawn if not crosses_view(el)]
    check(expected > 0 and len(drawn) == expected and not outside,
          "gallery %s: all %d answer entities cross the view (%d drawn)%s"
          % (mode, expected, len(drawn), "; outside: %s" % outside[:2] if outside else ""))
    legend = root.find(".//s:g[@id='legend']", NS)
    check(legend is not None and len(legend.findall("s:text", NS)) == 6,
          "gallery %s: the legend" % mode)

sys.exit(1 if failures else 0)
