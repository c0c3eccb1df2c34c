#!/usr/bin/env python3
"""Writes the large inputs of bench/compare.sh.

  gen_host_file.py records N FILE   a host file in code page 932: the
                                    settings, two indicated points and N
                                    selected entities (mostly lines, some
                                    circles, texts with Japanese words,
                                    points and attribute changes)
  gen_host_file.py small FILE       the same with a dozen entities (1.5 KB)
  gen_host_file.py blank MB FILE    MB megabytes of empty lines (CR LF)
  gen_host_file.py spaces MB FILE   MB megabytes of spaces on one line
  gen_host_file.py spaces16 MB FILE the same line in UTF-16 LE with a mark

The content is fixed by a seed, so every run measures the same bytes.
"""
import random
import sys


def number(rng):
    # Coordinates as a host writes them: up to 15 significant digits.
    v = rng.uniform(-50000, 50000)
    return ("%.6f" % v).rstrip("0").rstrip(".")


def header():
    lines = ["hk 0", "hs " + " ".join(["1"] * 16), "hzs 841 594"]
    for key, value in (("hcw", "3"), ("hch", "3"), ("hcd", "0"), ("hcc", "2")):
        lines.append(key + " " + " ".join([value] * 10))
    lines += ["lg0", "lgn 基本", "ly0 1", "lyn 通り芯", "lc1", "lt1", "lw0",
              "cn1", "cn$ＭＳ ゴシック", "hp1 100 50", "hp2 250.5 120.25"]
    return lines


def records(n, rng):
    out = []
    for i in range(n):
        k = rng.random() if i else 0.0  # the first entity is a line
        if k < 0.85:
            out.append(" ".join(number(rng) for _ in range(4)))
        elif k < 0.90:
            out.append("ci %s %s %s" % (number(rng), number(rng),
                                        ("%.4f" % rng.uniform(1, 900))))
        elif k < 0.94:
            out.append('ch %s %s 1 0 "通り芯 X%d 寸法' % (number(rng),
                                                     number(rng), i))
        elif k < 0.97:
            out.append("pt %s %s" % (number(rng), number(rng)))
        else:
            out.append("lc%d" % rng.randint(1, 9))
    return out


def write(path, lines):
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


def main(argv):
    rng = random.Random(726)
    kind = argv[1]
    if kind == "records":
        write(argv[3], header() + records(int(argv[2]), rng))
    elif kind == "small":
        write(argv[2], header() + records(20, rng))
    elif kind == "blank":
        with open(argv[3], "wb") as f:
            f.write(b"\r\n" * (int(argv[2]) * 1000000 // 2))
    elif kind == "spaces":
        with open(argv[3], "wb") as f:
            f.write(b" " * (int(argv[2]) * 1000000) + b"\r\n")
    elif kind == "spaces16":
        with open(argv[3], "wb") as f:
            f.write(b"\xff\xfe" + " ".encode("utf-16-le") *
                    (int(argv[2]) * 1000000 // 2) + "\r\n".encode("utf-16-le"))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
