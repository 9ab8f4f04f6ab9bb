#!/usr/bin/env python3
"""Draw the small pictures of the game's controls: a flag per language, the rating stars, the coin
beside the points and the settings gear.

Writes, RGBA and transparent around the shape:
  assets/ui/flags/CODE.png   150 x 100, one per string-table code (en es de ba nl pt it fr hi)
  assets/ui/star-filled.png, assets/ui/star-empty.png   128 x 128
  assets/ui/coin.png, assets/ui/gear.png                 96 x 96 (the gear white, tinted by its control)
The flags are our own simple drawings of the flags the languages are best known by (the Union flag
for English, Brazil's for the Portuguese of the tables, Bangladesh's for Bangla, India's for Hindi),
without emblems or lettering. Every shape is a distance to its edge, measured in pixels, so edges
are anti-aliased over one pixel. Standard library only and deterministic.

Usage: python3 tools/make_ui_pictures.py            draw every picture
       python3 tools/make_ui_pictures.py --verify   report pictures that differ from what this draws
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures.canvas import AMBER, GREY, PAPER, SLATE2, dark, hexrgb, light, mix, paint, png_bytes, write_or_verify  # noqa: E402,E501
from pictures.shapes import box, capsule, cut, disc, polygon, ring, rounded, stroke, union, within  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "assets", "ui")

WHITE = (255, 255, 255)
FLAG_W, FLAG_H = 150, 100


def draw(width, height, layers):
    """RGBA rows of (shape, colour) layers from the back, shapes measured in pixels."""
    return paint(width, height, layers)


# ---------------------------------------------------------------- flags

def flag(stripes, extra=()):
    """A flag of stripes (shape, colour) and marks on it, inside rounded corners and a thin edge
    that keeps a white stripe apart from a light button."""
    outline = rounded(0, 0, FLAG_W, FLAG_H, 9)
    edge = (stroke(outline, 1.0), dark(GREY, 0.4))
    return [(within(s, outline), c) for s, c in list(stripes) + list(extra)] + [edge]


def horizontal(*colours, weights=None):
    weights = weights or [1] * len(colours)
    total, y, out = sum(weights), 0.0, []
    for colour, w in zip(colours, weights):
        y1 = y + FLAG_H * w / total
        out.append((box(-1, y - 0.5 if y else -1, FLAG_W + 1, y1 + 0.5 if y1 < FLAG_H else FLAG_H + 1), colour))
        y = y1
    return out


def vertical(*colours):
    x, out = 0.0, []
    for colour in colours:
        x1 = x + FLAG_W / len(colours)
        out.append((box(x - 0.5 if x else -1, -1, x1 + 0.5 if x1 < FLAG_W else FLAG_W + 1, FLAG_H + 1), colour))
        x = x1
    return out


def whole(colour):
    return [(box(-1, -1, FLAG_W + 1, FLAG_H + 1), colour)]


def union_flag():
    blue, red = hexrgb("#012169"), hexrgb("#C8102E")
    corners = [((0, 0), (FLAG_W, FLAG_H)), ((FLAG_W, 0), (0, FLAG_H))]
    diagonals_white = [(capsule(a, b, FLAG_H * 0.1), WHITE) for a, b in corners]
    diagonals_red = [(capsule(a, b, FLAG_H * 0.035), red) for a, b in corners]
    cx, cy = FLAG_W / 2, FLAG_H / 2
    cross_white = [(box(cx - FLAG_H / 6, -1, cx + FLAG_H / 6, FLAG_H + 1), WHITE),
                   (box(-1, cy - FLAG_H / 6, FLAG_W + 1, cy + FLAG_H / 6), WHITE)]
    cross_red = [(box(cx - FLAG_H / 10, -1, cx + FLAG_H / 10, FLAG_H + 1), red),
                 (box(-1, cy - FLAG_H / 10, FLAG_W + 1, cy + FLAG_H / 10), red)]
    return flag(whole(blue), diagonals_white + diagonals_red + cross_white + cross_red)


def brazil_flag():
    m = FLAG_H * 0.12
    rhombus = polygon([(FLAG_W / 2, m), (FLAG_W - m * 1.2, FLAG_H / 2), (FLAG_W / 2, FLAG_H - m), (m * 1.2, FLAG_H / 2)])
    return flag(whole(hexrgb("#009C3B")),
                [(rhombus, hexrgb("#FFDF00")), (disc(FLAG_W / 2, FLAG_H / 2, FLAG_H * 0.24), hexrgb("#002776"))])


def india_flag():
    navy = hexrgb("#000080")
    cx, cy, r = FLAG_W / 2, FLAG_H / 2, FLAG_H * 0.14
    spokes = [(capsule((cx, cy), (cx + r * math.cos(k * math.pi / 6), cy + r * math.sin(k * math.pi / 6)), 0.6), navy)
              for k in range(12)]
    return flag(horizontal(hexrgb("#FF9933"), WHITE, hexrgb("#138808")),
                [(ring(cx, cy, r, 1.3), navy)] + spokes)


FLAGS = {
    "en": union_flag,
    "es": lambda: flag(horizontal(hexrgb("#AA151B"), hexrgb("#F1BF00"), hexrgb("#AA151B"), weights=[1, 2, 1])),
    "de": lambda: flag(horizontal(hexrgb("#000000"), hexrgb("#DD0000"), hexrgb("#FFCE00"))),
    "ba": lambda: flag(whole(hexrgb("#006A4E")), [(disc(FLAG_W * 0.45, FLAG_H / 2, FLAG_H * 0.3), hexrgb("#F42A41"))]),
    "nl": lambda: flag(horizontal(hexrgb("#AE1C28"), WHITE, hexrgb("#21468B"))),
    "pt": brazil_flag,
    "it": lambda: flag(vertical(hexrgb("#009246"), WHITE, hexrgb("#CE2B37"))),
    "fr": lambda: flag(vertical(hexrgb("#002395"), WHITE, hexrgb("#ED2939"))),
    "hi": india_flag,
}


# ---------------------------------------------------------------- the controls' marks

def star_points(cx, cy, outer, inner):
    return [(cx + (outer if k % 2 == 0 else inner) * math.sin(k * math.pi / 5),
             cy - (outer if k % 2 == 0 else inner) * math.cos(k * math.pi / 5)) for k in range(10)]


STAR = 128
STAR_SHAPE = polygon(star_points(STAR / 2, STAR * 0.53, STAR * 0.46, STAR * 0.46 * 0.42))
# The empty star is an outline dark enough to read at 3:1 on the paper of the rating card.
STAR_EMPTY = mix(SLATE2, GREY, 0.45)


def star_filled():
    return draw(STAR, STAR, [(STAR_SHAPE, dark(AMBER, 0.45)), (lambda x, y: STAR_SHAPE(x, y) + 4.0, AMBER),
                             (lambda x, y: STAR_SHAPE(x, y) + 4.0 + 10.0, light(AMBER, 0.25))])


def star_empty():
    return draw(STAR, STAR, [(lambda x, y: STAR_SHAPE(x, y) + 2.0, light(PAPER, 0.5)), (stroke(STAR_SHAPE, 3.0), STAR_EMPTY)])


SMALL = 96


def coin():
    c = SMALL / 2
    return draw(SMALL, SMALL, [(disc(c, c, 44), dark(AMBER, 0.45)), (disc(c, c, 39), AMBER),
                               (ring(c, c, 29, 2.5), dark(AMBER, 0.25)),
                               (polygon(star_points(c, c + 1.5, 17, 7)), light(AMBER, 0.45))])


def gear():
    c = SMALL / 2
    teeth = [polygon([(c + r * math.cos(a + s * w), c + r * math.sin(a + s * w))
                      for r, w in ((30, 0.3), (44, 0.19)) for s in ((-1, 1) if r == 30 else (1, -1))])
             for a in (k * math.pi / 4 for k in range(8))]
    return draw(SMALL, SMALL, [(cut(union(disc(c, c, 33), *teeth), disc(c, c, 13)), WHITE)])


# ---------------------------------------------------------------- writing and checking

def pictures():
    """(path under assets/ui/, width, height, drawing) for every picture."""
    out = []
    for code, make in FLAGS.items():
        out.append(("flags/%s.png" % code, FLAG_W, FLAG_H, lambda make=make: draw(FLAG_W, FLAG_H, make())))
    out += [("star-filled.png", STAR, STAR, star_filled), ("star-empty.png", STAR, STAR, star_empty),
            ("coin.png", SMALL, SMALL, coin), ("gear.png", SMALL, SMALL, gear)]
    return out


def main(argv):
    if argv not in ([], ["--verify"]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    files = [(os.path.join(OUT_DIR, name), png_bytes(drawing(), width, height, alpha=True))
             for name, width, height, drawing in pictures()]
    return 1 if write_or_verify(files, bool(argv), "make_ui_pictures.py", ROOT) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
