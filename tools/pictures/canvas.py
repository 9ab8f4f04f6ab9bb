"""The flat-style canvas every case picture is drawn on: palette, supersampled rasteriser, PNG writer.

Only the standard library; nothing here is random, so a picture depends only on what is drawn.
"""

import math
import os
import struct
import zlib

W, H = 940, 600
SS = 2  # supersampling factor: edges are averaged over SS x SS samples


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


def png_bytes(rows, width=W, height=H, alpha=False):
    """An 8-bit PNG of these rows: RGB bytes, or RGBA with `alpha`."""
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def paint(width, height, layers, unit=1.0):
    """RGBA rows of (shape, colour[, opacity]) layers from the back, each covering what is under it.

    A shape is a signed distance to its edge (negative inside) at a point, both measured in `unit`
    pixels, so every edge is anti-aliased over one pixel.
    """
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            x, y = (px + 0.5) / unit, (py + 0.5) / unit
            r = g = b = a = 0.0
            for layer in layers:
                shape, colour = layer[0], layer[1]
                opacity = layer[2] if len(layer) > 2 else 1.0
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) * unit)) * opacity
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


def write_or_verify(files, verify, tool, root):
    """Writes each (path, bytes), or with `verify` reports each file that differs; returns how many did."""
    failed = 0
    for path, data in files:
        if verify:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                print("%s is not what %s draws: run python3 tools/%s" % (os.path.relpath(path, root), tool, tool))
                failed += 1
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("%-28s %6d bytes" % (os.path.relpath(path, root), len(data)))
    return failed


def write_png(path, rows):
    data = png_bytes(rows)
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def ellipse_pts(cx, cy, rx, ry, a0, a1, n=48):
    """Points along an ellipse arc, angles in degrees (0 = right, 90 = down)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


# Named tones a scene description may use besides the palette; all are mixes of the palette.
DAY_TOP = mix(mix(SLATE2, GREY, 0.28), TEAL, 0.10)
DAY_LOW = mix(mix(SLATE2, GREY, 0.80), TEAL, 0.08)
TONES = {
    "slate0": SLATE0, "slate1": SLATE1, "slate2": SLATE2, "paper": PAPER, "amber": AMBER, "grey": GREY,
    "teal": TEAL, "brick": BRICK, "moss": MOSS,
    "grass": mix(MOSS, SLATE1, 0.30), "wood": mix(BRICK, SLATE1, 0.55), "stone": mix(GREY, SLATE2, 0.30),
    "glass": mix(GREY, SLATE2, 0.45), "warm": mix(AMBER, PAPER, 0.25), "cloud": mix(DAY_LOW, PAPER, 0.42),
    "hill": mix(MOSS, SLATE2, 0.55), "snow": mix(PAPER, GREY, 0.35), "sand": mix(AMBER, PAPER, 0.45),
    "water": mix(TEAL, SLATE1, 0.35), "night": SLATE0, "day": DAY_LOW,
}


def parse_colour(text):
    """A colour from a scene description: "teal", "teal-30" (30% darker), "teal+30" (30% lighter),
    "teal:grey:30" (30% of the way from teal to grey); "none" gives None."""
    text = text.strip().lower()
    if text == "none":
        return None
    parts = text.split(":")
    if len(parts) == 3:
        return mix(parse_colour(parts[0]), parse_colour(parts[1]), _share(parts[2], text))
    if len(parts) != 1:
        raise ValueError("colour %r: use name, name+N, name-N or name:other:N" % text)
    for sign, towards in (("+", PAPER), ("-", SLATE0)):
        if sign in text:
            name, share = text.split(sign, 1)
            return mix(parse_colour(name), towards, _share(share, text))
    if text not in TONES:
        raise ValueError("unknown colour %r (known: %s)" % (text, ", ".join(TONES)))
    return TONES[text]


def _share(text, whole):
    try:
        v = float(text)
    except ValueError:
        raise ValueError("colour %r: %r is not a number from 0 to 100" % (whole, text)) from None
    if not 0 <= v <= 100:
        raise ValueError("colour %r: %r is not a number from 0 to 100" % (whole, text))
    return v / 100
