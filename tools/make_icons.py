#!/usr/bin/env python3
"""Draw the game's icon, the magnifying-glass emblem of the boot screen, at the hicolor theme's sizes.

Writes packaging/icons/corvain-N.png (N x N, RGBA, transparent around the glass) for every size in
SIZES; the install names them after the app id under share/icons/hicolor/NxN/apps/. The shapes are
measured on a unit square and drawn with their edges anti-aliased by distance, so every size is drawn
afresh rather than scaled. Standard library only and deterministic.

Usage: python3 tools/make_icons.py            draw every size
       python3 tools/make_icons.py --verify   report icons that differ from what this draws
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures.canvas import AMBER, PAPER, SLATE0, SLATE2, TEAL, dark, mix, paint, png_bytes, write_or_verify  # noqa: E402,E501
from pictures.shapes import arc, capsule, disc, union  # noqa: E402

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
    return paint(size, size, layers(size), unit=size)


def icon_path(size):
    return os.path.join(OUT_DIR, "corvain-%d.png" % size)


def main(argv):
    if argv not in ([], ["--verify"]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    files = [(icon_path(size), png_bytes(draw(size), size, size, alpha=True)) for size in SIZES]
    return 1 if write_or_verify(files, bool(argv), "make_icons.py", ROOT) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
