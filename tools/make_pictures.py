#!/usr/bin/env python3
"""Draw the case pictures from their scene descriptions.

Each tools/pictures/scenes/case-NNN.txt (format: tools/pictures/FORMAT.md) becomes a 940 x 600 PNG,
assets/cases/pictures/case-NNN.png. Only the standard library is used and every random choice comes
from a fixed seed, so re-running produces byte-identical files.

Usage: python3 tools/make_pictures.py [NNN | FIRST-LAST ...]   draw these cases (all scenes when none)
       python3 tools/make_pictures.py --check [NNN ...]        only read the descriptions, report mistakes
       python3 tools/make_pictures.py --verify [NNN ...]       report pictures that differ from what their scene draws
       python3 tools/make_pictures.py --reference              rewrite the element reference in FORMAT.md
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from casefiles import ASSETS, SCENES_DIR, command_line, parse_range  # noqa: E402
from pictures import scene  # noqa: E402
from pictures.canvas import png_bytes, write_png  # noqa: E402

OUT_DIR = os.path.join(ASSETS, "cases", "pictures")
FORMAT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures", "FORMAT.md")
MARKER = "<!-- element reference: generated below -->\n"


def format_with_reference():
    """FORMAT.md as it should read: its hand-written part, then the reference from the code."""
    with open(FORMAT, encoding="utf-8") as f:
        text = f.read()
    if MARKER not in text:
        raise SystemExit("%s has lost the line %r" % (FORMAT, MARKER.strip()))
    return text[:text.index(MARKER) + len(MARKER)] + "\n" + scene.reference()


def scene_numbers():
    return sorted(int(m.group(1)) for m in (re.fullmatch(r"case-(\d+)\.txt", n) for n in os.listdir(SCENES_DIR)) if m)


def main(argv):
    flags, args = command_line(argv, ("--reference", "--check", "--verify"), __doc__)
    if "--reference" in flags:
        text = format_with_reference()
        with open(FORMAT, "w", encoding="utf-8") as f:
            f.write(text)
        print("rewrote the element reference in tools/pictures/FORMAT.md")
        return 0
    check_only, verify = "--check" in flags, "--verify" in flags
    numbers = parse_range(args, default_all=False) or scene_numbers()
    failed = 0
    os.makedirs(OUT_DIR, exist_ok=True)
    for number in numbers:
        name = "case-%d.txt" % number
        try:
            with open(os.path.join(SCENES_DIR, name), encoding="utf-8") as f:
                items = scene.parse(f.read(), name)
            if check_only:
                continue
            canvas = scene.draw(items, number)
        except (OSError, scene.SceneError) as e:
            print(e if isinstance(e, scene.SceneError) else "%s: cannot read (%s)" % (name, e.strerror))
            failed += 1
            continue
        out = os.path.join(OUT_DIR, "case-%d.png" % number)
        if verify:
            try:
                with open(out, "rb") as f:
                    same = f.read() == png_bytes(canvas.to_rgb_rows())
            except OSError:
                same = False
            if not same:
                print("assets/cases/pictures/case-%d.png is not what %s draws: run make_pictures.py %d" % (number, name, number))
                failed += 1
            continue
        size = write_png(out, canvas.to_rgb_rows())
        print("case-%d.png  %6d bytes  %3d colours" % (number, size, len(canvas.pal)))
    if verify and not args:
        for name in sorted(os.listdir(OUT_DIR)):
            m = re.fullmatch(r"case-(\d+)\.png", name)
            if m and int(m.group(1)) not in numbers:
                print("assets/cases/pictures/%s has no scene description" % name)
                failed += 1
    if check_only and not failed:
        print("%d scene description%s read without a mistake" % (len(numbers), "" if len(numbers) == 1 else "s"))
    if verify and not failed:
        print("%d picture%s match their scenes" % (len(numbers), "" if len(numbers) == 1 else "s"))
    if failed:
        print("%d of %d scene%s %s" % (failed, len(numbers), "" if len(numbers) == 1 else "s",
                                      "out of date or unreadable" if verify else "not drawn"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
