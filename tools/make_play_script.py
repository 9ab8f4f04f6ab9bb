#!/usr/bin/env python3
"""Write the play-through script: a fresh install plays every case from 201 on, page by page.

The script presses each case's right option as its file marks it, checks the progress keys after
each case, closes the rating prompt where the game shows one, and after the last case checks where
the game goes: the episode list ("LevelMenu") after case 400. While later case files are still
missing, the run ends on the last one present.

Usage: python3 tools/make_play_script.py           write tests/scripts/play_cases_201_to_400.txt
       python3 tools/make_play_script.py --check   exit 1 if that file is not what the cases make now
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import casefiles as cf  # noqa: E402

SCRIPT = os.path.join(cf.ROOT, "tests", "scripts", "play_cases_201_to_400.txt")
# Continuing after these cases asks for a rating first (the case screen's rateLevels); a fresh
# install has not rated, so the prompt shows each time and its close button goes on.
RATE_PROMPT_AFTER = (205, 215, 225)


def cases_in_order():
    """The cases a player meets from 201 on: up to the first number with no file."""
    out = []
    n = cf.FIRST_CASE
    while n <= cf.LAST_CASE:
        case = cf.Case(n)
        if case.problems == ["the file is missing"]:
            break
        if not case.ok or case.right_index is None:
            raise SystemExit("case-%d.xml: %s" % (n, "; ".join(case.problems) or "no single right option"))
        out.append(case)
        n += 1
    return out


def press(name):
    """A control ignores presses in its first 0.15 s on screen, so the script waits, as a player would."""
    return ["wait 0.15", "press %s" % name]


def script(cases):
    if not cases:
        raise SystemExit("no case-%d.xml to start from" % cf.FIRST_CASE)
    last = cases[-1].number
    lines = ["# A fresh install plays every case from %d to %d from the boot screen, page by page, pressing"
             % (cf.FIRST_CASE, last),
             "# each case's right option. Written by tools/make_play_script.py from the case files: do not edit.",
             "wait 1", "frames 1"]
    for done, case in enumerate(cases, 1):
        n = case.number
        lines += ["# case %d" % n, "expect-scene Episode%d" % (n - 200), "expect-text txt-Progress %d" % n]
        for page in range(1, len(case.pages) + 1):
            lines += ["expect-visible page-%d" % page] + press("btnNext")
        lines += press("option-%d" % (case.right_index + 1)) + [
                  'expect-key "Episode %d result" 1' % n,
                  'expect-key "Total Completed levels" %d' % done,
                  'expect-key "Current Level" %d' % (n + 1),
                  "wait 1"]
        if n == last:
            lines += ['expect-key "Max Complete Level" %d' % n, 'expect-key "Episode %d unlock" 1' % (n + 1),
                      "expect-text txtPoints 3"]
            if n < cf.LAST_CASE:
                # Later cases are still being written: end here, so that a new case file leaves
                # this script valid (only shorter than it could be) until it is written again.
                lines.append("# The run ends at the last case file present; case %d follows later." % (n + 1))
                break
        lines += press("btnContinue")
        if n in RATE_PROMPT_AFTER:
            lines += ["# the rating prompt comes first after this case"] + press("ratePanel/btnClose")
        lines.append("frames 1")
    if last == cf.LAST_CASE:
        lines += ["# After the last case the game opens the episode list.", "expect-scene LevelMenu"]
    return "\n".join(lines) + "\n"


def main(argv):
    flags, args = cf.command_line(argv, ("--check",), __doc__)
    if args:
        raise SystemExit(__doc__.strip())
    text = script(cases_in_order())
    if "--check" in flags:
        try:
            with open(SCRIPT, encoding="utf-8") as f:
                current = f.read() == text
        except OSError:
            current = False
        if not current:
            print("%s is not what the case files make now: run python3 tools/make_play_script.py"
                  % os.path.relpath(SCRIPT, cf.ROOT))
            return 1
        print("the play script is current")
        return 0
    with open(SCRIPT, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %s" % os.path.relpath(SCRIPT, cf.ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
