"""The vocabulary of scene elements a case picture is composed from.

Each element is a function drawing one thing on the canvas; its keyword defaults are its parameters
(the scene reader converts values by the type of the default) and its docstring documents it: the
first line says what it draws, each "name: text" line describes a parameter. FORMAT.md's element
reference is printed from these by `make_pictures.py --reference`.

Conventions: x is the centre of a thing, y the line it stands on (its base), w and h its size;
round or flat-lying things (sun, moon, clock, cloud, glow, pond, rug, shadow) take their centre.
"""

import inspect
import math

from .canvas import (AMBER, BRICK, DAY_LOW, DAY_TOP, GREY, H, MOSS, PAPER, SLATE0, SLATE1, SLATE2, TEAL, TONES, W,
                     Glaze, ellipse_pts, light, mix, parse_colour)


class Col(str):
    """A default read as one colour."""


class Cols(str):
    """A default read as colours separated by "/"."""


class Pick(str):
    """A default that is one word of a fixed set."""

    def __new__(cls, *options):
        p = str.__new__(cls, options[0])
        p.options = options
        return p


ELEMENTS = {}  # name -> (group, function)


def element(group):
    def register(fn):
        ELEMENTS[fn.__name__.rstrip("_")] = (group, fn)
        return fn
    return register


def params_of(fn):
    """The parameters a scene line may give, by the name it writes ("open" for open_), with defaults."""
    return {k.rstrip("_"): p.default for k, p in list(inspect.signature(fn).parameters.items())[2:]}


WOOD, STONE, GLASS, WARM, GRASS = (TONES[k] for k in ("wood", "stone", "glass", "warm", "grass"))


# ---------------------------------------------------------------- shared strokes

def _puff(c, x, y, s, col):
    for dx, dy, r in ((0.0, 0.0, 0.20), (0.22, -0.12, 0.24), (0.48, -0.05, 0.20), (0.68, 0.03, 0.15),
                      (-0.18, 0.05, 0.14)):
        c.circle(x + dx * s, y + dy * s, r * s, col)
    c.rect(x - 0.18 * s, y + 0.02 * s, x + 0.70 * s, y + 0.18 * s, col)
    c.ellipse(x + 0.26 * s, y + 0.12 * s, 0.47 * s, 0.07 * s, col)


def _ridge(c, base, waves, col, x0=0, x1=W, bottom=H):
    pts = [(x0, bottom)]
    n = max(1, int((x1 - x0) // 8))
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, base + sum(a * math.sin(x * f + ph) for a, f, ph in waves)))
    pts.append((x1, bottom))
    c.poly(pts, col)


def _pane(c, x0, y0, x1, y1, glass, frame, bars=True):
    c.rect(x0 - 4, y0 - 4, x1 + 4, y1 + 4, frame)
    c.rect(x0, y0, x1, y1, glass)
    if bars:
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        c.rect(mx - 1.5, y0, mx + 1.5, y1, frame)
        c.rect(x0, my - 1.5, x1, my + 1.5, frame)


def _stripes(c, x0, y0, x1, y1, n, cols):
    step = (x1 - x0) / n
    for i in range(n):
        c.rect(x0 + i * step, y0, x0 + (i + 1) * step, y1, cols[i % len(cols)])


def _scallops(c, x0, x1, y, n, r, cols):
    step = (x1 - x0) / n
    for i in range(n):
        c.poly(ellipse_pts(x0 + (i + 0.5) * step, y, step / 2, r, 0, 180, 16), cols[i % len(cols)])


def _awning(c, x0, x1, y0, y1, n, cols, flare=14):
    step = (x1 - x0) / n
    mid, half = (x0 + x1) / 2, (x1 - x0) / 2
    for i in range(n):
        a, b = x0 + i * step, x0 + (i + 1) * step
        c.poly([(a, y0), (b, y0), (b + (b - mid) / half * flare, y1), (a + (a - mid) / half * flare, y1)],
               cols[i % len(cols)])
    _scallops(c, x0 - flare, x1 + flare, y1, n, step * 0.32, cols)


def _face(c, cx, cy, r, face, rim, hand, hour, minute):
    c.circle(cx, cy, r * 1.12, rim)
    c.circle(cx, cy, r, face)
    for i in range(12):
        a = math.radians(i * 30)
        c.circle(cx + math.sin(a) * r * 0.82, cy - math.cos(a) * r * 0.82, r * (0.07 if i % 3 == 0 else 0.04), hand)
    ah, am = math.radians((hour % 12 + minute / 60) * 30), math.radians(minute * 6)
    c.line(cx, cy, cx + math.sin(ah) * r * 0.5, cy - math.cos(ah) * r * 0.5, r * 0.09, hand, cap=True)
    c.line(cx, cy, cx + math.sin(am) * r * 0.72, cy - math.cos(am) * r * 0.72, r * 0.06, hand, cap=True)
    c.circle(cx, cy, r * 0.08, hand)


def _halo(c, x, y, r, col, rings=3, alpha=0.07):
    for i in range(rings):
        c.circle(x, y, r * (1 - i / (rings + 0.5)), Glaze(col, alpha))


def _roof(c, x0, x1, top, rise, col, kind="gable"):
    if kind == "gable":
        c.poly([(x0 - 8, top + 4), ((x0 + x1) / 2, top - rise), (x1 + 8, top + 4)], col)
    elif kind == "flat":
        c.rect(x0 - 6, top - 10, x1 + 6, top + 2, col)


def _wheel(c, x, y, r, tyre=SLATE0, hub=GREY):
    c.circle(x, y, r, tyre)
    c.circle(x, y, r * 0.4, hub)


SKY = {
    "day": ((0, DAY_TOP), (1, DAY_LOW)),
    "dawn": ((0, SLATE1), (0.6, mix(SLATE2, BRICK, 0.3)), (1, mix(AMBER, PAPER, 0.35))),
    "sunset": ((0, SLATE1), (0.45, mix(SLATE2, BRICK, 0.35)), (0.8, mix(BRICK, AMBER, 0.45)),
               (1, light(AMBER, 0.25))),
    "dusk": ((0, SLATE0), (1, mix(SLATE2, TEAL, 0.25))),
    "night": ((0, SLATE0), (1, mix(SLATE2, GREY, 0.10))),
    "grey": ((0, mix(SLATE2, GREY, 0.32)), (1, mix(SLATE2, GREY, 0.58))),
    "pale": ((0, mix(SLATE2, GREY, 0.3)), (1, mix(GREY, PAPER, 0.3))),
    "storm": ((0, SLATE0), (1, mix(SLATE1, GREY, 0.10))),
}


# ---------------------------------------------------------------- sky, land and water

@element("sky and land")
def sky(c, rng, time=Pick(*SKY), to=400, top=Col("none"), low=Col("none")):
    """A sky filling the picture from the top edge down to `to`.
    time: the light: day, dawn, sunset, dusk, night, grey (overcast), pale (bright haze) or storm
    to: where the sky ends (the horizon or the hills cover the rest)
    top: colour at the top edge, instead of the one `time` gives
    low: colour at the bottom, instead of the one `time` gives"""
    stops = list(SKY[time])
    if top:
        stops[0] = (0, top)
    if low:
        stops[-1] = (1, low)
    c.vgrad(0, 0, W, to, stops, 56)


@element("sky and land")
def sun(c, rng, x=800, y=100, r=34, colour=Col("amber+55"), glow=True):
    """The sun (a disc) with a soft ring of light; low and amber for a sunset, pale for a hazy day.
    x, y: its centre
    r: its radius
    colour: its colour
    glow: yes for a soft ring of light around it"""
    if glow:
        _halo(c, x, y, r * 2.1, light(colour, 0.3), 3, 0.06)
    c.circle(x, y, r, colour)


@element("sky and land")
def moon(c, rng, x=780, y=100, r=40, shape=Pick("full", "crescent"), glow=True):
    """The moon, full with two marks or a thin crescent.
    x, y: its centre
    r: its radius
    shape: full or crescent
    glow: yes for a soft ring of light"""
    col = light(GREY, 0.65)
    if glow:
        _halo(c, x, y, r * 2.3, PAPER, 3, 0.05)
    if shape == "full":
        c.circle(x, y, r, col)
        c.circle(x - r * 0.3, y - r * 0.25, r * 0.2, mix(col, GREY, 0.4))
        c.circle(x + r * 0.3, y + r * 0.3, r * 0.15, mix(col, GREY, 0.4))
    else:
        c.poly(ellipse_pts(x, y, r, r, -90, 90, 40) + ellipse_pts(x, y, r * 0.5, r, 90, -90, 40), col)


@element("sky and land")
def stars(c, rng, n=80, to=260, x=470, w=940):
    """Scattered stars.
    n: how many
    to: the lowest a star sits
    x, w: the centre and width of the strip they are scattered over"""
    for _ in range(int(n)):
        sx, sy = rng.uniform(x - w / 2, x + w / 2), rng.uniform(6, to)
        c.circle(sx, sy, rng.choice((0.8, 1.0, 1.2, 1.6)), mix(PAPER, SLATE1, rng.uniform(0.15, 0.6)))


@element("sky and land")
def cloud(c, rng, x=200, y=90, w=150, colour=Col("cloud")):
    """A flat-bottomed puff of cloud.
    x, y: the middle of the puff
    w: its width
    colour: cloud (white-grey); use slate2+10 or grey-40 for a dark cloud"""
    _puff(c, x - 0.26 * w, y, w, colour)


@element("sky and land")
def hills(c, rng, y=330, amp=14, colour=Col("hill"), to=600):
    """A gently waving hill line filled down to `to`; stack two or three, farthest (and palest) first.
    y: the mean height of the crest
    amp: how far the crest rises and falls
    colour: the hills' colour
    to: where the fill stops"""
    _ridge(c, y, [(amp, 0.006, rng.uniform(0, 6.3)), (amp / 2, 0.018, rng.uniform(0, 6.3))], colour, bottom=to)


@element("sky and land")
def mountain(c, rng, x=470, y=380, w=520, h=300, colour=Col("stone"), snow=True):
    """A pointed mountain standing on y, optionally with a snowcap.
    x, y: its peak's x and its foot's y
    w, h: width at the foot and height
    colour: the rock
    snow: yes for a snowcap"""
    px, py, half = x, y - h, w / 2
    c.poly([(px - half, y), (px, py), (px + half, y)], colour)
    if snow:
        d, k = h * 0.23, half / h
        c.poly([(px, py), (px + d * k, py + d), (px + d * k * 0.4, py + d * 0.8), (px, py + d * 1.05),
                (px - d * k * 0.45, py + d * 0.78), (px - d * k, py + d)], TONES["snow"])


@element("sky and land")
def sea(c, rng, y=390, colour=Col("teal:slate1:28"), waves=26, to=600):
    """Open water from the horizon y down to `to`, darker towards the front, with wave lines.
    y: the horizon
    colour: the water at the horizon
    waves: how many short wave lines
    to: where the water ends"""
    c.vgrad(0, y, W, to, [(0, colour), (1, mix(colour, SLATE0, 0.6))], 16)
    for _ in range(int(waves)):
        wx, wy = rng.uniform(0, W), rng.uniform(y + 12, to - 8)
        c.line(wx, wy, wx + rng.uniform(20, 55), wy, 1.6, mix(colour, PAPER, 0.25))


GROUND = {"grass": "grass", "field": "moss:amber:18", "snow": "paper:grey:25", "sand": "sand", "road": "slate2:grey:30",
          "cobbles": "slate2:grey:35", "paving": "slate2:grey:28", "boards": "wood:slate1:45", "tiles": "slate2:grey:20",
          "carpet": "brick:slate1:35", "stone": "slate2:grey:15", "ice": "grey:paper:38", "mud": "wood-30"}


@element("sky and land")
def ground(c, rng, y=440, kind=Pick(*GROUND), colour=Col("none"), to=600):
    """A flat ground or floor from y down to `to`, with the texture of its kind.
    y: where it starts (the far edge)
    kind: grass, field, snow, sand, road, cobbles, paving, boards, tiles, carpet, stone, ice or mud
    colour: instead of the kind's own colour
    to: where it ends"""
    col = colour or parse_colour(GROUND[kind])
    c.rect(0, y, W, to, col)
    line = mix(col, SLATE0, 0.18)
    if kind in ("grass", "field", "snow", "sand", "mud"):
        c.rect(0, y + (to - y) * 0.4, W, to, mix(col, SLATE1, 0.10))
    elif kind == "boards":
        for x in range(0, W, 70):
            c.rect(x, y, x + 2, to, line)
    elif kind in ("paving", "tiles", "stone"):
        step = 60 if kind != "tiles" else 46
        for x in range(0, W, step):
            c.rect(x, y, x + 2, to, line)
        for yy in range(int(y) + step // 2, int(to), step // 2 + 6):
            c.rect(0, yy, W, yy + 2, line)
    elif kind == "cobbles":
        for j, yy in enumerate(range(int(y) + 6, int(to), 22)):
            for x in range(-20 + (j % 2) * 20, W, 40):
                c.ellipse(x, yy, 17, 8, mix(col, PAPER, 0.06))
    elif kind == "road":
        mid = (y + to) / 2
        for x in range(10, W, 120):
            c.rect(x, mid - 3, x + 60, mid + 3, mix(col, PAPER, 0.5))
    elif kind == "ice":
        for _ in range(14):
            cx, cy = rng.uniform(60, W - 60), rng.uniform(y + 10, to - 10)
            rx = rng.uniform(40, 110)
            c.polyline(ellipse_pts(cx, cy, rx, rx * 0.18, 200, 330, 12), 1.4, light(col, 0.5))


@element("sky and land")
def pond(c, rng, x=700, y=520, w=340, h=80, colour=Col("teal:grey:12"), ripples=3):
    """A pond or lake seen from above at a slant, with a darker rim and ripple lines.
    x, y: its centre
    w, h: its width and depth
    colour: the water
    ripples: how many ripple lines"""
    c.ellipse(x, y, w / 2, h / 2, mix(colour, SLATE1, 0.35))
    c.ellipse(x, y - h * 0.06, w / 2 - 15, h / 2 - 8, colour)
    for _ in range(int(ripples)):
        rx, ry = x + rng.uniform(-w * 0.3, w * 0.2), y + rng.uniform(-h * 0.15, h * 0.2)
        c.line(rx, ry, rx + rng.uniform(30, 50), ry, 2, mix(colour, PAPER, 0.35))


@element("sky and land")
def path(c, rng, x=470, y=450, w=100, near=260, colour=Col("slate2:grey:45"), to=600, dots=0):
    """A path or road running from the far point y towards the viewer, widening as it comes.
    x: its middle
    y: its far end
    w: its width at the far end
    near: its width at the bottom edge
    colour: its surface
    to: where it ends
    dots: how many gravel or shell crumbs to scatter on it"""
    c.poly([(x - w / 2, y), (x + w / 2, y), (x + near / 2, to), (x - near / 2, to)], colour)
    for _ in range(int(dots)):
        yy = rng.uniform(y + 4, to)
        t = (yy - y) / ((to - y) or 1)
        half = (w + (near - w) * t) / 2
        c.circle(x + rng.uniform(-half, half) * 0.94, yy, 0.9 + t * 1.4,
                 rng.choice((GREY, mix(GREY, AMBER, 0.4), mix(PAPER, GREY, 0.5))))


@element("sky and land")
def rock(c, rng, x=470, y=480, w=300, h=60, colour=Col("slate2:grey:12")):
    """A low rock, cliff top or bank with a flat top.
    x, y: its middle and foot
    w, h: its width and height
    colour: the stone"""
    x0, x1 = x - w / 2, x + w / 2
    c.poly([(x0, y), (x0 + w * 0.08, y - h * 0.6), (x0 + w * 0.2, y - h * 0.9), (x0 + w * 0.5, y - h),
            (x1 - w * 0.15, y - h * 0.92), (x1, y - h * 0.7), (x1, y)], colour)
    c.rect(x0, y - h * 0.15, x1, y, mix(colour, SLATE0, 0.4))


@element("sky and land")
def mound(c, rng, x=480, y=482, w=470, h=77, colour=Col("snow+20"), rim=Col("none")):
    """A smooth rounded heap: a snowdrift, a sand dune, a pile of earth or hay.
    x, y: middle and foot
    w, h: its width and height
    colour: its colour
    rim: a thin darker edge around it, none for none"""
    if rim:
        c.poly(ellipse_pts(x, y, w / 2 + 6, h + 5, 180, 360, 40), rim)
    c.poly(ellipse_pts(x, y, w / 2, h, 180, 360, 40), colour)


@element("sky and land")
def disc(c, rng, x=470, y=300, r=20, colour=Col("amber"), h=0):
    """A plain round shape for anything the vocabulary lacks: an apple, a ball, a lamp globe, a plate.
    x, y: its centre
    r: its radius
    colour: its colour
    h: if not 0, its height, making it an oval r wide on each side"""
    c.ellipse(x, y, r, h / 2 if h else r, colour)


@element("sky and land")
def panel(c, rng, x=470, y=300, w=100, h=60, colour=Col("slate2"), border=Col("none")):
    """A plain rectangle for anything the vocabulary lacks: a blank sign, a board, a wall panel, a step.
    x, y: middle and bottom edge
    w, h: its size
    colour: its colour
    border: a 6-pixel frame around it, none for none"""
    if border:
        c.rect(x - w / 2 - 6, y - h - 6, x + w / 2 + 6, y + 6, border)
    c.rect(x - w / 2, y - h, x + w / 2, y, colour)


@element("sky and land")
def steps(c, rng, x=470, y=460, w=100, n=4, rise=6, colour=Col("paper:grey:45"), side=Pick("front", "right", "left")):
    """A short flight of steps, seen from the front (each lower step wider) or running off to one side.
    x, y: middle and the top step's line
    w: the top step's width
    n: how many steps
    rise: height of each step
    colour: the stone (each lower step a little darker)
    side: front, or right/left for steps going down sideways"""
    for k in range(int(n)):
        col = mix(colour, SLATE1, 0.05 * k)
        if side == "front":
            c.rect(x - w / 2 - k * 8, y + k * rise, x + w / 2 + k * 8, y + (k + 1) * rise, col)
        else:
            d = 1 if side == "right" else -1
            x0 = x + d * k * w * 0.2
            c.rect(min(x0 - w / 2, x0 + w / 2), y + k * rise, max(x0 - w / 2, x0 + w / 2), y + (k + 1) * rise, col)


# ---------------------------------------------------------------- weather and light

@element("weather and light")
def rain(c, rng, n=320, alpha=0.32, colour=Col("grey"), slant=-6):
    """Falling rain over the whole picture (put it last).
    n: how many streaks
    alpha: how strongly they show, 0 to 1
    colour: their colour
    slant: sideways drift of each streak, in pixels"""
    g = Glaze(colour, alpha)
    for _ in range(int(n)):
        x, y = rng.uniform(-20, W + 20), rng.uniform(-20, H)
        ln = 22 * rng.uniform(0.7, 1.2)
        c.line(x, y, x + slant * ln / 22, y + ln, 1.3, g)


@element("weather and light")
def snowfall(c, rng, n=240, alpha=0.75, colour=Col("paper")):
    """Falling snowflakes over the whole picture (put it last).
    n: how many flakes
    alpha: how strongly they show
    colour: their colour"""
    g = Glaze(colour, alpha)
    for _ in range(int(n)):
        c.circle(rng.uniform(0, W), rng.uniform(0, H), rng.choice((1.3, 1.8, 2.3, 2.8)), g)


@element("weather and light")
def fog(c, rng, y=250, to=600, alpha=0.3, colour=Col("grey")):
    """A see-through band of fog or mist between y and `to`, thicker at the bottom.
    y, to: its top and bottom
    alpha: how thick
    colour: its colour"""
    for i in range(4):
        c.rect(0, y + (to - y) * i / 4, W, to, Glaze(colour, alpha / 3))


@element("weather and light")
def glow(c, rng, x=470, y=300, r=60, colour=Col("amber"), alpha=0.07):
    """A soft round glow of light, as around a lamp, a lit window or a fire.
    x, y: its centre
    r: its radius
    colour: the light
    alpha: how strong each of its three rings is"""
    _halo(c, x, y, r, colour, 3, alpha)


@element("weather and light")
def beam(c, rng, x=600, y=140, side=Pick("both", "left", "right"), colour=Col("amber:paper:50"), alpha=0.14):
    """A lighthouse or lamp beam fanning out sideways from a point to the picture edge.
    x, y: where it starts
    side: both, left or right
    colour: the light
    alpha: how strong"""
    for s in (("left", "right") if side == "both" else (side,)):
        edge = -10 if s == "left" else W + 10
        spread = abs(edge - x) * 0.14
        c.poly([(x, y), (edge, y - spread), (edge, y + spread)], Glaze(colour, alpha))


@element("weather and light")
def shadow(c, rng, x=470, y=500, w=200, h=30, alpha=0.3):
    """A dark see-through oval on the ground: a cast shadow.
    x, y: its centre
    w, h: its size
    alpha: how dark"""
    c.ellipse(x, y, w / 2, h / 2, Glaze(SLATE0, alpha))


@element("weather and light")
def shade(c, rng, x=470, y=600, w=940, h=600, colour=Col("slate0"), alpha=0.3):
    """A see-through rectangle that tints what is under it: dusk on a wall, lamplight, a shadowed side.
    x, y: its middle and bottom edge
    w, h: its size
    colour: the tint
    alpha: how strong"""
    c.rect(x - w / 2, y - h, x + w / 2, y, Glaze(colour, alpha))


# ---------------------------------------------------------------- buildings and outdoor things

@element("buildings")
def house(c, rng, x=470, y=440, w=220, h=130, wall=Col("paper:grey:30"), roof=Pick("gable", "flat", "none"),
          roofcolour=Col("brick"), storeys=1, windows=2, lit=False, door=Col("teal"), chimney=True,
          smoke=Pick("none", "straight", "drift"), snow=False):
    """A house or cottage from the front: walls, roof, windows on each storey, a door in the middle.
    x, y: middle and ground line
    w, h: width and wall height
    wall: the wall colour
    roof: gable (pointed), flat or none
    roofcolour: the roof colour
    storeys: floors of windows
    windows: windows per floor (the door replaces the middle one downstairs)
    lit: yes for warm lit windows (evening)
    door: the door colour, none for no door
    chimney: yes for a chimney
    smoke: none, straight (windless) or drift (blown to the right)
    snow: yes for snow on the roof"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    rise = min(w * 0.3, 110)
    cx = x1 - w * 0.22
    if chimney and roof != "none":
        ctop = top - (rise * 0.75 if roof == "gable" else 30)
        c.rect(cx - 8, ctop, cx + 8, top, mix(roofcolour, SLATE1, 0.35))
    c.rect(x0, top, x1, y, wall)
    _roof(c, x0, x1, top, rise, roofcolour, roof)
    if snow and roof == "gable":
        c.poly([(x0 - 10, top + 2), (x, top - rise - 4), (x1 + 10, top + 2), (x, top - rise + 14)], TONES["snow"])
    glass = WARM if lit else mix(GLASS, SLATE1, 0.2)
    frame = mix(wall, SLATE1, 0.35)
    fh = h / max(1, storeys)
    n = int(windows)
    for s in range(int(storeys)):
        fy = y - (s + 1) * fh
        for i in range(n):
            if s == 0 and door and n % 2 == 1 and i == n // 2:
                continue
            wx = x0 + w * (i + 0.5) / n
            if s == 0 and door and n % 2 == 0 and abs(wx - x) < w * 0.12:
                continue
            ww = min(44, w / n * 0.4)
            _pane(c, wx - ww / 2, fy + fh * 0.25, wx + ww / 2, fy + fh * 0.62, glass, frame)
    if door:
        dw = min(34, w * 0.16)
        c.rect(x - dw / 2, y - min(fh * 0.62, 70), x + dw / 2, y, door)
        c.circle(x + dw * 0.3, y - min(fh * 0.3, 34), 2.5, AMBER)
    if smoke != "none" and chimney and roof != "none":
        ctop = top - (rise * 0.75 if roof == "gable" else 30)
        for k in range(6):
            dx = 0 if smoke == "straight" else k * k * 4
            c.circle(cx + dx, ctop - 12 - k * 24, 6 + k * 1.6, Glaze(PAPER, 0.4 - k * 0.055))


GOODS = ("bread", "cakes", "books", "fruit", "boxes", "bottles", "flowers", "jars", "toys", "none")


@element("buildings")
def shop(c, rng, x=470, y=520, w=560, h=420, wall=Col("paper:amber:10"), awning=Cols("teal/paper"),
         goods=Pick(*GOODS), door=Col("teal"), sign=Col("brick"), lit=False, upstairs=True):
    """A shop front: a sign board, a striped awning, a display window with goods, a glazed door.
    x, y: middle and pavement line
    w, h: width and height of the front
    wall: the front's colour
    awning: the stripe colours, e.g. teal/paper; none for no awning
    goods: what the window shows: bread, cakes, books, fruit, boxes, bottles, flowers, jars, toys or none
    door: the door colour
    sign: the sign board's colour (the sign carries no words)
    lit: yes for a lit window (evening)
    upstairs: yes for a row of upstairs windows"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, y, wall)
    c.rect(x0 - 10, top - 10, x1 + 10, top + 10, mix(BRICK, SLATE1, 0.3))
    if upstairs:
        for i in range(3):
            wx = x0 + w * (i + 0.5) / 3
            _pane(c, wx - w * 0.08, top + h * 0.09, wx + w * 0.08, top + h * 0.28, mix(GLASS, SLATE1, 0.2),
                  mix(PAPER, SLATE2, 0.15))
    sy = top + h * 0.35
    c.rect(x - w * 0.3, sy, x + w * 0.3, sy + h * 0.12, mix(sign, SLATE1, 0.25))
    c.rect(x - w * 0.3 + 6, sy + 6, x + w * 0.3 - 6, sy + h * 0.12 - 6, sign)
    if awning:
        _awning(c, x0 + 20, x1 - 20, sy + h * 0.14, sy + h * 0.24, 12, awning, 16)
    wy0, wy1 = sy + h * 0.3, y - h * 0.1
    wx1 = x0 + w * 0.66
    c.rect(x0 + w * 0.05, wy0, wx1, wy1, mix(PAPER, SLATE2, 0.2))
    c.rect(x0 + w * 0.05 + 10, wy0 + 10, wx1 - 10, wy1 - 10, mix(AMBER, SLATE1, 0.25 if lit else 0.45))
    shelf_y = (wy0 + wy1) / 2 + 8
    c.rect(x0 + w * 0.05 + 10, shelf_y, wx1 - 10, shelf_y + 6, mix(WOOD, SLATE1, 0.2))
    if goods != "none":
        span = wx1 - 10 - (x0 + w * 0.05 + 10) - 20
        for gy in (shelf_y, wy1 - 10):
            goods_(c, rng, (x0 + w * 0.05 + wx1) / 2, gy, span, goods)
    dx0, dx1 = x0 + w * 0.72, x1 - w * 0.06
    c.rect(dx0 - 8, wy0 - 8, dx1 + 8, y, mix(PAPER, SLATE2, 0.2))
    c.rect(dx0, wy0, dx1, y, door)
    c.rect(dx0 + 10, wy0 + 12, dx1 - 10, wy0 + (y - wy0) * 0.45, mix(AMBER, SLATE1, 0.45))
    c.circle(dx1 - 12, wy0 + (y - wy0) * 0.6, 5, AMBER)


@element("buildings")
def block(c, rng, x=470, y=440, w=200, h=300, wall=Col("slate2:teal:25"), cols=4, rows=5, lit=0.0,
          roof=Pick("flat", "gable", "none")):
    """A plain town building with a grid of windows, for streets and skylines.
    x, y: middle and ground line
    w, h: width and height
    wall: its colour
    cols, rows: the window grid
    lit: share of windows lit, 0 to 1 (evening)
    roof: flat, gable or none"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, y, wall)
    _roof(c, x0, x1, top, min(w * 0.25, 60), mix(wall, SLATE0, 0.3), roof)
    cw, rh = w / cols, h / (rows + 0.5)
    for i in range(int(cols)):
        for j in range(int(rows)):
            wx, wy = x0 + cw * (i + 0.28), top + rh * (j + 0.3)
            glass = WARM if rng.random() < lit else mix(GLASS, SLATE1, 0.3)
            c.rect(wx, wy, wx + cw * 0.44, wy + rh * 0.55, glass)


@element("buildings")
def tower(c, rng, x=470, y=560, w=140, h=410, wall=Col("paper:grey:45"), clock=True, hour=2, minute=0,
          spire=True):
    """A stone clock tower (or church tower) with a belfry and a spire.
    x, y: middle and foot
    w, h: width and height up to the belfry
    wall: the stone
    clock: yes for a clock face
    hour, minute: the time the clock shows
    spire: yes for a pointed spire"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, y, wall)
    c.rect(x + w * 0.07, top, x1, y, Glaze(SLATE0, 0.16))
    c.rect(x - w * 0.16, y - h * 0.29, x + w * 0.16, y, mix(WOOD, SLATE1, 0.2))
    c.poly(ellipse_pts(x, y - h * 0.29, w * 0.16, w * 0.16, 180, 360, 16), mix(WOOD, SLATE1, 0.2))
    if clock:
        _face(c, x, top + w * 0.72, w * 0.36, PAPER, AMBER, SLATE1, hour, minute)
    c.rect(x0 - 16, top - 10, x1 + 16, top, mix(wall, SLATE1, 0.3))
    c.rect(x0 + 14, top - 90, x1 - 14, top - 10, wall)
    for k in (-1, 0, 1):
        ax = x + k * w * 0.26
        c.rect(ax - 11, top - 70, ax + 11, top - 10, SLATE1)
        c.poly(ellipse_pts(ax, top - 70, 11, 11, 180, 360, 12), SLATE1)
    if spire:
        c.poly([(x0 + 4, top - 88), (x, top - 150), (x1 - 4, top - 88)], mix(SLATE2, TEAL, 0.4))
        c.circle(x, top - 154, 4.5, AMBER)


@element("buildings")
def lighthouse(c, rng, x=600, y=420, h=260, lit=True, bands=Col("brick:slate1:15")):
    """A tapering lighthouse with two bands and a lantern room (add `beam` for its light).
    x, y: middle and foot
    h: height to the lantern gallery
    lit: yes for a lit lantern
    bands: the colour of its two bands"""
    top = y - h

    def half(yy):
        return 28 + (yy - top) / h * 17
    c.poly([(x - half(y), y), (x - half(top), top), (x + half(top), top), (x + half(y), y)], mix(PAPER, GREY, 0.3))
    for a, b in ((0.26, 0.4), (0.66, 0.8)):
        ya, yb = top + h * a, top + h * b
        c.poly([(x - half(yb), yb), (x - half(ya), ya), (x + half(ya), ya), (x + half(yb), yb)], bands)
    c.poly([(x + half(y) * 0.35, y), (x + half(top) * 0.35, top), (x + half(top), top), (x + half(y), y)],
           Glaze(SLATE0, 0.22))
    c.rect(x - 34, top - 10, x + 34, top, SLATE2)
    c.rect(x - 22, top - 54, x + 22, top - 10, light(AMBER, 0.2) if lit else mix(GLASS, SLATE1, 0.3))
    for dx in (-11, 0, 11):
        c.rect(x + dx - 1, top - 54, x + dx + 1, top - 10, mix(AMBER, SLATE1, 0.5))
    c.poly(ellipse_pts(x, top - 54, 28, 22, 180, 360, 20), SLATE2)
    c.circle(x, top - 78, 5, SLATE2)
    c.rect(x - 12, y - 40, x + 12, y, SLATE1)
    c.poly(ellipse_pts(x, y - 40, 12, 10, 180, 360, 12), SLATE1)


@element("buildings")
def tent(c, rng, x=470, y=450, w=340, h=330, colours=Cols("paper/brick"), stripes=10, peaks=1, door=True):
    """A striped fair or circus tent with a pointed roof and a scalloped hem.
    x, y: middle and ground line
    w, h: width and height to the tip
    colours: the stripe colours
    stripes: how many stripes on the wall
    peaks: 1 or 2 roof peaks (a big top has 2)
    door: yes for an open doorway"""
    x0, x1 = x - w / 2, x + w / 2
    eave = y - h * 0.6
    _stripes(c, x0, eave, x1, y, int(stripes), colours)
    inv = colours[1:] + colours[:1]
    n = int(peaks)
    for k in range(n):
        px = x0 + w * (k + 0.5) / n
        left, right = px - w / n / 2 - w * 0.05, px + w / n / 2 + w * 0.05
        step = (right - left) / 8
        for i in range(8):
            c.poly([(px, y - h), (left + i * step, eave + 2), (left + (i + 1) * step, eave + 2)], inv[i % len(inv)])
        c.rect(px - 3, y - h - 36, px + 3, y - h + 10, mix(PAPER, SLATE2, 0.45))
        c.circle(px, y - h - 36, 7, AMBER)
    _scallops(c, x0 - w * 0.05, x1 + w * 0.05, eave, 10 * n, 16, inv)
    if door:
        dh = (y - eave) * 0.75
        c.poly([(x, y - dh), (x + w * 0.12, y), (x - w * 0.12, y)], SLATE2)


@element("buildings")
def stall(c, rng, x=180, y=445, w=150, h=160, colours=Cols("teal/paper"), counter=Col("brick"),
          goods=Pick("prizes", *GOODS)):
    """A market or fair stall: a striped awning, a back board with goods, a counter.
    x, y: middle and ground line
    w, h: width and height
    colours: the awning stripes
    counter: the counter's colour
    goods: prizes (for a game stall), or a shop's goods (bread, fruit, books...) or none"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0 + 6, top + 18, x1 - 6, y - 5, mix(WOOD, PAPER, 0.15))
    c.rect(x0 + 14, top + 48, x1 - 14, y - 45, mix(SLATE2, WOOD, 0.3))
    if goods == "prizes":
        for i in range(4):
            px = x0 + w * (i + 1) / 5
            c.rect(px - 2, y - 85, px + 2, y - 47, mix(PAPER, SLATE2, 0.3))
            c.circle(px, y - 90, 6, (AMBER, TEAL, BRICK, PAPER)[i])
    elif goods != "none":
        goods_(c, rng, x, y - 47, w - 40, goods)
    c.rect(x0, y - 45, x1, y, counter)
    c.rect(x0, y - 45, x1, y - 39, mix(counter, PAPER, 0.3))
    _awning(c, x0 + 4, x1 - 4, top, top + 30, 6, colours, 8)


@element("buildings")
def barn(c, rng, x=250, y=440, w=280, h=250, colour=Col("brick")):
    """A farm barn with a gambrel roof, a hay loft door and big cross-braced doors.
    x, y: middle and ground line
    w, h: width and height to the ridge
    colour: the barn's colour"""
    x0, x1, wall_top = x - w / 2, x + w / 2, y - h * 0.76
    c.rect(x0, wall_top, x1, y, colour)
    c.poly([(x0 - 14, wall_top + 4), (x0 + w * 0.11, y - h * 1.0 + h * 0.26), (x, y - h),
            (x1 - w * 0.11, y - h * 0.74), (x1 + 14, wall_top + 4)], mix(SLATE2, GREY, 0.3))
    c.poly([(x0 + 8, wall_top), (x0 + w * 0.14, y - h * 0.7), (x, y - h * 0.93), (x1 - w * 0.14, y - h * 0.7),
            (x1 - 8, wall_top)], colour)
    for bx in range(int(x0 + 18), int(x1), 22):
        c.rect(bx, y - h * 0.7, bx + 2, y, mix(colour, SLATE1, 0.15))
    c.rect(x - 30, y - h * 0.72, x + 30, y - h * 0.54, PAPER)
    c.rect(x - 24, y - h * 0.70, x + 24, y - h * 0.54, mix(SLATE1, WOOD, 0.3))
    c.rect(x - 70, y - h * 0.48, x + 70, y, PAPER)
    for dx0 in (x - 64, x + 4):
        c.rect(dx0, y - h * 0.48 + 6, dx0 + 60, y, colour)
        c.line(dx0, y - h * 0.48 + 6, dx0 + 60, y, 5, PAPER)
        c.line(dx0 + 60, y - h * 0.48 + 6, dx0, y, 5, PAPER)


@element("buildings")
def hut(c, rng, x=480, y=470, w=320, h=170, colour=Col("wood"), snow=False, shutters=Pick("closed", "open", "none"),
        lit=False, chimney=True):
    """A wooden hut, cabin or shed of dark planks with a pointed roof.
    x, y: middle and ground line
    w, h: width and wall height
    colour: the planks
    snow: yes for a thick cap of snow on the roof
    shutters: closed, open or none on its two windows
    lit: yes for warm light in the windows (or in the cracks of closed shutters)
    chimney: yes for a chimney"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    rise = min(w * 0.38, 130)
    if chimney:
        c.rect(x1 - w * 0.3, top - rise * 0.9, x1 - w * 0.2, top, mix(BRICK, SLATE1, 0.35))
    c.rect(x0, top, x1, y, colour)
    for yy in range(int(top + 12), int(y), 16):
        c.rect(x0, yy, x1, yy + 2, mix(colour, SLATE0, 0.3))
    c.poly([(x0 - 24, top + 10), (x, top - rise), (x1 + 24, top + 10)], mix(SLATE1, colour, 0.4))
    if snow:
        white = light(TONES["snow"], 0.25)
        c.poly([(x0 - 30, top + 6), (x, top - rise - 12), (x1 + 30, top + 6), (x1 + 30, top + 18), (x1, top + 12),
                (x1 - w * 0.12, top + 20), (x, top + 18), (x0 + w * 0.3, top + 8), (x0, top + 18),
                (x0 - 30, top + 18)], white)
        if chimney:
            c.poly(ellipse_pts(x1 - w * 0.25, top - rise * 0.9, w * 0.06, 10, 180, 360, 16), white)
    for wx in (x0 + w * 0.09, x1 - w * 0.33):
        wy0, wy1 = top + h * 0.21, top + h * 0.56
        ww = w * 0.24
        c.rect(wx - 4, wy0 - 4, wx + ww + 4, wy1 + 4, mix(colour, SLATE0, 0.35))
        if shutters == "closed":
            c.rect(wx, wy0, wx + ww / 2 - 1, wy1, mix(TEAL, SLATE1, 0.35))
            c.rect(wx + ww / 2 + 1, wy0, wx + ww, wy1, mix(TEAL, SLATE1, 0.35))
            if lit:
                c.rect(wx + ww / 2 - 1.5, wy0 + 2, wx + ww / 2 + 1.5, wy1 - 2, AMBER)
        else:
            _pane(c, wx, wy0, wx + ww, wy1, WARM if lit else mix(GLASS, SLATE1, 0.3), mix(colour, SLATE0, 0.35))
            if shutters == "open":
                c.rect(wx - ww * 0.45, wy0, wx - 5, wy1, mix(TEAL, SLATE1, 0.35))
                c.rect(wx + ww + 5, wy0, wx + ww * 1.45, wy1, mix(TEAL, SLATE1, 0.35))
    c.rect(x - w * 0.1, y - h * 0.8, x + w * 0.1, y, mix(colour, SLATE0, 0.25))
    c.rect(x - w * 0.1 + 6, y - h * 0.8 + 6, x + w * 0.1 - 6, y, mix(colour, PAPER, 0.08))
    c.circle(x + w * 0.05, y - h * 0.45, 4.5, AMBER)


@element("buildings")
def castle(c, rng, x=470, y=450, w=750, h=200, colour=Col("stone"), flags=Cols("brick/amber"), keep=True):
    """A castle: a battlemented curtain wall, a tower at each end, a gatehouse with a portcullis.
    x, y: middle and ground line
    w, h: width and wall height (the towers and keep stand taller)
    colour: the stone
    flags: the colours of the flags on the two towers
    keep: yes for a keep behind the wall"""
    lite = mix(colour, PAPER, 0.18)
    x0, x1, top = x - w / 2, x + w / 2, y - h

    def battlement(a, b, yy, col, m=18):
        n = int((b - a) // (m * 2))
        step = (b - a) / (n * 2 + 1)
        for i in range(n + 1):
            c.rect(a + i * 2 * step, yy - m, a + i * 2 * step + step, yy, col)
    if keep:
        c.rect(x - 110, top - 120, x + 110, top + 50, mix(colour, SLATE1, 0.2))
        battlement(x - 110, x + 110, top - 120, mix(colour, SLATE1, 0.2))
    c.rect(x0 + 50, top, x1 - 50, y, colour)
    battlement(x0 + 50, x1 - 50, top, colour)
    for k, tx in enumerate((x0 + 55, x1 - 55)):
        c.rect(tx - 55, top - 70, tx + 55, y, lite)
        battlement(tx - 61, tx + 61, top - 70, lite)
        c.rect(tx - 7, top - 20, tx + 7, top + 20, SLATE1)
        c.rect(tx - 2, top - 160, tx + 2, top - 88, SLATE1)
        c.poly([(tx + 2, top - 158), (tx + 37, top - 146), (tx + 2, top - 134)], flags[k % len(flags)])
    c.rect(x - 70, top - 40, x + 70, y, lite)
    battlement(x - 76, x + 76, top - 40, lite)
    c.rect(x - 50, y - 110, x + 50, y, SLATE0)
    c.poly(ellipse_pts(x, y - 110, 50, 50, 180, 360, 24), SLATE0)
    gate = mix(AMBER, SLATE1, 0.45)
    c.set_clip(x - 50, y - 170, x + 50, y - 78)
    for gx in range(int(x - 42), int(x + 50), 14):
        c.rect(gx - 2, y - 170, gx + 2, y - 78, gate)
    for gy in (y - 140, y - 110, y - 82):
        c.rect(x - 50, gy - 2, x + 50, gy + 2, gate)
    c.set_clip()


@element("buildings")
def glasshouse(c, rng, x=470, y=380, w=280, h=250, plants=True):
    """A glasshouse on a brick base: white frames, a pointed glass roof, a door, plants inside.
    x, y: middle and ground line
    w, h: width and height to the ridge
    plants: yes for green plants and flowers behind the glass"""
    x0, x1 = x - w / 2, x + w / 2
    eave, ridge = y - h * 0.68, y - h
    c.rect(x0, y - 30, x1, y, mix(BRICK, SLATE1, 0.15))
    inside = mix(MOSS, SLATE1, 0.45)
    c.rect(x0, eave, x1, y - 30, inside)
    c.poly([(x0, eave + 2), (x, ridge), (x1, eave + 2)], inside)
    if plants:
        for k in range(5):
            c.circle(x0 + w * (0.1 + 0.2 * k), y - 52 - rng.uniform(0, 10), rng.uniform(20, 30), mix(MOSS, SLATE1, 0.2))
            c.circle(x0 + w * (0.1 + 0.2 * k) + 6, y - 72, 5, rng.choice((BRICK, AMBER, PAPER)))
    c.poly([(x0, eave + 2), (x, ridge), (x1, eave + 2), (x1, y - 30), (x0, y - 30)], Glaze(light(GLASS, 0.4), 0.35))
    for fx in range(int(x0), int(x1) + 1, 40):
        c.rect(fx - 2, eave, fx + 2, y - 30, PAPER)
        c.line(fx, eave + 2, fx, eave + 2 - (w / 2 - abs(fx - x)) / (w / 2) * (eave - ridge), 3, PAPER)
    c.rect(x0 - 4, eave - 4, x1 + 4, eave + 4, PAPER)
    c.rect(x0 - 4, y - 34, x1 + 4, y - 28, PAPER)
    c.line(x0, eave + 2, x, ridge, 5, PAPER, cap=True)
    c.line(x, ridge, x1, eave + 2, 5, PAPER, cap=True)
    c.rect(x - 24, y - 96, x + 24, y, PAPER)
    c.rect(x - 18, y - 90, x + 18, y, mix(inside, SLATE0, 0.2))


@element("buildings")
def windmill(c, rng, x=620, y=420, h=160, sails=Pick("still", "cross"), colour=Col("paper:grey:30")):
    """A tower windmill with a cap and four lattice sails (they do not turn in a picture).
    x, y: middle and foot
    h: tower height (sails reach about as far again)
    sails: still (an X, at rest) or cross (a +)
    colour: the tower"""
    top = y - h
    c.poly([(x - h * 0.31, y), (x - h * 0.2, top), (x + h * 0.2, top), (x + h * 0.31, y)], colour)
    c.poly([(x + h * 0.09, y), (x + h * 0.06, top), (x + h * 0.2, top), (x + h * 0.31, y)], Glaze(SLATE0, 0.15))
    c.rect(x - h * 0.1, y - h * 0.28, x + h * 0.1, y, mix(WOOD, SLATE1, 0.2))
    c.rect(x - h * 0.36, y - h * 0.5, x + h * 0.36, y - h * 0.46, WOOD)
    c.poly(ellipse_pts(x, top + 2, h * 0.25, h * 0.21, 180, 360, 24), BRICK)
    hx, hy, L = x, top - h * 0.06, h * 1.05
    frame = mix(WOOD, SLATE1, 0.1)
    for a in ((45, 135, 225, 315) if sails == "still" else (0, 90, 180, 270)):
        r = math.radians(a)
        ux, uy, px, py = math.cos(r), math.sin(r), -math.sin(r), math.cos(r)
        c.line(hx, hy, hx + ux * L, hy + uy * L, 5, frame)
        c.poly([(hx + ux * d + px * wd, hy + uy * d + py * wd) for d, wd in ((L * 0.24, 0), (L, 0), (L, 30), (L * 0.24, 30))],
               mix(PAPER, GREY, 0.15))
        for k in range(1, 6):
            d = L * 0.24 + k * L * 0.76 / 6
            c.line(hx + ux * d, hy + uy * d, hx + ux * d + px * 30, hy + uy * d + py * 30, 2, frame)
    c.circle(hx, hy, 10, SLATE1)


@element("buildings")
def dome(c, rng, x=470, y=410, w=200, lit=Pick("none", "left", "right"), slit=True):
    """An observatory: a round drum with a dome and its shutter slit.
    x, y: middle and ground line
    w: width of the drum
    lit: none, left or right: which half is lit by a low sun (the other half in shade)
    slit: yes for the dark shutter slit"""
    x0, x1, top = x - w / 2, x + w / 2, y - w * 0.55
    bright, dim = mix(PAPER, AMBER, 0.22), mix(GREY, SLATE2, 0.55)
    left, right = (bright, dim) if lit == "left" else (dim, bright) if lit == "right" else (mix(PAPER, GREY, 0.35),) * 2
    c.rect(x0, top, x, y, left)
    c.rect(x, top, x1, y, right)
    c.poly(ellipse_pts(x, top + 2, w * 0.56, w * 0.52, 180, 270, 30) + [(x, top + 2)], light(left, 0.3))
    c.poly(ellipse_pts(x, top + 2, w * 0.56, w * 0.52, 270, 360, 30) + [(x, top + 2)], light(right, 0.1))
    if slit:
        c.poly([(x - 12, top - w * 0.51), (x + 12, top - w * 0.51), (x + 16, top + 2), (x - 16, top + 2)], SLATE0)
    c.rect(x0 - 8, top - 4, x1 + 8, top + 6, mix(left, SLATE1, 0.3))
    c.rect(x - 15, y - 60, x + 15, y, mix(TEAL, SLATE1, 0.2))


@element("buildings")
def quay(c, rng, x=300, y=450, w=600, h=82, colour=Col("grey:slate2:40"), bollards=4):
    """A harbour wall or quay of stone blocks standing in the water, bollards along its top.
    x, y: middle and foot (the water line)
    w, h: length and height
    colour: the stone
    bollards: how many bollards"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, top + 24, mix(colour, PAPER, 0.15))
    c.rect(x0, top + 24, x1, y, colour)
    for k, yy in enumerate(range(int(top + 42), int(y), 20)):
        c.rect(x0, yy, x1, yy + 2, mix(colour, SLATE0, 0.25))
    for i, bx in enumerate(range(int(x0), int(x1), 46)):
        yo = top + (24 if i % 2 else 44)
        c.rect(bx, yo, bx + 2, yo + 18, mix(colour, SLATE0, 0.25))
    for i in range(int(bollards)):
        bx = x0 + w * (i + 0.5) / bollards
        c.rect(bx - 6, top - 12, bx + 6, top + 2, SLATE1)
        c.ellipse(bx, top - 12, 9, 4, SLATE1)


@element("buildings")
def viaduct(c, rng, y=345, h=175, arches=7, colour=Col("grey:slate2:62")):
    """A stone railway viaduct across the whole picture, darkness through its arches.
    y: the top of the deck (where a train runs)
    h: from the deck down to the arches' feet
    arches: how many arches
    colour: the stone"""
    c.rect(0, y - 7, W, y + 7, mix(colour, PAPER, 0.1))
    c.rect(0, y + 7, W, y + h, colour)
    span = W / arches
    for i in range(int(arches)):
        ax = span * i + span * 0.14
        aw = span * 0.72
        c.rect(ax, y + h * 0.3, ax + aw, y + h, SLATE0)
        c.poly(ellipse_pts(ax + aw / 2, y + h * 0.3, aw / 2, h * 0.25, 180, 360, 24), SLATE0)


@element("buildings")
def bridge(c, rng, x=470, y=420, w=500, h=70, colour=Col("stone")):
    """A humped stone footbridge with a single arch and a parapet.
    x, y: middle and the water or road line under it
    w, h: its span and the height of the arch
    colour: the stone"""
    x0, x1 = x - w / 2, x + w / 2
    top = [(x0 + w * t, y - h - 26 - 30 * math.sin(math.pi * t)) for t in (i / 20 for i in range(21))]
    c.poly([(x0, y)] + top + [(x1, y)], colour)
    c.poly(ellipse_pts(x, y, w * 0.36, h * 0.95, 180, 360, 30), SLATE0)
    c.polyline([(px, py - 12) for px, py in top], 6, mix(colour, PAPER, 0.2))


@element("buildings")
def jetty(c, rng, x=300, y=456, w=300, h=36, colour=Col("wood:grey:15")):
    """A wooden jetty or pier: a plank deck on posts standing in the water.
    x, y: middle and the deck's height
    w: its length
    h: how far the posts reach below the deck
    colour: the planks"""
    x0, x1 = x - w / 2, x + w / 2
    c.rect(x0, y - 8, x1, y, colour)
    for px in range(int(x0 + 10), int(x1), 40):
        c.rect(px, y, px + 5, y + h, mix(WOOD, SLATE0, 0.3))


@element("buildings")
def fence(c, rng, x=470, y=520, w=940, h=60, kind=Pick("rail", "picket", "railings"), colour=Col("paper:wood:45")):
    """A fence across the picture: a farm rail fence, a picket fence or iron railings with gilt tips.
    x, y: middle and ground line
    w, h: length and height
    kind: rail, picket or railings
    colour: its colour (railings look best in slate1)"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    if kind == "railings":
        c.rect(x0, top + h * 0.15, x1, top + h * 0.22, colour)
        c.rect(x0, top + h * 0.72, x1, top + h * 0.79, colour)
        for px in range(int(x0 + 8), int(x1), 22):
            c.rect(px - 2, top, px + 2, y, colour)
            c.poly([(px - 5, top + 2), (px, top - 8), (px + 5, top + 2)], AMBER)
        return
    c.rect(x0, top + h * 0.17, x1, top + h * 0.27, colour)
    c.rect(x0, top + h * 0.57, x1, top + h * 0.67, colour)
    if kind == "rail":
        for px in range(int(x0 + 10), int(x1), 64):
            c.rect(px, top, px + 8, y, colour)
    else:
        for px in range(int(x0 + 4), int(x1), 24):
            c.poly([(px, y), (px, top + 8), (px + 6, top), (px + 12, top + 8), (px + 12, y)], colour)


@element("buildings")
def bunting(c, rng, x=70, y=160, x2=470, y2=110, sag=55, n=11, colours=Cols("amber/teal/paper/brick"), size=18):
    """A sagging string of pennants between two points.
    x, y: one end
    x2, y2: the other end
    sag: how far the middle hangs down
    n: how many pennants
    colours: their colours in turn
    size: pennant length"""
    def at(t):
        return x + (x2 - x) * t, y + (y2 - y) * t + sag * 4 * t * (1 - t)
    c.polyline([at(i / 24) for i in range(25)], 1.6, mix(PAPER, SLATE2, 0.35))
    for i in range(int(n)):
        (xa, ya), (xb, yb) = at((i + 0.15) / n), at((i + 0.85) / n)
        c.poly([(xa, ya), (xb, yb), ((xa + xb) / 2, (ya + yb) / 2 + size)], colours[i % len(colours)])


@element("buildings")
def lamps(c, rng, x=60, y=430, x2=380, y2=120, sag=40, n=19, colour=Col("amber+20")):
    """A string of little round lamps between two points (fairground lights).
    x, y: one end
    x2, y2: the other end
    sag: how far the middle bows
    n: how many lamps
    colour: the lamps"""
    pts = [(x + (x2 - x) * t / (n + 1), y + (y2 - y) * t / (n + 1) + sag * math.sin(math.pi * t / (n + 1)))
           for t in range(int(n) + 2)]
    c.polyline(pts, 1.2, mix(PAPER, SLATE2, 0.5))
    for px, py in pts[1:-1]:
        c.circle(px, py, 3.2, colour)


@element("buildings")
def pole(c, rng, x=70, y=470, h=320, colour=Col("paper:slate2:45"), knob=Col("amber")):
    """A plain pole or mast with a round knob on top (to hang bunting or lamps from).
    x, y: middle and foot
    h: height
    colour: the pole
    knob: the knob's colour, none for no knob"""
    c.rect(x - 3, y - h, x + 3, y, colour)
    if knob:
        c.circle(x, y - h, 6, knob)


@element("buildings")
def flag(c, rng, x=420, y=560, h=170, colour=Col("brick"), limp=False):
    """A flag on a pole, flying to the right, or hanging limp when there is no wind.
    x, y: the pole's foot
    h: pole height
    colour: the flag
    limp: yes when it hangs straight down"""
    c.rect(x - 2, y - h, x + 2, y, mix(PAPER, GREY, 0.2))
    c.circle(x, y - h - 2, 4, AMBER)
    t = y - h + 8
    if limp:
        c.poly([(x + 2, t), (x + 14, t + 2), (x + 12, t + 54), (x + 6, t + 66), (x + 2, t + 60)], colour)
    else:
        c.poly([(x + 2, t), (x + 60, t + 8), (x + 56, t + 24), (x + 62, t + 40), (x + 2, t + 36)], colour)


@element("buildings")
def lamppost(c, rng, x=330, y=560, h=110, lit=True, colour=Col("slate1")):
    """A street lamp on a post.
    x, y: middle and foot
    h: height
    lit: yes when the lamp is on
    colour: the post"""
    top = y - h
    c.rect(x - 2.5, top + 20, x + 2.5, y, colour)
    c.poly([(x - 10, top + 20), (x + 10, top + 20), (x + 6, top), (x - 6, top)], colour)
    c.rect(x - 6, top + 6, x + 6, top + 18, light(AMBER, 0.3) if lit else mix(GLASS, SLATE1, 0.2))
    if lit:
        _halo(c, x, top + 12, 36, AMBER, 2, 0.06)


@element("buildings")
def lantern(c, rng, x=302, y=540, h=140, lit=True):
    """A lantern hung on a short post (garden, jetty, camp).
    x, y: middle and foot of the post
    h: height
    lit: yes when it burns"""
    top = y - h
    c.rect(x - 2.5, top + 24, x + 2.5, y, mix(SLATE2, GREY, 0.3))
    c.rect(x - 12, top + 18, x + 12, top + 24, mix(SLATE2, GREY, 0.3))
    c.rect(x - 8, top, x + 8, top + 18, light(AMBER, 0.2) if lit else mix(GLASS, SLATE1, 0.3))
    c.poly([(x - 12, top), (x, top - 10), (x + 12, top)], mix(SLATE2, GREY, 0.3))
    if lit:
        _halo(c, x, top + 9, 40, AMBER, 2, 0.06)


@element("buildings")
def bench(c, rng, x=470, y=520, w=120, colour=Col("wood+10")):
    """A park bench seen from the front.
    x, y: middle and ground line
    w: its length
    colour: the wood"""
    x0, x1 = x - w / 2, x + w / 2
    for yy in (y - 52, y - 40):
        c.rect(x0, yy, x1, yy + 7, colour)
    c.rect(x0 - 4, y - 26, x1 + 4, y - 20, colour)
    for lx in (x0 + 8, x1 - 12):
        c.rect(lx, y - 26, lx + 4, y, SLATE1)


@element("buildings")
def tree(c, rng, x=470, y=440, h=100, colour=Col("moss:slate1:35"), trunk=Col("wood"), fruit=Col("none")):
    """A round leafy tree.
    x, y: trunk middle and ground line
    h: height (the crown is about as wide)
    colour: the leaves
    trunk: the trunk
    fruit: colour of a few fruit in the crown, none for none"""
    s = h / 1.6
    c.rect(x - s * 0.07, y - s * 0.9, x + s * 0.07, y, trunk)
    for dx, dy, r in ((0, 1.15, 0.45), (-0.3, 0.9, 0.33), (0.3, 0.92, 0.35), (0.1, 1.45, 0.3)):
        c.circle(x + dx * s, y - dy * s, r * s, colour)
    if fruit:
        for _ in range(5):
            a = rng.uniform(0, math.tau)
            c.circle(x + math.cos(a) * s * 0.42, y - s * 1.18 + math.sin(a) * s * 0.32, max(2.5, s * 0.06), fruit)


@element("buildings")
def pine(c, rng, x=470, y=440, h=120, colour=Col("slate1:teal:25"), snow=False):
    """A pointed fir tree in three tiers.
    x, y: trunk middle and ground line
    h: height
    colour: the needles
    snow: yes for snow on each tier"""
    c.rect(x - h * 0.04, y - h * 0.15, x + h * 0.04, y, WOOD)
    for i in range(3):
        top, half = y - h + i * h * 0.25, h * (0.2 + i * 0.09)
        c.poly([(x, top), (x + half, top + h * 0.42), (x - half, top + h * 0.42)], colour)
        if snow:
            c.poly([(x, top), (x + half * 0.45, top + h * 0.19), (x, top + h * 0.15), (x - half * 0.45, top + h * 0.19)],
                   TONES["snow"])


@element("buildings")
def bush(c, rng, x=470, y=440, w=90, colour=Col("moss:slate1:30"), flowers=Col("none")):
    """A low rounded bush or hedge clump.
    x, y: middle and ground line
    w: its width
    colour: the leaves
    flowers: colour of small flowers on it, none for none"""
    for dx, r in ((-0.3, 0.24), (0.3, 0.24), (0, 0.32)):
        c.circle(x + dx * w, y - r * w * 0.8, r * w, colour)
    c.rect(x - w * 0.54, y - w * 0.2, x + w * 0.54, y, colour)
    if flowers:
        for _ in range(7):
            c.circle(x + rng.uniform(-0.4, 0.4) * w, y - rng.uniform(0.1, 0.5) * w, 3.5, flowers)


@element("buildings")
def flowers(c, rng, x=210, y=470, w=220, h=60, colours=Cols("brick/amber/paper/teal")):
    """A flower bed: an oval of earth dotted with flowers.
    x, y: its centre
    w, h: its size
    colours: the flowers' colours"""
    c.ellipse(x, y, w / 2, h / 2, mix(BRICK, SLATE1, 0.6))
    for _ in range(int(w / 8)):
        a, rr = rng.uniform(0, math.tau), math.sqrt(rng.random())
        c.circle(x + math.cos(a) * rr * w * 0.44, y + math.sin(a) * rr * h * 0.36 - 6, 5, rng.choice(colours))


@element("buildings")
def hay(c, rng, x=420, y=446, r=26):
    """A round hay bale seen end-on.
    x, y: middle and ground line
    r: its radius"""
    for k, col in ((1.0, mix(AMBER, PAPER, 0.1)), (0.62, mix(AMBER, BRICK, 0.15)), (0.23, mix(AMBER, PAPER, 0.2))):
        c.circle(x, y - r, r * k, col)


@element("buildings")
def well(c, rng, x=470, y=500, w=90):
    """A stone well with a little roof and a bucket.
    x, y: middle and ground line
    w: its width"""
    c.rect(x - w / 2, y - w * 0.5, x + w / 2, y, STONE)
    c.ellipse(x, y - w * 0.5, w / 2, w * 0.1, SLATE0)
    for px in (x - w * 0.42, x + w * 0.42):
        c.rect(px - 3, y - w * 1.25, px + 3, y - w * 0.5, WOOD)
    c.poly([(x - w * 0.62, y - w * 1.2), (x, y - w * 1.55), (x + w * 0.62, y - w * 1.2)], BRICK)
    c.line(x, y - w * 1.2, x, y - w * 0.8, 1.5, PAPER)
    c.rect(x - 8, y - w * 0.8, x + 8, y - w * 0.66, mix(GREY, SLATE1, 0.3))


# ---------------------------------------------------------------- rooms and furniture

FLOORS = ("boards", "tiles", "carpet", "stone", "none")


@element("rooms")
def room(c, rng, to=440, wall=Col("slate1"), low=Col("slate2"), floor=Pick(*FLOORS), floorcolour=Col("none"),
         trim=True):
    """The back wall and floor of a room: the first line of an indoor scene.
    to: where the wall meets the floor
    wall: colour at the top of the wall
    low: colour at the foot of the wall
    floor: boards, tiles, carpet, stone or none
    floorcolour: instead of the floor kind's own colour
    trim: yes for a cornice along the top and a skirting board"""
    c.vgrad(0, 0, W, to, [(0, wall), (1, low)], 20)
    if trim:
        c.rect(0, 0, W, 40, mix(wall, SLATE0, 0.5))
        c.rect(0, 40, W, 48, mix(low, GREY, 0.25))
        c.rect(0, to - 14, W, to, mix(low, SLATE0, 0.4))
    if floor != "none":
        ground(c, rng, to, floor, floorcolour, H)


VIEWS = {"day": ((0, mix(GLASS, PAPER, 0.35)), (1, mix(GLASS, PAPER, 0.15))),
         "dusk": ((0, SLATE0), (1, mix(SLATE2, TEAL, 0.3))),
         "night": ((0, SLATE0), (1, SLATE1)),
         "sunset": ((0, mix(SLATE2, BRICK, 0.35)), (1, mix(BRICK, AMBER, 0.5))),
         "snow": ((0, mix(GREY, PAPER, 0.4)), (1, mix(GREY, PAPER, 0.6))),
         "lit": ((0, WARM), (1, WARM)),
         "dark": ((0, mix(SLATE0, AMBER, 0.1)), (1, mix(SLATE0, AMBER, 0.1)))}


@element("rooms")
def window(c, rng, x=470, y=300, w=110, h=140, view=Pick(*VIEWS), frame=Col("paper:slate2:35"), arch=False,
           bars=True, sill=True, shutters=Col("none"), curtains=Col("none")):
    """A window in a wall, seen from inside or outside; the glass shows the light beyond.
    x, y: middle and bottom of the glass
    w, h: the glass size (an arch adds a round top above h)
    view: day, dusk, night (with a few stars), sunset, snow, lit (warm, seen from outside at night) or dark
    frame: the frame colour
    arch: yes for a round top
    bars: yes for glazing bars in a cross
    sill: yes for a sill
    shutters: colour of open shutters either side, none for none
    curtains: colour of curtains drawn to each side, none for none"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    if shutters:
        c.rect(x0 - w * 0.3, top - 4, x0 - 6, y + 4, shutters)
        c.rect(x1 + 6, top - 4, x1 + w * 0.3, y + 4, shutters)
    c.rect(x0 - 8, top, x1 + 8, y + 8, frame)
    if arch:
        c.poly(ellipse_pts(x, top, w / 2 + 8, w / 2 + 8, 180, 360, 30), frame)
    stops = VIEWS[view]
    ytop = top - (w / 2 if arch else 0)
    c.set_clip(x0, ytop, x1, y)
    c.vgrad(x0, ytop, x1, y, list(stops), 14)
    c.set_clip()
    if arch:
        c.set_clip(x0 - 10, ytop - 10, x1 + 10, top)
        c.poly(ellipse_pts(x, top, w / 2 + 10, w / 2 + 10, 180, 360, 30) + ellipse_pts(x, top, w / 2, w / 2, 360, 180, 30),
               frame)
        c.set_clip()
    if view == "night" or view == "dusk":
        for _ in range(5):
            c.circle(rng.uniform(x0 + 8, x1 - 8), rng.uniform(ytop + 10, top + h * 0.6), 1.5, PAPER)
    if bars:
        c.rect(x - 2, ytop, x + 2, y, frame)
        for k in range(1, 3 if h > 1.6 * w else 2):
            yy = top + h * k / (3 if h > 1.6 * w else 2)
            c.rect(x0, yy - 2, x1, yy + 2, frame)
    if curtains:
        c.poly([(x0 - 12, top - 6), (x0 + w * 0.22, top - 6), (x0 + w * 0.08, y + 6), (x0 - 12, y + 6)], curtains)
        c.poly([(x1 + 12, top - 6), (x1 - w * 0.22, top - 6), (x1 - w * 0.08, y + 6), (x1 + 12, y + 6)], curtains)
    if sill:
        c.rect(x0 - 14, y + 8, x1 + 14, y + 14, mix(frame, SLATE0, 0.2))


@element("rooms")
def door(c, rng, x=470, y=440, w=80, h=150, colour=Col("teal"), frame=Col("paper:slate2:20"), glass=False,
         arch=False, open_=False):
    """A door in a wall with its frame and handle.
    x, y: middle and floor line
    w, h: its size
    colour: the door
    frame: the frame
    glass: yes for a glazed upper half
    arch: yes for a round top
    open: yes for a dark open doorway instead (name it open=yes)"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0 - 7, top - 7, x1 + 7, y, frame)
    if arch:
        c.poly(ellipse_pts(x, top, w / 2 + 7, w / 2 * 0.75 + 7, 180, 360, 20), frame)
    inner = SLATE0 if open_ else colour
    c.rect(x0, top, x1, y, inner)
    if arch:
        c.poly(ellipse_pts(x, top, w / 2, w / 2 * 0.75, 180, 360, 20), inner)
    if open_:
        return
    if glass:
        c.rect(x0 + 9, top + 10, x1 - 9, top + h * 0.42, mix(AMBER, SLATE1, 0.45))
    else:
        c.rect(x0 + 9, top + 10, x1 - 9, top + h * 0.42, mix(colour, SLATE0, 0.18))
    c.rect(x0 + 9, top + h * 0.52, x1 - 9, y - 10, mix(colour, SLATE0, 0.18))
    c.circle(x1 - 10, top + h * 0.55, 4.5, AMBER)


SPINES = [mix(TEAL, SLATE1, 0.2), mix(BRICK, SLATE1, 0.15), mix(MOSS, SLATE1, 0.15), mix(AMBER, SLATE1, 0.3),
          mix(GREY, SLATE1, 0.2), mix(PAPER, SLATE1, 0.3), mix(TEAL, PAPER, 0.2), mix(BRICK, SLATE1, 0.4)]


@element("rooms")
def goods_(c, rng, x=470, y=400, w=300, kind=Pick(*GOODS[:-1])):
    """A row of things standing on a shelf, counter or table top.
    x, y: middle of the row and the surface it stands on
    w: its length
    kind: bread, cakes, books, fruit, boxes, bottles, flowers, jars or toys"""
    x0, x1 = x - w / 2, x + w / 2
    gx = x0
    while gx < x1 - 10:
        if kind == "bread":
            crust = mix(AMBER, BRICK, 0.35)
            c.poly(ellipse_pts(gx + 24, y, 24, 22, 180, 360, 16), crust)
            c.line(gx + 14, y - 12, gx + 34, y - 12, 2.5, mix(crust, AMBER, 0.6))
            gx += 58
        elif kind == "cakes":
            c.rect(gx, y - 22, gx + 40, y, light(AMBER, 0.4))
            c.rect(gx, y - 26, gx + 40, y - 20, rng.choice((PAPER, BRICK, light(BRICK, 0.4))))
            gx += 52
        elif kind == "books":
            bw, bh = rng.uniform(10, 20), rng.uniform(30, 48)
            col = rng.choice(SPINES)
            c.rect(gx, y - bh, gx + bw, y, col)
            c.rect(gx, y - bh + 6, gx + bw, y - bh + 9, mix(col, PAPER, 0.35))
            gx += bw + 1.5
        elif kind == "fruit":
            col = rng.choice((BRICK, AMBER, MOSS))
            for k in range(3):
                c.circle(gx + 8 + k * 12, y - 8, 8, col)
            c.circle(gx + 20, y - 20, 8, col)
            gx += 48
        elif kind == "boxes":
            bw, bh = rng.uniform(30, 50), rng.uniform(20, 40)
            col = rng.choice((mix(AMBER, BRICK, 0.4), mix(TEAL, PAPER, 0.15), mix(PAPER, GREY, 0.3)))
            c.rect(gx, y - bh, gx + bw, y, col)
            c.rect(gx + bw / 2 - 1.5, y - bh, gx + bw / 2 + 1.5, y, PAPER)
            gx += bw + 6
        elif kind == "bottles":
            col = rng.choice((mix(MOSS, SLATE1, 0.2), mix(TEAL, SLATE1, 0.1), mix(AMBER, BRICK, 0.3)))
            c.rect(gx, y - 34, gx + 14, y, col)
            c.rect(gx + 4, y - 46, gx + 10, y - 34, col)
            c.rect(gx, y - 24, gx + 14, y - 14, PAPER)
            gx += 22
        elif kind == "flowers":
            c.rect(gx + 6, y - 20, gx + 26, y, mix(TEAL, SLATE1, 0.2))
            for k in range(3):
                c.line(gx + 16, y - 20, gx + 8 + k * 8, y - 40, 2, MOSS)
                c.circle(gx + 8 + k * 8, y - 42, 5, rng.choice((BRICK, AMBER, PAPER)))
            gx += 40
        elif kind == "jars":
            c.rect(gx, y - 30, gx + 26, y, mix(GLASS, PAPER, 0.3))
            c.rect(gx + 2, y - 20, gx + 24, y - 2, rng.choice((BRICK, AMBER, MOSS, TEAL)))
            c.rect(gx - 1, y - 34, gx + 27, y - 29, mix(GREY, SLATE1, 0.3))
            gx += 36
        elif kind == "toys":
            col = rng.choice((BRICK, TEAL, AMBER))
            if rng.random() < 0.5:
                c.circle(gx + 14, y - 14, 14, col)
                c.rect(gx + 2, y - 16, gx + 26, y - 12, PAPER)
            else:
                c.rect(gx, y - 26, gx + 28, y, col)
                c.rect(gx + 6, y - 20, gx + 22, y - 6, PAPER)
            gx += 40


@element("rooms")
def shelves(c, rng, x=180, y=500, w=320, h=460, rows=5, colour=Col("wood:slate1:10"),
            fill=Pick("books", "jars", "bottles", "boxes", "bread", "fruit", "toys", "empty"), gaps=0.08):
    """A tall set of shelves against a wall, filled with books or goods.
    x, y: middle and floor line
    w, h: its size
    rows: how many shelves
    colour: the wood
    fill: books, jars, bottles, boxes, bread, fruit, toys or empty
    gaps: share of gaps between books (a missing book), 0 to 1"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, y, colour)
    c.rect(x0 - 8, top - 10, x1 + 8, top + 4, mix(colour, PAPER, 0.12))
    rh = (h - 16) / rows
    for j in range(int(rows)):
        sy = top + 12 + j * rh
        c.rect(x0 + 12, sy, x1 - 12, sy + rh - 10, mix(SLATE0, colour, 0.25))
        base = sy + rh - 10
        if fill == "books":
            bx = x0 + 14 + rng.uniform(0, 6)
            while bx < x1 - 30:
                bw, bh = rng.uniform(10, 20), rng.uniform(0.65, 0.92) * (rh - 12)
                if rng.random() < gaps:
                    bx += rng.uniform(8, 20)
                    continue
                col = rng.choice(SPINES)
                c.rect(bx, base - bh, bx + bw, base, col)
                c.rect(bx, base - bh + 8, bx + bw, base - bh + 11, mix(col, PAPER, 0.35))
                bx += bw + 1.5
        elif fill != "empty":
            goods_(c, rng, x, base, w - 40, fill)
        c.rect(x0 + 6, base, x1 - 6, base + 8, mix(colour, PAPER, 0.1))


@element("rooms")
def pigeonholes(c, rng, x=295, y=280, w=450, h=220, cols=9, rows=5, colour=Col("wood:slate1:5"), letters=0.45):
    """A rack of pigeon-holes (post office, hotel desk), some with letters or keys waiting.
    x, y: middle and bottom
    w, h: its size
    cols, rows: the grid
    colour: the wood
    letters: share of holes with a letter in them, 0 to 1"""
    x0, top = x - w / 2, y - h
    c.rect(x0, top, x0 + w, y, colour)
    cw, rh = (w - 20) / cols, (h - 20) / rows
    for i in range(int(cols)):
        for j in range(int(rows)):
            hx, hy = x0 + 10 + i * cw, top + 10 + j * rh
            c.rect(hx, hy, hx + cw - 7, hy + rh - 7, mix(SLATE0, colour, 0.2))
            if rng.random() < letters:
                lh = rng.uniform(0.4, 0.7) * (rh - 7)
                c.rect(hx + 6, hy + rh - 7 - lh, hx + cw - 13, hy + rh - 7,
                       rng.choice((PAPER, mix(PAPER, GREY, 0.3), mix(PAPER, AMBER, 0.25))))


@element("rooms")
def counter(c, rng, x=470, y=600, w=940, h=220, colour=Col("wood:slate1:20"), panels=5):
    """A shop or office counter seen from the customer's side, its top edge a surface to stand things on.
    x, y: middle and floor line
    w: its length
    h: its height (the top is at y - h)
    colour: the wood
    panels: how many panels on its front"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, top + 20, mix(colour, PAPER, 0.2))
    c.rect(x0, top + 20, x1, y, colour)
    pw = w / max(1, panels)
    for i in range(int(panels)):
        px = x0 + i * pw + pw * 0.08
        c.rect(px, top + 50, px + pw * 0.84, y - 30, mix(colour, SLATE1, 0.2))
        c.rect(px + 8, top + 58, px + pw * 0.84 - 8, y - 38, colour)
    c.rect(x0, top + 20, x1, top + 28, Glaze(SLATE0, 0.3))


@element("rooms")
def table(c, rng, x=470, y=540, w=220, h=100, colour=Col("wood+12"), cloth=Col("none")):
    """A table seen from the front; its top (at y - h) is a surface to stand things on.
    x, y: middle and floor line
    w, h: its size
    colour: the wood
    cloth: colour of a tablecloth, none for bare wood"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0 + 12, top + 10, x0 + 22, y, colour)
    c.rect(x1 - 22, top + 10, x1 - 12, y, colour)
    c.rect(x0, top, x1, top + 12, colour)
    if cloth:
        c.poly([(x0 - 6, top - 2), (x1 + 6, top - 2), (x1 + 12, top + h * 0.45), (x0 - 12, top + h * 0.45)], cloth)


@element("rooms")
def chair(c, rng, x=470, y=540, h=110, colour=Col("wood"), facing=Pick("right", "left")):
    """A plain wooden chair from the side.
    x, y: middle and floor line
    h: height of its back
    colour: the wood
    facing: which way the seat faces"""
    d = 1 if facing == "right" else -1
    back = x - d * h * 0.22
    c.rect(min(back, back + d * 6), y - h, max(back, back + d * 6), y, colour)
    c.rect(x - h * 0.24, y - h * 0.48, x + h * 0.24, y - h * 0.42, colour)
    c.rect(x + d * h * 0.2 - 3, y - h * 0.45, x + d * h * 0.2 + 3, y, colour)


@element("rooms")
def armchair(c, rng, x=470, y=540, w=140, colour=Col("teal:slate1:25")):
    """A soft armchair from the front.
    x, y: middle and floor line
    w: its width
    colour: the cover"""
    x0, x1 = x - w / 2, x + w / 2
    c.rect(x0 + w * 0.12, y - w * 0.95, x1 - w * 0.12, y - w * 0.3, colour)
    c.poly(ellipse_pts(x, y - w * 0.95, w * 0.38, w * 0.12, 180, 360, 16), colour)
    c.rect(x0, y - w * 0.55, x0 + w * 0.2, y - 8, mix(colour, SLATE0, 0.15))
    c.rect(x1 - w * 0.2, y - w * 0.55, x1, y - 8, mix(colour, SLATE0, 0.15))
    c.rect(x0 + w * 0.2, y - w * 0.38, x1 - w * 0.2, y - 8, light(colour, 0.1))
    for lx in (x0 + 8, x1 - 14):
        c.rect(lx, y - 8, lx + 6, y, WOOD)


@element("rooms")
def bed(c, rng, x=470, y=540, w=280, colour=Col("paper:grey:20"), cover=Col("teal:slate1:15")):
    """A bed from the side: headboard on the left, pillow and cover.
    x, y: middle and floor line
    w: its length
    colour: the pillow and sheet
    cover: the blanket"""
    x0, x1 = x - w / 2, x + w / 2
    c.rect(x0, y - w * 0.45, x0 + 12, y, WOOD)
    c.rect(x1 - 10, y - w * 0.25, x1, y, WOOD)
    c.rect(x0 + 12, y - w * 0.22, x1 - 10, y - w * 0.1, colour)
    c.ellipse(x0 + w * 0.15, y - w * 0.25, w * 0.1, w * 0.05, light(colour, 0.3))
    c.rect(x0 + w * 0.28, y - w * 0.24, x1 - 6, y - w * 0.08, cover)


@element("rooms")
def lamp(c, rng, x=514, y=440, h=64, lit=True, colour=Col("teal")):
    """A table lamp with a shade (stand it on a table top).
    x, y: middle and the surface it stands on
    h: height
    lit: yes for a lit lamp with a soft pool of light
    colour: the shade"""
    c.rect(x - 2, y - h * 0.95, x + 2, y, AMBER)
    c.ellipse(x, y, 14, 4, AMBER)
    c.poly([(x - 24, y - h * 0.56), (x + 24, y - h * 0.56), (x + 14, y - h * 0.95), (x - 14, y - h * 0.95)], colour)
    if lit:
        c.poly([(x - 24, y - h * 0.56), (x + 24, y - h * 0.56), (x + 46, y), (x - 46, y)], Glaze(AMBER, 0.12))


@element("rooms")
def candle(c, rng, x=470, y=440, h=30, lit=True):
    """A candle in a holder.
    x, y: middle and the surface it stands on
    h: candle height
    lit: yes for a flame and a glow"""
    c.ellipse(x, y - 3, 14, 4, AMBER)
    c.rect(x - 5, y - h, x + 5, y - 3, PAPER)
    if lit:
        c.ellipse(x, y - h - 7, 3.5, 7, light(AMBER, 0.3))
        _halo(c, x, y - h - 7, 30, AMBER, 2, 0.07)


@element("rooms")
def clock(c, rng, x=700, y=140, r=48, hour=9, minute=0, face=Col("paper"), rim=Col("amber")):
    """A round wall clock showing a time.
    x, y: its centre
    r: its radius
    hour, minute: the time it shows
    face, rim: its colours"""
    _face(c, x, y, r, face, rim, SLATE1, hour, minute)


@element("rooms")
def tallclock(c, rng, x=730, y=430, h=190, hour=3, minute=0, colour=Col("brick:slate1:50")):
    """A tall case clock standing on the floor, with a pendulum.
    x, y: middle and floor line
    h: its height
    hour, minute: the time it shows
    colour: the wood"""
    w, top = h * 0.32, y - h
    c.rect(x - w / 2, top + 10, x + w / 2, y, colour)
    c.rect(x - w / 2 - 8, top, x + w / 2 + 8, top + 14, mix(colour, SLATE0, 0.3))
    c.rect(x - w * 0.3, top + h * 0.42, x + w * 0.3, y - 20, mix(colour, SLATE0, 0.3))
    c.line(x, top + h * 0.45, x, top + h * 0.62, 2, AMBER)
    c.circle(x, top + h * 0.66, 10, AMBER)
    _face(c, x, top + h * 0.23, w * 0.36, PAPER, AMBER, SLATE1, hour, minute)


@element("rooms")
def painting(c, rng, x=225, y=210, w=80, h=70, tint=Col("teal"), frame=Col("amber")):
    """A framed landscape painting on the wall (hills and a sun, nothing that names anyone).
    x, y: middle and bottom edge
    w, h: its size
    tint: the colour of the painted hills
    frame: the frame"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, y, frame)
    c.rect(x0 + 6, top + 6, x1 - 6, y - 6, mix(GREY, SLATE2, 0.2))
    c.poly([(x0 + 6, y - 6), (x0 + 6, y - h * 0.37), (x0 + w * 0.37, y - h * 0.57), (x0 + w * 0.65, y - h * 0.4),
            (x1 - 6, y - h * 0.54), (x1 - 6, y - 6)], tint)
    c.circle(x0 + w * 0.7, top + h * 0.29, min(w, h) * 0.08, light(AMBER, 0.4))


@element("rooms")
def column(c, rng, x=110, y=444, h=380, w=64, colour=Col("paper:grey:45")):
    """A fluted stone column with a capital and a base (museums, halls, porches).
    x, y: middle and floor line
    h: its height
    w: shaft width
    colour: the stone"""
    top = y - h
    c.rect(x - w * 0.75, top, x + w * 0.75, top + 18, colour)
    c.rect(x - w * 0.62, top + 18, x + w * 0.62, top + 30, mix(colour, SLATE1, 0.15))
    c.rect(x - w / 2, top + 30, x + w / 2, y - 24, colour)
    for fx in range(-int(w * 0.34), int(w * 0.36), 11):
        c.rect(x + fx - 1, top + 34, x + fx + 1, y - 28, mix(colour, SLATE1, 0.12))
    c.rect(x + w * 0.22, top + 30, x + w / 2, y - 24, Glaze(SLATE0, 0.18))
    c.rect(x - w * 0.62, y - 24, x + w * 0.62, y - 14, mix(colour, SLATE1, 0.15))
    c.rect(x - w * 0.72, y - 14, x + w * 0.72, y, colour)


@element("rooms")
def cabinet(c, rng, x=526, y=410, w=90, h=180, colour=Col("wood-10"),
            items=Pick("trophies", "books", "plates", "bottles", "empty")):
    """A glass-fronted display cabinet with shelves.
    x, y: middle and floor line
    w, h: its size
    colour: the wood
    items: trophies, books, plates, bottles or empty"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, y, colour)
    c.rect(x0 + 6, top + 6, x1 - 6, y - 6, mix(GLASS, PAPER, 0.3))
    for k in range(1, 4):
        sy = top + h * k / 3.3
        c.rect(x0 + 6, sy, x1 - 6, sy + 3, colour)
        if items == "trophies":
            for tx in (x - w * 0.2, x + w * 0.15):
                trophy(c, rng, tx, sy, min(26, h / 4), AMBER)
        elif items == "plates":
            for tx in (x - w * 0.22, x + w * 0.22):
                c.ellipse(tx, sy - 14, 12, 14, light(TEAL, 0.5))
        elif items != "empty":
            goods_(c, rng, x, sy, w - 24, items)
    c.rect(x0 + 6, top + 6, x1 - 6, top + 14, Glaze(PAPER, 0.15))


@element("rooms")
def trophy(c, rng, x=470, y=440, h=40, colour=Col("amber")):
    """A trophy cup on a base.
    x, y: middle and the surface it stands on
    h: its height
    colour: its metal"""
    c.rect(x - h * 0.25, y - h * 0.2, x + h * 0.25, y, mix(colour, SLATE1, 0.3))
    c.rect(x - h * 0.06, y - h * 0.5, x + h * 0.06, y - h * 0.2, colour)
    c.poly(ellipse_pts(x, y - h, h * 0.3, h * 0.52, 0, 180, 16), colour)
    c.rect(x - h * 0.3, y - h * 1.02, x + h * 0.3, y - h * 0.95, light(colour, 0.3))


@element("rooms")
def plinth(c, rng, x=225, y=430, w=90, h=80, colour=Col("paper:grey:55")):
    """A museum plinth; its top (at y - h) is a surface to stand a vase or statue on.
    x, y: middle and floor line
    w, h: its size
    colour: its colour"""
    c.rect(x - w / 2, y - h, x + w / 2, y, colour)
    c.rect(x - w / 2 - 6, y - h - 6, x + w / 2 + 6, y - h + 2, mix(colour, GREY, 0.4))


@element("rooms")
def vase(c, rng, x=225, y=344, h=72, colour=Col("teal")):
    """A tall vase with a band.
    x, y: middle and the surface it stands on
    h: its height
    colour: its colour"""
    s = h / 72
    c.poly([(x - 19 * s, y), (x - 25 * s, y - 24 * s), (x - 17 * s, y - 54 * s), (x - 7 * s, y - 62 * s),
            (x - 11 * s, y - 72 * s), (x + 11 * s, y - 72 * s), (x + 7 * s, y - 62 * s), (x + 17 * s, y - 54 * s),
            (x + 25 * s, y - 24 * s), (x + 19 * s, y)], colour)
    c.rect(x - 23 * s, y - 38 * s, x + 23 * s, y - 32 * s, mix(colour, PAPER, 0.4))


@element("rooms")
def statue(c, rng, x=470, y=344, h=110, colour=Col("paper:grey:30")):
    """A small stone statue of a standing figure (for plinths and gardens).
    x, y: middle and the surface it stands on
    h: its height
    colour: the stone"""
    c.rect(x - h * 0.2, y - h * 0.1, x + h * 0.2, y, mix(colour, SLATE1, 0.2))
    c.poly([(x - h * 0.16, y - h * 0.1), (x - h * 0.1, y - h * 0.78), (x + h * 0.1, y - h * 0.78),
            (x + h * 0.16, y - h * 0.1)], colour)
    c.circle(x, y - h * 0.88, h * 0.11, colour)


@element("rooms")
def rope(c, rng, x=225, y=470, w=150, colour=Col("brick")):
    """A museum barrier: two brass posts with a sagging rope between.
    x, y: middle and floor line
    w: distance between the posts
    colour: the rope"""
    xa, xb = x - w / 2, x + w / 2
    for px in (xa, xb):
        c.rect(px - 3, y - 50, px + 3, y, AMBER)
        c.circle(px, y - 52, 6, AMBER)
        c.ellipse(px, y + 2, 12, 4, mix(AMBER, SLATE1, 0.3))
    c.polyline([(xa + w * t / 16, y - 46 + 18 * 4 * (t / 16) * (1 - t / 16)) for t in range(17)], 4, colour)


@element("rooms")
def fireplace(c, rng, x=470, y=440, w=200, h=160, lit=True, colour=Col("stone")):
    """A fireplace with a mantelpiece (a surface at y - h).
    x, y: middle and floor line
    w, h: its size
    lit: yes for a fire burning
    colour: the stone surround"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, y, colour)
    c.rect(x0 - 14, top - 10, x1 + 14, top + 6, mix(colour, PAPER, 0.15))
    c.rect(x - w * 0.3, y - h * 0.65, x + w * 0.3, y, SLATE0)
    if lit:
        for k, col in enumerate((BRICK, AMBER, light(AMBER, 0.4))):
            s = 1 - k * 0.3
            c.poly([(x - w * 0.2 * s, y - 6), (x - w * 0.1 * s, y - h * 0.4 * s), (x, y - h * 0.5 * s),
                    (x + w * 0.08 * s, y - h * 0.35 * s), (x + w * 0.2 * s, y - 6)], col)
        _halo(c, x, y - h * 0.25, w * 0.6, AMBER, 3, 0.05)


@element("rooms")
def piano(c, rng, x=470, y=540, w=220, colour=Col("slate2-30")):
    """An upright piano from the front with its keys.
    x, y: middle and floor line
    w: its width
    colour: the case"""
    x0, x1, h = x - w / 2, x + w / 2, w * 0.62
    c.rect(x0, y - h, x1, y, colour)
    c.rect(x0 - 6, y - h - 8, x1 + 6, y - h, mix(colour, PAPER, 0.12))
    c.rect(x0 + 6, y - h * 0.5, x1 - 6, y - h * 0.4, PAPER)
    for k in range(1, 20):
        kx = x0 + 6 + (w - 12) * k / 20
        c.rect(kx - 0.8, y - h * 0.5, kx + 0.8, y - h * 0.4, mix(GREY, SLATE1, 0.3))
        if k % 7 not in (0, 3):
            c.rect(kx - 2.5, y - h * 0.5, kx + 2.5, y - h * 0.45, SLATE0)
    c.rect(x0 + 10, y - 14, x0 + 22, y, colour)
    c.rect(x1 - 22, y - 14, x1 - 10, y, colour)


@element("rooms")
def ladder(c, rng, x=700, y=500, h=460, lean=50, w=56, colour=Col("amber:wood:50")):
    """A ladder leaning against a wall or shelves.
    x, y: middle of its foot and the floor line
    h: its height
    lean: how far its top leans to the left of its foot (negative: to the right)
    w: its width
    colour: the wood"""
    top = y - h
    c.line(x - w / 2 - lean, top, x - w / 2, y, 6, colour)
    c.line(x + w / 2 - lean, top, x + w / 2, y, 6, colour)
    n = max(2, int(h // 40))
    for k in range(1, n):
        t = k / n
        c.line(x - w / 2 - lean * (1 - t), top + h * t, x + w / 2 - lean * (1 - t), top + h * t, 4, colour)


@element("rooms")
def rug(c, rng, x=470, y=520, w=360, h=60, colour=Col("brick:slate1:30"), border=Col("amber:slate1:40")):
    """A rug lying on the floor, seen at a slant.
    x, y: its centre
    w, h: its size
    colour: the rug
    border: the border"""
    c.poly([(x - w * 0.4, y - h / 2), (x + w * 0.4, y - h / 2), (x + w / 2, y + h / 2), (x - w / 2, y + h / 2)], border)
    c.poly([(x - w * 0.37, y - h / 2 + 6), (x + w * 0.37, y - h / 2 + 6), (x + w * 0.46, y + h / 2 - 6),
            (x - w * 0.46, y + h / 2 - 6)], colour)


@element("rooms")
def box(c, rng, x=470, y=380, w=100, h=60, colour=Col("amber:brick:40"), ribbon=Col("paper"), bow=True):
    """A box, crate or parcel; put several on top of each other for a stack.
    x, y: middle and the surface it stands on
    w, h: its size
    colour: the box
    ribbon: colour of the string or tape round it, none for none
    bow: yes for a bow on top (with a ribbon)"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, y, colour)
    c.rect(x0, top, x1, top + 5, mix(colour, PAPER, 0.2))
    if ribbon:
        c.rect(x - 1.5, top, x + 1.5, y, ribbon)
        c.rect(x0, top + h / 2 - 1.5, x1, top + h / 2 + 1.5, ribbon)
        if bow:
            c.poly([(x, top + 2), (x - 12, top - 8), (x - 2, top - 3)], ribbon)
            c.poly([(x, top + 2), (x + 12, top - 8), (x + 2, top - 3)], ribbon)


@element("rooms")
def crate(c, rng, x=470, y=500, w=70, h=60, colour=Col("wood+15")):
    """A wooden slatted crate.
    x, y: middle and the surface it stands on
    w, h: its size
    colour: the wood"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    c.rect(x0, top, x1, y, colour)
    for k in range(1, 4):
        c.rect(x0, top + h * k / 4 - 1.5, x1, top + h * k / 4 + 1.5, mix(colour, SLATE0, 0.35))
    c.line(x0 + 4, y - 4, x1 - 4, top + 4, 4, mix(colour, SLATE0, 0.2))


@element("rooms")
def sack(c, rng, x=740, y=520, h=42, colour=Col("paper:grey:25")):
    """A filled sack (flour, grain, coal) tied at the top.
    x, y: middle and the surface it stands on
    h: its height
    colour: the cloth"""
    s = h / 42
    c.poly([(x - 16 * s, y), (x - 13 * s, y - 35 * s), (x - 6 * s, y - 42 * s), (x + 6 * s, y - 42 * s),
            (x + 13 * s, y - 35 * s), (x + 16 * s, y)], colour)


@element("rooms")
def barrel(c, rng, x=470, y=520, h=70, colour=Col("wood+10")):
    """A wooden barrel with hoops.
    x, y: middle and the surface it stands on
    h: its height
    colour: the wood"""
    w = h * 0.72
    c.poly([(x - w * 0.42, y), (x - w / 2, y - h / 2), (x - w * 0.42, y - h), (x + w * 0.42, y - h), (x + w / 2, y - h / 2),
            (x + w * 0.42, y)], colour)
    for f in (0.15, 0.5, 0.85):
        c.rect(x - w / 2, y - h * f - 2, x + w / 2, y - h * f + 2, mix(GREY, SLATE1, 0.3))


@element("rooms")
def bottle(c, rng, x=470, y=440, h=46, colour=Col("moss:slate1:20"), label=Col("paper")):
    """A bottle with a label.
    x, y: middle and the surface it stands on
    h: its height
    colour: the glass
    label: the label, none for none"""
    w = h * 0.3
    c.rect(x - w / 2, y - h * 0.72, x + w / 2, y, colour)
    c.poly(ellipse_pts(x, y - h * 0.72, w / 2, h * 0.08, 180, 360, 10), colour)
    c.rect(x - w * 0.2, y - h, x + w * 0.2, y - h * 0.72, colour)
    if label:
        c.rect(x - w / 2, y - h * 0.5, x + w / 2, y - h * 0.28, label)


@element("rooms")
def cup(c, rng, x=470, y=440, h=20, colour=Col("paper"), saucer=True):
    """A cup (with a saucer).
    x, y: middle and the surface it stands on
    h: its height
    colour: the china
    saucer: yes for a saucer"""
    if saucer:
        c.ellipse(x, y - 2, h * 0.95, h * 0.18, mix(colour, GREY, 0.3))
    c.poly([(x - h * 0.55, y - h), (x + h * 0.55, y - h), (x + h * 0.4, y - 3), (x - h * 0.4, y - 3)], colour)
    c.polyline(ellipse_pts(x + h * 0.55, y - h * 0.62, h * 0.22, h * 0.22, -90, 90, 10), 2.5, colour)


@element("rooms")
def books(c, rng, x=470, y=440, n=3, w=70):
    """A small pile of books lying flat.
    x, y: middle and the surface it stands on
    n: how many
    w: their width"""
    yy = y
    for _ in range(int(n)):
        col = rng.choice(SPINES)
        dx = rng.uniform(-6, 6)
        c.rect(x - w / 2 + dx, yy - 11, x + w / 2 + dx, yy, col)
        c.rect(x - w / 2 + dx + 4, yy - 8, x + w / 2 + dx, yy - 3, mix(PAPER, GREY, 0.2))
        yy -= 11


@element("rooms")
def papers(c, rng, x=420, y=380, w=100):
    """A neat stack of papers or forms with a pen stand beside it.
    x, y: middle and the surface it stands on
    w: its width"""
    c.rect(x - w / 2, y - 8, x + w / 2, y, PAPER)
    c.rect(x - w / 2 + 6, y - 14, x + w / 2 - 6, y - 8, mix(PAPER, GREY, 0.3))
    c.ellipse(x + w * 0.9, y - 4, 16, 5, SLATE1)
    c.line(x + w * 0.86, y - 8, x + w * 1.02, y - 50, 3, SLATE1)


@element("rooms")
def scale(c, rng, x=190, y=380, s=1.0, colour=Col("grey:slate2:20")):
    """A parcel scale with a round dial and a flat pan on top (at about y - 160 s).
    x, y: middle and the surface it stands on
    s: its size, 1 is 160 high
    colour: the metal"""
    c.rect(x - 70 * s, y - 20 * s, x + 70 * s, y, colour)
    c.rect(x - 14 * s, y - 90 * s, x + 14 * s, y - 20 * s, colour)
    c.circle(x, y - 112 * s, 52 * s, colour)
    c.circle(x, y - 112 * s, 44 * s, PAPER)
    for i in range(9):
        a = math.radians(-120 + i * 30)
        c.line(x + math.sin(a) * 34 * s, y - 112 * s - math.cos(a) * 34 * s, x + math.sin(a) * 40 * s,
               y - 112 * s - math.cos(a) * 40 * s, 2.5 * s, SLATE1)
    c.line(x, y - 112 * s, x + math.sin(0.6) * 34 * s, y - 112 * s - math.cos(0.6) * 34 * s, 3 * s, BRICK, cap=True)
    c.circle(x, y - 112 * s, 4 * s, SLATE1)
    c.rect(x - 80 * s, y - 168 * s, x + 80 * s, y - 160 * s, colour)
    c.rect(x - 6 * s, y - 160 * s, x + 6 * s, y - 154 * s, colour)


@element("rooms")
def basket(c, rng, x=470, y=440, w=70, fruit=Col("brick")):
    """A basket, full of fruit or empty.
    x, y: middle and the surface it stands on
    w: its width
    fruit: colour of the fruit, none for an empty basket"""
    if fruit:
        for k in range(4):
            c.circle(x - w * 0.3 + k * w * 0.2, y - w * 0.42, w * 0.13, fruit)
    c.poly([(x - w / 2, y - w * 0.4), (x + w / 2, y - w * 0.4), (x + w * 0.38, y), (x - w * 0.38, y)], mix(AMBER, WOOD, 0.5))
    for k in range(1, 3):
        c.rect(x - w * 0.46, y - w * 0.4 * k / 3 - 1, x + w * 0.46, y - w * 0.4 * k / 3 + 1, mix(AMBER, WOOD, 0.75))
    c.polyline(ellipse_pts(x, y - w * 0.4, w * 0.4, w * 0.45, 180, 360, 16), 3, mix(AMBER, WOOD, 0.5))


@element("rooms")
def plant(c, rng, x=470, y=440, h=80, colour=Col("moss:slate1:20"), pot=Col("brick")):
    """A potted plant.
    x, y: middle and the surface it stands on
    h: its height
    colour: the leaves
    pot: the pot"""
    c.poly([(x - h * 0.22, y - h * 0.3), (x + h * 0.22, y - h * 0.3), (x + h * 0.16, y), (x - h * 0.16, y)], pot)
    for a in (-60, -30, 0, 30, 60):
        r = math.radians(a - 90)
        c.line(x, y - h * 0.3, x + math.cos(r) * h * 0.55, y - h * 0.3 + math.sin(r) * h * 0.7, h * 0.08, colour, cap=True)


@element("rooms")
def curtain(c, rng, x=470, y=440, w=940, h=440, colour=Col("brick:slate1:20")):
    """A heavy stage or window curtain drawn to both sides, with folds.
    x, y: middle and bottom
    w, h: the opening it frames
    colour: the cloth"""
    x0, x1, top = x - w / 2, x + w / 2, y - h
    for side in (-1, 1):
        edge = x0 if side < 0 else x1
        inner = edge - side * w * 0.18
        c.poly([(edge, top), (inner, top), (edge - side * w * 0.06, y), (edge, y)], colour)
        for k in range(1, 4):
            fx = edge - side * w * 0.045 * k
            c.line(fx, top, edge - side * w * 0.015 * k, y, 2, mix(colour, SLATE0, 0.3))
    c.rect(x0, top, x1, top + 30, mix(colour, SLATE0, 0.15))
    _scallops(c, x0, x1, top + 30, 14, 12, [mix(colour, SLATE0, 0.15)])


# ---------------------------------------------------------------- vehicles and boats

@element("vehicles")
def rails(c, rng, y=500, colour=Col("slate2:grey:30")):
    """A railway track across the picture: two rails on sleepers.
    y: where the wheels run
    colour: the rails"""
    for x in range(0, W, 30):
        c.rect(x, y + 2, x + 16, y + 10, mix(WOOD, SLATE0, 0.4))
    c.rect(0, y, W, y + 4, colour)


@element("vehicles")
def train(c, rng, x=470, y=330, cars=3, engine=Pick("steam", "diesel", "none"), facing=Pick("right", "left"),
          colour=Col("teal:slate1:45"), lit=True, smoke=True):
    """A train side-on: coaches with rows of windows, pulled by an engine.
    x, y: middle of the whole train and the rail line
    cars: how many coaches
    engine: steam, diesel or none
    facing: which way the engine points
    colour: the coaches
    lit: yes for lit windows (evening; a few have their blinds drawn)
    smoke: yes for a plume from a steam engine"""
    cw, ew = 185, 200 if engine != "none" else 0
    length = cars * cw + ew
    left = x - length / 2
    d = 1 if facing == "right" else -1
    roof = mix(SLATE2, GREY, 0.2)
    for i in range(int(cars)):
        x0 = left + i * cw if d > 0 else left + ew + i * cw
        c.rect(x0, y - 48, x0 + 175, y - 3, colour)
        c.poly(ellipse_pts(x0 + 87.5, y - 47, 90, 12, 180, 360, 24), roof)
        c.rect(x0, y - 11, x0 + 175, y - 7, mix(AMBER, SLATE1, 0.4))
        for j in range(6):
            wx = x0 + 12 + j * 27
            on = lit and (i * 6 + j) % 4 != 2
            c.rect(wx, y - 38, wx + 17, y - 21, WARM if on else mix(GLASS, SLATE1, 0.3) if not lit else mix(AMBER, SLATE1, 0.7))
        for wx in (x0 + 30, x0 + 55, x0 + 120, x0 + 145):
            _wheel(c, wx, y, 8)
    if engine == "none":
        return
    e0 = left + cars * cw if d > 0 else left
    body = mix(SLATE2, GREY, 0.38)

    def ex(v):  # engine x measured from its back end
        return e0 + v if d > 0 else e0 + ew - v
    if engine == "steam":
        c.rect(min(ex(0), ex(60)), y - 71, max(ex(0), ex(60)), y - 3, body)
        c.rect(min(ex(6), ex(28)), y - 61, max(ex(6), ex(28)), y - 41, WARM if lit else mix(GLASS, SLATE1, 0.3))
        c.rect(min(ex(-6), ex(66)), y - 77, max(ex(-6), ex(66)), y - 69, roof)
        c.rect(min(ex(60), ex(180)), y - 45, max(ex(60), ex(180)), y - 7, body)
        c.circle(ex(180), y - 26, 19, body)
        c.rect(min(ex(140), ex(156)), y - 71, max(ex(140), ex(156)), y - 43, body)
        c.rect(min(ex(136), ex(160)), y - 75, max(ex(136), ex(160)), y - 69, roof)
        c.rect(min(ex(60), ex(180)), y - 21, max(ex(60), ex(180)), y - 15, BRICK)
        c.circle(ex(190), y - 37, 5, AMBER)
        for v, r in ((20, 9), (72, 12), (115, 12)):
            _wheel(c, ex(v), y - 2, r)
        if smoke:
            for k, (dx, dy, r) in enumerate(((0, -12, 10), (-26, -30, 15), (-62, -44, 20), (-108, -54, 25))):
                c.circle(ex(148 + dx), y - 77 + dy, r, Glaze(PAPER, 0.22 - k * 0.04))
    else:
        c.poly([(ex(0), y - 70), (ex(160), y - 70), (ex(200), y - 40), (ex(200), y - 3), (ex(0), y - 3)], body)
        c.poly([(ex(160), y - 66), (ex(195), y - 42), (ex(160), y - 42)], mix(GLASS, PAPER, 0.2))
        c.rect(min(ex(0), ex(200)), y - 20, max(ex(0), ex(200)), y - 14, AMBER)
        c.circle(ex(194), y - 28, 4, light(AMBER, 0.4))
        for v in (30, 60, 140, 170):
            _wheel(c, ex(v), y, 9)


@element("vehicles")
def boat(c, rng, x=430, y=500, w=260, kind=Pick("fishing", "ferry", "rowing", "sail", "steamer"),
         colour=Col("amber:brick:25")):
    """A boat on the water, side-on.
    x, y: middle and the water line
    w: its length
    kind: fishing (wheelhouse and mast), ferry (decks of windows and a funnel), rowing, sail (a sailing
          dinghy) or steamer (a paddle steamer with a funnel and paddle box)
    colour: the hull (a ferry or steamer hull looks best in slate1)"""
    x0, x1 = x - w / 2, x + w / 2
    hd = min(w * 0.17, 52) if kind not in ("rowing", "sail") else w * 0.16
    c.poly([(x0, y - hd), (x1, y - hd), (x1 - w * 0.09, y), (x0 + w * 0.09, y)], colour)
    c.rect(x0 + w * 0.05, y - hd * 0.8, x1 - w * 0.05, y - hd * 0.67, PAPER)
    c.ellipse(x, y + 6, w * 0.48, 5, Glaze(SLATE0, 0.3))
    if kind == "fishing":
        c.rect(x + w * 0.12, y - hd - 38, x + w * 0.35, y - hd, PAPER)
        c.rect(x + w * 0.16, y - hd - 28, x + w * 0.21, y - hd - 16, mix(GLASS, SLATE1, 0.2))
        c.rect(x + w * 0.26, y - hd - 28, x + w * 0.31, y - hd - 16, mix(GLASS, SLATE1, 0.2))
        c.rect(x - w * 0.17, y - hd - 98, x - w * 0.155, y - hd, mix(PAPER, GREY, 0.3))
        c.line(x - w * 0.16, y - hd - 94, x + w * 0.4, y - hd - 38, 1.2, mix(PAPER, GREY, 0.4))
        c.line(x - w * 0.16, y - hd - 94, x0 + w * 0.07, y - hd, 1.2, mix(PAPER, GREY, 0.4))
    elif kind in ("ferry", "steamer"):
        deck = mix(PAPER, GREY, 0.2)
        c.rect(x0 + w * 0.1, y - hd - 42, x1 - w * 0.1, y - hd, deck)
        for wx in range(int(x0 + w * 0.14), int(x1 - w * 0.14), 26):
            c.rect(wx, y - hd - 30, wx + 14, y - hd - 16, mix(GLASS, SLATE1, 0.2))
        c.rect(x0 + w * 0.08, y - hd - 48, x1 - w * 0.08, y - hd - 42, mix(WOOD, PAPER, 0.2))
        c.rect(x + w * 0.15, y - hd - 100, x + w * 0.23, y - hd - 48, BRICK)
        c.rect(x + w * 0.15, y - hd - 100, x + w * 0.23, y - hd - 92, SLATE1)
        if kind == "steamer":
            px = x - w * 0.05
            c.poly(ellipse_pts(px, y - hd + 4, w * 0.13, w * 0.13, 180, 360, 30), mix(AMBER, SLATE1, 0.2))
            for i in range(7):
                a = math.radians(195 + i * 25)
                c.line(px, y - hd + 4, px + math.cos(a) * w * 0.1, y - hd + 4 + math.sin(a) * w * 0.1, 4,
                       mix(AMBER, SLATE1, 0.35))
            c.circle(px, y - hd + 4, w * 0.02, mix(AMBER, SLATE1, 0.35))
    elif kind == "rowing":
        c.line(x - w * 0.1, y - hd, x - w * 0.45, y + 4, 3, WOOD)
        c.line(x + w * 0.1, y - hd, x + w * 0.45, y + 4, 3, WOOD)
    elif kind == "sail":
        c.rect(x - 2, y - hd - w * 0.9, x + 2, y - hd, mix(PAPER, GREY, 0.3))
        c.poly([(x + 4, y - hd - w * 0.88), (x + 4, y - hd - 8), (x + w * 0.42, y - hd - 8)], PAPER)
        c.poly([(x - 4, y - hd - w * 0.7), (x - 4, y - hd - 8), (x - w * 0.34, y - hd - 8)], light(TEAL, 0.3))


@element("vehicles")
def car(c, rng, x=470, y=540, w=170, colour=Col("teal"), facing=Pick("right", "left")):
    """A small car side-on.
    x, y: middle and road line
    w: its length
    colour: the paint
    facing: which way its nose points"""
    d = 1 if facing == "right" else -1
    x0, x1 = x - w / 2, x + w / 2
    c.rect(x0, y - w * 0.28, x1, y - w * 0.08, colour)
    c.poly([(x - d * w * 0.3, y - w * 0.28), (x - d * w * 0.2, y - w * 0.46), (x + d * w * 0.14, y - w * 0.46),
            (x + d * w * 0.28, y - w * 0.28)], colour)
    c.poly([(x - d * w * 0.24, y - w * 0.29), (x - d * w * 0.17, y - w * 0.42), (x + d * w * 0.12, y - w * 0.42),
            (x + d * w * 0.22, y - w * 0.29)], mix(GLASS, PAPER, 0.2))
    c.rect(x - 1.5, y - w * 0.44, x + 1.5, y - w * 0.28, colour)
    c.circle(x + d * w * 0.47, y - w * 0.2, 4, light(AMBER, 0.4))
    for wx in (x0 + w * 0.2, x1 - w * 0.2):
        _wheel(c, wx, y - w * 0.08, w * 0.09)


@element("vehicles")
def bus(c, rng, x=470, y=540, w=320, colour=Col("amber"), facing=Pick("right", "left")):
    """A single-deck bus or coach side-on.
    x, y: middle and road line
    w: its length
    colour: the paint
    facing: which way its front points"""
    d = 1 if facing == "right" else -1
    x0, x1, h = x - w / 2, x + w / 2, w * 0.36
    c.rect(x0, y - h, x1, y - w * 0.06, colour)
    for k in range(6):
        wx = x0 + w * (0.05 + k * 0.13) if d > 0 else x1 - w * (0.18 + k * 0.13)
        c.rect(wx, y - h * 0.85, wx + w * 0.11, y - h * 0.5, mix(GLASS, PAPER, 0.2))
    fx = x1 - w * 0.08 if d > 0 else x0
    c.rect(fx, y - h * 0.85, fx + w * 0.08, y - h * 0.2, mix(GLASS, SLATE1, 0.3))
    c.rect(x0, y - h * 0.35, x1, y - h * 0.3, PAPER)
    for wx in (x0 + w * 0.15, x1 - w * 0.15):
        _wheel(c, wx, y - w * 0.06, w * 0.06)


@element("vehicles")
def bicycle(c, rng, x=470, y=540, s=1.0, colour=Col("brick")):
    """A bicycle side-on, standing.
    x, y: middle and ground line
    s: its size, 1 is about 110 long
    colour: the frame"""
    r = 24 * s
    a, b = (x - 34 * s, y - r), (x + 34 * s, y - r)
    for wx, wy in (a, b):
        c.polyline(ellipse_pts(wx, wy, r - 1.5 * s, r - 1.5 * s, 0, 360, 32), 3 * s, SLATE1)
    pts = [a, (x - 6 * s, y - r), (x + 20 * s, y - r - 30 * s), (x - 14 * s, y - r - 30 * s), (x - 6 * s, y - r)]
    c.polyline(pts, 3 * s, colour)
    c.line(x + 20 * s, y - r - 30 * s, b[0], b[1], 3 * s, colour)
    c.line(x - 14 * s, y - r - 30 * s, a[0], a[1], 3 * s, colour)
    c.line(x - 18 * s, y - r - 38 * s, x - 4 * s, y - r - 38 * s, 4 * s, SLATE1, cap=True)
    c.line(x + 20 * s, y - r - 30 * s, x + 22 * s, y - r - 42 * s, 3 * s, colour)
    c.line(x + 16 * s, y - r - 42 * s, x + 30 * s, y - r - 42 * s, 3 * s, SLATE1, cap=True)


@element("vehicles")
def wagon(c, rng, x=775, y=446, w=100, colour=Col("teal:slate1:20"), lit=False):
    """A painted circus or travelling wagon with a round roof and big wheels.
    x, y: middle and ground line
    w: its length
    colour: the paint
    lit: yes for a warm lit window"""
    x0, x1, top = x - w / 2, x + w / 2, y - w * 0.66
    c.rect(x0, top, x1, y - w * 0.06, colour)
    c.poly(ellipse_pts(x, top + 2, w * 0.55, w * 0.2, 180, 360, 20), mix(SLATE2, GREY, 0.25))
    c.rect(x0 + w * 0.16, top + w * 0.14, x0 + w * 0.44, top + w * 0.38, WARM if lit else mix(GLASS, SLATE1, 0.3))
    c.rect(x0 + w * 0.6, top + w * 0.14, x0 + w * 0.84, y - w * 0.16, mix(colour, SLATE0, 0.3))
    for wx in (x0 + w * 0.2, x1 - w * 0.2):
        c.circle(wx, y - w * 0.02, w * 0.13, mix(PAPER, GREY, 0.4))
        c.circle(wx, y - w * 0.02, w * 0.09, SLATE0)
        c.circle(wx, y - w * 0.02, w * 0.03, mix(PAPER, GREY, 0.4))


@element("vehicles")
def cart(c, rng, x=470, y=520, w=140, colour=Col("wood+10"), load=Col("none")):
    """A two-wheeled hand cart or barrow, with an optional heap of load.
    x, y: middle and ground line
    w: its length
    colour: the wood
    load: colour of its load (hay, apples, sacks), none for empty"""
    x0, x1 = x - w / 2, x + w / 2
    if load:
        c.poly(ellipse_pts(x - w * 0.05, y - w * 0.42, w * 0.4, w * 0.2, 180, 360, 16), load)
    c.rect(x0, y - w * 0.45, x1 - w * 0.1, y - w * 0.22, colour)
    c.line(x1 - w * 0.1, y - w * 0.3, x1 + w * 0.2, y - w * 0.24, 4, colour)
    c.circle(x - w * 0.05, y - w * 0.16, w * 0.16, mix(WOOD, SLATE0, 0.3))
    c.circle(x - w * 0.05, y - w * 0.16, w * 0.05, GREY)


# ---------------------------------------------------------------- people and animals

@element("figures")
def person(c, rng, x=470, y=500, h=150, coat=Col("teal:slate1:25"), skin=Col("paper:amber:35"),
           hat=Pick("none", "cap", "brim", "scarf"), pose=Pick("stand", "walk", "skate", "sit"),
           facing=Pick("right", "left"), accent=Col("brick")):
    """A simple faceless figure (no features, so it points at nobody).
    x, y: middle and the ground (or seat, for sit) line
    h: standing height
    coat: the clothes
    skin: head and hands
    hat: none, cap, brim (a wide hat) or scarf
    pose: stand, walk, skate (leaning forward, on skates) or sit
    facing: which way it turns
    accent: the colour of the hat or scarf"""
    d = 1 if facing == "right" else -1
    s = h / 150
    legs = mix(coat, SLATE0, 0.35)
    hip = y - (0 if pose == "sit" else 62 * s)
    lean = 14 * s * d if pose == "skate" else 0
    if pose == "sit":
        c.line(x, hip - 4 * s, x + d * 40 * s, hip - 4 * s, 12 * s, legs, cap=True)
        c.line(x + d * 40 * s, hip - 4 * s, x + d * 40 * s, hip + 40 * s, 11 * s, legs, cap=True)
    else:
        spread = {"stand": 6, "walk": 16, "skate": 18}[pose] * s
        c.line(x - 5 * s, hip, x - spread, y - 4 * s, 11 * s, legs, cap=True)
        c.line(x + 5 * s, hip, x + spread * (1.2 if pose != "stand" else 1), y - 4 * s, 11 * s, legs, cap=True)
        if pose == "skate":
            for fx in (x - spread, x + spread * 1.2):
                c.line(fx - 14 * s, y, fx + 14 * s, y, 2 * s, SLATE1)
    shoulder = hip - 58 * s
    c.poly([(x - 17 * s, hip + 4 * s), (x - 14 * s + lean, shoulder), (x + 14 * s + lean, shoulder),
            (x + 17 * s, hip + 4 * s)], coat)
    arm = -1 if pose == "walk" else 0
    c.line(x + d * 12 * s + lean, shoulder + 6 * s, x + d * (16 + 10 * arm * -1) * s + lean, hip - 2 * s, 8 * s,
           mix(coat, SLATE0, 0.1), cap=True)
    hx, hy = x + lean * 1.2, shoulder - 15 * s
    c.rect(hx - 4 * s, shoulder - 8 * s, hx + 4 * s, shoulder + 2 * s, skin)
    c.circle(hx, hy, 12 * s, skin)
    if hat == "cap":
        c.poly(ellipse_pts(hx, hy - 3 * s, 12.5 * s, 11 * s, 180, 360, 14), accent)
        c.rect(min(hx, hx + d * 18 * s), hy - 5 * s, max(hx, hx + d * 18 * s), hy - 2 * s, accent)
    elif hat == "brim":
        c.rect(hx - 9 * s, hy - 24 * s, hx + 9 * s, hy - 7 * s, accent)
        c.rect(hx - 19 * s, hy - 9 * s, hx + 19 * s, hy - 5 * s, accent)
    elif hat == "scarf":
        c.rect(hx - 13 * s, shoulder - 4 * s, hx + 13 * s, shoulder + 4 * s, accent)
        c.line(hx - d * 8 * s, shoulder, hx - d * 16 * s, shoulder + 22 * s, 6 * s, accent)


@element("figures")
def duck(c, rng, x=700, y=512, s=1.0, colour=Col("paper"), beak=Col("amber"), facing=Pick("left", "right")):
    """A duck swimming or sitting.
    x, y: its body's centre
    s: its size, 1 is about 40 long
    colour: the body
    beak: the beak
    facing: which way it looks"""
    d = -1 if facing == "left" else 1
    c.ellipse(x, y, 13 * s, 7 * s, colour)
    c.poly([(x - d * 4 * s, y - 5 * s), (x - d * 15 * s, y - 9 * s), (x - d * 13 * s, y - 2 * s)], colour)
    c.circle(x + d * 9 * s, y - 10 * s, 5.5 * s, colour)
    c.poly([(x + d * 14 * s, y - 11 * s), (x + d * 20 * s, y - 9 * s), (x + d * 14 * s, y - 8 * s)], beak)


@element("figures")
def sheep(c, rng, x=640, y=440, s=1.0, facing=Pick("right", "left")):
    """A woolly sheep.
    x, y: its body's centre
    s: its size, 1 is about 70 long
    facing: which way its head is"""
    d = 1 if facing == "right" else -1
    for dx in (-8, 8):
        c.rect(x + dx * s - 2.5 * s, y + 10 * s, x + dx * s + 2.5 * s, y + 30 * s, SLATE1)
    for dx, dy, r in ((-14, 0, 14), (0, -6, 16), (14, 0, 14), (0, 6, 14)):
        c.circle(x + dx * s, y + dy * s, r * s, mix(PAPER, GREY, 0.1))
    c.ellipse(x + 28 * s * d, y - 6 * s, 9 * s, 11 * s, SLATE1)


@element("figures")
def bird(c, rng, x=230, y=580, s=1.0, colour=Col("grey:slate2:25"), facing=Pick("right", "left")):
    """A pigeon or small bird standing on the ground.
    x, y: its body's centre
    s: its size, 1 is about 40 long
    colour: its feathers
    facing: which way it looks"""
    d = 1 if facing == "right" else -1
    c.ellipse(x, y, 11 * s, 6 * s, colour)
    c.circle(x + 10 * s * d, y - 6 * s, 4.5 * s, colour)
    c.poly([(x - 8 * s * d, y - 2 * s), (x - 18 * s * d, y - 6 * s), (x - 10 * s * d, y + 3 * s)], colour)
    c.poly([(x + 14 * s * d, y - 7 * s), (x + 18 * s * d, y - 5 * s), (x + 14 * s * d, y - 4 * s)], AMBER)


@element("figures")
def gull(c, rng, x=640, y=140, s=1.0, colour=Col("paper:grey:20")):
    """A bird flying far off, drawn as a shallow V.
    x, y: its middle
    s: its size, 1 is about 18 wide
    colour: its colour"""
    c.polyline([(x - 9 * s, y - 4 * s), (x, y), (x + 9 * s, y - 4 * s)], 1.8 * s, colour)


@element("figures")
def dog(c, rng, x=470, y=540, s=1.0, colour=Col("wood+20"), facing=Pick("right", "left")):
    """A dog standing side-on.
    x, y: middle and ground line
    s: its size, 1 is about 70 long
    colour: its coat
    facing: which way its head is"""
    d = 1 if facing == "right" else -1
    c.ellipse(x, y - 28 * s, 26 * s, 11 * s, colour)
    for lx in (-18, -10, 12, 20):
        c.rect(x + lx * s - 2.5 * s, y - 24 * s, x + lx * s + 2.5 * s, y, colour)
    c.circle(x + d * 28 * s, y - 42 * s, 9 * s, colour)
    c.ellipse(x + d * 36 * s, y - 39 * s, 7 * s, 4.5 * s, colour)
    c.ellipse(x + d * 24 * s, y - 40 * s, 3.5 * s, 7 * s, mix(colour, SLATE0, 0.3))
    c.line(x - d * 24 * s, y - 32 * s, x - d * 36 * s, y - 46 * s, 3.5 * s, colour, cap=True)


@element("figures")
def cat(c, rng, x=470, y=540, s=1.0, colour=Col("slate2+20")):
    """A cat sitting, seen from behind at a slant.
    x, y: middle and the surface it sits on
    s: its size, 1 is about 40 high
    colour: its fur"""
    c.ellipse(x, y - 12 * s, 12 * s, 13 * s, colour)
    c.circle(x, y - 30 * s, 8 * s, colour)
    c.poly([(x - 7 * s, y - 34 * s), (x - 6 * s, y - 44 * s), (x - 1 * s, y - 37 * s)], colour)
    c.poly([(x + 7 * s, y - 34 * s), (x + 6 * s, y - 44 * s), (x + 1 * s, y - 37 * s)], colour)
    c.polyline([(x + 10 * s, y - 3 * s), (x + 20 * s, y - 2 * s), (x + 24 * s, y - 12 * s)], 3 * s, colour)


@element("figures")
def horse(c, rng, x=470, y=540, s=1.0, colour=Col("wood+5"), facing=Pick("right", "left")):
    """A horse or pony standing side-on.
    x, y: middle and ground line
    s: its size, 1 is about 110 long and 100 high
    colour: its coat
    facing: which way its head is"""
    d = 1 if facing == "right" else -1
    c.ellipse(x, y - 58 * s, 40 * s, 18 * s, colour)
    for lx in (-30, -22, 24, 32):
        c.rect(x + lx * s - 3.5 * s, y - 50 * s, x + lx * s + 3.5 * s, y, colour)
    c.poly([(x + d * 26 * s, y - 70 * s), (x + d * 44 * s, y - 100 * s), (x + d * 54 * s, y - 96 * s),
            (x + d * 42 * s, y - 62 * s)], colour)
    c.ellipse(x + d * 54 * s, y - 92 * s, 14 * s, 7 * s, colour)
    c.poly([(x + d * 30 * s, y - 74 * s), (x + d * 44 * s, y - 102 * s), (x + d * 38 * s, y - 100 * s),
            (x + d * 24 * s, y - 72 * s)], mix(colour, SLATE0, 0.4))
    c.line(x - d * 40 * s, y - 62 * s, x - d * 48 * s, y - 30 * s, 5 * s, mix(colour, SLATE0, 0.4), cap=True)
