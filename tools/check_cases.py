#!/usr/bin/env python3
"""Check case files and their translations against the agreed limits before they are committed.

Usage: python3 tools/check_cases.py [FIRST-LAST | N ...] [--pictures-pending] [--stats]
       python3 tools/check_cases.py --stamp LANG (FIRST-LAST | N ... | all)

With no range, every case file present is checked. Each problem is one line naming the file (or the
case and the language of a translation); the exit status is 1 if there is any. --pictures-pending
turns a missing picture (PNG or its scene description) into a warning, for cases whose pictures are
not drawn yet. Titles and tricks are compared with every case file present, not only the range. --stats adds the balance of the range
(tools/case_balance.py): each goal a player who does not read could exploit, with its figure; a
missed goal counts as a problem where the range covers what the goal is about; and the translations
per language.

Every case of the range must have a translation in every language of the string tables
(assets/cases/LANG/case-N.xml), with the English's pages and options, no empty text, no right= or
picture= (those are the English case's), and the stamp of the English it was made from. --stamp
writes the stamp of the English as it reads now into translations that match it in their counts:
run it once a translation is reviewed against the current English.
"""

import os
import re
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import case_balance  # noqa: E402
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
    unknown = sorted(set(case.attrs) - {"number", "title", "clue", "asks", "trick", "level", "devices"})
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
    if n >= cf.FOUR_OPTIONS_FROM:
        lo = hi
    if not lo <= len(case.options) <= hi:
        errors.append("%d options (%d to %d)" % (len(case.options), lo, hi))
    errors.extend(check_balance_data(case))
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


def check_balance_data(case):
    """The data the balance counts rest on: the trick, the aimed level, and per person option who it is,
    what alibi they give and which devices point at them."""
    errors = []
    if not re.fullmatch(r"[a-z0-9]+(?:-[a-z0-9]+)*", case.attrs.get("trick", "")):
        errors.append("no trick attribute (a kebab-case name of the particular trick, unique in the game)")
    lo, hi = cf.LEVELS
    if case.level is None or not lo <= case.level <= hi:
        errors.append("no level attribute (the aimed difficulty, %d to %d)" % (lo, hi))
    bad = [d for d in case.attrs.get("devices", "").split() if d not in cf.CASE_DEVICES]
    if bad:
        errors.append("case device %s not in the list: %s" % (" ".join(bad), " ".join(cf.CASE_DEVICES)))
    story = " ".join(text for text, _ in case.pages)
    for i, (attrs, names) in enumerate(zip(case.option_attrs, case.subjects()), 1):
        unknown = sorted(set(attrs) - {"right", "subject", "alibi", "devices"})
        if unknown:
            errors.append("option %d: unknown attributes %s" % (i, ", ".join(unknown)))
        if not names:
            if case.asks in ("who", "lie"):
                errors.append("option %d: a %s-case names a person in every option (subject=)" % (i, case.asks))
            if attrs.get("alibi") or attrs.get("devices"):
                errors.append("option %d: alibi and devices belong to an option with a subject" % i)
            continue
        if not any(re.search(r"\b%s\b" % re.escape(f), story) for f in names):
            errors.append("option %d: no page names its subject %r" % (i, "|".join(names)))
        if attrs.get("alibi") not in cf.ALIBIS:
            errors.append("option %d: alibi=%r, one of: %s" % (i, attrs.get("alibi"), " ".join(cf.ALIBIS)))
        bad = [d for d in case.option_devices(i - 1) if d not in cf.DEVICES]
        if bad:
            errors.append("option %d: device %s not in the list: %s" % (i, " ".join(bad), " ".join(cf.DEVICES)))
        if "repeats-withheld" in case.option_devices(i - 1) and "withheld" not in case.attrs.get("devices", ""):
            errors.append("option %d repeats a withheld detail, but the case has no devices=\"withheld\"" % i)
    return errors


def hindi_misdrawn(text):
    """The first character the Hindi face would draw as another sign: it takes Latin letters (the
    short-i sign is "f", the reph "Z", "ß" and "Þ" quotes) and "*" "^" for its own."""
    for c in text:
        if c in "*^" or unicodedata.name(c, "").startswith("LATIN "):
            return c
    return None


def check_translation(case, tr):
    """Problems of one translation against its English case, as sentences."""
    if not tr.ok:
        return list(tr.problems)
    errors = []
    number = tr.attrs.get("number", "")
    if number != str(tr.number):
        errors.append("number=%r, but the file is %s/case-%d.xml" % (number, tr.language, tr.number))
    language = tr.attrs.get("language", "")
    if language.lower() != tr.language:
        errors.append("language=%r, but the file is in %s/" % (language, tr.language))
    if tr.misplaced:
        errors.append("%s: pictures and the right option are the English case's" % ", ".join(tr.misplaced))
    unknown = sorted(set(tr.attrs) - {"number", "language", "from", "title"})
    if unknown:
        errors.append("unknown attributes on <translation>: %s" % ", ".join(unknown))
    if tr.extra_elements:
        errors.append("unknown elements: %s" % ", ".join(sorted(set(tr.extra_elements))))
    if case.ok:
        if len(tr.pages) != len(case.pages):
            errors.append("%d pages, the English %d" % (len(tr.pages), len(case.pages)))
        if len(tr.options) != len(case.options):
            errors.append("%d options, the English %d" % (len(tr.options), len(case.options)))
        made_from = tr.attrs.get("from", "")
        if made_from == cf.PENDING:
            errors.append('not reviewed yet (from="%s"); stamp it once it is: --stamp %s %d'
                          % (cf.PENDING, tr.language, tr.number))
        elif made_from != cf.stamp(case):
            errors.append("made from older English text (from=%r, the English now %s): bring it in step, "
                          "then stamp it" % (made_from, cf.stamp(case)))
    else:
        errors.append("its English case-%d.xml does not read" % tr.number)
    empty = [name for name, text in tr.fields() if not text]
    if empty:
        errors.append("no text in %s" % ", ".join(empty))
    for name, text in tr.fields():
        if name.startswith("page") and len(text) > cf.LONGEST_PAGE:
            errors.append("%s has %d characters, the most the game shows is %d" % (name, len(text), cf.LONGEST_PAGE))
        if tr.language == "hi" and hindi_misdrawn(text):
            errors.append("%s holds %r, which the Hindi face draws as another sign" % (name, hindi_misdrawn(text)))
    return errors


def check_translations(numbers):
    """(lines, problem count, translations per language) for the cases `numbers` in every language
    of the string tables and every translation folder present."""
    lines, problems, counts = [], 0, {}
    tables = cf.table_languages()
    for language in sorted(set(tables) | set(cf.translation_folders())):
        if language not in tables:
            lines.append("cases/%s/: no string table strings-%s.xml speaks this language" % (language, language))
            problems += 1
            continue
        present = set(cf.present_numbers(language))
        english = set(cf.present_numbers())
        for n in sorted(present - english):
            if n in numbers:
                lines.append("case %d, %s: there is no English case-%d.xml" % (n, language, n))
                problems += 1
        missing = [n for n in numbers if n not in present]
        counts[language] = len([n for n in numbers if n in present])
        for n in numbers:
            if n in present and n in english:
                for e in check_translation(cf.Case(n), cf.Translation(n, language)):
                    lines.append("case %d, %s: %s" % (n, language, e))
                    problems += 1
        if missing:
            lines.append("%s: %d of %d cases have no translation (%s)" % (
                language, len(missing), len(numbers), spans(missing)))
            problems += len(missing)
    return lines, problems, counts


def spans(numbers):
    """'201-210, 215' for those numbers."""
    out, run = [], []
    for n in numbers:
        if run and n != run[-1] + 1:
            out.append(run)
            run = []
        run.append(n)
    if run:
        out.append(run)
    return ", ".join("%d" % r[0] if len(r) == 1 else "%d-%d" % (r[0], r[-1]) for r in out)


def stamp(argv):
    """--stamp LANG (numbers | all): writes the English's stamp into translations that match it."""
    if len(argv) < 2:
        raise SystemExit(__doc__.strip())
    language, args = argv[0], argv[1:]
    if language not in cf.table_languages():
        raise SystemExit("no string table strings-%s.xml speaks %r" % (language, language))
    numbers = cf.present_numbers(language) if args == ["all"] else cf.parse_range(args, default_all=False)
    refused = 0
    for n in numbers:
        case, tr = cf.Case(n), cf.Translation(n, language)
        why = list(case.problems and ["its English case-%d.xml does not read" % n]) or list(tr.problems)
        if not why:
            why = ["%d pages, the English %d" % (len(tr.pages), len(case.pages))] * (len(tr.pages) != len(case.pages))
            why += ["%d options, the English %d" % (len(tr.options), len(case.options))] * (
                len(tr.options) != len(case.options))
        if why:
            print("case %d, %s: not stamped: %s" % (n, language, "; ".join(why)))
            refused += 1
            continue
        cf.write_stamp(tr.path, cf.stamp(case))
        print("case %d, %s: stamped %s" % (n, language, cf.stamp(case)))
    return 1 if refused else 0


def main(argv):
    if argv[:1] == ["--stamp"]:
        return stamp(argv[1:])
    flags, args = cf.command_line(argv, ("--pictures-pending", "--stats"), __doc__)
    pending = "--pictures-pending" in flags
    numbers = cf.parse_range(args)
    if not numbers:
        print("no case files found")
        return 1

    # Titles and tricks are unique over every file present, whatever the range.
    titles, tricks = {}, {}
    for n in sorted(set(cf.present_numbers()) | set(numbers)):
        c = cf.Case(n)
        if c.ok and c.title:
            titles.setdefault(c.title.lower(), []).append(n)
        if c.ok and c.attrs.get("trick"):
            tricks.setdefault(c.attrs["trick"], []).append(n)

    error_count = 0
    for n in numbers:
        case = cf.Case(n)
        errors, warnings = check(case, pending)
        if case.ok and case.title:
            others = [m for m in titles.get(case.title.lower(), []) if m != n]
            if others:
                errors.append("title %r is also the title of %s" % (case.title, ", ".join("case-%d" % m for m in others)))
        others = [m for m in tricks.get(case.attrs.get("trick"), []) if m != n]
        if others:
            errors.append("trick %r is also the trick of %s" % (case.attrs["trick"],
                                                                ", ".join("case-%d" % m for m in others)))
        name = "case-%d.xml" % n
        for e in errors:
            print("%s: %s" % (name, e))
        for w in warnings:
            print("%s: warning: %s" % (name, w))
        error_count += len(errors)
    lines, problems, counts = check_translations(numbers)
    for line in lines:
        print(line)
    error_count += problems
    if "--stats" in flags:
        lines, missed = case_balance.report([c for c in map(cf.Case, numbers) if c.ok])
        print("\n".join(lines))
        error_count += missed
        print("translations of the %d cases: %s" % (len(numbers), ", ".join(
            "%s %d" % (language, counts.get(language, 0)) for language in cf.table_languages()) or "none"))
    print("%d case%s checked, %d problem%s" % (len(numbers), "" if len(numbers) == 1 else "s", error_count,
                                              "" if error_count == 1 else "s"))
    return 1 if error_count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
