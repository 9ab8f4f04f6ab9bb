"""The case tools: the writers' check, the scene reader, the report and the play-script generator."""

import contextlib
import io
import os
import re
import shutil
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "tools")
sys.path.insert(0, TOOLS)

import case_balance  # noqa: E402
import case_report  # noqa: E402
import casefiles as cf  # noqa: E402
import check_cases  # noqa: E402
import make_pictures  # noqa: E402
import pattern_hunt  # noqa: E402
import make_play_script  # noqa: E402
from pictures import scene  # noqa: E402

WORDS_50 = " ".join(["word"] * 50)


def case_xml(number, title="A Title", clue="timeline", asks="when", pages=3, words=WORDS_50, options=None,
             picture=None, solution="It was B, because of the clock.", texts=None, trick="clock-runs-slow",
             level="2", devices=None):
    picture = picture if picture is not None else ' picture="cases/pictures/case-%d.png"' % number
    options = options if options is not None else ['<option>At one</option>', '<option right="true">At two</option>',
                                                   '<option>At three</option>', '<option>At four</option>']
    attrs = ' number="%d" title="%s"' % (number, title)
    attrs += ' clue="%s"' % clue if clue is not None else ""
    attrs += ' asks="%s"' % asks if asks is not None else ""
    attrs += ' trick="%s"' % trick if trick is not None else ""
    attrs += ' level="%s"' % level if level is not None else ""
    attrs += ' devices="%s"' % devices if devices is not None else ""
    return ('<?xml version="1.0"?><case%s>%s<question>Who?</question>%s<solution>%s</solution></case>'
            % (attrs, "".join("<page%s>%s</page>" % (picture, t) for t in (texts or [words] * pages)), "".join(options),
               solution))


class Workspace(unittest.TestCase):
    """A throw-away assets folder and scenes folder that the tools are pointed at."""

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        saved = (cf.ASSETS, cf.CASES_DIR, cf.SCENES_DIR, cf.TABLES_DIR)
        self.addCleanup(lambda: setattr_all(saved))
        cf.ASSETS = os.path.join(self.dir, "assets")
        cf.CASES_DIR = os.path.join(cf.ASSETS, "cases")
        cf.SCENES_DIR = os.path.join(self.dir, "scenes")
        cf.TABLES_DIR = os.path.join(cf.ASSETS, "Localization", "Xmls")
        os.makedirs(os.path.join(cf.CASES_DIR, "pictures"))
        os.makedirs(cf.SCENES_DIR)
        os.makedirs(cf.TABLES_DIR)

    def write_case(self, number, xml=None, picture=True):
        with open(cf.case_path(number), "w") as f:
            f.write(xml or case_xml(number))
        if picture:
            with open(os.path.join(cf.SCENES_DIR, "case-%d.txt" % number), "w") as f:
                f.write("sky\n")
            with open(os.path.join(cf.ASSETS, cf.picture_ref(number)), "wb") as f:
                f.write(b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR" + (940).to_bytes(4, "big") + (600).to_bytes(4, "big"))

    def run_tool(self, main, *args):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            rc = main(list(args))
        return rc, out.getvalue()


def setattr_all(saved):
    cf.ASSETS, cf.CASES_DIR, cf.SCENES_DIR, cf.TABLES_DIR = saved


class CheckCases(Workspace):
    def test_a_case_within_every_limit_passes(self):
        self.write_case(301)
        rc, out = self.run_tool(check_cases.main, "301")
        self.assertEqual(rc, 0, out)
        self.assertIn("1 case checked, 0 problems", out)

    def test_each_fault_is_named(self):
        rows = [
            ("two pages", case_xml(301, pages=2), "2 pages (3 to 5)"),
            ("six pages", case_xml(301, pages=6), "6 pages (3 to 5)"),
            ("short page", case_xml(301, words="too few words"), "page 1 has 3 words (40 to 120)"),
            ("long page", case_xml(301, words=" ".join(["w"] * 121)), "page 1 has 121 words (40 to 120)"),
            ("no picture", case_xml(301, picture=""), "page 1 has no picture attribute"),
            ("other picture", case_xml(301, picture=' picture="cases/pictures/case-201.png"'),
             "not its own picture"),
            ("three options from 241", case_xml(301, options=['<option right="true">Bo</option>', "<option>A</option>",
                                                               "<option>C</option>"]), "3 options (4 to 4)"),
            ("no right option", case_xml(301, options=["<option>A</option>", "<option>B</option>"]),
             "exactly one option must be right, 0 are"),
            ("two right options", case_xml(301, options=['<option right="true">A</option>',
                                                          '<option right="true">B</option>']),
             "exactly one option must be right, 2 are"),
            ("right=yes", case_xml(301, options=["<option>A</option>", '<option right="yes">B</option>']),
             "right='yes'"),
            ("same options", case_xml(301, options=["<option>Bo</option>", '<option right="true">bo</option>',
                                                     "<option>C</option>", "<option>D</option>"]),
             "two options read the same"),
            ("no solution", case_xml(301, solution=""), "no solution"),
            ("no clue", case_xml(301, clue=None), "no clue attribute"),
            ("unknown clue", case_xml(301, clue="luck"), "clue kind luck not in the list"),
            ("three clues", case_xml(301, clue="slip habit number"), "one or two different kinds"),
            ("unknown asks", case_xml(301, asks="why"), "asks='why' not in the list"),
            ("wrong number", case_xml(302), "but the file is case-301.xml"),
            ("not xml", "<case number='301'>", "not valid XML"),
            ("no trick", case_xml(301, trick=None), "no trick attribute"),
            ("trick not kebab-case", case_xml(301, trick="Clock Slow"), "no trick attribute"),
            ("level out of range", case_xml(301, level="6"), "no level attribute"),
            ("unknown case device", case_xml(301, devices="luck"), "case device luck not in the list"),
            ("who-case option without subject", case_xml(301, asks="who"), "option 1: a who-case names a person"),
            ("subject not on the pages", case_xml(301, asks="who", options=[
                '<option subject="Ann" alibi="alone">Ann</option>', '<option right="true" subject="Bo" alibi="none">Bo</option>',
                '<option subject="Cy" alibi="proof">Cy</option>', '<option subject="Di" alibi="witnessed">Di</option>']),
             "option 1: no page names its subject 'Ann'"),
            ("unknown alibi", case_xml(301, asks="when", texts=["Ann " + WORDS_50] * 3, options=[
                '<option subject="Ann" alibi="maybe">Ann</option>', '<option right="true">Two</option>',
                '<option>Three</option>', '<option>Four</option>']), "option 1: alibi='maybe'"),
            ("repeats a detail the case does not withhold", case_xml(301, texts=["Ann " + WORDS_50] * 3, options=[
                '<option subject="Ann" alibi="alone" devices="repeats-withheld">Ann</option>',
                '<option right="true">Two</option>', '<option>Three</option>', '<option>Four</option>']),
             'option 1 repeats a withheld detail, but the case has no devices="withheld"'),
        ]
        for name, xml, message in rows:
            with self.subTest(name):
                self.write_case(301, xml)
                rc, out = self.run_tool(check_cases.main, "301")
                self.assertEqual(rc, 1, out)
                self.assertIn(message, out)

    def test_the_easy_first_cases_may_ask_with_three_options_but_never_two(self):
        self.write_case(201, case_xml(201, options=['<option right="true">At one</option>', "<option>At two</option>",
                                                    "<option>At three</option>"]))
        rc, out = self.run_tool(check_cases.main, "201")
        self.assertEqual(rc, 0, out)
        self.write_case(201, case_xml(201, options=['<option right="true">At one</option>', "<option>At two</option>"]))
        rc, out = self.run_tool(check_cases.main, "201")
        self.assertIn("2 options (3 to 4)", out)

    def test_tricks_are_compared_with_every_file_not_only_the_range(self):
        self.write_case(301, case_xml(301, trick="untorn-ticket"))
        self.write_case(350, case_xml(350, title="Another", trick="untorn-ticket"))
        rc, out = self.run_tool(check_cases.main, "301")
        self.assertEqual(rc, 1)
        self.assertIn("trick 'untorn-ticket' is also the trick of case-350", out)

    def test_a_missing_file_in_the_range_is_a_problem(self):
        self.write_case(301)
        rc, out = self.run_tool(check_cases.main, "301-302")
        self.assertEqual(rc, 1)
        self.assertIn("case-302.xml: the file is missing", out)

    def test_a_missing_picture_is_a_problem_unless_pictures_are_pending(self):
        self.write_case(301, picture=False)
        rc, out = self.run_tool(check_cases.main, "301")
        self.assertEqual(rc, 1)
        self.assertIn("assets/cases/pictures/case-301.png is missing", out)
        self.assertIn("scene description tools/pictures/scenes/case-301.txt is missing", out)
        rc, out = self.run_tool(check_cases.main, "301", "--pictures-pending")
        self.assertEqual(rc, 0, out)
        self.assertIn("warning: assets/cases/pictures/case-301.png is missing", out)

    def test_titles_are_compared_with_every_file_not_only_the_range(self):
        self.write_case(301, case_xml(301, title="The Lamp"))
        self.write_case(350, case_xml(350, title="the lamp"))
        rc, out = self.run_tool(check_cases.main, "301")
        self.assertEqual(rc, 1)
        self.assertIn("also the title of case-350", out)


def translation_xml(number, language="de", made_from="pending", title="Ein Titel", pages=3, options=4,
                    texts=None, question="Wann?", solution="Um zwei, wegen der Uhr.", attrs="", option="Antwort"):
    texts = texts if texts is not None else ["Seite %d. %s" % (i, WORDS_50) for i in range(1, pages + 1)]
    return ('<?xml version="1.0" encoding="UTF-8"?><translation number="%d" language="%s" from="%s" title="%s"%s>'
            '%s<question>%s</question>%s<solution>%s</solution></translation>'
            % (number, language, made_from, title, attrs, "".join("<page>%s</page>" % t for t in texts), question,
               "".join("<option>%s %d</option>" % (option, i) for i in range(1, options + 1)), solution))


class Translations(Workspace):
    def setUp(self):
        super().setUp()
        for language in ("en", "de", "hi"):
            with open(os.path.join(cf.TABLES_DIR, "strings-%s.xml" % language), "w") as f:
                f.write("<Resources/>")
        self.write_case(301)

    def write_translation(self, number, xml, language="de"):
        os.makedirs(os.path.join(cf.CASES_DIR, language), exist_ok=True)
        with open(cf.translation_path(number, language), "w", encoding="utf-8") as f:
            f.write(xml)

    def stamped(self, number=301, **kw):
        return translation_xml(number, made_from=cf.stamp(cf.Case(number)), **kw)

    def hindi(self, texts=("पहला पन्ना", "दूसरा पन्ना", "तीसरा पन्ना"), solution="दो बजे।"):
        return self.stamped(language="hi", title="एक केस", texts=list(texts), question="कब?", solution=solution,
                            option="उत्तर")

    def test_translations_in_step_with_their_english_pass(self):
        self.write_translation(301, self.stamped())
        self.write_translation(301, self.hindi(), "hi")
        rc, out = self.run_tool(check_cases.main, "301", "--stats")
        self.assertEqual(rc, 0, out)
        self.assertIn("translations of the 1 cases: de 1, hi 1", out)

    def test_each_fault_is_named_with_the_case_and_the_language(self):
        rows = [
            ("pending", translation_xml(301), 'case 301, de: not reviewed yet (from="pending")'),
            ("stale", translation_xml(301, made_from="0123456789abcdef"), "case 301, de: made from older English text"),
            ("a page fewer", self.stamped(pages=2), "case 301, de: 2 pages, the English 3"),
            ("an option more", self.stamped(options=5), "case 301, de: 5 options, the English 4"),
            ("an empty page", self.stamped(texts=["Eins " + WORDS_50, " ", "Drei " + WORDS_50]),
             "case 301, de: no text in page 2"),
            ("no title", self.stamped(title=""), "no text in the title"),
            ("the right option marked", self.stamped().replace("<option>", '<option right="true">', 1),
             "right= on <option>"),
            ("a picture", self.stamped().replace("<page>", '<page picture="cases/pictures/case-301.png">', 1),
             "picture= on <page>"),
            ("another case", self.stamped().replace('number="301"', 'number="302"'),
             "number='302', but the file is de/case-301.xml"),
            ("another language", self.stamped().replace('language="de"', 'language="nl"'),
             "language='nl', but the file is in de/"),
            ("not xml", "<translation number='301'>", "case 301, de: not valid XML"),
            ("another root", "<case number='301'/>", "the root element is <case>, not <translation>"),
            ("a page beyond the game's limit", self.stamped(texts=["x" * 10001, "b " + WORDS_50, "c " + WORDS_50]),
             "page 1 has 10001 characters, the most the game shows is 10000"),
        ]
        for name, xml, message in rows:
            with self.subTest(name):
                self.write_translation(301, xml)
                self.write_translation(301, self.hindi(), "hi")
                rc, out = self.run_tool(check_cases.main, "301")
                self.assertEqual(rc, 1, out)
                self.assertIn(message, out)

    def test_hindi_text_the_legacy_face_would_misdraw_is_named(self):
        for text, shown in (("श्री Corvain", "'C'"), ("केस*", "'*'"), ("^केस", "'^'"), ("ßकेस", "'ß'")):
            with self.subTest(text):
                self.write_translation(301, self.hindi(texts=(text, "दो", "तीन"), solution="दो बजे × 2।"), "hi")
                self.write_translation(301, self.stamped())
                rc, out = self.run_tool(check_cases.main, "301")
                self.assertIn("case 301, hi: page 1 holds %s, which the Hindi face draws as another sign" % shown, out)
                self.assertEqual(out.count("Hindi face"), 1, out)  # the sign × is no letter

    def test_a_case_missing_in_a_language_of_the_tables_fails_counted_per_language(self):
        for n in (302, 303, 305):
            self.write_case(n, case_xml(n, title="Case %d" % n, trick="trick-%d" % n))
        self.write_translation(302, self.stamped(302))
        self.write_translation(303, translation_xml(303, language="nl"), "nl")  # no table speaks it
        rc, out = self.run_tool(check_cases.main)
        self.assertEqual(rc, 1, out)
        self.assertIn("de: 3 of 4 cases have no translation (301, 303, 305)", out)
        self.assertIn("hi: 4 of 4 cases have no translation (301-303, 305)", out)
        self.assertIn("cases/nl/: no string table strings-nl.xml speaks this language", out)

    def test_the_stamp_command_writes_the_current_stamp_and_refuses_what_does_not_match(self):
        self.write_case(302, case_xml(302, title="Other", trick="other-trick"))
        self.write_translation(301, translation_xml(301))
        self.write_translation(302, translation_xml(302, pages=2))
        rc, out = self.run_tool(check_cases.main, "--stamp", "de", "all")
        self.assertEqual(rc, 1)
        self.assertIn("case 301, de: stamped %s" % cf.stamp(cf.Case(301)), out)
        self.assertIn("case 302, de: not stamped: 2 pages, the English 3", out)
        with open(cf.translation_path(301, "de"), encoding="utf-8") as f:
            self.assertEqual(f.read(), translation_xml(301, made_from=cf.stamp(cf.Case(301))))
        rc, out = self.run_tool(check_cases.main, "301")
        self.assertEqual(rc, 1)  # hi is still missing, de is in step
        self.assertNotIn("case 301, de", out)
        # The English moves on: the stamp no longer matches until the translation is stamped again.
        self.write_case(301, case_xml(301, solution="It was B, because of the bell."))
        rc, out = self.run_tool(check_cases.main, "301")
        self.assertIn("case 301, de: made from older English text", out)
        rc, out = self.run_tool(check_cases.main, "--stamp", "de", "301")
        self.assertEqual(rc, 0, out)
        rc, out = self.run_tool(check_cases.main, "301")
        self.assertNotIn("case 301, de", out)

    def test_the_stamp_covers_every_text_a_player_reads(self):
        before = cf.stamp(cf.Case(301))
        for name, xml in (("title", case_xml(301, title="B Title")), ("page", case_xml(301, words=WORDS_50 + " x")),
                          ("question", case_xml(301).replace("Who?", "Whom?")),
                          ("option", case_xml(301).replace("At one", "At 1")),
                          ("solution", case_xml(301, solution="It was B."))):
            with self.subTest(name):
                self.write_case(301, xml)
                self.assertNotEqual(cf.stamp(cf.Case(301)), before)
        # Notes the game ignores and the layout of the file are no part of it.
        self.write_case(301, case_xml(301, level="3", trick="another-trick").replace("<page", "\n  <page"))
        self.assertEqual(cf.stamp(cf.Case(301)), before)


def person_case(number, alibis, right, texts=None, devices=None, case_devices=None):
    """A who-case whose options are Ann, Bo, Cy and Di with these alibis."""
    names = ["Ann", "Bo", "Cy", "Di"][:len(alibis)]
    devices = devices or {}
    options = ['<option%s subject="%s" alibi="%s"%s>%s</option>' % (
        ' right="true"' if i == right else "", name, alibi,
        ' devices="%s"' % devices[i] if i in devices else "", name) for i, (name, alibi) in enumerate(zip(names, alibis))]
    texts = texts or ["%s met at the mill. %s" % (", ".join(names), WORDS_50)] * 3
    return case_xml(number, title="Case %d" % number, asks="who", options=options, texts=texts,
                    trick="trick-%d" % number, devices=case_devices)


class Balance(Workspace):
    def test_words_go_to_the_subject_named_first_and_carry_to_unnamed_sentences_of_the_page(self):
        texts = ['Ann Lee sold bread. She was busy. Bo said, "I was home all day." Ann smiled, and Bo left. ' + WORDS_50,
                 "It rained. " + WORDS_50, "Cy waved. " + WORDS_50]
        self.write_case(301, case_xml(301, asks="who", texts=texts, options=[
            '<option subject="Ann Lee|Ann" alibi="alone">Ann</option>', '<option right="true" subject="Bo" alibi="none">Bo</option>',
            '<option subject="Cy" alibi="proof">Cy</option>', '<option subject="Di|Mrs Dee" alibi="witnessed">Di</option>']))
        words = cf.subject_words(cf.Case(301))
        # Ann: 4 + 3 carried + 5 (named before Bo) + the filler carried on; Bo: 2 + 5 quoted words twice.
        self.assertEqual(words, [4 + 3 + 5 + 50, 12, 2 + 50, 0])
        self.assertEqual(cf.subject_words(cf.Case(301), quoted_only=True), [0, 5, 0, 0])

    def test_unwitnessed_suspects_guilty_far_less_often_miss_the_goal(self):
        rows = [
            ("alone never guilty", [(("alone", "witnessed", "witnessed"), 1), (("witnessed", "alone", "proof"), 0)], False),
            ("alone as guilty as others", [(("alone", "witnessed", "witnessed"), 0), (("none", "witnessed", "proof"), 1),
                                           (("alone", "witnessed", "proof"), 1)], True),
        ]
        for name, cases, held in rows:
            with self.subTest(name):
                for n, (alibis, right) in enumerate(cases, 301):
                    self.write_case(n, person_case(n, alibis, right))
                goal = case_balance.alone_goal([cf.Case(n) for n in range(301, 301 + len(cases))], "x", True)
                self.assertEqual(goal.held, held, goal.figure)

    def test_withheld_details_are_counted_from_the_text_and_innocent_repeaters_from_the_options(self):
        told = ["Corvain told nobody about the key. Ann, Bo and Cy met at the mill. " + WORDS_50] * 3
        self.write_case(301, person_case(301, ("alone", "alone", "alone"), 0, texts=told))
        self.write_case(302, person_case(302, ("alone", "alone", "alone"), 0, case_devices="withheld",
                                         devices={1: "repeats-withheld"}))
        used, innocent = case_balance.withheld_goals([cf.Case(301), cf.Case(302)], True)
        self.assertIn("2: 301 302", used.figure)
        self.assertIn("1: 302", innocent.figure)

    def test_a_range_smaller_than_a_forty_shows_its_figures_without_failing(self):
        self.write_case(301, person_case(301, ("alone", "witnessed", "witnessed", "proof"), 1))
        rc, out = self.run_tool(check_cases.main, "301", "--stats")
        self.assertEqual(rc, 0, out)
        self.assertIn("281-320: unwitnessed suspects guilty as often as others", out)
        self.assertIn("off goal (not held: range too small)", out)


class PatternHunt(Workspace):
    def plant(self, culprit_alone):
        """Cases 201-280 of four suspects, one of whom was alone; the culprit is that one or another."""
        names = ["Ann Lee", "Bo Kim", "Cy Marr", "Di Rowe"]
        for n in range(201, 281):
            alone, right = n % 4, (n % 4 if culprit_alone else (n + 1 + n % 3) % 4)
            texts = ["%s %s. %s" % (name, "sat alone at home and nobody saw" if i == alone else
                                    "sat at the cafe and her friend saw her there", WORDS_50)
                     for i, name in enumerate(names)][:3]
            texts.append("%s %s. %s" % (names[3], "sat alone at home and nobody saw" if alone == 3 else
                                        "sat at the cafe and her friend saw her there", WORDS_50))
            options = ['<option%s>%s, the guest</option>' % (' right="true"' if i == right else "", name)
                       for i, name in enumerate(names)]
            self.write_case(n, case_xml(n, title="Case %d" % n, asks="who", options=options, texts=texts[:4]))
        cases = pattern_hunt.load(range(201, 281))
        model = pattern_hunt.Model([cases[k] for k in pattern_hunt.TRAIN if k in cases])
        return pattern_hunt.accuracy(model, [o for k, o in cases.items() if k not in pattern_hunt.TRAIN])

    def test_a_planted_tell_is_found_and_a_case_set_without_it_stays_near_chance(self):
        self.assertEqual(self.plant(culprit_alone=True), 1.0)
        self.assertLess(self.plant(culprit_alone=False), 0.5)

    def test_the_writers_notes_are_never_read(self):
        self.write_case(301, person_case(301, ("alone", "witnessed", "witnessed", "witnessed"), 2))
        with open(cf.case_path(301)) as f:
            xml = f.read()
        plain = re.sub(r' (?:subject|alibi|devices|trick|level|clue|asks)="[^"]*"', "", xml)
        features = pattern_hunt.Options(cf.Case(301)).features
        self.write_case(301, plain)
        self.assertEqual(pattern_hunt.Options(cf.Case(301)).features, features)


class CaseReport(Workspace):
    PAGES = ["Ann Vey and Dr Bo Lund met at the mill. Jo Vey came late. " + WORDS_50,
             "Old Cy Marr had seen them both. Ann's story held. " + WORDS_50,
             "Nobody else came. " + WORDS_50]

    def report_case(self, options, right):
        opts = ['<option%s>%s</option>' % (' right="true"' if i == right else "", o) for i, o in enumerate(options)]
        self.write_case(301, case_xml(301, options=opts, clue="slip habit", asks="lie", texts=self.PAGES))
        return case_report.row(cf.Case(301))

    def test_where_the_answer_is_introduced_among_the_options_subjects(self):
        rows = [
            (["Cy Marr, the miller", "Ann Vey, the baker", "Dr Bo Lund, the vet"], 1, "first"),
            (["Cy Marr, the miller", "Ann Vey, the baker", "Dr Bo Lund, the vet"], 2, "middle"),
            (["Cy Marr, the miller", "Ann Vey, the baker", "Dr Bo Lund, the vet"], 0, "last"),
            (["Mr Marr, the miller", "Ann Vey"], 0, "last"),  # found by the surname alone
            (["Ann's story", "Cy's story"], 1, "last"),
            (["Jo Vey's: she came late", "Ann Vey's: she met Bo"], 0, "last"),  # not by the shared family name
            (["In the mill", "Under the bridge"], 0, "-"),  # places the pages do not name as subjects
            (["Ann Vey", "Someone from outside"], 0, "-"),
        ]
        for options, right, where in rows:
            with self.subTest(options=options, right=right):
                r = self.report_case(options, right)
                self.assertEqual(r["introduced"], where)
                self.assertEqual((r["right"], r["options"]), (right + 1, len(options)))

    def test_the_row_and_summary_show_clue_asks_and_words(self):
        self.report_case(["Cy Marr", "Ann Vey"], 0)
        out = case_report.report([301])
        self.assertIn("slip habit", out)
        self.assertIn("lie", out)
        self.assertIn(" ".join(str(cf.words(p)) for p in self.PAGES), out)
        self.assertIn("Cases 281-320: 1 present", out)
        self.assertIn("not who: 1 (100%)", out)

    def test_the_blind_print_holds_no_mark_of_the_answer(self):
        self.report_case(["Cy Marr, the miller", "Ann Vey, the baker"], 1)
        out = case_report.blind([301])
        self.assertIn("Page 3. Nobody else came.", out)
        self.assertIn("  2. Ann Vey, the baker", out)
        for secret in ("right", "It was B", "slip", "habit", "lie"):
            self.assertNotIn(secret, out)


class PlayScript(Workspace):
    def setUp(self):
        super().setUp()
        for n in (204, 205, 206):
            self.write_case(n, case_xml(n, pages=3 + n % 2, options=[
                '<option%s>%s</option>' % (' right="true"' if i == n % 3 else "", o) for i, o in enumerate("ABC")]))

    def test_each_case_is_read_page_by_page_and_answered_by_its_right_option(self):
        cases = [cf.Case(n) for n in (204, 205, 206)]
        text = make_play_script.script(cases)
        case_205 = text[text.index("# case 205"):text.index("# case 206")].splitlines()
        self.assertEqual(case_205, [
            "# case 205", "expect-scene Episode5", "expect-text txt-Progress 205",
            "expect-visible page-1", "wait 0.15", "press btnNext", "expect-visible page-2", "wait 0.15",
            "press btnNext", "expect-visible page-3", "wait 0.15", "press btnNext", "expect-visible page-4",
            "wait 0.15", "press btnNext", "wait 0.15", "press option-2", 'expect-key "Episode 205 result" 1',
            'expect-key "Total Completed levels" 2', 'expect-key "Current Level" 206', "wait 1", "wait 0.15",
            "press btnContinue", "# the rating prompt comes first after this case", "wait 0.15",
            "press ratePanel/btnClose", "frames 1"])

    def test_the_end_is_the_episode_list_after_case_400_else_the_last_case_present(self):
        cases = [cf.Case(n) for n in (204, 205, 206)]
        text = make_play_script.script(cases)
        self.assertTrue(text.endswith('expect-key "Max Complete Level" 206\nexpect-key "Episode 207 unlock" 1\n'
                                      "expect-text txtPoints 3\n"
                                      "# The run ends at the last case file present; case 207 follows later.\n"),
                        text[-300:])
        saved = cf.LAST_CASE
        self.addCleanup(setattr, cf, "LAST_CASE", saved)
        cf.LAST_CASE = 206
        text = make_play_script.script(cases)
        self.assertTrue(text.endswith('expect-key "Max Complete Level" 206\nexpect-key "Episode 207 unlock" 1\n'
                                      "expect-text txtPoints 3\nwait 0.15\npress btnContinue\nframes 1\n"
                                      "# After the last case the game opens the episode list.\n"
                                      "expect-scene LevelMenu\n"), text[-300:])

    def test_the_run_stops_at_the_first_missing_file_and_refuses_a_broken_case(self):
        saved = cf.FIRST_CASE
        self.addCleanup(setattr, cf, "FIRST_CASE", saved)
        cf.FIRST_CASE = 204
        self.write_case(208)
        self.assertEqual([c.number for c in make_play_script.cases_in_order()], [204, 205, 206])
        self.write_case(207, case_xml(207, options=["<option>A</option>", "<option>B</option>"]))
        with self.assertRaises(SystemExit) as e:
            make_play_script.cases_in_order()
        self.assertIn("case-207.xml: no single right option", str(e.exception))


class SceneReader(unittest.TestCase):
    def test_a_value_list_draws_the_line_once_per_item_and_repeats_the_last(self):
        [(_, name, copies)] = scene.parse("tree x=10,20,30 h=50,60 colour=moss", "t")
        self.assertEqual(name, "tree")
        self.assertEqual([(c["x"], c["h"]) for c in copies], [(10, 50), (20, 60), (30, 60)])
        self.assertEqual(copies[0]["colour"], copies[2]["colour"])
        self.assertEqual(copies[0]["y"], 440)  # the default

    def test_mistakes_name_the_line(self):
        rows = [
            ("unknown element", "sky\nspaceship x=1", "t line 2: no element 'spaceship'"),
            ("unknown parameter", "sky\n\n# note\ntree size=3", "t line 4: tree has no 'size'"),
            ("not key=value", "tree tall", "t line 1: 'tall' is not key=value"),
            ("bad number", "tree h=tall", "h=tall: 'tall' is not a number"),
            ("bad word", "sky time=noon", "'noon' is not one of: day"),
            ("bad yes/no", "moon glow=maybe", "'maybe' is not yes or no"),
            ("bad colour", "tree colour=purple", "unknown colour 'purple'"),
            ("bad share", "tree colour=teal-120", "not a number from 0 to 100"),
            ("empty", "# only a comment", "t: no elements"),
        ]
        for name, text, message in rows:
            with self.subTest(name):
                with self.assertRaises(scene.SceneError) as e:
                    scene.parse(text, "t")
                self.assertIn(message, str(e.exception))

    def test_drawing_is_the_same_every_time_and_one_line_does_not_reshuffle_another(self):
        def rows(text):
            return scene.draw(scene.parse(text, "t"), 301).to_rgb_rows()
        self.assertEqual(rows("sky time=night\nstars n=40\nrain n=50"), rows("sky time=night\nstars n=40\nrain n=50"))
        # An invisible line drawn first takes nothing from the stars' own random stream.
        self.assertEqual(rows("sky time=night\nstars n=40"), rows("sky time=night\nrain n=80 alpha=0\nstars n=40"))
        self.assertNotEqual(rows("sky time=night\nstars n=40"), rows("sky time=night\nstars n=41"))

    def test_every_element_documents_every_parameter(self):
        scene.reference()  # raises SystemExit naming the element otherwise

    def test_the_format_file_carries_the_current_reference(self):
        with open(make_pictures.FORMAT, encoding="utf-8") as f:
            self.assertEqual(f.read(), make_pictures.format_with_reference(),
                             "run python3 tools/make_pictures.py --reference")


if __name__ == "__main__":
    unittest.main()
