#!/usr/bin/env python3
"""Draws the web page's app icons as PNG files: the four pieces of the
opening on a green board, at 192 and 512 pixels with rounded corners, and a
512-pixel maskable one whose board fills the square and whose pieces keep
inside the circle every launcher's mask leaves. The build makes them into
the site; pure Python (zlib), each pixel's edges from its distance to them.

    tools/web_icons/make_web_icons.py OUTPUT_FOLDER"""

import math
import os
import struct
import sys
import zlib

BOARD = (0x1F, 0x7A, 0x3A)
EDGE = (0x0D, 0x3D, 0x1C)
WHITE = (0xF2, 0xF2, 0xF2)
BLACK = (0x14, 0x14, 0x14)
OUTLINE = (0x0A, 0x0A, 0x0A)
# On a unit square: the pieces (White on d4 and e5), their radius, and the
# width of the lines between the squares and around each piece.
CENTRES = [(0.29, 0.29, WHITE), (0.71, 0.29, BLACK), (0.29, 0.71, BLACK), (0.71, 0.71, WHITE)]
RADIUS = 0.19
LINE = 0.03
CORNER = 0.125
# A maskable icon's content keeps within the middle 80 % of it.
SAFE = 0.8


def coverage(distance):
    """How much of a pixel an edge at this signed distance (pixels, inside
    negative) covers."""
    return min(1.0, max(0.0, 0.5 - distance))


def blend(under, over, amount):
    return tuple(round(u + (o - u) * amount) for u, o in zip(under, over))


def rounded_square_distance(x, y, size, radius):
    """Signed distance from (x, y) to the edge of a size x size square with
    rounded corners."""
    half = size / 2
    qx = abs(x - half) - (half - radius)
    qy = abs(y - half) - (half - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def pixel(x, y, size, maskable):
    """(r, g, b, a) of the pixel whose centre is at (x, y)."""
    if maskable:
        alpha = 1.0
        colour = BOARD
        scale, offset = size * SAFE, size * (1 - SAFE) / 2
    else:
        edge = rounded_square_distance(x, y, size, CORNER * size)
        alpha = coverage(edge)
        colour = blend(BOARD, EDGE, coverage(-edge - LINE * size))
        scale, offset = size, 0.0
    u, v = (x - offset) / scale, (y - offset) / scale
    # The lines between the four squares.
    for along in (u, v):
        colour = blend(colour, EDGE, coverage((abs(along - 0.5) - LINE / 2) * scale))
    for cx, cy, piece in CENTRES:
        distance = (math.hypot(u - cx, v - cy) - RADIUS) * scale
        colour = blend(colour, OUTLINE, coverage(distance - LINE * scale / 2))
        colour = blend(colour, piece, coverage(distance + LINE * scale / 2))
    return (*colour, round(alpha * 255))


def png(size, maskable):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x + 0.5, y + 0.5, size, maskable))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1]
    for name, size, maskable in [("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable.png", 512, True)]:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png(size, maskable))


if __name__ == "__main__":
    main()
