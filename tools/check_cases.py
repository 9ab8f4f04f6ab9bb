#!/usr/bin/env python3
"""Check case files against the agreed limits before they are committed.

Usage: python3 tools/check_cases.py [FIRST-LAST | N ...] [--pictures-pending]

With no range, every case file present is checked. Each problem is one line naming the file; the
exit status is 1 if there is any. --pictures-pending turns a missing picture (PNG or its scene
description) into a warning, for cases whose pictures are not drawn yet. Titles are compared with
every case file present, not only the range.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import casefiles as cf  # noqa: E402


def check(case, pictures_pending):
    """Returns (errors, warnings) for one case, as lists of sentences."""
    errors, warnings = list(case.problems), []
    if case.problems:
        return errors, warnings
    n = case.number

    number = case.attrs.get("number", "")
    if number != str(n):
        errors.append("number=%r, but the file is case-%d.xml" % (number, n))
    if not case.title:
        errors.append("no title")
    unknown = sorted(set(case.attrs) - {"number", "title", "clue", "asks"})
    if unknown:
        warnings.append("unknown attributes on <case>: %s" % ", ".join(unknown))
    if case.extra_elements:
        warnings.append("unknown elements: %s" % ", ".join(sorted(set(case.extra_elements))))

    if not case.clue:
        errors.append("no clue attribute (one or two of: %s)" % " ".join(cf.CLUES))
    else:
        bad = [k for k in case.clue if k not in cf.CLUES]
        if bad:
            errors.append("clue kind %s not in the list: %s" % (" ".join(bad), " ".join(cf.CLUES)))
        if len(case.clue) > 2 or len(set(case.clue)) != len(case.clue):
            errors.append("clue must be one or two different kinds, got %r" % " ".join(case.clue))
    if not case.asks:
        errors.append("no asks attribute (one of: %s)" % " ".join(cf.ASKS))
    elif case.asks not in cf.ASKS:
        errors.append("asks=%r not in the list: %s" % (case.asks, " ".join(cf.ASKS)))

    lo, hi = cf.PAGES
    if not lo <= len(case.pages) <= hi:
        errors.append("%d pages (%d to %d)" % (len(case.pages), lo, hi))
    lo, hi = cf.WORDS
    want = cf.picture_ref(n)
    for i, (text, picture) in enumerate(case.pages, 1):
        w = cf.words(text)
        if not lo <= w <= hi:
            errors.append("page %d has %d words (%d to %d)" % (i, w, lo, hi))
        if picture is None:
            errors.append("page %d has no picture attribute (picture=\"%s\")" % (i, want))
        elif picture != want:
            errors.append("page %d shows %r, not its own picture %r" % (i, picture, want))

    png = os.path.join(cf.ASSETS, want)
    scene = os.path.join(cf.SCENES_DIR, "case-%d.txt" % n)
    missing = []
    if not os.path.exists(png):
        missing.append("assets/%s is missing" % want)
    elif cf.png_size(png) != cf.PICTURE_SIZE:
        errors.append("assets/%s is not a %dx%d PNG" % ((want,) + cf.PICTURE_SIZE))
    if not os.path.exists(scene):
        missing.append("its scene description tools/pictures/scenes/case-%d.txt is missing" % n)
    (warnings if pictures_pending else errors).extend(missing)

    if not case.question:
        errors.append("no question")
    lo, hi = cf.OPTIONS
    if not lo <= len(case.options) <= hi:
        errors.append("%d options (%d to %d)" % (len(case.options), lo, hi))
    if any(not o for o in case.options):
        errors.append("an option is empty")
    if len(set(o.lower() for o in case.options)) != len(case.options):
        errors.append("two options read the same")
    odd = [v for v in case.right_values if v != "true"]
    if odd:
        errors.append("right=%r: mark the right option with right=\"true\" and the others not at all" % odd[0])
    if len(case.right) != 1:
        errors.append("exactly one option must be right, %d are" % len(case.right))
    if not case.solution:
        errors.append("no solution")
    else:
        sentences = len(re.findall(r"[.!?](?:[\"')\u201d\u2019]*)(?=\s|$)", case.solution))
        if sentences > 3:
            warnings.append("the solution has %d sentences (1 to 3)" % sentences)
    return errors, warnings


def main(argv):
    flags, args = cf.command_line(argv, ("--pictures-pending",), __doc__)
    pending = "--pictures-pending" in flags
    numbers = cf.parse_range(args)
    if not numbers:
        print("no case files found")
        return 1

    # Titles are unique over every file present, whatever the range.
    titles = {}
    for n in sorted(set(cf.present_numbers()) | set(numbers)):
        c = cf.Case(n)
        if c.ok and c.title:
            titles.setdefault(c.title.lower(), []).append(n)

    error_count = 0
    for n in numbers:
        case = cf.Case(n)
        errors, warnings = check(case, pending)
        if case.ok and case.title:
            others = [m for m in titles.get(case.title.lower(), []) if m != n]
            if others:
                errors.append("title %r is also the title of %s" % (case.title, ", ".join("case-%d" % m for m in others)))
        name = "case-%d.xml" % n
        for e in errors:
            print("%s: %s" % (name, e))
        for w in warnings:
            print("%s: warning: %s" % (name, w))
        error_count += len(errors)
    print("%d case%s checked, %d problem%s" % (len(numbers), "" if len(numbers) == 1 else "s", error_count,
                                              "" if error_count == 1 else "s"))
    return 1 if error_count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
