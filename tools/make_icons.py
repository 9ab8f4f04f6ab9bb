#!/usr/bin/env python3
"""Draw the game's icon, the magnifying-glass emblem of the boot screen, at the hicolor theme's sizes.

Writes packaging/icons/corvain-N.png (N x N, RGBA, transparent around the glass) for every size in
SIZES; the install names them after the app id under share/icons/hicolor/NxN/apps/. The shapes are
measured on a unit square and drawn with their edges anti-aliased by distance, so every size is drawn
afresh rather than scaled. Standard library only and deterministic.

Usage: python3 tools/make_icons.py            draw every size
       python3 tools/make_icons.py --verify   report icons that differ from what this draws
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures.canvas import AMBER, PAPER, SLATE0, SLATE2, TEAL, dark, mix, png_bytes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "packaging", "icons")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

# The glass on the unit square (y down): the lens centre, the ring's outer and inner radius, and the
# handle from under the ring down to the lower right corner.
CENTRE = (0.41, 0.41)
RING, LENS = 0.335, 0.245
HANDLE_FROM = (CENTRE[0] + 0.22, CENTRE[1] + 0.22)
HANDLE_TO = (0.855, 0.855)
HANDLE_HALF = 0.085
GLINT_RADIUS, GLINT_HALF = 0.165, 0.028  # an arc of light on the upper left of the lens
GLINT_FROM, GLINT_TO = 195, 255  # degrees, 0 = right, 90 = down

LENS_GLASS = mix(SLATE2, TEAL, 0.35)
HANDLE = dark(AMBER, 0.35)


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(a, b, half):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def distance(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - half
    return distance


def arc(cx, cy, r, a0, a1, half):
    ends = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in (a0, a1)]

    def distance(x, y):
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        if a0 <= angle <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - half
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half
    return distance


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def layers(size):
    """(shape, colour, opacity) from the back; the outline keeps the glass clear on a light panel."""
    outline = max(0.032, 1.0 / size)
    return [
        (union(disc(*CENTRE, RING + outline), capsule(HANDLE_FROM, HANDLE_TO, HANDLE_HALF + outline)), SLATE0, 1.0),
        (capsule(HANDLE_FROM, HANDLE_TO, HANDLE_HALF), HANDLE, 1.0),
        (disc(*CENTRE, RING), AMBER, 1.0),
        (disc(*CENTRE, LENS), LENS_GLASS, 1.0),
        (arc(*CENTRE, GLINT_RADIUS, GLINT_FROM, GLINT_TO, max(GLINT_HALF, 0.6 / size)), PAPER, 0.85),
    ]


def draw(size):
    """RGBA rows of the icon at size x size pixels."""
    shapes = layers(size)
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            x, y = (px + 0.5) / size, (py + 0.5) / size
            r = g = b = a = 0.0
            for shape, colour, opacity in shapes:
                # Coverage from the distance to the edge, in pixels: a one-pixel ramp across it.
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) * size)) * opacity
                if cover == 0:
                    continue
                out = cover + a * (1 - cover)
                r = (colour[0] * cover + r * a * (1 - cover)) / out
                g = (colour[1] * cover + g * a * (1 - cover)) / out
                b = (colour[2] * cover + b * a * (1 - cover)) / out
                a = out
            row += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)))
        rows.append(bytes(row))
    return rows


def icon_path(size):
    return os.path.join(OUT_DIR, "corvain-%d.png" % size)


def main(argv):
    if argv not in ([], ["--verify"]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failed = 0
    os.makedirs(OUT_DIR, exist_ok=True)
    for size in SIZES:
        data = png_bytes(draw(size), size, size, alpha=True)
        path = icon_path(size)
        if argv:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                print("%s is not what make_icons.py draws: run python3 tools/make_icons.py" % os.path.relpath(path, ROOT))
                failed += 1
            continue
        with open(path, "wb") as f:
            f.write(data)
        print("corvain-%d.png  %6d bytes" % (size, len(data)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
