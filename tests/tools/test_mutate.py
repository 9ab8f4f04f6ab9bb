"""The mutation runner's list reader and its restoring of mutated files."""

import os
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "tools")
sys.path.insert(0, TOOLS)

import mutate  # noqa: E402

BLOCK = """# a comment
mutation two-lines
  file: src/a.cpp
  why: it matters
  find: <<END
    int a = 1;
    int b = 2;
END
  replace: <<END
    int a = 1;
END

mutation one-line
  file: src/a.cpp
  why: also
  tests: Store|kill\\.
  find: return x <= 24;
  replace:
"""


class ListTest(unittest.TestCase):
    def test_blocks_keep_their_texts_verbatim(self):
        two, one = mutate.parse(BLOCK)
        self.assertEqual(two.find, "    int a = 1;\n    int b = 2;")
        self.assertEqual(two.replace, "    int a = 1;")
        self.assertEqual(two.tests, "", "no filter: every test")
        self.assertEqual((one.name, one.tests, one.find, one.replace), ("one-line", "Store|kill\\.", "return x <= 24;", ""))

    def test_refuses_blocks_it_cannot_run(self):
        for broken in ["mutation a\n  file: f\n  why: w\n  replace: r\n",  # no find
                       "mutation a\n  file: f\n  why: w\n  find: x\n  replace: x\n",  # changes nothing
                       "mutation a\n  file: f\n  why: w\n  find: <<END\n  x\n",  # never closed
                       "  file: f\n",  # outside a block
                       BLOCK + BLOCK]:  # the same names twice
            with self.assertRaises(SystemExit, msg=broken):
                mutate.parse(broken)


class RestoreTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        self.saved_root, mutate.ROOT = mutate.ROOT, self.root
        (self.root / "src").mkdir()
        self.source = self.root / "src" / "a.cpp"
        self.source.write_text("int a = 1;\nint b = 2;\nint b = 2;\n")
        self.mutation = mutate.parse("mutation m\n  file: src/a.cpp\n  why: w\n  find: int a = 1;\n  replace: int a = 0;\n")[0]

    def tearDown(self):
        mutate.ROOT = self.saved_root
        for path in sorted(self.root.rglob("*"), reverse=True):
            path.rmdir() if path.is_dir() else path.unlink()
        self.root.rmdir()

    def test_counts_how_often_the_text_occurs_today(self):
        self.assertEqual(mutate.matches(self.mutation), 1)
        self.mutation.fields["find"] = "int b = 2;"
        self.assertEqual(mutate.matches(self.mutation), 2)
        self.mutation.fields["file"] = "src/gone.cpp"
        self.assertIsNone(mutate.matches(self.mutation))

    def test_the_file_comes_back_even_from_a_run_that_was_killed(self):
        original = self.source.read_bytes()
        restorer = mutate.Restorer(self.root / "build-mutate")
        restorer.apply(self.mutation)
        self.assertIn("int a = 0;", self.source.read_text())
        restorer.restore()
        self.assertEqual(self.source.read_bytes(), original)

        # A run killed while mutated leaves its copy behind; the next run mends the file first.
        mutate.Restorer(self.root / "build-mutate").apply(self.mutation)
        mutate.Restorer(self.root / "build-mutate").mend_leftovers()
        self.assertEqual(self.source.read_bytes(), original)
        self.assertEqual([p for p in (self.root / "build-mutate").rglob("*") if p.is_file()], [])


if __name__ == "__main__":
    unittest.main()
