#!/usr/bin/env python3
"""Makes the screenshot that software centres show from a golden picture of
the CGA screen (a 640 x 200 PBM): the same screen at a monitor's 4:3 shape,
640 x 480, each CGA line 2.4 lines tall, the lines that two CGA lines share
shaded by how much of each they hold. The build runs it; the release
carries the result.

Usage: make_screenshot.py SCREEN.pbm OUT.png"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import png_bytes  # noqa: E402

HEIGHT = 480
LIT = 0xFF  # the lit pixels white, as the game's window shows them


def read_pbm(path):
    """(width, height, rows of 0/1 pixels) of a binary PBM, 1 for black."""
    with open(path, "rb") as file:
        data = file.read()
    fields = []
    at = 0
    while len(fields) < 3:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P4":
        raise SystemExit(f"{path}: not a binary PBM")
    width, height = int(fields[1]), int(fields[2])
    at += 1
    stride = (width + 7) // 8
    rows = []
    for y in range(height):
        line = data[at + y * stride:at + (y + 1) * stride]
        rows.append([(line[x // 8] >> (7 - x % 8)) & 1 for x in range(width)])
    return width, height, rows


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__.split("\n\n")[-1])
    width, height, rows = read_pbm(sys.argv[1])
    out = []
    for y in range(HEIGHT):
        top, bottom = y * height / HEIGHT, (y + 1) * height / HEIGHT
        shares = []
        line = int(top)
        while line < bottom and line < height:
            shares.append((line, min(bottom, line + 1) - max(top, line)))
            line += 1
        row = bytearray()
        for x in range(width):
            # A PBM's 1 is black: the screen's dark pixel.
            lit = sum(share for line, share in shares if not rows[line][x]) / (bottom - top)
            row += bytes([round(LIT * lit)] * 3)
        out.append(row)
    with open(sys.argv[2], "wb") as file:
        file.write(png_bytes(width, HEIGHT, out))


if __name__ == "__main__":
    main()
