#!/usr/bin/env python3
"""Draws Quorvel's desktop icon, the four pieces of the opening on a green
board, from one description: as the scalable SVG and as the PNGs, at each
size desktops look for, that menus without an SVG renderer show. All are
committed; run this after changing the design:

    tools/desktop_icon/make_icon.py src/platform/hosts/desktop

Pure Python (zlib for the PNG), each pixel the average of 8 x 8 samples."""

import os
import sys

from png_file import png_bytes

SIZE = 48  # the design's own units
PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
BOARD = (0x1F, 0x7A, 0x3A)
EDGE = (0x0D, 0x3D, 0x1C)
WHITE = (0xF2, 0xF2, 0xF2)
BLACK = (0x14, 0x14, 0x14)
OUTLINE = (0x0A, 0x0A, 0x0A)

# Shapes in drawing order, on a 48-unit square: the board with its edge, the
# lines between the four squares, and the pieces (White on d4 and e5).
CORNER = 6      # the board's rounded corners
LINE = 1.5      # the lines between squares, and each piece's outline
PIECE_R = 9.0
CENTRES = [(14, 14, WHITE), (34, 14, BLACK), (14, 34, BLACK), (34, 34, WHITE)]


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def svg():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
             f'viewBox="0 0 {SIZE} {SIZE}">',
             f'<rect x="1" y="1" width="46" height="46" rx="{CORNER}" fill="{hex_colour(BOARD)}" '
             f'stroke="{hex_colour(EDGE)}" stroke-width="2"/>',
             f'<path d="M24 4V44M4 24H44" stroke="{hex_colour(EDGE)}" stroke-width="{LINE}"/>']
    for x, y, colour in CENTRES:
        parts.append(f'<circle cx="{x}" cy="{y}" r="{PIECE_R}" fill="{hex_colour(colour)}" '
                     f'stroke="{hex_colour(OUTLINE)}" stroke-width="{LINE}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def in_rounded_square(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def sample(x, y):
    """The colour at one point, or None outside the icon (transparent)."""
    colour = None
    # The board's edge is a stroke 2 wide centred on the 1..47 square.
    if in_rounded_square(x, y, 0, 0, 48, 48, CORNER + 1):
        colour = EDGE
    if in_rounded_square(x, y, 2, 2, 46, 46, CORNER - 1):
        colour = BOARD
        if (abs(x - 24) <= LINE / 2 and 4 <= y <= 44) or (abs(y - 24) <= LINE / 2 and 4 <= x <= 44):
            colour = EDGE
    for cx, cy, piece in CENTRES:
        distance = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if distance <= PIECE_R + LINE / 2:
            colour = piece if distance <= PIECE_R - LINE / 2 else OUTLINE
    return colour


def png(size):
    # About as many samples a design unit at every size.
    steps = max(3, round(8 * SIZE / size))
    unit = SIZE / size
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(steps):
                for sx in range(steps):
                    colour = sample((px + (sx + 0.5) / steps) * unit, (py + (sy + 0.5) / steps) * unit)
                    if colour is not None:
                        for i in range(3):
                            total[i] += colour[i]
                        total[3] += 1
            covered = total[3]
            if covered:
                row += bytes(round(total[i] / covered) for i in range(3))
            else:
                row += bytes(3)
            row.append(round(255 * covered / steps ** 2))
        rows.append(bytes(row))
    return png_bytes(size, size, rows, alpha=True)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(folder, "quorvel.svg"), "w") as out:
        out.write(svg())
    os.makedirs(os.path.join(folder, "icons"), exist_ok=True)
    for size in PNG_SIZES:
        with open(os.path.join(folder, "icons", f"quorvel-{size}.png"), "wb") as out:
            out.write(png(size))


if __name__ == "__main__":
    main()
