"""The balance of a set of cases: the shares a player who does not read could exploit.

Each goal is measured over the cases it is about: the alone-suspect and kind shares over each forty
(201-240, 241-280, ...), the rest over the whole game. A goal is only held against cases that cover
all it is about (a whole forty, or all 200); over a smaller range its figure is shown for the writer.
"""

from collections import Counter

import casefiles as cf

BLOCK = 40
MOST_WITHHELD = 6
LEAST_INNOCENT_REPEATERS = 2
ALONE_RATIO = (0.7, 1.3)
MOST_TOLD_MARGIN = 0.10  # around chance
NAMES_WITNESS_MARGIN = 0.10  # above chance
TRAIT_MARGIN = 0.15  # above chance
POSITION_BAND = (0.6, 1.4)  # of a fair share, for option counts with enough cases
POSITION_MIN_CASES = 20
MOST_OF_ONE_CLUE = 10  # per forty, a case with two kinds counting for each
MOST_WHO_SHARE = 0.70  # per forty
# The difficulty curve: (first, last, levels, least share of the cases at those levels).
CURVE = ((201, 240, (1, 2), 0.75), (241, 320, (2, 3), 0.6), (321, 400, (3, 4, 5), 0.75))
LEAST_HARD = 20  # cases at level 4 or 5 in the game
HARD = (4, 5)


def blocks(numbers):
    out = {}
    for n in numbers:
        first = cf.FIRST_CASE + (n - cf.FIRST_CASE) // BLOCK * BLOCK
        out.setdefault(first, []).append(n)
    return out


def people(case):
    """(option index, attrs) of every option with a subject, or [] when the right one has none."""
    right = case.right_index
    if right is None or not case.option_attrs[right].get("subject"):
        return []
    return [(i, a) for i, a in enumerate(case.option_attrs) if a.get("subject")]


class Goal:
    def __init__(self, name, figure, held, applies):
        self.name, self.figure, self.held, self.applies = name, figure, held, applies

    def line(self):
        mark = "ok" if self.held else ("MISSED" if self.applies else "off goal (not held: range too small)")
        return "  %-58s %s  [%s]" % (self.name, self.figure, mark)


def share(part, whole):
    return part / whole if whole else 0.0


def alone_goal(cases, label, applies):
    guilty = Counter()
    count = Counter()
    for c in cases:
        for i, a in people(c):
            side = "alone" if a.get("alibi") in cf.UNCONFIRMED else "other"
            count[side] += 1
            guilty[side] += i == c.right_index
    alone, other = share(guilty["alone"], count["alone"]), share(guilty["other"], count["other"])
    ratio = alone / other if other else 0.0
    lo, hi = ALONE_RATIO
    figure = "alone %d/%d guilty, others %d/%d: %.2fx (goal %.1f-%.1fx)" % (
        guilty["alone"], count["alone"], guilty["other"], count["other"], ratio, lo, hi)
    return Goal("%s: unwitnessed suspects guilty as often as others" % label, figure,
                lo <= ratio <= hi, applies)


def kinds_goals(cases, label, applies):
    clue = Counter(k for c in cases for k in c.clue)
    asks = Counter(c.asks for c in cases)
    top_clue = clue.most_common(1)[0] if clue else ("-", 0)
    who = share(asks["who"], len(cases))
    return [
        Goal("%s: clue kinds (most of one %d)" % (label, MOST_OF_ONE_CLUE),
             " ".join("%s %d" % kv for kv in sorted(clue.items())), top_clue[1] <= MOST_OF_ONE_CLUE, applies),
        Goal("%s: question kinds (who at most %d %%)" % (label, MOST_WHO_SHARE * 100),
             " ".join("%s %d" % kv for kv in sorted(asks.items())), who <= MOST_WHO_SHARE, applies),
    ]


def most_told_goal(cases, applies, quoted_only=False):
    told_most, chance, counted = 0.0, 0.0, 0
    for c in cases:
        if c.asks not in ("who", "lie") or not people(c):
            continue
        words = cf.subject_words(c, quoted_only)
        told = {i: words[i] for i, _ in people(c)}
        top = max(told.values())
        leaders = [i for i, w in told.items() if w == top]
        told_most += (c.right_index in leaders) / len(leaders)
        chance += 1 / len(told)
        counted += 1
    s, ch = share(told_most, counted), share(chance, counted)
    return Goal("the culprit %s about as often as chance" % ("says the most in quotes" if quoted_only else
                                                           "is the most-told suspect"),
                "%.1f of %d cases (%.0f %%), chance %.0f %% (goal +-%d points)" % (
                    told_most, counted, s * 100, ch * 100, MOST_TOLD_MARGIN * 100),
                abs(s - ch) <= MOST_TOLD_MARGIN + 1e-9, applies)


def withheld_goals(cases, applies):
    used, innocent = [], []
    for c in cases:
        text = " ".join(t for t, _ in c.pages)
        if cf.WITHHELD_TEXT.search(text) or "withheld" in c.attrs.get("devices", "").split():
            used.append(c.number)
            if any("repeats-withheld" in c.option_devices(i) and i != c.right_index
                   for i in range(len(c.options))):
                innocent.append(c.number)
    return [
        Goal("a withheld detail (\"told nobody\") at most %d times" % MOST_WITHHELD,
             "%d: %s" % (len(used), " ".join(map(str, used)) or "-"), len(used) <= MOST_WITHHELD, applies),
        Goal("... and at least %d times repeated by an innocent" % LEAST_INNOCENT_REPEATERS,
             "%d: %s" % (len(innocent), " ".join(map(str, innocent)) or "-"),
             len(innocent) >= min(LEAST_INNOCENT_REPEATERS, len(used)), applies),
    ]


def device_goal(cases, device, margin, applies):
    guilty, chance, count = 0, 0.0, 0
    for c in cases:
        ps = people(c)
        for i, _ in ps:
            if device in c.option_devices(i):
                count += 1
                guilty += i == c.right_index
                chance += 1 / len(ps)
    s, ch = share(guilty, count), share(chance, count)
    return Goal("a suspect with %s is guilty no more than chance + %d points" % (device, margin * 100),
                "%d of %d (%.0f %%), chance %.0f %%" % (guilty, count, s * 100, ch * 100),
                s <= ch + margin + 1e-9, applies)


def position_goals(cases, applies):
    goals = []
    for k in sorted({len(c.options) for c in cases}):
        with_k = [c for c in cases if len(c.options) == k and c.right_index is not None]
        at = Counter(c.right_index + 1 for c in with_k)
        fair = len(with_k) / k
        lo, hi = POSITION_BAND
        held = len(with_k) < POSITION_MIN_CASES or all(lo * fair <= at[p] <= hi * fair for p in range(1, k + 1))
        goals.append(Goal("right option's position among %d options (%.1f-%.1fx fair)" % (k, lo, hi),
                          " ".join("%d:%d" % (p, at[p]) for p in range(1, k + 1)), held, applies))
    return goals


def curve_goals(cases):
    goals = []
    levels = {c.number: c.level for c in cases}
    for first, last, wanted, least in CURVE:
        span = [levels[n] for n in range(first, last + 1) if n in levels and levels[n] is not None]
        applies = all(n in levels for n in range(first, last + 1))
        got = share(sum(v in wanted for v in span), len(span))
        goals.append(Goal("levels %d-%d mostly %s (at least %d %%)" % (
            first, last, "-".join(map(str, (wanted[0], wanted[-1]))), least * 100),
            "%s (%.0f %%)" % (" ".join("%d:%d" % kv for kv in sorted(Counter(span).items())), got * 100),
            got >= least if span else True, applies))
    return goals


def report(cases):
    """(lines, number of goals missed) for these parsed cases."""
    by_number = {c.number: c for c in cases}
    whole = all(n in by_number for n in range(cf.FIRST_CASE, cf.LAST_CASE + 1))
    lines, goals = [], []
    for first, numbers in sorted(blocks(by_number).items()):
        full = len(numbers) == BLOCK
        label = "%d-%d" % (first, first + BLOCK - 1)
        block = [by_number[n] for n in numbers]
        goals.append(alone_goal(block, label, full))
        goals.extend(kinds_goals(block, label, full))
    goals.append(most_told_goal(cases, whole))
    goals.append(most_told_goal(cases, whole, quoted_only=True))
    goals.extend(withheld_goals(cases, whole))
    goals.append(device_goal(cases, "names-witness", NAMES_WITNESS_MARGIN, whole))
    goals.append(device_goal(cases, "trait", TRAIT_MARGIN, whole))
    goals.extend(position_goals(cases, whole))
    goals.extend(curve_goals(cases))
    hard = sum(c.level in HARD for c in cases)
    goals.append(Goal("cases at level 4-5 (at least %d in the game)" % LEAST_HARD, str(hard),
                      hard >= LEAST_HARD, whole))
    options = Counter(len(c.options) for c in cases)
    lines.append("balance of %d cases (options per case: %s)" % (
        len(cases), " ".join("%d:%d" % kv for kv in sorted(options.items()))))
    lines.extend(g.line() for g in goals)
    missed = sum(1 for g in goals if g.applies and not g.held)
    return lines, missed


def told_shares(case):
    """Each subject's share of the words told about the suspects, for the report."""
    words = cf.subject_words(case)
    total = sum(w for w in words if w)
    return [None if w is None else share(w, total) for w in words]
