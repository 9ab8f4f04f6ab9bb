#!/usr/bin/env python3
"""Draw one flat illustration per case (201..220) from scratch.

Writes 940 x 600 RGB PNG files into assets/cases/pictures/ (relative to the
repository root, so the script can be run from any directory). Only the
standard library is used and every random choice comes from a fixed seed, so
re-running produces byte-identical files.

Usage: python3 tools/make_pictures.py
"""

import math
import os
import random
import struct
import zlib

W, H = 940, 600
SS = 2  # supersampling factor: edges are averaged over SS x SS samples

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "assets", "cases", "pictures")


def hexrgb(h):
    return (int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16))


# The game's palette; every other tone is a mix of these so the set stays coherent.
SLATE0 = hexrgb("#1E2430")
SLATE1 = hexrgb("#252C3B")
SLATE2 = hexrgb("#2C3444")
PAPER = hexrgb("#F6F0E4")
AMBER = hexrgb("#E0A526")
GREY = hexrgb("#A0A8B6")
TEAL = hexrgb("#4F8A8B")
BRICK = hexrgb("#B5563F")
MOSS = hexrgb("#6E8B4E")


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def dark(c, t):
    return mix(c, SLATE0, t)


def light(c, t):
    return mix(c, PAPER, t)


# ---------------------------------------------------------------- rasteriser

class Glaze:
    """A see-through paint: blends what is already there towards a colour.

    The canvas is indexed, so the blend is a lookup table from old index to
    new index, filled in lazily for the indices the glaze actually covers.
    """

    def __init__(self, rgb, alpha):
        self.rgb = rgb
        self.alpha = alpha
        self.table = bytearray(range(256))
        self.known = set()

    def table_for(self, canvas, seg):
        for u in set(seg) - self.known:
            self.table[u] = canvas.ink(mix(canvas.pal[u], self.rgb, self.alpha))
            self.known.add(u)
        return self.table


class Canvas:
    """An indexed, supersampled canvas; coordinates are in output pixels."""

    def __init__(self, background=SLATE0):
        self.w, self.h = W * SS, H * SS
        self.pal = []
        self.lookup = {}
        bg = self.ink(background)
        self.rows = [bytearray([bg]) * self.w for _ in range(self.h)]
        self.clip = (0, 0, self.w, self.h)

    def ink(self, rgb):
        key = tuple(int(round(min(255, max(0, v)))) for v in rgb)
        idx = self.lookup.get(key)
        if idx is not None:
            return idx
        if len(self.pal) < 256:
            self.pal.append(key)
            self.lookup[key] = len(self.pal) - 1
            return len(self.pal) - 1
        # Palette full: fall back to the nearest colour already in use.
        best = min(range(256), key=lambda i: sum((self.pal[i][k] - key[k]) ** 2 for k in range(3)))
        self.lookup[key] = best
        return best

    def set_clip(self, x0=None, y0=None, x1=None, y1=None):
        if x0 is None:
            self.clip = (0, 0, self.w, self.h)
        else:
            self.clip = (max(0, int(round(x0 * SS))), max(0, int(round(y0 * SS))),
                         min(self.w, int(round(x1 * SS))), min(self.h, int(round(y1 * SS))))

    def _paint(self, paint):
        if isinstance(paint, Glaze):
            return paint
        return self.ink(paint)

    def _span(self, y, xl, xr, p):
        """Fill the samples whose centres lie in [xl, xr) on sample row y."""
        xa = max(self.clip[0], int(math.ceil(xl - 0.5)))
        xb = min(self.clip[2], int(math.ceil(xr - 0.5)))
        if xb <= xa:
            return
        row = self.rows[y]
        if isinstance(p, int):
            row[xa:xb] = bytes((p,)) * (xb - xa)
        else:
            seg = row[xa:xb]
            row[xa:xb] = seg.translate(p.table_for(self, seg))

    def _rows(self, y0, y1):
        a = max(self.clip[1], int(math.floor(y0)))
        b = min(self.clip[3], int(math.ceil(y1)) + 1)
        return range(a, b)

    def rect(self, x0, y0, x1, y1, paint):
        p = self._paint(paint)
        x0, x1 = sorted((x0 * SS, x1 * SS))
        y0, y1 = sorted((y0 * SS, y1 * SS))
        for y in self._rows(y0, y1):
            if y0 <= y + 0.5 < y1:
                self._span(y, x0, x1, p)

    def ellipse(self, cx, cy, rx, ry, paint):
        p = self._paint(paint)
        cx, cy, rx, ry = cx * SS, cy * SS, rx * SS, ry * SS
        if rx <= 0 or ry <= 0:
            return
        for y in self._rows(cy - ry, cy + ry):
            d = (y + 0.5 - cy) / ry
            if d * d < 1.0:
                hw = rx * math.sqrt(1.0 - d * d)
                self._span(y, cx - hw, cx + hw, p)

    def circle(self, cx, cy, r, paint):
        self.ellipse(cx, cy, r, r, paint)

    def poly(self, pts, paint):
        """Even-odd scanline fill of a closed polygon."""
        p = self._paint(paint)
        pts = [(x * SS, y * SS) for x, y in pts]
        edges = []
        for i in range(len(pts)):
            (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
            if ya != yb:
                if ya > yb:
                    xa, ya, xb, yb = xb, yb, xa, ya
                edges.append((ya, yb, xa, (xb - xa) / (yb - ya)))
        if not edges:
            return
        ymin = min(e[0] for e in edges)
        ymax = max(e[1] for e in edges)
        for y in self._rows(ymin, ymax):
            yc = y + 0.5
            xs = sorted(xa + (yc - ya) * k for ya, yb, xa, k in edges if ya <= yc < yb)
            for i in range(0, len(xs) - 1, 2):
                self._span(y, xs[i], xs[i + 1], p)

    def line(self, x0, y0, x1, y1, width, paint, cap=False):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.poly([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], paint)
        if cap:
            self.circle(x0, y0, width / 2, paint)
            self.circle(x1, y1, width / 2, paint)

    def polyline(self, pts, width, paint):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], width, paint, cap=True)

    def vgrad(self, x0, y0, x1, y1, stops, steps=32):
        """Vertical gradient through (t, colour) stops, in a few flat bands."""
        cache = {}
        for y in self._rows(y0 * SS, y1 * SS):
            yc = (y + 0.5) / SS
            if not y0 <= yc < y1:
                continue
            t = (yc - y0) / (y1 - y0)
            q = round(t * (steps - 1))
            if q not in cache:
                tq = q / (steps - 1)
                c = stops[-1][1]
                for (ta, ca), (tb, cb) in zip(stops, stops[1:]):
                    if tq <= tb:
                        c = mix(ca, cb, (tq - ta) / ((tb - ta) or 1))
                        break
                cache[q] = self.ink(c)
            self._span(y, x0 * SS, x1 * SS, cache[q])

    def to_rgb_rows(self):
        """Average each SS x SS block; only blocks on an edge need real work."""
        pal = self.pal + [(0, 0, 0)] * (256 - len(self.pal))
        tr = bytes(c[0] for c in pal)
        tg = bytes(c[1] for c in pal)
        tb = bytes(c[2] for c in pal)
        nonzero = bytes([0] + [1] * 255)
        blend = {}
        out = []
        for oy in range(H):
            block = [self.rows[oy * SS + j][i::SS] for j in range(SS) for i in range(SS)]
            first = bytes(block[0])
            line = bytearray(3 * W)
            line[0::3] = first.translate(tr)
            line[1::3] = first.translate(tg)
            line[2::3] = first.translate(tb)
            if any(b != first for b in block[1:]):
                ref = int.from_bytes(first, "little")
                diff = 0
                for b in block[1:]:
                    diff |= ref ^ int.from_bytes(b, "little")
                mask = diff.to_bytes(W, "little").translate(nonzero)
                x = mask.find(1)
                while x >= 0:
                    key = tuple(b[x] for b in block)
                    rgb = blend.get(key)
                    if rgb is None:
                        n = len(key)
                        rgb = bytes(int(sum(pal[k][ch] for k in key) / n + 0.5) for ch in range(3))
                        blend[key] = rgb
                    line[3 * x:3 * x + 3] = rgb
                    x = mask.find(1, x + 1)
            out.append(bytes(line))
        return out


def write_png(path, rows):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    data = (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


# ---------------------------------------------------------------- scenery helpers

DAY_TOP = mix(mix(SLATE2, GREY, 0.28), TEAL, 0.10)
DAY_LOW = mix(mix(SLATE2, GREY, 0.80), TEAL, 0.08)
NIGHT_TOP = SLATE0
NIGHT_LOW = mix(SLATE2, GREY, 0.10)
GRASS = mix(MOSS, SLATE1, 0.30)
GRASS_DARK = mix(MOSS, SLATE0, 0.55)
WOOD = mix(BRICK, SLATE1, 0.55)
STONE = mix(GREY, SLATE2, 0.30)
GLASS = mix(GREY, SLATE2, 0.45)
CLOUD = mix(DAY_LOW, PAPER, 0.42)
WARM = mix(AMBER, PAPER, 0.25)  # a lit window at night


def sky(c, top, low, y1, steps=56, y0=0):
    c.vgrad(0, y0, W, y1, [(0, top), (1, low)], steps)


def ellipse_pts(cx, cy, rx, ry, a0, a1, n=48):
    """Points along an ellipse arc, angles in degrees (0 = right, 90 = down)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def ridge(c, base, waves, colour, x0=0, x1=W, bottom=H):
    """A hill line: base height plus a sum of gentle sine waves."""
    pts = [(x0, bottom)]
    n = max(1, int((x1 - x0) // 8))
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, base + sum(a * math.sin(x * f + ph) for a, f, ph in waves)))
    pts.append((x1, bottom))
    c.poly(pts, colour)


def stars(c, rng, n, ymax, x0=0, x1=W, dim=SLATE1):
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(6, ymax)
        r = rng.choice((0.8, 1.0, 1.2, 1.6))
        c.circle(x, y, r, mix(PAPER, dim, rng.uniform(0.15, 0.6)))


def cloud(c, x, y, s, colour):
    """A flat-bottomed puff of cloud, s wide."""
    for dx, dy, r in ((0.0, 0.0, 0.20), (0.22, -0.12, 0.24), (0.48, -0.05, 0.20), (0.68, 0.03, 0.15),
                      (-0.18, 0.05, 0.14)):
        c.circle(x + dx * s, y + dy * s, r * s, colour)
    c.rect(x - 0.18 * s, y + 0.02 * s, x + 0.70 * s, y + 0.18 * s, colour)
    c.ellipse(x + 0.26 * s, y + 0.12 * s, 0.47 * s, 0.07 * s, colour)


def tree(c, x, ground, size, leaf=None, trunk=WOOD):
    leaf = leaf or mix(MOSS, SLATE1, 0.35)
    c.rect(x - size * 0.07, ground - size * 0.9, x + size * 0.07, ground, trunk)
    c.circle(x, ground - size * 1.15, size * 0.45, leaf)
    c.circle(x - size * 0.3, ground - size * 0.9, size * 0.33, leaf)
    c.circle(x + size * 0.3, ground - size * 0.92, size * 0.35, leaf)
    c.circle(x + size * 0.1, ground - size * 1.45, size * 0.3, leaf)


def pine(c, x, ground, h, colour, snow=None):
    c.rect(x - h * 0.04, ground - h * 0.15, x + h * 0.04, ground, WOOD)
    for i in range(3):
        top = ground - h + i * h * 0.25
        half = h * (0.2 + i * 0.09)
        base = top + h * 0.42
        c.poly([(x, top), (x + half, base), (x - half, base)], colour)
        if snow:
            c.poly([(x, top), (x + half * 0.45, top + h * 0.19), (x, top + h * 0.15),
                    (x - half * 0.45, top + h * 0.19)], snow)


def bunting(c, x0, y0, x1, y1, sag, n, colours, size=18):
    """A sagging string of hanging pennants."""
    def at(t):
        return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)
    c.polyline([at(i / 24) for i in range(25)], 1.6, mix(PAPER, SLATE2, 0.35))
    for i in range(n):
        ta, tb = (i + 0.15) / n, (i + 0.85) / n
        (xa, ya), (xb, yb) = at(ta), at(tb)
        c.poly([(xa, ya), (xb, yb), ((xa + xb) / 2, (ya + yb) / 2 + size)], colours[i % len(colours)])


def window(c, x0, y0, x1, y1, glass, frame, bars=True, sill=None):
    c.rect(x0 - 4, y0 - 4, x1 + 4, y1 + 4, frame)
    c.rect(x0, y0, x1, y1, glass)
    if bars:
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        c.rect(mx - 1.5, y0, mx + 1.5, y1, frame)
        c.rect(x0, my - 1.5, x1, my + 1.5, frame)
    if sill:
        c.rect(x0 - 7, y1 + 4, x1 + 7, y1 + 9, sill)


def striped_rect(c, x0, y0, x1, y1, n, colours):
    step = (x1 - x0) / n
    for i in range(n):
        c.rect(x0 + i * step, y0, x0 + (i + 1) * step, y1, colours[i % len(colours)])


def scallops(c, x0, x1, y, n, r, colours):
    step = (x1 - x0) / n
    for i in range(n):
        cx = x0 + (i + 0.5) * step
        c.poly(ellipse_pts(cx, y, step / 2, r, 0, 180, 16), colours[i % len(colours)])


def awning(c, x0, x1, y0, y1, n, colours, flare=14):
    """A shop awning seen from the front: a striped trapezium with a scalloped hem."""
    step = (x1 - x0) / n
    for i in range(n):
        a, b = x0 + i * step, x0 + (i + 1) * step
        fa = (a - (x0 + x1) / 2) / ((x1 - x0) / 2) * flare
        fb = (b - (x0 + x1) / 2) / ((x1 - x0) / 2) * flare
        c.poly([(a, y0), (b, y0), (b + fb, y1), (a + fa, y1)], colours[i % len(colours)])
    scallops(c, x0 - flare, x1 + flare, y1, n, step * 0.32, colours)


def cone_tent(c, peak, left, right, y_eave, n, colours):
    """A tent roof as alternating triangles fanning down from its peak."""
    px, py = peak
    step = (right - left) / n
    for i in range(n):
        c.poly([(px, py), (left + i * step, y_eave), (left + (i + 1) * step, y_eave)], colours[i % len(colours)])


def duck(c, x, y, s=1.0, body=PAPER, beak=AMBER):
    c.ellipse(x, y, 13 * s, 7 * s, body)
    c.poly([(x + 4 * s, y - 5 * s), (x + 15 * s, y - 9 * s), (x + 13 * s, y - 2 * s)], body)
    c.circle(x - 9 * s, y - 10 * s, 5.5 * s, body)
    c.poly([(x - 14 * s, y - 11 * s), (x - 20 * s, y - 9 * s), (x - 14 * s, y - 8 * s)], beak)


def rain(c, rng, n, colour, alpha, length=22, slant=-6):
    g = Glaze(colour, alpha)
    for _ in range(n):
        x, y = rng.uniform(-20, W + 20), rng.uniform(-20, H)
        l = length * rng.uniform(0.7, 1.2)
        c.line(x, y, x + slant * l / length, y + l, 1.3, g)


def snowfall(c, rng, n, colour, alpha):
    g = Glaze(colour, alpha)
    for _ in range(n):
        c.circle(rng.uniform(0, W), rng.uniform(0, H), rng.choice((1.3, 1.8, 2.3, 2.8)), g)


def clock_face(c, cx, cy, r, face, rim, hand, hour, minute):
    c.circle(cx, cy, r + r * 0.12, rim)
    c.circle(cx, cy, r, face)
    for i in range(12):
        a = math.radians(i * 30)
        c.circle(cx + math.sin(a) * r * 0.82, cy - math.cos(a) * r * 0.82, r * (0.07 if i % 3 == 0 else 0.04), hand)
    ah = math.radians((hour % 12 + minute / 60) * 30)
    am = math.radians(minute * 6)
    c.line(cx, cy, cx + math.sin(ah) * r * 0.5, cy - math.cos(ah) * r * 0.5, r * 0.09, hand, cap=True)
    c.line(cx, cy, cx + math.sin(am) * r * 0.72, cy - math.cos(am) * r * 0.72, r * 0.06, hand, cap=True)
    c.circle(cx, cy, r * 0.08, hand)


def crescent(c, cx, cy, r, colour, inner=0.55):
    """A waxing crescent between two arcs, so it can sit on any sky."""
    outer = ellipse_pts(cx, cy, r, r, -90, 90, 40)
    c.poly(outer + ellipse_pts(cx, cy, r * inner, r, 90, -90, 40), colour)


def glow(c, x, y, r, colour, rings=3, alpha=0.07):
    for i in range(rings):
        c.circle(x, y, r * (1 - i / (rings + 0.5)), Glaze(colour, alpha))


# ---------------------------------------------------------------- the cases

def case_201(c, rng):
    """Village fair: a striped judges' tent, bunting, a hoop-la stall, the duck pond."""
    sky(c, DAY_TOP, DAY_LOW, 380)
    c.circle(800, 100, 34, light(AMBER, 0.55))
    glow(c, 800, 100, 70, PAPER, 2, 0.06)
    cloud(c, 120, 90, 150, CLOUD)
    cloud(c, 560, 60, 110, CLOUD)
    ridge(c, 320, [(14, 0.006, 1.0), (7, 0.017, 0.3)], mix(MOSS, SLATE2, 0.62))
    ridge(c, 350, [(10, 0.009, 2.0), (5, 0.023, 1.1)], mix(MOSS, SLATE2, 0.45))
    for x, s in ((40, 46), (250, 38), (700, 44), (900, 40)):
        tree(c, x, 372, s, mix(MOSS, SLATE2, 0.5))
    c.rect(0, 370, W, H, GRASS)
    c.rect(0, 470, W, H, mix(GRASS, SLATE1, 0.12))

    # Poles carry the bunting to the tent's peak.
    pole = mix(PAPER, SLATE2, 0.45)
    for x in (70, 880):
        c.rect(x - 3, 150, x + 3, 470, pole)
        c.circle(x, 150, 6, AMBER)
    c.rect(467, 88, 473, 140, pole)
    c.circle(470, 88, 7, AMBER)
    flags = [AMBER, TEAL, PAPER, BRICK]
    bunting(c, 70, 160, 470, 110, 55, 11, flags)
    bunting(c, 470, 110, 880, 160, 55, 11, flags[1:] + flags[:1])

    # The judges' tent.
    red, cream = BRICK, light(PAPER, 0)
    striped_rect(c, 300, 250, 640, 450, 10, [cream, red])
    cone_tent(c, (470, 125), 282, 658, 252, 10, [red, cream])
    scallops(c, 282, 658, 250, 10, 16, [red, cream])
    c.poly([(470, 300), (510, 450), (430, 450)], SLATE2)
    c.poly([(470, 300), (430, 450), (418, 450), (462, 300)], mix(cream, SLATE2, 0.3))
    c.poly([(470, 300), (510, 450), (522, 450), (478, 300)], mix(red, SLATE2, 0.3))
    rope = mix(PAPER, SLATE2, 0.5)
    c.line(282, 262, 240, 460, 1.5, rope)
    c.line(658, 262, 700, 460, 1.5, rope)

    # The hoop-la stall to the left.
    c.rect(110, 300, 250, 440, mix(WOOD, PAPER, 0.15))
    c.rect(118, 330, 242, 400, mix(SLATE2, WOOD, 0.3))
    for i, x in enumerate((140, 170, 200, 228)):
        c.rect(x - 2, 360, x + 2, 398, mix(PAPER, SLATE2, 0.3))
        c.circle(x, 355, 6, [AMBER, TEAL, BRICK, PAPER][i])
    c.rect(104, 400, 256, 445, BRICK)
    c.rect(104, 400, 256, 406, mix(BRICK, PAPER, 0.3))
    awning(c, 108, 252, 282, 312, 6, [TEAL, PAPER], 8)
    for i, x in enumerate((150, 200)):
        c.circle(x, 423, 10, mix(AMBER, PAPER, 0.2))
        c.circle(x, 423, 6, BRICK)

    # The duck pond in front.
    c.ellipse(735, 525, 175, 42, mix(TEAL, SLATE1, 0.35))
    c.ellipse(735, 520, 160, 34, mix(TEAL, GREY, 0.12))
    for x, y, l in ((640, 520, 40), (780, 530, 50), (700, 540, 30)):
        c.line(x, y, x + l, y, 2, mix(TEAL, PAPER, 0.35))
    duck(c, 700, 512)
    duck(c, 790, 522, 0.8)


def case_202(c, rng):
    """A sleeper train crossing a viaduct through the hills under a clear moon."""
    sky(c, NIGHT_TOP, NIGHT_LOW, 400)
    stars(c, rng, 80, 260)
    moon = light(GREY, 0.65)
    glow(c, 780, 100, 95, PAPER, 3, 0.05)
    c.circle(780, 100, 40, moon)
    c.circle(768, 90, 8, mix(moon, GREY, 0.4))
    c.circle(792, 112, 6, mix(moon, GREY, 0.4))
    ridge(c, 300, [(30, 0.005, 0.5), (12, 0.013, 2.0)], mix(SLATE2, TEAL, 0.10))
    ridge(c, 350, [(22, 0.007, 2.4), (9, 0.019, 0.7)], mix(SLATE1, TEAL, 0.12))
    c.rect(0, 420, W, H, SLATE0)

    # The viaduct: a deck on stone piers, darkness through the arches.
    stone = mix(GREY, SLATE2, 0.62)
    c.rect(0, 338, W, 352, mix(stone, PAPER, 0.1))
    c.rect(0, 352, W, 520, stone)
    for i in range(7):
        x = 20 + i * 140
        c.rect(x, 400, x + 100, 520, SLATE0)
        c.poly(ellipse_pts(x + 50, 400, 50, 44, 180, 360, 24), SLATE0)
    c.rect(0, 352, W, 356, mix(stone, SLATE0, 0.3))

    # Coaches with their lamps lit or blinds drawn, and the engine at the front.
    body = mix(TEAL, SLATE1, 0.45)
    roof = mix(SLATE2, GREY, 0.2)
    for i in range(3):
        x0 = 40 + i * 185
        c.rect(x0, 285, x0 + 175, 330, body)
        c.poly(ellipse_pts(x0 + 87.5, 286, 90, 12, 180, 360, 24), roof)
        c.rect(x0, 322, x0 + 175, 326, mix(AMBER, SLATE1, 0.4))
        for j in range(6):
            wx = x0 + 12 + j * 27
            lit = (i * 6 + j) % 4 != 2
            c.rect(wx, 295, wx + 17, 312, WARM if lit else mix(AMBER, SLATE1, 0.7))
        for wx in (x0 + 30, x0 + 55, x0 + 120, x0 + 145):
            c.circle(wx, 333, 8, SLATE0)
            c.circle(wx, 333, 3, GREY)
    engine = mix(SLATE2, GREY, 0.38)
    c.rect(600, 262, 660, 330, engine)
    c.rect(606, 272, 628, 292, WARM)
    c.rect(594, 256, 666, 264, roof)
    c.rect(660, 288, 780, 326, engine)
    c.circle(780, 307, 19, engine)
    c.rect(740, 262, 756, 290, engine)
    c.rect(736, 258, 760, 264, roof)
    c.poly(ellipse_pts(700, 288, 14, 12, 180, 360, 12), roof)
    c.rect(660, 312, 780, 318, BRICK)
    c.line(668, 300, 770, 300, 2, mix(AMBER, SLATE1, 0.4))
    c.circle(790, 296, 5, AMBER)
    c.poly([(794, 292), (940, 272), (940, 330), (794, 300)], Glaze(PAPER, 0.08))
    for wx in (620, 672, 715):
        c.circle(wx, 331, 12 if wx > 640 else 9, SLATE0)
        c.circle(wx, 331, 4, GREY)
    c.poly([(786, 318), (806, 336), (776, 336)], roof)
    for k, (dx, dy, r) in enumerate(((0, -12, 10), (-26, -30, 15), (-62, -44, 20), (-108, -54, 25), (-160, -58, 28))):
        c.circle(748 + dx, 256 + dy, r, Glaze(PAPER, 0.22 - k * 0.035))

    ridge(c, 520, [(14, 0.01, 1.0), (6, 0.03, 0.2)], mix(SLATE1, MOSS, 0.12))
    for x in (90, 300, 520, 860):
        pine(c, x, 540, 70, mix(SLATE0, MOSS, 0.15))


def case_203(c, rng):
    """A lighthouse on a wet, cloudy night: no moon, only the lamp's beam and rain."""
    sky(c, SLATE0, mix(SLATE1, GREY, 0.08), 390)
    for y, col in ((40, mix(SLATE1, GREY, 0.06)), (110, mix(SLATE2, GREY, 0.10)), (190, mix(SLATE2, GREY, 0.05))):
        if y == 110:
            # A solid band behind the lower rows, so no gaps read as birds in the beam.
            c.rect(0, 120, W, 226, mix(SLATE2, GREY, 0.05))
        for i in range(6):
            x = -60 + i * 190 + (y % 70)
            cloud(c, x, y, rng.uniform(180, 240), col)
    # Sea below a low horizon.
    c.vgrad(0, 390, W, H, [(0, mix(SLATE1, TEAL, 0.28)), (1, SLATE0)], 16)
    for _ in range(26):
        x, y = rng.uniform(0, W), rng.uniform(410, 590)
        c.line(x, y, x + rng.uniform(20, 50), y, 1.6, mix(TEAL, SLATE1, 0.4))

    # The beam sweeps out of the lantern, left and right.
    lamp = (600, 138)
    c.poly([lamp, (-10, 60), (-10, 230)], Glaze(mix(AMBER, PAPER, 0.5), 0.16))
    c.poly([lamp, (-10, 100), (-10, 190)], Glaze(mix(AMBER, PAPER, 0.5), 0.10))
    c.poly([lamp, (950, 110), (950, 170)], Glaze(mix(AMBER, PAPER, 0.5), 0.10))

    rock = mix(SLATE2, GREY, 0.12)
    c.poly([(380, 470), (430, 432), (520, 418), (700, 410), (860, 420), (940, 405), (940, 480), (380, 480)], rock)
    c.poly([(380, 470), (940, 466), (940, 490), (400, 486)], mix(rock, SLATE0, 0.4))

    # Tower with two brick bands.
    def side(y):
        t = (y - 170) / (420 - 170)
        return 28 + t * (45 - 28)
    c.poly([(600 - side(420), 420), (600 - side(170), 170), (600 + side(170), 170), (600 + side(420), 420)],
           mix(PAPER, GREY, 0.3))
    for ya, yb in ((235, 270), (335, 372)):
        c.poly([(600 - side(yb), yb), (600 - side(ya), ya), (600 + side(ya), ya), (600 + side(yb), yb)],
               mix(BRICK, SLATE1, 0.15))
    c.poly([(600 + side(420) * 0.35, 420), (600 + side(170) * 0.35, 170), (600 + side(170), 170),
            (600 + side(420), 420)], Glaze(SLATE0, 0.22))
    c.rect(566, 160, 634, 170, SLATE2)
    c.rect(578, 116, 622, 160, light(AMBER, 0.2))
    for x in (589, 600, 611):
        c.rect(x - 1, 116, x + 1, 160, mix(AMBER, SLATE1, 0.5))
    c.poly(ellipse_pts(600, 116, 28, 22, 180, 360, 20), SLATE2)
    c.circle(600, 92, 5, SLATE2)
    c.rect(568, 150, 632, 153, SLATE2)
    c.rect(588, 380, 612, 420, SLATE1)
    c.poly(ellipse_pts(600, 380, 12, 10, 180, 360, 12), SLATE1)

    # The keeper's cottage, where the piano was played.
    wall = mix(PAPER, GREY, 0.45)
    c.rect(690, 360, 800, 416, wall)
    c.poly([(680, 362), (745, 318), (810, 362)], mix(BRICK, SLATE1, 0.35))
    c.rect(780, 318, 792, 345, mix(BRICK, SLATE1, 0.35))
    window(c, 706, 376, 736, 400, WARM, mix(wall, SLATE1, 0.35))
    c.rect(756, 378, 776, 416, mix(TEAL, SLATE1, 0.4))

    # The jetty and the fisherman's hut beside it.
    plank = mix(WOOD, GREY, 0.15)
    c.rect(150, 452, 450, 460, plank)
    for x in range(160, 450, 40):
        c.rect(x, 460, x + 5, 492, mix(WOOD, SLATE0, 0.3))
    c.rect(420, 398, 486, 440, mix(WOOD, SLATE1, 0.15))
    c.poly([(412, 400), (453, 374), (494, 400)], mix(SLATE2, GREY, 0.2))
    c.rect(440, 410, 456, 424, SLATE0)
    rain(c, rng, 320, GREY, 0.32)


def case_204(c, rng):
    """Lark's Bakery in the early morning: loaves in the window, a striped awning."""
    sky(c, SLATE1, mix(SLATE2, AMBER, 0.28), 200)
    nb = mix(SLATE2, GREY, 0.18)
    c.rect(0, 90, 170, 520, nb)
    c.poly([(0, 90), (170, 90), (170, 70), (0, 70)], mix(nb, SLATE0, 0.3))
    c.rect(770, 70, W, 520, mix(SLATE2, TEAL, 0.15))
    for x, y in ((40, 150), (40, 300), (810, 140), (870, 140), (810, 290), (870, 290)):
        window(c, x, y, x + 40, y + 60, mix(SLATE0, AMBER, 0.1), mix(SLATE2, GREY, 0.35), True)
    c.rect(842, 230, 850, 90, SLATE0)

    wall = mix(PAPER, AMBER, 0.10)
    c.rect(170, 50, 770, 520, wall)
    c.rect(160, 40, 780, 60, mix(BRICK, SLATE1, 0.3))
    c.rect(640, 14, 672, 40, mix(BRICK, SLATE1, 0.2))
    c.rect(636, 10, 676, 16, mix(BRICK, SLATE1, 0.35))
    for x in (220, 420, 620):
        window(c, x, 88, x + 90, 170, mix(GLASS, SLATE1, 0.2), mix(PAPER, SLATE2, 0.15), True,
               mix(wall, SLATE2, 0.25))
        c.rect(x - 26, 84, x - 6, 174, TEAL)
        c.rect(x + 96, 84, x + 116, 174, TEAL)

    # The sign carries a painted loaf rather than any words.
    c.rect(300, 196, 640, 246, mix(BRICK, SLATE1, 0.25))
    c.rect(306, 202, 634, 240, BRICK)
    c.ellipse(470, 222, 56, 15, AMBER)
    for dx in (-30, -10, 10, 30):
        c.line(470 + dx - 6, 214, 470 + dx + 6, 230, 3, mix(AMBER, BRICK, 0.5))
    awning(c, 190, 750, 256, 300, 12, [TEAL, PAPER], 16)

    # The window display.
    c.rect(200, 318, 566, 478, mix(PAPER, SLATE2, 0.2))
    c.rect(210, 328, 556, 468, mix(AMBER, SLATE1, 0.45))
    shelf = mix(WOOD, SLATE1, 0.2)
    crust = mix(AMBER, BRICK, 0.35)
    for y in (384, 440):
        c.rect(210, y, 556, y + 6, shelf)
    for x in range(240, 540, 58):
        c.poly(ellipse_pts(x, 384, 24, 24, 180, 360, 20), crust)
        c.line(x - 10, 372, x + 10, 372, 2.5, mix(crust, AMBER, 0.6))
    for x in range(222, 540, 82):
        c.poly([(x, 438), (x + 8, 426), (x + 64, 424), (x + 72, 432), (x + 66, 440), (x + 6, 440)], AMBER)
        for k in range(3):
            c.line(x + 16 + k * 18, 436, x + 26 + k * 18, 428, 2.5, crust)
    for x in range(238, 540, 60):
        c.ellipse(x, 462, 22, 8, light(AMBER, 0.3))
    c.rect(210, 328, 556, 334, Glaze(PAPER, 0.15))

    # Door with a glazed top half.
    c.rect(598, 316, 712, 520, mix(PAPER, SLATE2, 0.2))
    c.rect(606, 324, 704, 520, TEAL)
    c.rect(618, 336, 692, 410, mix(AMBER, SLATE1, 0.45))
    c.rect(618, 430, 692, 500, mix(TEAL, SLATE1, 0.25))
    c.circle(690, 445, 5, AMBER)

    c.rect(0, 520, W, H, mix(SLATE2, GREY, 0.28))
    c.rect(0, 520, W, 528, mix(SLATE2, GREY, 0.45))
    for x in range(0, W, 80):
        c.rect(x, 528, x + 2, H, mix(SLATE2, GREY, 0.2))
    c.rect(0, 580, W, H, mix(SLATE1, GREY, 0.1))
    # Flour sacks waiting by the door.
    for x in (740, 775):
        c.poly([(x - 16, 520), (x - 13, 485), (x - 6, 478), (x + 6, 478), (x + 13, 485), (x + 16, 520)],
               mix(PAPER, GREY, 0.25))


def case_205(c, rng):
    """Redmere Museum: a calm hall of columns, a tall window, a case clock."""
    c.vgrad(0, 0, W, 440, [(0, SLATE1), (1, SLATE2)], 20)
    c.rect(0, 0, W, 50, SLATE0)
    c.rect(0, 50, W, 62, mix(SLATE2, GREY, 0.25))
    c.rect(0, 62, W, 66, SLATE0)
    # Floor: a runner carpet leads to the window.
    c.rect(0, 440, W, H, mix(SLATE2, GREY, 0.15))
    for y in (470, 510, 560):
        c.rect(0, y, W, y + 2, mix(SLATE2, GREY, 0.05))
    c.poly([(420, 440), (520, 440), (600, H), (340, H)], mix(BRICK, SLATE1, 0.35))
    c.poly([(426, 440), (514, 440), (586, H), (354, H)], mix(BRICK, SLATE1, 0.2))

    # Tall arched window with soft daylight.
    c.rect(400, 150, 540, 400, mix(PAPER, SLATE2, 0.35))
    c.poly(ellipse_pts(470, 150, 70, 70, 180, 360, 30), mix(PAPER, SLATE2, 0.35))
    c.rect(410, 150, 530, 392, light(GLASS, 0.35))
    c.poly(ellipse_pts(470, 150, 60, 60, 180, 360, 30), light(GLASS, 0.35))
    for x in (450, 490):
        c.rect(x - 1.5, 90, x + 1.5, 392, mix(PAPER, SLATE2, 0.35))
    for y in (200, 260, 330):
        c.rect(410, y - 1.5, 530, y + 1.5, mix(PAPER, SLATE2, 0.35))
    c.poly([(410, 392), (530, 392), (640, 560), (300, 560)], Glaze(PAPER, 0.06))

    # Paintings between the columns.
    for x0, tint in ((185, TEAL), (675, MOSS)):
        c.rect(x0, 140, x0 + 80, 210, AMBER)
        c.rect(x0 + 6, 146, x0 + 74, 204, mix(GREY, SLATE2, 0.2))
        c.poly([(x0 + 6, 204), (x0 + 6, 184), (x0 + 30, 170), (x0 + 52, 182), (x0 + 74, 172), (x0 + 74, 204)], tint)
        c.circle(x0 + 56, 160, 6, light(AMBER, 0.4))

    # Columns.
    shaft = mix(PAPER, GREY, 0.45)
    for x in (110, 340, 600, 830):
        c.rect(x - 48, 66, x + 48, 84, shaft)
        c.rect(x - 40, 84, x + 40, 96, mix(shaft, SLATE1, 0.15))
        c.rect(x - 32, 96, x + 32, 420, shaft)
        for fx in range(-22, 24, 11):
            c.rect(x + fx - 1, 100, x + fx + 1, 416, mix(shaft, SLATE1, 0.12))
        c.rect(x + 14, 96, x + 32, 420, Glaze(SLATE0, 0.18))
        c.rect(x - 40, 420, x + 40, 430, mix(shaft, SLATE1, 0.15))
        c.rect(x - 46, 430, x + 46, 444, shaft)

    # A tall case clock and a vase on a plinth, behind brass posts and a rope.
    case = mix(BRICK, SLATE1, 0.5)
    c.rect(700, 250, 760, 430, case)
    c.rect(692, 240, 768, 254, mix(case, SLATE0, 0.3))
    c.rect(712, 320, 748, 410, mix(case, SLATE0, 0.3))
    c.circle(730, 370, 10, AMBER)
    c.line(730, 330, 730, 362, 2, AMBER)
    clock_face(c, 730, 284, 22, PAPER, AMBER, SLATE1, 3, 0)
    c.rect(180, 350, 270, 430, mix(PAPER, GREY, 0.55))
    c.rect(174, 344, 276, 352, mix(PAPER, GREY, 0.4))
    c.poly([(206, 344), (200, 320), (208, 290), (218, 282), (214, 272), (236, 272), (232, 282),
            (242, 290), (250, 320), (244, 344)], TEAL)
    c.rect(202, 306, 248, 312, mix(TEAL, PAPER, 0.4))
    rope = BRICK
    for xa, xb in ((150, 300), (650, 800)):
        for x in (xa, xb):
            c.rect(x - 3, 420, x + 3, 470, AMBER)
            c.circle(x, 418, 6, AMBER)
            c.ellipse(x, 472, 12, 4, mix(AMBER, SLATE1, 0.3))
        c.polyline([(xa + (xb - xa) * t / 16, 424 + 18 * 4 * (t / 16) * (1 - t / 16)) for t in range(17)], 4, rope)


def case_206(c, rng):
    """A mountain hut snowed in on a cloudy evening, shutters closed, candlelight in the cracks."""
    sky(c, SLATE0, mix(SLATE2, GREY, 0.22), 360)
    rockc = mix(SLATE2, GREY, 0.28)
    snowc = mix(PAPER, GREY, 0.45)
    for peak, half, col in (((190, 110), 260, mix(rockc, SLATE1, 0.3)), ((720, 80), 300, rockc),
                            ):
        px, py = peak
        c.poly([(px - half, 380), (px, py), (px + half, 380)], col)
        d = 70
        k = half / (380 - py)
        c.poly([(px, py), (px + d * k, py + d), (px + d * k * 0.4, py + d * 0.8), (px, py + d * 1.05),
                (px - d * k * 0.45, py + d * 0.78), (px - d * k, py + d)], snowc)
    ground = mix(PAPER, GREY, 0.55)
    c.poly([(0, 380), (300, 360), (640, 365), (W, 350), (W, H), (0, H)], mix(ground, SLATE2, 0.25))
    c.poly([(0, 450), (300, 430), (700, 440), (W, 425), (W, H), (0, H)], ground)
    tree_col = mix(SLATE1, TEAL, 0.25)
    for x, h in ((60, 150), (130, 110), (800, 140), (880, 170), (250, 80), (700, 90)):
        pine(c, x, 450 if h > 100 else 380, h, tree_col, snowc)

    # The hut, in dark planks under a thick cap of snow.
    c.rect(320, 300, 640, 470, WOOD)
    for y in range(312, 470, 16):
        c.rect(320, y, 640, y + 2, mix(WOOD, SLATE0, 0.3))
    c.poly([(296, 310), (480, 190), (664, 310)], mix(SLATE1, WOOD, 0.4))
    c.poly([(290, 306), (480, 178), (670, 306), (670, 318), (640, 312), (600, 320), (540, 310),
            (480, 318), (420, 308), (360, 318), (320, 310), (290, 318)], light(ground, 0.35))
    c.rect(560, 190, 590, 250, mix(BRICK, SLATE1, 0.35))
    c.poly(ellipse_pts(575, 190, 20, 10, 180, 360, 16), light(ground, 0.35))
    for x0 in (350, 540):
        c.rect(x0 - 4, 336, x0 + 76, 396, mix(WOOD, SLATE0, 0.35))
        c.rect(x0, 340, x0 + 35, 392, mix(TEAL, SLATE1, 0.35))
        c.rect(x0 + 37, 340, x0 + 72, 392, mix(TEAL, SLATE1, 0.35))
        c.rect(x0 + 34.5, 342, x0 + 37.5, 390, AMBER)
        c.poly([(x0 - 8, 396), (x0 + 80, 396), (x0 + 76, 388), (x0 + 40, 384), (x0 - 4, 389)], light(ground, 0.35))
    c.rect(448, 336, 512, 470, mix(WOOD, SLATE0, 0.25))
    c.rect(454, 342, 506, 470, mix(WOOD, PAPER, 0.08))
    c.circle(496, 394, 4.5, AMBER)
    # A smooth, untrodden drift up to the door handle.
    c.poly(ellipse_pts(480, 482, 236, 77, 180, 360, 40), mix(ground, SLATE2, 0.12))
    c.poly(ellipse_pts(480, 482, 230, 72, 180, 360, 40), light(ground, 0.2))
    c.rect(0, 480, W, H, light(ground, 0.2))
    snowfall(c, rng, 240, PAPER, 0.75)


def case_207(c, rng):
    """Fernhill School from the front yard: the hall window shows the trophy cabinet."""
    sky(c, DAY_TOP, DAY_LOW, 420)
    cloud(c, 90, 80, 120, mix(DAY_LOW, PAPER, 0.2))
    cloud(c, 700, 60, 150, CLOUD)
    for x, s in ((60, 60), (880, 64), (20, 40), (920, 44)):
        tree(c, x, 420, s, mix(MOSS, SLATE2, 0.45))
    wall = mix(BRICK, SLATE1, 0.22)
    trim = mix(PAPER, GREY, 0.2)
    c.rect(130, 190, 810, 430, wall)
    c.poly([(116, 194), (180, 140), (760, 140), (824, 194)], mix(SLATE2, GREY, 0.3))
    c.rect(116, 190, 824, 198, trim)
    # Central gable with a clock and a bell turret.
    c.rect(390, 150, 550, 430, mix(wall, PAPER, 0.06))
    c.poly([(380, 156), (470, 88), (560, 156)], trim)
    c.poly([(396, 150), (470, 96), (544, 150)], mix(wall, PAPER, 0.06))
    clock_face(c, 470, 130, 18, PAPER, AMBER, SLATE1, 2, 20)
    c.rect(452, 40, 488, 86, trim)
    c.poly(ellipse_pts(470, 54, 10, 14, 180, 360, 12), SLATE1)
    c.rect(460, 54, 480, 76, SLATE1)
    c.poly([(446, 42), (470, 14), (494, 42)], mix(SLATE2, GREY, 0.3))
    c.circle(470, 68, 6, AMBER)
    glass = mix(GLASS, PAPER, 0.12)
    for row_y in (220, 330):
        for x in (160, 230, 300, 590, 660, 730):
            window(c, x, row_y, x + 46, row_y + 66, glass, trim, True, trim)
            c.poly([(x, row_y + 66), (x, row_y + 40), (x + 26, row_y)], Glaze(PAPER, 0.10))
    window(c, 414, 200, 526, 250, glass, trim, True)
    # The door, and beside it the hall window with the cabinet behind the glass.
    c.rect(436, 318, 504, 430, trim)
    c.poly(ellipse_pts(470, 318, 34, 26, 180, 360, 20), trim)
    c.rect(442, 322, 498, 430, TEAL)
    c.rect(469, 322, 471, 430, mix(TEAL, SLATE0, 0.35))
    c.poly(ellipse_pts(470, 322, 28, 20, 180, 360, 20), WARM)
    hall = mix(AMBER, SLATE1, 0.45)
    c.rect(396, 296, 432, 420, trim)
    c.rect(400, 300, 428, 416, hall)
    c.rect(508, 296, 544, 420, trim)
    c.rect(512, 300, 540, 416, hall)
    cab = mix(WOOD, SLATE0, 0.1)
    c.rect(514, 320, 538, 410, cab)
    c.rect(517, 324, 535, 406, mix(GLASS, PAPER, 0.3))
    for y in (352, 380):
        c.rect(517, y, 535, y + 2, cab)
    c.rect(521, 340, 527, 352, AMBER)
    c.circle(524, 338, 3.5, AMBER)
    c.rect(522, 368, 532, 380, mix(AMBER, BRICK, 0.3))
    c.rect(520, 396, 528, 406, AMBER)
    c.rect(402, 340, 426, 344, mix(WOOD, SLATE0, 0.2))
    c.rect(406, 326, 420, 340, mix(PAPER, GREY, 0.3))
    for i in range(4):
        c.rect(420 - i * 8, 430 + i * 6, 520 + i * 8, 436 + i * 6, mix(PAPER, GREY, 0.45 + 0.05 * i))

    # Front yard, railings and the main gate.
    c.rect(0, 420, W, H, GRASS)
    c.poly([(400, 454), (540, 454), (640, H), (300, H)], mix(SLATE2, GREY, 0.45))
    rail = SLATE1
    c.rect(0, 500, 390, 504, rail)
    c.rect(550, 500, W, 504, rail)
    c.rect(0, 540, 390, 544, rail)
    c.rect(550, 540, W, 544, rail)
    for x in list(range(8, 390, 22)) + list(range(562, W, 22)):
        c.rect(x - 2, 490, x + 2, 560, rail)
        c.poly([(x - 5, 492), (x, 482), (x + 5, 492)], AMBER)
    for x in (390, 550):
        c.rect(x - 10, 470, x + 10, 566, mix(PAPER, GREY, 0.4))
        c.circle(x, 464, 10, mix(PAPER, GREY, 0.4))
    for x0, x1 in ((400, 466), (474, 540)):
        c.rect(x0, 496, x1, 500, rail)
        c.rect(x0, 548, x1, 552, rail)
        for x in range(int(x0) + 6, int(x1), 12):
            c.rect(x - 1.5, 490, x + 1.5, 556, rail)


def case_208(c, rng):
    """Saltmere harbour on a grey morning: the quay, its little buildings and boats."""
    c.vgrad(0, 0, W, 330, [(0, mix(SLATE2, GREY, 0.32)), (1, mix(SLATE2, GREY, 0.58))], 24)
    for y, x, l in ((70, 80, 380), (120, 520, 360), (180, 160, 300), (60, 640, 240)):
        c.ellipse(x + l / 2, y, l / 2, 14, Glaze(PAPER, 0.08))
    ridge(c, 318, [(10, 0.006, 0.4), (5, 0.02, 1.3)], mix(SLATE2, TEAL, 0.25), bottom=340)
    c.vgrad(0, 330, W, H, [(0, mix(TEAL, SLATE2, 0.5)), (1, mix(TEAL, SLATE0, 0.7))], 16)
    for _ in range(30):
        x, y = rng.uniform(0, W), rng.uniform(350, 590)
        c.line(x, y, x + rng.uniform(20, 60), y, 1.6, mix(TEAL, GREY, 0.35))

    # The quay: a stone wall with the harbourmaster's office, the kiosk and the net shed.
    stone = mix(GREY, SLATE2, 0.4)
    c.rect(0, 368, 600, 392, mix(stone, PAPER, 0.15))
    c.rect(0, 392, 600, 450, stone)
    for y in (410, 430):
        c.rect(0, y, 600, y + 2, mix(stone, SLATE0, 0.25))
    for i, x in enumerate(range(0, 600, 46)):
        yo = 392 if i % 2 else 412
        c.rect(x, yo, x + 2, yo + 18, mix(stone, SLATE0, 0.25))
    for x in (40, 230, 420, 580):
        c.rect(x - 6, 356, x + 6, 370, SLATE1)
        c.ellipse(x, 356, 9, 4, SLATE1)
    c.rect(600, 368, 604, 450, mix(stone, SLATE0, 0.3))
    office = mix(PAPER, GREY, 0.25)
    c.rect(60, 270, 200, 368, office)
    c.poly([(50, 274), (130, 220), (210, 274)], BRICK)
    window(c, 82, 296, 126, 330, WARM, mix(office, SLATE1, 0.35))
    c.rect(150, 300, 180, 368, TEAL)
    c.rect(250, 320, 310, 368, mix(TEAL, SLATE1, 0.2))
    c.rect(256, 330, 304, 350, mix(AMBER, SLATE1, 0.35))
    c.poly([(242, 322), (280, 300), (318, 322)], PAPER)
    shed = mix(WOOD, GREY, 0.15)
    c.rect(440, 296, 560, 368, shed)
    for x in range(448, 560, 14):
        c.rect(x, 300, x + 2, 368, mix(shed, SLATE0, 0.3))
    c.poly([(430, 300), (500, 262), (570, 300)], mix(SLATE2, GREY, 0.15))
    c.rect(486, 320, 516, 368, mix(shed, SLATE0, 0.45))
    # Nets drying on the shed wall: a little lattice.
    for k in range(5):
        c.line(452 + k * 7, 312, 476 + k * 7, 356, 1, mix(PAPER, GREY, 0.3))
        c.line(476 + k * 7, 312, 452 + k * 7, 356, 1, mix(PAPER, GREY, 0.3))

    # The ferry beyond the quay, and a fishing boat in front.
    hull = SLATE1
    c.poly([(630, 392), (910, 392), (890, 432), (660, 432)], hull)
    c.rect(648, 398, 900, 404, PAPER)
    c.rect(680, 350, 860, 392, mix(PAPER, GREY, 0.2))
    for x in range(694, 850, 26):
        c.rect(x, 362, x + 14, 376, mix(GLASS, SLATE1, 0.2))
    c.rect(790, 316, 812, 350, BRICK)
    c.rect(790, 316, 812, 324, SLATE1)
    c.rect(640, 432, 900, 440, Glaze(SLATE0, 0.3))
    boat = mix(AMBER, BRICK, 0.25)
    c.poly([(300, 478), (560, 478), (536, 524), (326, 524)], boat)
    c.rect(312, 486, 548, 492, PAPER)
    c.rect(460, 440, 520, 478, PAPER)
    c.rect(470, 450, 484, 462, mix(GLASS, SLATE1, 0.2))
    c.rect(494, 450, 508, 462, mix(GLASS, SLATE1, 0.2))
    c.rect(388, 380, 392, 478, mix(PAPER, GREY, 0.3))
    c.line(390, 384, 540, 440, 1.2, mix(PAPER, GREY, 0.4))
    c.line(390, 384, 318, 478, 1.2, mix(PAPER, GREY, 0.4))
    for k in range(3):
        c.line(330 + k * 30, 532 + k * 6, 520 - k * 30, 532 + k * 6, 2, Glaze(SLATE0, 0.3))
    c.poly([(90, 540), (190, 540), (178, 560), (102, 560)], mix(TEAL, SLATE1, 0.1))
    c.rect(98, 544, 182, 547, PAPER)
    for x, y in ((640, 140), (670, 160)):
        c.polyline([(x - 9, y - 4), (x, y), (x + 9, y - 4)], 1.8, mix(PAPER, GREY, 0.2))


def case_209(c, rng):
    """Eastwick Library: tall shelves, an arched window at dusk, a lamp on the reading table."""
    c.rect(0, 0, W, 500, SLATE1)
    c.rect(0, 500, W, H, mix(WOOD, SLATE1, 0.45))
    for x in range(0, W, 70):
        c.rect(x, 500, x + 2, H, mix(WOOD, SLATE0, 0.6))
    wood = mix(WOOD, SLATE1, 0.1)
    spines = [mix(TEAL, SLATE1, 0.2), mix(BRICK, SLATE1, 0.15), mix(MOSS, SLATE1, 0.15),
              mix(AMBER, SLATE1, 0.3), mix(GREY, SLATE1, 0.2), mix(PAPER, SLATE1, 0.3),
              mix(TEAL, PAPER, 0.2), mix(BRICK, SLATE1, 0.4)]
    for x0, x1 in ((20, 340), (600, 920)):
        c.rect(x0, 40, x1, 500, wood)
        c.rect(x0 - 8, 30, x1 + 8, 44, mix(wood, PAPER, 0.12))
        for sy in range(52, 470, 84):
            c.rect(x0 + 12, sy, x1 - 12, sy + 72, mix(SLATE0, wood, 0.25))
            x = x0 + 14 + rng.uniform(0, 6)
            while x < x1 - 30:
                bw = rng.uniform(10, 20)
                bh = rng.uniform(48, 68)
                col = rng.choice(spines)
                if rng.random() < 0.08:
                    x += rng.uniform(8, 20)  # a gap where a book is out
                    continue
                if rng.random() < 0.06 and x < x1 - 60:
                    c.poly([(x, sy + 72), (x + bw, sy + 72), (x + bw + 24, sy + 72 - bh * 0.9),
                            (x + 24, sy + 72 - bh * 0.9 - 4)], col)
                    x += bw + 30
                    continue
                c.rect(x, sy + 72 - bh, x + bw, sy + 72, col)
                c.rect(x, sy + 72 - bh + 8, x + bw, sy + 72 - bh + 11, mix(col, PAPER, 0.35))
                x += bw + 1.5
            c.rect(x0 + 6, sy + 72, x1 - 6, sy + 80, mix(wood, PAPER, 0.1))
    # A rolling ladder against the right-hand shelves.
    lad = mix(AMBER, WOOD, 0.5)
    c.line(650, 40, 700, 500, 6, lad)
    c.line(706, 40, 756, 500, 6, lad)
    for k in range(1, 12):
        t = k / 12
        c.line(650 + 50 * t, 40 + 460 * t, 706 + 50 * t, 40 + 460 * t, 4, lad)

    # Arched window with the first evening stars.
    c.rect(384, 120, 556, 400, mix(PAPER, SLATE2, 0.45))
    c.poly(ellipse_pts(470, 120, 86, 80, 180, 360, 30), mix(PAPER, SLATE2, 0.45))
    c.set_clip(394, 30, 546, 390)
    c.vgrad(394, 30, 546, 390, [(0, SLATE0), (1, mix(SLATE2, TEAL, 0.3))], 14)
    c.set_clip()
    c.set_clip(394, 30, 546, 120)
    outer = ellipse_pts(470, 120, 88, 82, 180, 360, 30)
    inner = ellipse_pts(470, 120, 76, 70, 360, 180, 30)
    c.poly(outer + inner, mix(PAPER, SLATE2, 0.45))
    c.set_clip()
    for x, y in ((430, 90), (500, 70), (520, 150), (450, 200), (420, 160)):
        c.circle(x, y, 1.5, PAPER)
    c.rect(468, 52, 472, 390, mix(PAPER, SLATE2, 0.45))
    for y in (180, 280):
        c.rect(394, y - 2, 546, y + 2, mix(PAPER, SLATE2, 0.45))
    ridge(c, 360, [(8, 0.05, 0.3)], mix(SLATE0, MOSS, 0.15), 394, 546, 390)

    # Reading table and lamp.
    top = mix(WOOD, PAPER, 0.12)
    c.rect(360, 440, 580, 452, top)
    c.rect(372, 452, 382, 540, top)
    c.rect(558, 452, 568, 540, top)
    c.poly([(400, 440), (470, 436), (470, 426), (402, 430)], PAPER)
    c.poly([(470, 436), (540, 440), (538, 430), (470, 426)], mix(PAPER, GREY, 0.2))
    c.rect(512, 380, 516, 440, AMBER)
    c.ellipse(514, 440, 14, 4, AMBER)
    c.poly([(490, 404), (538, 404), (528, 380), (500, 380)], TEAL)
    c.poly([(490, 404), (538, 404), (560, 440), (468, 440)], Glaze(AMBER, 0.12))


def case_210(c, rng):
    """Mrs Appleby's orchard at dusk: one small tree bears a single golden apple."""
    sky(c, NIGHT_TOP, mix(SLATE2, TEAL, 0.25), 380)
    stars(c, rng, 50, 240)
    crescent(c, 800, 90, 30, light(GREY, 0.6), 0.45)
    ridge(c, 330, [(16, 0.006, 1.2), (6, 0.02, 0.1)], mix(SLATE1, MOSS, 0.2))
    c.rect(0, 380, W, H, GRASS_DARK)
    c.rect(0, 470, W, H, mix(GRASS_DARK, SLATE0, 0.25))
    far = mix(MOSS, SLATE1, 0.6)
    for i in range(9):
        tree(c, 30 + i * 110, 380, 34, far, mix(WOOD, SLATE0, 0.4))
    near = mix(MOSS, SLATE1, 0.45)
    for x in (60, 250, 660, 880):
        tree(c, x, 440, 62, near, mix(WOOD, SLATE0, 0.3))
        for k in range(5):
            a = rng.uniform(0, math.tau)
            c.circle(x + math.cos(a) * 26, 440 - 74 + math.sin(a) * 20, 4, mix(BRICK, SLATE1, 0.3))

    # The neighbour's fence and cottage.
    fence = mix(PAPER, GREY, 0.55)
    c.rect(700, 470, W, 476, fence)
    c.rect(700, 494, W, 500, fence)
    for x in range(704, W, 24):
        c.poly([(x, 520), (x, 462), (x + 6, 454), (x + 12, 462), (x + 12, 520)], fence)
    c.rect(780, 340, 900, 420, mix(PAPER, GREY, 0.5))
    c.poly([(768, 344), (840, 300), (912, 344)], mix(BRICK, SLATE1, 0.45))
    window(c, 800, 362, 828, 388, WARM, mix(PAPER, SLATE2, 0.4))

    # The Golden Moon tree, smaller than the rest, and its one apple.
    trunk = mix(WOOD, PAPER, 0.06)
    c.poly([(430, 540), (438, 430), (420, 380), (430, 376), (446, 414), (466, 372), (476, 378),
            (452, 432), (458, 540)], trunk)
    leaf = mix(MOSS, SLATE1, 0.2)
    for dx, dy, r in ((-40, 350, 46), (30, 344, 50), (0, 310, 50), (-60, 310, 34), (60, 306, 36),
                      (-10, 372, 36), (40, 378, 30)):
        c.circle(444 + dx, dy, r, leaf)
    for dx, dy, r in ((-20, 300, 22), (34, 320, 16), (-56, 340, 14)):
        c.circle(444 + dx, dy, r, mix(leaf, MOSS, 0.5))
    glow(c, 486, 414, 46, AMBER, 3, 0.07)
    c.line(486, 380, 486, 394, 3, trunk)
    c.circle(486, 416, 22, AMBER)
    c.circle(478, 408, 7, light(AMBER, 0.35))
    c.poly([(487, 394), (504, 384), (498, 396)], MOSS)
    # Her lantern on a post by the tree.
    c.rect(300, 420, 305, 540, mix(SLATE2, GREY, 0.3))
    c.rect(290, 414, 315, 420, mix(SLATE2, GREY, 0.3))
    c.rect(294, 396, 311, 414, light(AMBER, 0.2))
    c.poly([(290, 396), (302, 386), (315, 396)], mix(SLATE2, GREY, 0.3))
    glow(c, 302, 405, 40, AMBER, 2, 0.06)


def case_211(c, rng):
    """Circus Bellamy at night: the big top, strings of lamps, wagons and the pony stable."""
    sky(c, NIGHT_TOP, NIGHT_LOW, 420)
    stars(c, rng, 70, 250)
    ridge(c, 400, [(12, 0.006, 0.5), (5, 0.02, 2.0)], mix(SLATE1, MOSS, 0.15))
    c.rect(0, 440, W, H, GRASS_DARK)
    red, cream = BRICK, PAPER
    # Lamp strings from the peaks.
    lamp = light(AMBER, 0.2)
    for (px, py), (gx, gy) in (((380, 120), (60, 430)), ((560, 120), (880, 430))):
        pts = [(px + (gx - px) * t / 20, py + (gy - py) * t / 20 + 40 * math.sin(math.pi * t / 20))
               for t in range(21)]
        c.polyline(pts, 1.2, mix(PAPER, SLATE2, 0.5))
        for x, y in pts[1:-1]:
            c.circle(x, y, 3.2, lamp)
    # The big top: two peaks over a striped wall.
    striped_rect(c, 250, 292, 690, 450, 12, [cream, red])
    c.rect(250, 420, 690, 450, Glaze(SLATE0, 0.2))
    cone_tent(c, (560, 120), 390, 710, 296, 8, [red, cream])
    cone_tent(c, (380, 120), 230, 550, 296, 8, [red, cream])
    scallops(c, 230, 710, 294, 14, 16, [AMBER, red])
    for px in (380, 560):
        c.rect(px - 2, 90, px + 2, 122, mix(PAPER, GREY, 0.2))
        c.poly([(px + 2, 90), (px + 30, 98), (px + 2, 106)], AMBER)
    c.poly(ellipse_pts(470, 450, 44, 90, 180, 360, 24), SLATE0)
    c.poly(ellipse_pts(470, 450, 34, 76, 180, 360, 24), mix(AMBER, SLATE1, 0.35))
    c.poly([(420, 450), (470, 450), (470, 360)], Glaze(AMBER, 0.12))

    # Ticket booth by the gate.
    c.rect(90, 360, 170, 460, mix(TEAL, SLATE1, 0.2))
    c.rect(102, 376, 158, 410, WARM)
    awning(c, 86, 174, 344, 366, 5, [AMBER, PAPER], 6)
    c.rect(84, 410, 176, 416, mix(TEAL, SLATE0, 0.3))

    # Wagons in a row at the edge of the field, the pony stable at the end.
    for x0, body in ((730, mix(TEAL, SLATE1, 0.2)), (832, mix(AMBER, SLATE1, 0.35))):
        c.rect(x0, 380, x0 + 90, 440, body)
        c.poly(ellipse_pts(x0 + 45, 382, 50, 18, 180, 360, 20), mix(SLATE2, GREY, 0.25))
        c.rect(x0 + 16, 394, x0 + 40, 416, WARM)
        c.rect(x0 + 54, 394, x0 + 76, 430, mix(body, SLATE0, 0.3))
        for wx in (x0 + 18, x0 + 72):
            c.circle(wx, 446, 12, mix(PAPER, GREY, 0.4))
            c.circle(wx, 446, 8, SLATE0)
            c.circle(wx, 446, 3, mix(PAPER, GREY, 0.4))
    c.rect(0, 372, 50, 450, WOOD)
    c.poly([(-10, 376), (30, 348), (62, 376)], mix(SLATE2, GREY, 0.25))
    c.rect(12, 398, 40, 450, mix(WOOD, SLATE0, 0.45))
    c.rect(26, 398, 28, 450, WOOD)


def case_212(c, rng):
    """Kestrel Hill Observatory at sunset: the sun sets in the west (left), the dome's shadow falls east."""
    c.vgrad(0, 0, W, 400, [(0, SLATE1), (0.45, mix(SLATE2, BRICK, 0.35)), (0.8, mix(BRICK, AMBER, 0.45)),
                           (1, light(AMBER, 0.25))], 80)
    c.circle(120, 60, 2, PAPER)  # the evening star
    glow(c, 150, 390, 120, light(AMBER, 0.4), 3, 0.08)
    c.circle(150, 392, 40, light(AMBER, 0.5))
    for y, x, l in ((250, 220, 300), (200, 560, 260), (300, 600, 220)):
        c.ellipse(x, y, l / 2, 7, Glaze(mix(BRICK, AMBER, 0.4), 0.3))
    ridge(c, 385, [(14, 0.008, 0.3), (8, 0.02, 1.2)], mix(SLATE1, BRICK, 0.12), 0, W, 440)
    # The hill with the terrace facing the sunset.
    hill = mix(SLATE2, MOSS, 0.25)
    c.poly([(0, 470), (220, 420), (420, 392), (620, 396), (800, 430), (W, 470), (W, H), (0, H)], hill)
    c.rect(0, 520, W, H, mix(hill, SLATE0, 0.35))
    # The dome's long shadow reaching east over the steps.
    c.poly([(600, 410), (W, 420), (W, 470), (560, 430)], Glaze(SLATE0, 0.35))

    lit = mix(PAPER, AMBER, 0.22)
    shade = mix(GREY, SLATE2, 0.55)
    c.rect(370, 300, 570, 410, lit)
    c.rect(470, 300, 570, 410, shade)
    c.poly(ellipse_pts(470, 302, 112, 104, 180, 270, 30) + [(470, 302)], light(AMBER, 0.45))
    c.poly(ellipse_pts(470, 302, 112, 104, 270, 360, 30) + [(470, 302)], mix(GREY, SLATE2, 0.4))
    c.poly([(458, 199), (482, 199), (486, 302), (454, 302)], SLATE0)
    c.rect(362, 296, 578, 306, mix(lit, SLATE1, 0.3))
    c.rect(400, 330, 430, 360, mix(AMBER, SLATE1, 0.3))
    c.rect(510, 330, 540, 360, mix(SLATE1, AMBER, 0.15))
    c.rect(440, 350, 470, 410, mix(TEAL, SLATE1, 0.2))
    # West terrace with its rail; library and steps to the east, all in shadow.
    c.rect(230, 400, 372, 410, lit)
    for x in range(236, 372, 16):
        c.rect(x, 380, x + 3, 400, mix(lit, SLATE1, 0.3))
    c.rect(230, 378, 372, 382, mix(lit, SLATE1, 0.3))
    c.rect(570, 350, 680, 412, mix(GREY, SLATE2, 0.62))
    c.poly([(562, 352), (625, 326), (688, 352)], mix(SLATE1, BRICK, 0.2))
    c.rect(600, 372, 624, 394, mix(SLATE1, AMBER, 0.2))
    for k in range(5):
        c.rect(690 + k * 14, 406 + k * 6, 760 + k * 14, 412 + k * 6, mix(SLATE2, GREY, 0.3 - k * 0.03))


def case_213(c, rng):
    """Brackwater Post Office: the counter, a parcel scale, stacked parcels, sorting pigeon-holes."""
    c.vgrad(0, 0, W, 380, [(0, SLATE1), (1, SLATE2)], 20)
    c.rect(0, 300, W, 380, mix(SLATE2, TEAL, 0.18))
    c.rect(0, 296, W, 302, mix(WOOD, PAPER, 0.15))
    wood = mix(WOOD, SLATE1, 0.05)
    # Pigeon-holes on the back wall, a few with letters waiting.
    c.rect(70, 60, 520, 280, wood)
    cols, rows_ = 9, 5
    for i in range(cols):
        for j in range(rows_):
            x = 80 + i * 48.9
            y = 70 + j * 41.6
            c.rect(x, y, x + 42, y + 35, mix(SLATE0, wood, 0.2))
            k = rng.random()
            if k < 0.45:
                h = rng.uniform(14, 24)
                c.rect(x + 6, y + 35 - h, x + 36, y + 35, rng.choice((PAPER, mix(PAPER, GREY, 0.3),
                                                                      mix(PAPER, AMBER, 0.25))))
                if k < 0.2:
                    c.rect(x + 10, y + 35 - h + 4, x + 30, y + 35 - h + 6, mix(GREY, SLATE1, 0.3))
    clock_face(c, 700, 140, 48, PAPER, AMBER, SLATE1, 9, 0)

    # The counter.
    top = mix(WOOD, PAPER, 0.25)
    c.rect(0, 380, W, 400, top)
    c.rect(0, 400, W, H, mix(WOOD, SLATE1, 0.2))
    for x in range(30, W, 180):
        c.rect(x, 430, x + 150, 570, mix(WOOD, SLATE1, 0.35))
        c.rect(x + 8, 438, x + 142, 562, mix(WOOD, SLATE1, 0.25))
    c.rect(0, 400, W, 408, Glaze(SLATE0, 0.3))

    # A dial scale with its pan.
    metal = mix(GREY, SLATE2, 0.2)
    c.rect(120, 360, 260, 380, metal)
    c.rect(176, 290, 204, 360, metal)
    c.circle(190, 268, 52, metal)
    c.circle(190, 268, 44, PAPER)
    for i in range(9):
        a = math.radians(-120 + i * 30)
        c.line(190 + math.sin(a) * 34, 268 - math.cos(a) * 34, 190 + math.sin(a) * 40, 268 - math.cos(a) * 40,
               2.5, SLATE1)
    c.line(190, 268, 190 + math.sin(0.6) * 34, 268 - math.cos(0.6) * 34, 3, BRICK, cap=True)
    c.circle(190, 268, 4, SLATE1)
    c.rect(110, 212, 270, 220, metal)
    c.rect(184, 220, 196, 226, metal)
    kraft = mix(AMBER, BRICK, 0.45)
    kraft = mix(kraft, PAPER, 0.15)
    string = PAPER

    def parcel(x0, y0, x1, y1, col):
        c.rect(x0, y0, x1, y1, col)
        c.rect(x0, y0, x1, y0 + 5, mix(col, PAPER, 0.2))
        mx = (x0 + x1) / 2
        c.rect(mx - 1.5, y0, mx + 1.5, y1, string)
        my = (y0 + y1) / 2
        c.rect(x0, my - 1.5, x1, my + 1.5, string)
        c.poly([(mx, y0 + 2), (mx - 12, y0 - 8), (mx - 2, y0 - 3)], string)
        c.poly([(mx, y0 + 2), (mx + 12, y0 - 8), (mx + 2, y0 - 3)], string)

    parcel(140, 168, 240, 212, kraft)
    parcel(560, 300, 760, 380, kraft)
    parcel(590, 236, 730, 300, mix(kraft, SLATE1, 0.15))
    parcel(620, 186, 700, 236, mix(kraft, PAPER, 0.15))
    parcel(800, 320, 900, 380, mix(TEAL, PAPER, 0.15))
    # A pen in its stand and a neat stack of forms.
    c.rect(370, 372, 470, 380, PAPER)
    c.rect(376, 366, 464, 372, mix(PAPER, GREY, 0.3))
    c.ellipse(510, 376, 16, 5, SLATE1)
    c.line(506, 372, 522, 330, 3, SLATE1)


def case_214(c, rng):
    """Winter fair on the frozen lake at Ossery: skaters, huts on the shore, snowy pines.

    No bench or cup is drawn: showing who sat where during the race would hint at the answer.
    """
    sky(c, mix(SLATE2, GREY, 0.25), mix(GREY, PAPER, 0.25), 320, 40)
    c.circle(720, 110, 26, light(AMBER, 0.7))
    ridge(c, 260, [(26, 0.007, 0.8), (10, 0.02, 2.0)], mix(GREY, SLATE2, 0.35), bottom=330)
    ridge(c, 290, [(12, 0.01, 1.8), (6, 0.03, 0.5)], mix(PAPER, GREY, 0.5), bottom=330)
    snow = mix(PAPER, GREY, 0.25)
    c.rect(0, 318, W, H, snow)
    for x in range(10, W, 46):
        pine(c, x + rng.uniform(-8, 8), 330, rng.uniform(50, 70), mix(SLATE1, TEAL, 0.3), snow)
    ice = mix(GREY, PAPER, 0.38)
    c.ellipse(470, 440, 460, 96, mix(ice, TEAL, 0.25))
    c.ellipse(470, 436, 446, 88, ice)
    for _ in range(14):
        cx, cy = rng.uniform(150, 790), rng.uniform(380, 500)
        rx = rng.uniform(40, 110)
        c.polyline(ellipse_pts(cx, cy, rx, rx * 0.18, 200, 330, 12), 1.4, light(ice, 0.5))

    # Skaters as simple silhouettes.
    fig = mix(SLATE2, TEAL, 0.2)
    for x, y, s, scarf in ((330, 430, 1.0, BRICK), (560, 410, 0.8, AMBER), (640, 470, 1.1, TEAL)):
        c.circle(x + 6 * s, y - 56 * s, 8 * s, fig)
        c.poly([(x - 8 * s, y - 22 * s), (x + 2 * s, y - 48 * s), (x + 14 * s, y - 46 * s), (x + 12 * s, y - 20 * s)], fig)
        c.rect(x + 0 * s, y - 50 * s, x + 14 * s, y - 45 * s, scarf)
        c.line(x - 2 * s, y - 22 * s, x - 14 * s, y - 2 * s, 5 * s, fig, cap=True)
        c.line(x + 8 * s, y - 22 * s, x + 14 * s, y - 2 * s, 5 * s, fig, cap=True)
        c.line(x - 22 * s, y, x - 6 * s, y, 2 * s, SLATE1)
        c.line(x + 6 * s, y, x + 22 * s, y, 2 * s, SLATE1)
        c.line(x + 2 * s, y - 42 * s, x - 16 * s, y - 30 * s, 4 * s, fig, cap=True)

    # The judges' hut and the skate hire hut on the shore, with bunting between.
    hut = mix(BRICK, SLATE1, 0.3)
    c.rect(40, 470, 170, 560, hut)
    c.poly([(30, 476), (105, 430), (180, 476)], mix(SLATE2, GREY, 0.3))
    c.poly([(36, 468), (105, 426), (174, 468), (150, 462), (105, 440), (60, 462)], PAPER)
    c.rect(60, 492, 100, 520, WARM)
    c.rect(120, 500, 150, 560, mix(hut, SLATE0, 0.35))
    c.rect(770, 470, 910, 560, mix(TEAL, SLATE1, 0.25))
    c.poly([(760, 476), (840, 430), (920, 476)], mix(SLATE2, GREY, 0.3))
    c.poly([(766, 468), (840, 426), (914, 468), (890, 462), (840, 440), (790, 462)], PAPER)
    c.rect(790, 496, 890, 526, WARM)
    c.rect(786, 526, 894, 532, mix(WOOD, PAPER, 0.1))
    bunting(c, 170, 470, 770, 470, 40, 20, [AMBER, BRICK, TEAL, PAPER], 14)
    c.rect(0, 560, W, H, light(snow, 0.15))


def case_215(c, rng):
    """The paddle steamer Meadowlark on the River Tane on a calm afternoon."""
    sky(c, DAY_TOP, DAY_LOW, 330)
    cloud(c, 120, 100, 140, CLOUD)
    cloud(c, 640, 70, 110, mix(DAY_LOW, PAPER, 0.2))
    ridge(c, 290, [(16, 0.006, 0.4), (7, 0.02, 1.7)], mix(MOSS, SLATE2, 0.6), bottom=340)
    c.rect(0, 318, W, 340, mix(MOSS, SLATE1, 0.35))
    for x in range(20, W, 70):
        tree(c, x + rng.uniform(-10, 10), 330, rng.uniform(24, 34), mix(MOSS, SLATE1, 0.45))
    c.vgrad(0, 340, W, H, [(0, mix(TEAL, GREY, 0.2)), (1, mix(TEAL, SLATE1, 0.55))], 16)
    for _ in range(26):
        x, y = rng.uniform(0, W), rng.uniform(350, 580)
        c.line(x, y, x + rng.uniform(20, 60), y, 1.6, mix(TEAL, PAPER, 0.3))

    # Hull, decks and wheelhouse.
    hull = SLATE1
    c.poly([(170, 400), (800, 400), (770, 452), (200, 452)], hull)
    c.rect(180, 406, 792, 412, PAPER)
    c.rect(198, 440, 772, 446, BRICK)
    c.poly([(180, 454), (790, 454), (760, 470), (210, 470)], Glaze(SLATE0, 0.3))
    deck = mix(PAPER, GREY, 0.15)
    c.rect(230, 340, 740, 400, deck)
    for x in range(246, 730, 34):
        c.rect(x, 354, x + 20, 380, mix(GLASS, SLATE1, 0.25))
    c.rect(220, 334, 750, 340, mix(WOOD, PAPER, 0.2))
    for x in range(226, 750, 18):
        c.rect(x, 312, x + 2, 334, mix(PAPER, GREY, 0.3))
    c.rect(220, 310, 750, 314, mix(PAPER, GREY, 0.3))
    awning(c, 260, 420, 270, 292, 6, [TEAL, PAPER], 8)
    for x in (264, 416):
        c.rect(x - 1.5, 292, x + 1.5, 334, mix(PAPER, GREY, 0.3))
    c.rect(600, 266, 690, 334, deck)
    c.poly([(592, 268), (645, 250), (698, 268)], BRICK)
    for x in (610, 636, 662):
        c.rect(x, 280, x + 18, 300, mix(GLASS, SLATE1, 0.25))
    c.rect(460, 180, 492, 334, BRICK)
    c.rect(456, 176, 496, 192, SLATE1)
    for k, (dx, dy, r) in enumerate(((0, -14, 12), (-22, -34, 17), (-56, -48, 22))):
        c.circle(476 + dx, 176 + dy, r, Glaze(PAPER, 0.25 - 0.06 * k))
    # The paddle box with its spokes.
    c.poly(ellipse_pts(520, 404, 84, 84, 180, 360, 30), mix(AMBER, SLATE1, 0.2))
    c.poly(ellipse_pts(520, 404, 70, 70, 180, 360, 30), mix(AMBER, SLATE1, 0.05))
    for i in range(7):
        a = math.radians(180 + 15 + i * 25)
        c.line(520, 404, 520 + math.cos(a) * 66, 404 + math.sin(a) * 66, 4, mix(AMBER, SLATE1, 0.35))
    c.circle(520, 404, 12, mix(AMBER, SLATE1, 0.35))
    c.rect(430, 400, 610, 408, mix(AMBER, SLATE1, 0.35))
    for x, y in ((90, 500), (140, 520), (820, 540)):
        duck(c, x, y, 0.8, mix(MOSS, SLATE1, 0.1))


def case_216(c, rng):
    """Fairleigh Flower Show after rain: a new white shell path leads to the glasshouse."""
    sky(c, DAY_TOP, DAY_LOW, 300)
    cloud(c, 80, 80, 150, CLOUD)
    cloud(c, 700, 110, 120, CLOUD)
    ridge(c, 280, [(12, 0.008, 0.2), (5, 0.02, 1.5)], mix(MOSS, SLATE2, 0.55), bottom=320)
    c.rect(0, 300, W, H, GRASS)
    c.rect(0, 470, W, H, mix(GRASS, MOSS, 0.2))

    # Marquee and tea tent on either side.
    striped_rect(c, 20, 250, 250, 380, 8, [PAPER, TEAL])
    cone_tent(c, (135, 170), 10, 260, 252, 8, [TEAL, PAPER])
    scallops(c, 10, 260, 250, 8, 12, [TEAL, PAPER])
    c.poly([(135, 290), (160, 380), (110, 380)], SLATE2)
    striped_rect(c, 720, 280, 900, 380, 6, [PAPER, BRICK])
    cone_tent(c, (810, 220), 710, 910, 282, 6, [BRICK, PAPER])
    scallops(c, 710, 910, 280, 6, 12, [BRICK, PAPER])

    # The glasshouse: a brick base, white frames, plants behind the glass.
    c.rect(330, 350, 610, 380, mix(BRICK, SLATE1, 0.15))
    interior = mix(MOSS, SLATE1, 0.45)
    c.rect(330, 210, 610, 350, interior)
    c.poly([(330, 212), (470, 130), (610, 212)], interior)
    for x, y, r in ((360, 330, 28), (410, 320, 22), (540, 326, 30), (585, 330, 22), (470, 250, 20)):
        c.circle(x, y, r, mix(MOSS, SLATE1, 0.2))
    for x, y in ((360, 310), (400, 300), (548, 304), (580, 316)):
        c.circle(x, y, 5, rng.choice((BRICK, AMBER, PAPER)))
    c.poly([(330, 212), (470, 130), (610, 212), (610, 350), (330, 350)], Glaze(light(GLASS, 0.4), 0.35))
    frame = PAPER
    for x in range(330, 611, 40):
        c.rect(x - 2, 210, x + 2, 350, frame)
        top = 212 - (140 - abs(x - 470)) / 140 * 82
        c.line(x, 212, x, top, 3, frame)
    c.rect(326, 206, 614, 214, frame)
    c.rect(326, 346, 614, 352, frame)
    c.line(330, 212, 470, 130, 5, frame, cap=True)
    c.line(470, 130, 610, 212, 5, frame, cap=True)
    c.rect(446, 284, 494, 380, frame)
    c.rect(452, 290, 488, 380, mix(interior, SLATE0, 0.2))

    # The crushed shell path from the door towards us, dotted with shell crumbs.
    path = [(450, 380), (490, 380), (600, H), (340, H)]
    c.poly(path, PAPER)
    for _ in range(260):
        y = rng.uniform(384, H)
        t = (y - 380) / (H - 380)
        half = 20 + t * 110
        x = 470 + rng.uniform(-half, half) * 0.94
        c.circle(x, y, 0.9 + t * 1.4, rng.choice((GREY, mix(GREY, AMBER, 0.4), mix(PAPER, GREY, 0.5))))
    # Flower beds and puddles on the damp grass.
    for cx, cy in ((210, 470), (730, 470), (120, 560), (830, 560)):
        c.ellipse(cx, cy, 110, 30, mix(BRICK, SLATE1, 0.6))
        for _ in range(26):
            a = rng.uniform(0, math.tau)
            rr = math.sqrt(rng.random())
            x, y = cx + math.cos(a) * rr * 96, cy + math.sin(a) * rr * 22 - 4
            c.circle(x, y - 6, 5, rng.choice((BRICK, AMBER, PAPER, light(BRICK, 0.4), TEAL)))
    for cx, cy, rx in ((300, 420, 34), (660, 520, 44)):
        c.ellipse(cx, cy, rx, rx * 0.22, mix(DAY_LOW, GRASS, 0.3))


def case_217(c, rng):
    """Candle Hill on a windless day: still sails, smoke rising straight up, a limp flag."""
    sky(c, mix(SLATE2, GREY, 0.3), mix(GREY, PAPER, 0.3), 420, 40)
    c.circle(160, 100, 30, light(AMBER, 0.6))
    ridge(c, 380, [(10, 0.007, 0.6), (6, 0.02, 2.2)], mix(MOSS, SLATE2, 0.55))
    # Candle Hill, and a far mill on a lower hill.
    c.poly([(240, 600)] + [(x, 250 + 160 * ((x - 620) / 380) ** 2) for x in range(240, 1001, 20)] + [(W, H)],
           mix(MOSS, SLATE1, 0.3))
    c.poly([(0, 420), (80, 360), (180, 350), (300, 420), (300, H), (0, H)], mix(MOSS, SLATE2, 0.4))
    body2 = mix(PAPER, GREY, 0.5)
    c.poly([(170, 354), (176, 316), (188, 316), (194, 354)], body2)
    c.poly(ellipse_pts(182, 316, 8, 7, 180, 360, 10), BRICK)
    for a in (40, 130, 220, 310):
        r = math.radians(a)
        c.line(182, 314, 182 + math.cos(r) * 28, 314 + math.sin(r) * 28, 2.5, body2)

    # Hob's Mill: a tower mill with its four sails at rest.
    cx, base, top = 620, 420, 262
    mill = mix(PAPER, GREY, 0.3)
    c.poly([(cx - 50, base), (cx - 32, top), (cx + 32, top), (cx + 50, base)], mill)
    c.poly([(cx + 14, base), (cx + 10, top), (cx + 32, top), (cx + 50, base)], Glaze(SLATE0, 0.15))
    c.rect(cx - 16, 376, cx + 16, base, mix(WOOD, SLATE1, 0.2))
    c.poly(ellipse_pts(cx, 376, 16, 14, 180, 360, 14), mix(WOOD, SLATE1, 0.2))
    c.rect(cx - 9, 300, cx + 9, 320, mix(GLASS, SLATE1, 0.3))
    c.rect(cx - 58, 340, cx + 58, 346, WOOD)
    c.poly(ellipse_pts(cx, top + 2, 40, 34, 180, 360, 24), BRICK)
    hub = (cx, top - 10)
    sail = mix(PAPER, GREY, 0.15)
    frame = mix(WOOD, SLATE1, 0.1)
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        ux, uy = math.cos(r), math.sin(r)
        px, py = -uy, ux
        c.line(hub[0], hub[1], hub[0] + ux * 170, hub[1] + uy * 170, 5, frame)
        q = [(hub[0] + ux * d + px * w, hub[1] + uy * d + py * w) for d, w in ((40, 0), (165, 0), (165, 30), (40, 30))]
        c.poly(q, sail)
        for k in range(1, 6):
            d = 40 + k * 125 / 6
            c.line(hub[0] + ux * d, hub[1] + uy * d, hub[0] + ux * d + px * 30, hub[1] + uy * d + py * 30, 2, frame)
        c.line(hub[0] + ux * 40 + px * 15, hub[1] + uy * 40 + py * 15, hub[0] + ux * 165 + px * 15,
               hub[1] + uy * 165 + py * 15, 2, frame)
    c.circle(hub[0], hub[1], 10, SLATE1)
    # The little mill shop at its foot.
    c.rect(680, 380, 780, 430, mix(PAPER, AMBER, 0.15))
    c.poly([(672, 384), (730, 350), (788, 384)], mix(SLATE2, GREY, 0.3))
    c.rect(696, 396, 726, 418, mix(GLASS, SLATE1, 0.2))
    c.rect(746, 396, 766, 430, TEAL)

    # The village green below: cottages whose smoke rises straight up, and a limp flag.
    c.rect(0, 470, W, H, GRASS)
    c.ellipse(300, 540, 260, 40, mix(GRASS, PAPER, 0.08))
    for x0, wall, roof in ((40, mix(PAPER, GREY, 0.3), BRICK), (170, mix(PAPER, AMBER, 0.2), mix(SLATE2, GREY, 0.3)),
                           (790, mix(PAPER, GREY, 0.35), mix(BRICK, SLATE1, 0.2))):
        c.rect(x0, 440, x0 + 100, 500, wall)
        c.poly([(x0 - 8, 444), (x0 + 50, 404), (x0 + 108, 444)], roof)
        c.rect(x0 + 70, 398, x0 + 84, 428, mix(roof, SLATE1, 0.3))
        window(c, x0 + 14, 456, x0 + 38, 478, mix(GLASS, SLATE1, 0.2), mix(wall, SLATE1, 0.3))
        c.rect(x0 + 56, 462, x0 + 76, 500, TEAL)
        for k in range(6):
            c.circle(x0 + 77, 386 - k * 26, 7 + k * 1.6, Glaze(PAPER, 0.4 - k * 0.055))
    c.rect(418, 390, 422, 560, mix(PAPER, GREY, 0.2))
    c.circle(420, 388, 4, AMBER)
    c.poly([(422, 396), (434, 398), (432, 450), (426, 462), (422, 456)], BRICK)


def case_218(c, rng):
    """Wexham's clock tower over the town square on a Saturday afternoon."""
    sky(c, DAY_TOP, mix(DAY_LOW, AMBER, 0.15), 540, 40)
    cloud(c, 90, 110, 130, mix(DAY_LOW, PAPER, 0.2))
    cloud(c, 700, 80, 150, CLOUD)
    # Buildings either side of the square.
    hall = mix(PAPER, GREY, 0.35)
    c.rect(0, 300, 380, 540, hall)
    c.poly([(-10, 304), (60, 250), (330, 250), (390, 304)], mix(BRICK, SLATE1, 0.25))
    for x in (30, 130, 230, 310):
        window(c, x, 330, x + 44, 400, mix(GLASS, SLATE1, 0.2), mix(hall, SLATE1, 0.3), True)
        window(c, x, 440, x + 44, 510, mix(GLASS, SLATE1, 0.2), mix(hall, SLATE1, 0.3), True)
    c.rect(560, 330, W, 540, mix(SLATE2, TEAL, 0.25))
    c.poly([(550, 334), (600, 290), (890, 290), (950, 334)], mix(SLATE2, GREY, 0.25))
    for x in (590, 690, 790, 880):
        window(c, x, 360, x + 36, 420, WARM if x == 690 else mix(GLASS, SLATE1, 0.3), mix(SLATE2, GREY, 0.3))
    awning(c, 590, 760, 450, 480, 6, [AMBER, PAPER], 8)
    c.rect(600, 480, 750, 540, mix(SLATE1, TEAL, 0.15))
    c.rect(610, 490, 740, 530, mix(AMBER, SLATE1, 0.45))

    # The tower.
    stone = mix(PAPER, GREY, 0.45)
    c.rect(400, 150, 540, 560, stone)
    c.rect(480, 150, 540, 560, Glaze(SLATE0, 0.16))
    for y in range(170, 560, 40):
        c.rect(400, y, 414, y + 20, mix(stone, PAPER, 0.3))
        c.rect(526, y + 20, 540, y + 40, mix(stone, SLATE1, 0.15))
    clock_face(c, 470, 250, 50, PAPER, AMBER, SLATE1, 2, 0)
    # Balcony with a rail, belfry arches, and the spire.
    c.rect(384, 150, 556, 160, mix(stone, SLATE1, 0.3))
    for x in range(388, 556, 12):
        c.rect(x, 128, x + 3, 150, mix(stone, SLATE1, 0.35))
    c.rect(384, 124, 556, 130, mix(stone, SLATE1, 0.35))
    c.rect(414, 70, 526, 124, stone)
    for x in (434, 470, 506):
        c.rect(x - 11, 86, x + 11, 124, SLATE1)
        c.poly(ellipse_pts(x, 86, 11, 11, 180, 360, 12), SLATE1)
    c.rect(408, 64, 532, 72, mix(stone, SLATE1, 0.3))
    c.poly([(404, 66), (470, 12), (536, 66)], mix(SLATE2, TEAL, 0.4))
    c.poly([(470, 12), (536, 66), (490, 66)], Glaze(SLATE0, 0.2))
    c.rect(468.5, 2, 471.5, 14, SLATE1)
    c.circle(470, 6, 4.5, AMBER)
    c.rect(448, 440, 492, 560, mix(WOOD, SLATE1, 0.2))
    c.poly(ellipse_pts(470, 440, 22, 22, 180, 360, 16), mix(WOOD, SLATE1, 0.2))
    c.rect(410, 340, 430, 380, mix(GLASS, SLATE1, 0.3))
    c.rect(510, 340, 530, 380, mix(GLASS, SLATE1, 0.3))

    # The square, a lamp post and a few pigeons.
    c.rect(0, 540, W, H, mix(SLATE2, GREY, 0.35))
    for x in range(0, W, 60):
        c.rect(x, 540, x + 2, H, mix(SLATE2, GREY, 0.25))
    c.rect(0, 570, W, 572, mix(SLATE2, GREY, 0.25))
    c.rect(330, 470, 335, 560, SLATE1)
    c.poly([(322, 470), (343, 470), (338, 450), (327, 450)], SLATE1)
    c.rect(326, 456, 339, 468, light(AMBER, 0.3))
    bird = mix(GREY, SLATE2, 0.25)
    for x, y, d in ((230, 580, 1), (262, 585, -1), (610, 578, 1), (660, 588, 1), (700, 581, -1)):
        c.ellipse(x, y, 11, 6, bird)
        c.circle(x + 10 * d, y - 6, 4.5, bird)
        c.poly([(x - 8 * d, y - 2), (x - 18 * d, y - 6), (x - 10 * d, y + 3)], bird)


def case_219(c, rng):
    """Hollow Farm Park: the red barn, hay bales, sheep behind the fence, the duck pond."""
    sky(c, DAY_TOP, DAY_LOW, 340)
    cloud(c, 520, 80, 140, CLOUD)
    cloud(c, 820, 130, 100, CLOUD)
    ridge(c, 300, [(18, 0.006, 0.9), (8, 0.02, 0.2)], mix(MOSS, SLATE2, 0.55))
    c.poly([(0, 330), (300, 318), (600, 326), (W, 312), (W, 400), (0, 400)], mix(MOSS, AMBER, 0.18))
    c.poly([(500, 360), (W, 344), (W, 400), (470, 400)], mix(MOSS, SLATE1, 0.2))
    c.rect(0, 390, W, H, GRASS)

    # The barn.
    barn = BRICK
    trim = PAPER
    c.rect(110, 250, 390, 440, barn)
    c.poly([(96, 254), (140, 188), (250, 150), (360, 188), (404, 254)], mix(SLATE2, GREY, 0.3))
    c.poly([(118, 250), (150, 196), (250, 162), (350, 196), (382, 250)], barn)
    for x in range(128, 390, 22):
        c.rect(x, 200, x + 2, 440, mix(barn, SLATE1, 0.15))
    c.rect(220, 190, 280, 236, trim)
    c.rect(226, 196, 274, 236, mix(SLATE1, WOOD, 0.3))
    c.rect(180, 320, 320, 440, trim)
    for x0 in (186, 254):
        c.rect(x0, 326, x0 + 60, 440, barn)
        c.line(x0, 326, x0 + 60, 440, 5, trim)
        c.line(x0 + 60, 326, x0, 440, 5, trim)
    c.rect(248, 320, 252, 440, trim)
    for x, y in ((420, 420), (470, 430), (440, 390)):
        c.circle(x, y, 26, mix(AMBER, PAPER, 0.1))
        c.circle(x, y, 16, mix(AMBER, BRICK, 0.15))
        c.circle(x, y, 6, mix(AMBER, PAPER, 0.2))
    tree(c, 620, 410, 70, mix(MOSS, SLATE1, 0.3))

    # Sheep in the field behind the fence.
    wool = mix(PAPER, GREY, 0.1)
    for x, y, d in ((640, 440, 1), (760, 432, -1), (860, 446, 1)):
        for dx in (-8, 8):
            c.rect(x + dx - 2.5, y + 10, x + dx + 2.5, y + 30, SLATE1)
        for dx, dy, r in ((-14, 0, 14), (0, -6, 16), (14, 0, 14), (0, 6, 14)):
            c.circle(x + dx, y + dy, r, wool)
        c.ellipse(x + 28 * d, y - 6, 9, 11, SLATE1)
    fence = mix(PAPER, WOOD, 0.45)
    c.rect(0, 470, W, 476, fence)
    c.rect(0, 494, W, 500, fence)
    for x in range(10, W, 64):
        c.rect(x, 460, x + 8, 520, fence)

    # The duck pond in front.
    c.ellipse(640, 560, 200, 34, mix(TEAL, SLATE1, 0.3))
    c.ellipse(640, 556, 186, 28, mix(TEAL, GREY, 0.15))
    duck(c, 600, 552)
    duck(c, 690, 560, 0.85)
    duck(c, 540, 566, 0.7, AMBER, BRICK)


def case_220(c, rng):
    """Castle Wrenfold with its gatehouse and the little gift shop beside it."""
    sky(c, DAY_TOP, DAY_LOW, 360)
    cloud(c, 640, 70, 150, CLOUD)
    cloud(c, 60, 120, 110, CLOUD)
    ridge(c, 330, [(16, 0.006, 0.3), (8, 0.018, 1.9)], mix(MOSS, SLATE2, 0.55))
    c.rect(0, 440, W, H, GRASS)
    wall = STONE
    lite = mix(STONE, PAPER, 0.18)

    def battlement(x0, x1, y, col, merlon=18):
        n = int((x1 - x0) // (merlon * 2))
        step = (x1 - x0) / (n * 2 + 1)
        for i in range(n + 1):
            c.rect(x0 + i * 2 * step, y - merlon, x0 + i * 2 * step + step, y, col)

    # Keep behind, then the curtain wall, the towers and the gatehouse.
    c.rect(360, 130, 580, 300, mix(wall, SLATE1, 0.2))
    battlement(360, 580, 130, mix(wall, SLATE1, 0.2))
    for x in (420, 500):
        c.rect(x, 170, x + 14, 200, SLATE1)
        c.poly(ellipse_pts(x + 7, 170, 7, 7, 180, 360, 8), SLATE1)
    c.rect(120, 250, 820, 450, wall)
    battlement(120, 820, 250, wall)
    for x0 in (70, 770):
        c.rect(x0, 180, x0 + 110, 450, lite)
        battlement(x0 - 6, x0 + 116, 180, lite)
        c.rect(x0 - 6, 176, x0 + 116, 184, lite)
        c.rect(x0 + 48, 230, x0 + 62, 270, SLATE1)
        c.rect(x0 + 48, 320, x0 + 62, 360, SLATE1)
        c.rect(x0 + 53, 90, x0 + 57, 162, SLATE1)
        c.poly([(x0 + 57, 92), (x0 + 92, 104), (x0 + 57, 116)], BRICK if x0 < 400 else AMBER)
    for y in range(280, 450, 34):
        c.rect(180, y, 760, y + 2, mix(wall, SLATE1, 0.12))
    c.rect(400, 210, 540, 450, lite)
    battlement(394, 546, 210, lite)
    c.rect(394, 206, 546, 214, lite)
    c.rect(420, 340, 520, 450, SLATE0)
    c.poly(ellipse_pts(470, 340, 50, 50, 180, 360, 24), SLATE0)
    gate = mix(AMBER, SLATE1, 0.45)
    c.set_clip(400, 280, 540, 372)
    for x in range(428, 520, 14):
        c.rect(x - 2, 280, x + 2, 372, gate)
    for y in (310, 340, 368):
        c.rect(420, y - 2, 520, y + 2, gate)
    c.set_clip()
    c.rect(440, 240, 500, 262, mix(wall, SLATE1, 0.4))
    c.poly([(420, 450), (520, 450), (560, H), (380, H)], mix(SLATE2, GREY, 0.45))

    # The gift shop: a timber-framed front with a striped awning and goods in the window.
    front = mix(PAPER, AMBER, 0.1)
    beam = mix(WOOD, SLATE1, 0.2)
    c.rect(580, 360, 740, 452, front)
    c.poly([(568, 364), (660, 318), (752, 364)], BRICK)
    for x in (580, 660, 736):
        c.rect(x, 360, x + 4, 452, beam)
    c.rect(580, 360, 740, 366, beam)
    awning(c, 592, 728, 374, 394, 5, [AMBER, PAPER], 6)
    c.rect(596, 402, 652, 440, mix(AMBER, SLATE1, 0.4))
    c.rect(596, 428, 652, 432, beam)
    for x, col in ((606, TEAL), (622, BRICK), (640, PAPER)):
        c.rect(x - 5, 414, x + 5, 428, col)
    c.circle(606, 408, 4, AMBER)
    c.rect(672, 398, 722, 452, TEAL)
    c.circle(712, 428, 3.5, AMBER)
    c.rect(680, 406, 714, 424, mix(AMBER, SLATE1, 0.4))


SCENES = {int(name[5:]): fn for name, fn in sorted(globals().items()) if name.startswith("case_")}
SEED = 0xC0A5E


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    total = 0
    for number in sorted(SCENES):
        canvas = Canvas()
        SCENES[number](canvas, random.Random(SEED + number))
        size = write_png(os.path.join(OUT_DIR, "case-%d.png" % number), canvas.to_rgb_rows())
        total += size
        print("case-%d.png  %6d bytes  %3d colours" % (number, size, len(canvas.pal)))
    print("total %d bytes" % total)


if __name__ == "__main__":
    main()
