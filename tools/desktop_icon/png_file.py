"""The PNG file format, enough for the desktop's pictures: 8-bit RGB or RGBA
rows, unfiltered, compressed with zlib."""

import struct
import zlib


def png_bytes(width, height, rows, alpha=False):
    """A PNG of rows of bytes, RGB or RGBA, each row width pixels."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    # Each row starts with its filter, none.
    pixels = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))
