"""Reading a scene description (tools/pictures/scenes/case-NNN.txt) and drawing it.

One element per line, `name key=value ...`, drawn in order, the first line at the back. A value
with commas makes the line draw once per item ("tree x=60,250,700"); other values then repeat,
and a shorter list repeats its last item. "#" starts a comment.
"""

import inspect
import random

from .canvas import Canvas, parse_colour
from .elements import ELEMENTS, Col, Cols, Pick, params_of

TRUE, FALSE = ("yes", "true", "on"), ("no", "false", "off")


class SceneError(ValueError):
    pass


def _value(default, text):
    if isinstance(default, bool):
        if text in TRUE or text in FALSE:
            return text in TRUE
        raise ValueError("%r is not yes or no" % text)
    if isinstance(default, (int, float)):
        try:
            return float(text)
        except ValueError:
            raise ValueError("%r is not a number" % text) from None
    if isinstance(default, Cols):
        if text == "none":
            return None
        return [parse_colour(t) for t in text.split("/")]
    if isinstance(default, Col):
        return parse_colour(text)
    if isinstance(default, Pick):
        if text not in default.options:
            raise ValueError("%r is not one of: %s" % (text, ", ".join(default.options)))
        return text
    return text


def parse(text, source="scene"):
    """A list of (line number, element name, [kwargs for each copy]); SceneError names the line."""
    items = []
    for lineno, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = "%s line %d" % (source, lineno)
        words = line.split()
        name = words[0]
        if name not in ELEMENTS:
            raise SceneError("%s: no element %r (see tools/pictures/FORMAT.md)" % (where, name))
        fn = ELEMENTS[name][1]
        defaults = params_of(fn)
        real = {k.rstrip("_"): k for k in list(inspect.signature(fn).parameters)[2:]}
        lists = {}
        for word in words[1:]:
            key, eq, val = word.partition("=")
            if not eq or not val:
                raise SceneError("%s: %r is not key=value" % (where, word))
            if key not in defaults:
                raise SceneError("%s: %s has no %r (it has: %s)" % (where, name, key, " ".join(defaults)))
            try:
                lists[real[key]] = [_value(defaults[key], v.lower()) for v in val.split(",")]
            except ValueError as e:
                raise SceneError("%s: %s=%s: %s" % (where, key, val, e)) from None
        for key, d in defaults.items():
            if real[key] not in lists:
                lists[real[key]] = [_value(d, d) if isinstance(d, str) else d]
        copies = max(len(v) for v in lists.values())
        items.append((lineno, name, [{k: v[min(i, len(v) - 1)] for k, v in lists.items()} for i in range(copies)]))
    if not items:
        raise SceneError("%s: no elements" % source)
    return items


def draw(items, number):
    """Draws parsed items on a fresh canvas. Each copy of an element gets its own fixed random
    stream, so editing one line leaves the scatter of every other line as it was."""
    canvas = Canvas()
    seen = {}
    for _, name, copies in items:
        fn = ELEMENTS[name][1]
        for kwargs in copies:
            k = seen[name] = seen.get(name, 0) + 1
            fn(canvas, random.Random("%d/%s/%d" % (number, name, k)), **kwargs)
    return canvas


def reference():
    """The element reference of FORMAT.md, in markdown, from the elements' own documentation."""
    out = []
    group = None
    groups = list(dict.fromkeys(g for g, _ in ELEMENTS.values()))
    for name, (g, fn) in sorted(ELEMENTS.items(), key=lambda e: groups.index(e[1][0])):
        if g != group:
            out.append("\n### %s\n" % g.capitalize())
            group = g
        doc = inspect.getdoc(fn).splitlines()
        out.append("**`%s`**: %s\n" % (name, doc[0]))
        defaults = params_of(fn)
        for line in doc[1:]:
            if ":" not in line:
                out[-1] = out[-1].rstrip("\n") + " " + line.strip() + "\n"
                continue
            keys, text = line.split(":", 1)
            shown = []
            for key in keys.split(","):
                key = key.strip()
                if key not in defaults:
                    raise SystemExit("%s documents %r, which it does not take" % (name, key))
                d = defaults[key]
                shown.append("`%s=%s`" % (key, ("yes" if d else "no") if isinstance(d, bool)
                                          else ("%g" % d) if isinstance(d, (int, float)) else d))
            out.append("- %s: %s" % (", ".join(shown), text.strip()))
        undocumented = set(defaults) - {k.strip() for line in doc[1:] if ":" in line for k in line.split(":", 1)[0].split(",")}
        if undocumented:
            raise SystemExit("%s does not document %s" % (name, ", ".join(sorted(undocumented))))
        out.append("")
    return "\n".join(out).strip() + "\n"
