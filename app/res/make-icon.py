#!/usr/bin/env python3
"""make-icon.py - Draws the application icon k726.ico (16, 32 and 48 px).

The picture is the program's own subject: on a money-green tile two
auxiliary lines cross at a point, with a circle about it. Drawn with the
standard library only, so the icon is rebuilt from this script alone:

    python3 app/res/make-icon.py app/res/k726.ico
"""
import math
import struct
import sys

TILE = (192, 220, 192)  # the form's colour
EDGE = (60, 110, 60)
INK = (20, 40, 120)
MARK = (200, 30, 30)


def coverage(dist, half_width):
    """Anti-aliased coverage of a stroke at a pixel centre."""
    return max(0.0, min(1.0, half_width + 0.5 - dist))


def draw(size):
    s = size / 32.0
    c = (size / 2.0, size / 2.0)
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            fx, fy = x + 0.5, y + 0.5
            col = TILE
            # Tile with a one-pixel darker rim.
            if x == 0 or y == 0 or x == size - 1 or y == size - 1:
                col = EDGE
            layers = []
            # Two auxiliary lines through the centre, at 30 and 120 degrees.
            for ang in (30.0, 120.0):
                a = math.radians(ang)
                d = abs((fx - c[0]) * math.sin(a) + (fy - c[1]) * math.cos(a))
                layers.append((INK, coverage(d, 0.9 * s)))
            # A circle about the crossing point.
            r = math.hypot(fx - c[0], fy - c[1])
            layers.append((INK, coverage(abs(r - 10.0 * s), 0.9 * s)))
            # The indicated point itself.
            layers.append((MARK, coverage(r - 2.2 * s, 0.0) if r > 2.2 * s else 1.0))
            for ink, k in layers:
                if k > 0:
                    col = tuple(round(col[i] * (1 - k) + ink[i] * k) for i in range(3))
            row.append(col)
        px.append(row)
    return px


def dib(size):
    """One icon image: BITMAPINFOHEADER, 32-bit BGRA bottom-up, AND mask."""
    px = draw(size)
    head = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(px):
        for r, g, b in row:
            xor += bytes((b, g, r, 255))
    mask_row = ((size + 31) // 32) * 4
    return head + bytes(xor) + bytes(mask_row * size)


def main(path):
    sizes = (16, 32, 48)
    images = [dib(s) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(sizes)))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    for img in images:
        out += img
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "k726.ico")
