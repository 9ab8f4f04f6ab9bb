#!/usr/bin/env python3
"""How far a player gets who does not follow the story: surface rules fitted on cases with answers.

Usage: python3 tools/pattern_hunt.py [--cases DIR] [--verbose]

Each option gets features read off the text alone, never by reasoning about the story: its position
and length, and for a person (the name the option leads with) how many words the pages tell about
them, how much they say in quotes, whether they were alone or had a witness, whether they repeat a
detail Corvain kept back, send him to a witness, show proof nobody asked for, carry a trait, look
nervous, where they are introduced and whether they are named last. The writers' notes on the files
(subject, alibi, devices, level ...) are never read: only pages, question, options and the right mark.

A naive-Bayes score is fitted on the training cases (sixty, spread over the game: TRAIN below) and the
best-scoring option is picked in every other case. The program prints the training and held-out
accuracy, the held-out accuracy per forty beside chance (the mean of 1 / options), and the features
that beat chance most on the held-out cases. A case set without tells gives held-out figures near
chance; the goal is at most 40 %.
"""

import math
import os
import re
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import casefiles as cf  # noqa: E402

TRAIN = [n for first in (201, 241, 281, 321, 361) for n in range(first, first + 12)]
BLOCK = 40

TITLES = cf.TITLES | {"grandpa", "grandma", "father", "mother", "brother", "sister"}
PLACE_WORDS = {"in", "on", "at", "by", "under", "inside", "behind", "through", "between", "before", "after",
               "from", "with", "into", "over", "near", "during", "when", "while", "up", "down", "out"}
STOP = set("the a an and or of to in on at by for with from that this was were is it its his her he she "
           "they them their had has have been not no but as into over after before when then than so "
           "said says who what which there here all one two three four five".split())
ALONE = re.compile(r"\b(alone|nobody saw|no one saw|by myself|on my own|by himself|by herself|nobody (?:can|could) "
                   r"(?:say|prove|confirm)|no witness|nobody else was)\b", re.I)
WITNESSED = re.compile(r"\b(saw (?:him|her)|agreed|confirmed|vouched|with (?:his|her) (?:wife|husband|friend|sister|"
                       r"brother|family)|all afternoon|all morning|all evening|the whole time|never left)\b", re.I)
PROOF = re.compile(r"\b(ticket|receipt|photo|photograph|stamp|log|record|signed|camera|timetable)\b", re.I)
SHOWED = re.compile(r"\b(showed|held up|pulled out|handed|took out)\b", re.I)
NAMES_WITNESS = re.compile(r"\b(ask [A-Z][a-z]+|[A-Z][a-z]+ (?:saw|will tell|can tell)|ask (?:him|her|them))\b")
TRAIT = re.compile(r"\b(cannot|can't|could not|couldn't|allergic|afraid|never learned|left-handed|right-handed|"
                   r"colour-blind|blind|deaf|hates?|always|never)\b", re.I)
NERVOUS = re.compile(r"\b(pale|nervous|quickly|sweat\w*|stammer\w*|blush\w*|looked away|fidget\w*|shaking|"
                     r"hurried|too quickly|glanced|frown\w*)\b", re.I)
QUOTE = re.compile(r"[\"\u201c]([^\"\u201c\u201d]*)[\"\u201d]")


def name_forms(option):
    """The name an option leads with and the short forms the pages may use for it."""
    name = cf.leading_name(option)
    words = name.split()
    # A name is capitalised words after any titles: "In the rain barrel" is a place, not a person.
    if not words or any(not w[:1].isupper() and w.lower() not in TITLES for w in words) \
            or words[0].lower() in PLACE_WORDS:
        return []
    forms = {name}
    core = [w for w in words if w.lower() not in TITLES]
    if core:
        forms.add(core[0])
        forms.add(core[-1])
        if len(words) > len(core):
            forms.add(" ".join(words[: len(words) - len(core) + 1]))  # "Mr Pellow"
    return sorted((f for f in forms if f[:1].isupper() and len(f) > 1), key=len, reverse=True)


def content_words(text):
    return {w for w in re.findall(r"[a-z']+", text.lower()) if len(w) > 3 and w not in STOP}


class Options:
    """The surface features of every option of one case."""

    def __init__(self, case):
        self.case = case
        self.k = len(case.options)
        self.features = [set() for _ in range(self.k)]
        self.add_shape()
        forms = [name_forms(o) for o in case.options]
        people = [i for i, f in enumerate(forms) if f and self.named(f)]
        if len(people) == self.k:
            self.add_people(forms)
        else:
            self.add_things()

    def named(self, forms):
        story = " ".join(t for t, _ in self.case.pages)
        return any(re.search(r"\b%s\b" % re.escape(f), story) for f in forms)

    def mark_extremes(self, values, name):
        hi, lo = max(values), min(values)
        if hi == lo:
            return
        for i, v in enumerate(values):
            if v == hi:
                self.features[i].add("most " + name)
            if v == lo:
                self.features[i].add("least " + name)

    def add_shape(self):
        for i in range(self.k):
            self.features[i].add("position %d of %d" % (i + 1, self.k))
            if i == self.k - 1:
                self.features[i].add("last position")
        self.mark_extremes([len(o) for o in self.case.options], "option length")
        title = content_words(self.case.title)
        for i, o in enumerate(self.case.options):
            if title & content_words(o):
                self.features[i].add("shares a title word")

    def add_things(self):
        story = " ".join(t for t, _ in self.case.pages).lower()
        overlap = [sum(story.count(w) for w in content_words(o)) for o in self.case.options]
        self.mark_extremes(overlap, "echoed by the pages")
        numbers = [bool(re.search(r"\d|half|quarter|o'clock", o)) for o in self.case.options]
        for i, n in enumerate(numbers):
            if n:
                self.features[i].add("a time or number")

    def add_people(self, forms):
        patterns = [re.compile(r"\b(?:%s)\b" % "|".join(map(re.escape, f))) for f in forms]
        told = [0] * self.k
        quoted = [0] * self.k
        first_seen = [None] * self.k
        last_named = None
        order = 0
        withheld_words = set()
        withheld_after = False
        for page_no, (text, _) in enumerate(self.case.pages):
            current = None
            for sentence in cf.sentences(text):
                order += 1
                if cf.WITHHELD_TEXT.search(sentence):
                    withheld_words |= content_words(sentence)
                    withheld_after = True
                hits = sorted((m.start(), i) for i, p in enumerate(patterns) for m in [p.search(sentence)] if m)
                for _, i in hits:
                    if first_seen[i] is None:
                        first_seen[i] = order
                if hits:
                    current = hits[0][1]
                    last_named = hits[-1][1]
                if current is None:
                    continue
                f = self.features[current]
                told[current] += len(sentence.split())
                speech = " ".join(QUOTE.findall(sentence))
                quoted[current] += len(speech.split())
                for rx, name in ((ALONE, "alone"), (WITNESSED, "witnessed"), (PROOF, "has proof"),
                                 (TRAIT, "a trait"), (NERVOUS, "looks nervous")):
                    if rx.search(sentence):
                        f.add(name)
                if SHOWED.search(sentence) and PROOF.search(sentence):
                    f.add("shows proof")
                if speech and NAMES_WITNESS.search(speech):
                    f.add("names a witness")
                if withheld_after and speech and withheld_words & content_words(speech):
                    f.add("repeats the withheld detail")
                if page_no == len(self.case.pages) - 1:
                    f.add("told of on the last page")
        self.mark_extremes(told, "words")
        self.mark_extremes(quoted, "quoted words")
        seen = [v if v is not None else 10 ** 6 for v in first_seen]
        self.mark_extremes(seen, "late introduction")
        if last_named is not None:
            self.features[last_named].add("named last")
        for i in range(self.k):
            if "alone" in self.features[i] and "witnessed" not in self.features[i]:
                self.features[i].add("only their own word")


def load(numbers):
    out = {}
    for n in numbers:
        c = cf.Case(n)
        if c.ok and c.right_index is not None:
            out[n] = Options(c)
    return out


class Model:
    """Per feature the log of how much likelier it is on a right option than on a wrong one."""

    def __init__(self, cases):
        on_right, on_wrong = defaultdict(int), defaultdict(int)
        rights = wrongs = 0
        for o in cases:
            for i, fs in enumerate(o.features):
                right = i == o.case.right_index
                rights += right
                wrongs += not right
                for f in fs:
                    (on_right if right else on_wrong)[f] += 1
        self.weights = {}
        for f in set(on_right) | set(on_wrong):
            p = (on_right[f] + 1) / (rights + 2)
            q = (on_wrong[f] + 1) / (wrongs + 2)
            self.weights[f] = math.log(p / q)

    def pick(self, o):
        scores = [sum(self.weights.get(f, 0.0) for f in sorted(fs)) for fs in o.features]  # one order: one sum
        return scores.index(max(scores))


def chance(cases):
    return sum(1 / o.k for o in cases) / len(cases) if cases else 0.0


def accuracy(model, cases):
    return sum(model.pick(o) == o.case.right_index for o in cases) / len(cases) if cases else 0.0


def single_feature_lifts(cases):
    """For each feature, picking the option that has it (first such, else a guess) on these cases."""
    hits, uses = defaultdict(float), defaultdict(int)
    for o in cases:
        for f in {f for fs in o.features for f in fs}:
            holders = [i for i, fs in enumerate(o.features) if f in fs]
            uses[f] += 1
            hits[f] += (o.case.right_index in holders) / len(holders)
    return {f: (hits[f] / uses[f], uses[f]) for f in uses}


def main(argv):
    verbose = "--verbose" in argv
    args = [a for a in argv if a != "--verbose"]
    if args[:1] == ["--cases"] and len(args) == 2:
        cf.CASES_DIR = os.path.abspath(args[1])
    elif args:
        raise SystemExit(__doc__.strip())
    everything = load(range(cf.FIRST_CASE, cf.LAST_CASE + 1))
    train = [everything[n] for n in TRAIN if n in everything]
    held = {n: o for n, o in everything.items() if n not in TRAIN}
    model = Model(train)
    print("cases: %s" % cf.CASES_DIR)
    print("training   %3d cases: %3.0f %% right (chance %2.0f %%)" % (
        len(train), accuracy(model, train) * 100, chance(train) * 100))
    print("held out   %3d cases: %3.0f %% right (chance %2.0f %%)" % (
        len(held), accuracy(model, list(held.values())) * 100, chance(list(held.values())) * 100))
    worst = 0.0
    for first in range(cf.FIRST_CASE, cf.LAST_CASE + 1, BLOCK):
        block = [o for n, o in held.items() if first <= n < first + BLOCK]
        a = accuracy(model, block)
        worst = max(worst, a)
        print("  %d-%d %3d cases: %3.0f %% right (chance %2.0f %%)" % (
            first, first + BLOCK - 1, len(block), a * 100, chance(block) * 100))
    print("strongest features on the held-out cases (right when picking the option that has it):")
    held_chance = chance(list(held.values()))
    lifts = single_feature_lifts(list(held.values()))
    for f, (rate, uses) in sorted(lifts.items(), key=lambda kv: (-kv[1][0], kv[0]))[:8]:
        if uses >= 10:
            print("  %-32s %3.0f %% of %d cases (chance %2.0f %%)" % (f, rate * 100, uses, held_chance * 100))
    if verbose:
        print("weights fitted on the training cases:")
        for f, w in sorted(model.weights.items(), key=lambda kv: (-abs(kv[1]), kv[0])):
            print("  %+.2f %s" % (w, f))
    print("worst forty held out: %.0f %% (goal: at most 40 %%)" % (worst * 100))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
