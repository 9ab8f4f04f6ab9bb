"""Reading case files (assets/cases/case-NNN.xml) and their translations
(assets/cases/<lang>/case-NNN.xml) for the case tools.

One place knows the file layout, the limits and the fixed attribute lists, so the check, the report
and the play-script generator agree with each other and with the game's own loader.
"""

import hashlib
import os
import re
import struct
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
CASES_DIR = os.path.join(ASSETS, "cases")
SCENES_DIR = os.path.join(ROOT, "tools", "pictures", "scenes")
TABLES_DIR = os.path.join(ASSETS, "Localization", "Xmls")

FIRST_CASE, LAST_CASE = 201, 400
PAGES = (3, 5)
WORDS = (40, 120)
OPTIONS = (3, 4)
FOUR_OPTIONS_FROM = 241  # the easy first forty may ask with three options; every later case with four
# What the text cannot tell, written on the options for the balance counts (the game ignores it).
ALIBIS = ("alone", "witnessed", "proof", "none")
UNCONFIRMED = ("alone", "none")
DEVICES = ("repeats-withheld", "names-witness", "trait", "volunteers-proof")
CASE_DEVICES = ("withheld",)
LEVELS = (1, 5)
CLUES = ("timeline", "physical", "slip", "object", "weather", "habit", "number", "witness", "document")
ASKS = ("who", "how", "when", "where", "what", "lie")
PICTURE_SIZE = (940, 600)
# The game's own limits (src/caseplay/case_file.hpp), which hold for translations as for cases.
LARGEST_FILE = 1 << 20
LONGEST_PAGE = 10000
PENDING = "pending"  # the stamp a translation carries until it is reviewed and stamped


def case_path(number):
    return os.path.join(CASES_DIR, "case-%d.xml" % number)


def picture_ref(number):
    """The picture attribute every page of a case carries, relative to assets/."""
    return "cases/pictures/case-%d.png" % number


def words(text):
    """Words as the content check counts them: runs of non-space characters."""
    return len(text.split())


def translation_path(number, language):
    return os.path.join(CASES_DIR, language, "case-%d.xml" % number)


def present_numbers(language=None):
    """The case files present, or a language's translations."""
    folder = os.path.join(CASES_DIR, language) if language else CASES_DIR
    out = []
    for name in os.listdir(folder) if os.path.isdir(folder) else []:
        m = re.fullmatch(r"case-(\d+)\.xml", name)
        if m:
            out.append(int(m.group(1)))
    return sorted(out)


def table_languages():
    """The languages the string tables speak besides English, by their lower-case code (the
    folder of their translations)."""
    names = os.listdir(TABLES_DIR) if os.path.isdir(TABLES_DIR) else []
    return sorted(m.group(1) for m in (re.fullmatch(r"strings-([a-z]+)\.xml", n) for n in names)
                  if m and m.group(1) != "en")


def translation_folders():
    """The folders under assets/cases/ that hold translations (every one but the pictures)."""
    return sorted(n for n in os.listdir(CASES_DIR)
                  if n != "pictures" and os.path.isdir(os.path.join(CASES_DIR, n)))


def stamp(case):
    """The stamp of the English a translation is made from: the first 16 hex digits of the SHA-256
    of the title, the pages, the question, the options and the solution as the tools read them
    (white space runs as one space), each on a line of its own, in UTF-8."""
    fields = [case.title] + [text for text, _ in case.pages] + [case.question] + case.options + [case.solution]
    return hashlib.sha256("\n".join(fields).encode("utf-8")).hexdigest()[:16]


def write_stamp(path, value):
    """Sets the from= attribute of the file's <translation> to `value`, changing nothing else."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = re.search(r"<translation\b[^>]*>", text)
    if not start:
        raise ValueError("no <translation> start tag")
    tag = start.group(0)
    if re.search(r"\sfrom\s*=\s*([\"']).*?\1", tag):
        new = re.sub(r"(\sfrom\s*=\s*)([\"']).*?\2", lambda m: '%s"%s"' % (m.group(1), value), tag, count=1)
    else:
        new = tag[:len("<translation")] + ' from="%s"' % value + tag[len("<translation"):]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:start.start()] + new + text[start.end():])


def command_line(argv, flags, usage):
    """The given --flags of `flags` and the other arguments; an unknown option stops with the usage."""
    given = {a for a in argv if a in flags}
    rest = [a for a in argv if a not in flags]
    if any(a.startswith("-") for a in rest):
        raise SystemExit(usage.strip())
    return given, rest


def parse_range(args, default_all=True):
    """Case numbers from arguments like "221-240", "233" or "201-210 215"; none means every file present."""
    numbers = []
    for arg in args:
        m = re.fullmatch(r"(\d+)(?:-(\d+))?", arg)
        if not m:
            raise SystemExit("not a case number or FIRST-LAST range: %r" % arg)
        a = int(m.group(1))
        b = int(m.group(2) or a)
        if b < a:
            raise SystemExit("range runs backwards: %r" % arg)
        numbers.extend(range(a, b + 1))
    if not numbers and default_all:
        numbers = present_numbers()
    return sorted(set(numbers))


def _root(path, tag, problems):
    """The root element of the file when it reads as the game reads it and is a <tag>; else None,
    with what is wrong added to `problems`."""
    try:
        if os.path.getsize(path) > LARGEST_FILE:
            problems.append("the file is larger than %d bytes, the most the game reads" % LARGEST_FILE)
            return None
        root = ET.parse(path).getroot()
    except FileNotFoundError:
        problems.append("the file is missing")
        return None
    except ET.ParseError as e:
        problems.append("not valid XML (%s)" % e)
        return None
    if root.tag != tag:
        problems.append("the root element is <%s>, not <%s>" % (root.tag, tag))
        return None
    return root


def _text(el):
    return " ".join("".join(el.itertext()).split()) if el is not None else ""


class _Parsed:
    """What a case file and a translation share: the root <tag>, its attributes and title, and
    `problems`, what makes the file unusable (the rest is best effort)."""

    def __init__(self, path, tag):
        self.path = path
        self.problems = []
        self.attrs = {}
        self.title = ""
        self.extra_elements = []
        self.root = _root(path, tag, self.problems)
        if self.root is not None:
            self.attrs = dict(self.root.attrib)
            self.title = " ".join(self.root.get("title", "").split())

    @property
    def ok(self):
        return not self.problems


class Case(_Parsed):
    """A parsed case file."""

    def __init__(self, number):
        super().__init__(case_path(number), "case")
        self.number = number
        self.clue = []
        self.asks = ""
        self.pages = []  # (text, picture attribute or None)
        self.question = ""
        self.options = []  # texts
        self.option_attrs = []  # the attributes of each option, right= among them
        self.right = []  # indices of options marked right
        self.right_values = []  # raw right= values, to catch "yes", "1"...
        self.solution = ""
        root = self.root
        if root is None:
            return
        self.clue = root.get("clue", "").split()
        self.asks = root.get("asks", "").strip()
        for el in root:
            if el.tag == "page":
                self.pages.append((_text(el), el.get("picture")))
            elif el.tag == "question":
                self.question = _text(el)
            elif el.tag == "option":
                r = el.get("right")
                if r is not None:
                    self.right_values.append(r)
                    if r == "true":
                        self.right.append(len(self.options))
                self.options.append(_text(el))
                self.option_attrs.append(dict(el.attrib))
            elif el.tag == "solution":
                self.solution = _text(el)
            else:
                self.extra_elements.append(el.tag)

    @property
    def right_index(self):
        return self.right[0] if len(self.right) == 1 else None

    @property
    def level(self):
        try:
            return int(self.attrs.get("level", ""))
        except ValueError:
            return None

    def subjects(self):
        """Per option its name forms ("Rolf Danby|Rolf"), or None for an option that is no person."""
        return [[f.strip() for f in a["subject"].split("|") if f.strip()] if a.get("subject") else None
                for a in self.option_attrs]

    def option_devices(self, i):
        return self.option_attrs[i].get("devices", "").split()


class Translation(_Parsed):
    """A parsed translation file."""

    def __init__(self, number, language):
        super().__init__(translation_path(number, language), "translation")
        self.number, self.language = number, language
        self.pages = []
        self.question = ""
        self.options = []
        self.solution = ""
        self.misplaced = []  # right= and picture= attributes: the English case's alone
        root = self.root
        if root is None:
            return
        for el in [root] + list(root):
            self.misplaced.extend("%s= on <%s>" % (a, el.tag) for a in ("right", "picture") if a in el.attrib)
        for el in root:
            if el.tag == "page":
                self.pages.append(_text(el))
            elif el.tag == "question":
                self.question = _text(el)
            elif el.tag == "option":
                self.options.append(_text(el))
            elif el.tag == "solution":
                self.solution = _text(el)
            else:
                self.extra_elements.append(el.tag)

    def fields(self):
        """(name, text) of every text a player reads."""
        return ([("the title", self.title)] + [("page %d" % i, t) for i, t in enumerate(self.pages, 1)] +
                [("the question", self.question)] + [("option %d" % i, t) for i, t in enumerate(self.options, 1)] +
                [("the solution", self.solution)])


def png_size(path):
    """(width, height) of a PNG file, or None if it is not one."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


_SENTENCE_END = re.compile(r"(?<=[.!?])\s+|(?<=[.!?][\"\u201d\u2019'])\s+")
# Words before a name that are no part of it ("Mr Pellow", "the Reverend").
TITLES = {"mr", "mrs", "miss", "ms", "dr", "captain", "old", "young", "little", "professor", "sir", "lady",
          "uncle", "aunt", "the", "a", "an"}
# "Corvain told nobody": the withheld-detail device, as the pages say it.
WITHHELD_TEXT = re.compile(r"\b(?:told|tell|telling) (?:nobody|no one|no-one|anyone)\b", re.I)


def sentences(text):
    """A page's sentences, each with its closing quote mark."""
    return _SENTENCE_END.split(text)


def leading_name(option):
    """The option's leading name: the text before its first comma, colon or bracket ("Rolf Danby, the
    pie baker"), without a possessive ("Ravi's, from Room 4")."""
    return re.sub(r"'s$", "", re.split(r"[,:(]", option, 1)[0].strip())
_QUOTES = "\"\u201c\u201d"


def subject_words(case, quoted_only=False):
    """Words told about each option's subject, quoted speech counted twice (or only the quoted words):
    a sentence goes to the subject it names first, and a sentence that names none to the last one
    named on its page (the "he said" that follows). None for an option that is no person."""
    forms = case.subjects()
    pattern = {i: re.compile(r"\b(?:%s)\b" % "|".join(re.escape(f) for f in sorted(names, key=len, reverse=True)))
               for i, names in enumerate(forms) if names}
    told = [0 if names else None for names in forms]
    if not pattern:
        return told
    for text, _ in case.pages:
        current, quoted = None, False
        for sentence in sentences(text):
            first = None
            for i, p in pattern.items():
                m = p.search(sentence)
                if m and (first is None or m.start() < first[0]):
                    first = (m.start(), i)
            if first:
                current = first[1]
            weight = 0
            for word in sentence.split():
                opens = word[0] in _QUOTES
                if opens:
                    quoted = True
                weight += (1 if quoted else 0) if quoted_only else (2 if quoted else 1)
                if word.rstrip(".,!?;:'\u2019")[-1:] in _QUOTES and (not opens or len(word) > 1):
                    quoted = False
            if current is not None:
                told[current] += weight
    return told
