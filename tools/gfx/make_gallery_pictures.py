#!/usr/bin/env python3
"""Writes the gallery scene's pictures (assets/Resources/Gallery/*.png) with no image library."""
import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def flower(x, y):
    # A colourful round badge on a transparent background: petals in four hues around a yellow centre.
    cx, cy = x - 31.5, y - 31.5
    r = math.hypot(cx, cy)
    if r > 31:
        return (0, 0, 0, 0)
    if r < 10:
        return (250, 210, 40, 255)
    angle = (math.degrees(math.atan2(cy, cx)) + 360) % 360
    hues = [(230, 60, 60), (60, 170, 80), (50, 110, 220), (200, 80, 200)]
    c = hues[int(angle // 90)]
    shade = 1.0 - 0.4 * (r - 10) / 21
    return (int(c[0] * shade), int(c[1] * shade), int(c[2] * shade), 255)


def stripes(x, y):
    return (240, 120, 30, 255) if ((x + y) // 8) % 2 == 0 else (30, 60, 120, 255)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(root, "Resources", "Gallery")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "flower.png"), 64, 64, flower)
    write_png(os.path.join(out, "stripes.png"), 128, 64, stripes)


if __name__ == "__main__":
    main()
