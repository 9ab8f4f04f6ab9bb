#!/usr/bin/env python3
"""Draw the simulated ad network's test pictures: a native ad icon and an AdChoices mark.

Writes assets/ads/test-icon.png (96 x 96) and assets/ads/test-adchoices.png (32 x 32), RGB.
Standard library only and deterministic. Usage: python3 tools/make_ad_pictures.py
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ads")


def png(path, w, h, pixel):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for x in range(w) for c in pixel(x, y)) for y in range(h))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(x, y):
    # A "T" for test on an amber tile with a dark border.
    if x < 6 or y < 6 or x >= 90 or y >= 90:
        return (60, 48, 20)
    if (22 <= y < 36 and 20 <= x < 76) or (36 <= y < 78 and 40 <= x < 56):
        return (34, 30, 28)
    return (236, 178, 52)


def adchoices(x, y):
    # A small "i" in a light-blue disc on white.
    dx, dy = x - 15.5, y - 15.5
    if dx * dx + dy * dy > 15 * 15:
        return (255, 255, 255)
    if 14 <= x < 18 and (7 <= y < 11 or 13 <= y < 25):
        return (255, 255, 255)
    return (64, 160, 220)


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    png(os.path.join(ROOT, "test-icon.png"), 96, 96, icon)
    png(os.path.join(ROOT, "test-adchoices.png"), 32, 32, adchoices)
