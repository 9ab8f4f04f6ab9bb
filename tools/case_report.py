#!/usr/bin/env python3
"""Show the balance of a range of cases at a glance, or print them for a blind reader.

Usage: python3 tools/case_report.py [FIRST-LAST | N ...]          one line per case, then shares per forty
       python3 tools/case_report.py --blind [FIRST-LAST | N ...]  pages, question and options only

Per case: the right option's position and the option count; where the answer is introduced among
the options' subjects (first, middle or last, by where each option's leading name first appears in
the pages; "-" when that cannot be told, as for options that are times or places the pages do not
name); the clue kinds; the question type; the words on each page. The summary groups the cases in
forties as the balance rules do (201-240, 241-280, ...).
"""

import os
import re
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import casefiles as cf  # noqa: E402

def telling_words(name):
    return [re.sub(r"'s$", "", w) for w in re.findall(r"[A-Z][\w'-]+", name) if w.lower() not in cf.TITLES]


def first_mention(name, text, shared=()):
    """Where `name`, or the first of its telling words (not Mr, Mrs, Old..., nor a word in `shared`, such
    as a family name two options have), first appears in `text`."""
    words = [name] + [w for w in telling_words(name) if w not in shared]
    hits = [m.start() for w in words if w for m in [re.search(r"(?<!\w)%s(?!\w)" % re.escape(w), text)] if m]
    return min(hits) if hits else None


def introduced(case):
    """"first", "middle" or "last": where the answer's subject comes among the subjects found; "-" if unknown."""
    text = " ".join(t for t, _ in case.pages)
    names = [cf.leading_name(o) for o in case.options]
    counts = Counter(w for n in names for w in set(telling_words(n)))
    shared = {w for w, k in counts.items() if k > 1}
    at = [first_mention(n, text, shared) for n in names]
    r = case.right_index
    if r is None or at[r] is None:
        return "-"
    found = sorted(a for a in at if a is not None)
    if len(found) < 2 or len(set(found)) != len(found):
        return "-"
    rank = found.index(at[r])
    return "first" if rank == 0 else "last" if rank == len(found) - 1 else "middle"


def row(case):
    if not case.ok:
        return {"number": case.number, "problem": "; ".join(case.problems)}
    r = case.right_index
    return {"number": case.number, "title": case.title, "right": None if r is None else r + 1,
            "options": len(case.options), "introduced": introduced(case), "clue": case.clue, "asks": case.asks,
            "words": [cf.words(t) for t, _ in case.pages]}


def pct(n, total):
    return "%d (%d%%)" % (n, round(100 * n / total)) if total else "0"


def summary(rows, out):
    rows = [r for r in rows if "problem" not in r]
    blocks = {}
    for r in rows:
        first = cf.FIRST_CASE + (r["number"] - cf.FIRST_CASE) // 40 * 40
        blocks.setdefault(first, []).append(r)
    for first, group in sorted(blocks.items()):
        n = len(group)
        out.append("")
        out.append("Cases %d-%d: %d present" % (first, first + 39, n))
        intro = Counter(r["introduced"] for r in group)
        out.append("  answer introduced: first %s, middle %s, last %s, cannot tell %s"
                   % tuple(pct(intro[k], n) for k in ("first", "middle", "last", "-")))
        by_count = Counter((r["options"], r["right"]) for r in group)
        positions = Counter(r["right"] for r in group)
        out.append("  right option at: " + ", ".join("%d: %s" % (p, pct(positions[p], n)) for p in range(1, 5)))
        for k in range(2, 5):
            total = sum(v for (c, _), v in by_count.items() if c == k)
            if total:
                out.append("    of %d options (%d cases): %s" % (k, total, ", ".join(
                    "%d: %d" % (p, by_count[(k, p)]) for p in range(1, k + 1))))
        asks = Counter(r["asks"] for r in group)
        out.append("  asks: " + ", ".join("%s %d" % (k, v) for k, v in asks.most_common())
                   + "; not who: %s (at least a quarter)" % pct(n - asks["who"], n))
        main = Counter(r["clue"][0] if r["clue"] else "-" for r in group)
        limit = max(1, round(n / 8))
        out.append("  main clue: " + ", ".join("%s %d%s" % (k, v, "!" if v > limit else "")
                                               for k, v in main.most_common())
                   + " (! more than about one in eight: %d)" % limit)
        two = sum(1 for r in group if len(r["clue"]) == 2)
        words = [w for r in group for w in r["words"]]
        out.append("  two clue kinds: %d; pages per case: %s; words per page: %d to %d, mean %d"
                   % (two, ", ".join("%d: %d" % kv for kv in sorted(Counter(len(r["words"]) for r in group).items())),
                      min(words), max(words), round(sum(words) / len(words))))


def report(numbers):
    out = ["case  title                            right  intro   clue               asks   words"]
    rows = []
    for n in numbers:
        r = row(cf.Case(n))
        rows.append(r)
        if "problem" in r:
            out.append("%d   %s" % (n, r["problem"]))
            continue
        out.append("%d   %-32s %s/%d    %-7s %-18s %-6s %s" % (
            n, r["title"][:32], r["right"] or "?", r["options"], r["introduced"], " ".join(r["clue"]) or "-",
            r["asks"] or "-", " ".join(str(w) for w in r["words"])))
    summary(rows, out)
    return "\n".join(out) + "\n"


def blind(numbers):
    """Pages, question and options, numbered as a player sees them: nothing that marks the answer."""
    out = []
    for n in numbers:
        case = cf.Case(n)
        if not case.ok:
            out.append("Case %d: %s\n" % (n, "; ".join(case.problems)))
            continue
        out.append("Case %d: %s\n" % (n, case.title))
        for i, (text, _) in enumerate(case.pages, 1):
            out.append("Page %d. %s\n" % (i, text))
        out.append("Question: %s" % case.question)
        for i, option in enumerate(case.options, 1):
            out.append("  %d. %s" % (i, option))
        out.append("\n")
    return "\n".join(out)


def main(argv):
    flags, args = cf.command_line(argv, ("--blind",), __doc__)
    numbers = cf.parse_range(args)
    sys.stdout.write(blind(numbers) if "--blind" in flags else report(numbers))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
