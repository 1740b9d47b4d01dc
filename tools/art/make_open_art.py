#!/usr/bin/env python3
"""Draws the opening scene's art (a sky background and an emblem) as PNG files.

Usage: tools/art/make_open_art.py [CONTENT_ROOT]   (default: content)
Plain Python (zlib only) so that it runs on a bare machine; the output is committed.
"""
import math
import struct
import sys
import zlib
from pathlib import Path


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def lerp(a, b, t):
    return int(a + (b - a) * t)


def sky(x, y):
    t = y / 1135
    return (lerp(40, 250, t), lerp(60, 190, t), lerp(120, 150, t), 255)


def emblem(x, y):
    cx = cy = 127.5
    d = math.hypot(x - cx, y - cy)
    if d > 120:
        return (0, 0, 0, 0)
    if d > 108:
        return (250, 240, 210, 255)
    # a keyhole: a disc over a wedge
    if math.hypot(x - cx, y - 100) < 26 or (100 <= y <= 180 and abs(x - cx) < 8 + (y - 100) * 0.18):
        return (40, 30, 50, 255)
    return (200, 90, 60, 255)


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content") / "Resources" / "Sprites"
    write_png(root / "OpenSky.png", 640, 1136, sky)
    write_png(root / "OpenEmblem.png", 256, 256, emblem)


if __name__ == "__main__":
    main()
