#!/usr/bin/env python3
"""Applies each mutation of tools/mutations.txt in turn, rebuilds, runs the tests and prints which
survived (a mutation the tests do not notice is a gap in the suite).

    tools/mutate.py                     every mutation, each against its own ctest filter
    tools/mutate.py NAME ...            only these
    tools/mutate.py --check             only check that every find-text still matches once
    tools/mutate.py --whole-suite       ignore the filters: every mutation against every test

The source file is restored after every mutation, also on Ctrl-C or a failed build; a copy is kept
in the build folder until then, so even a killed run is mended by the next one. The builds go to
build-mutate/ (CORVAIN_MUTATE_BUILD_DIR), so the normal build keeps its objects.
Exit status: 0 when every mutation was caught, 1 otherwise.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LIST = Path(__file__).resolve().parent / "mutations.txt"


KEYS = ("file", "why", "tests", "find", "replace")


@dataclass
class Mutation:
    name: str
    line: int
    fields: dict = field(default_factory=dict)

    def __getattr__(self, key):
        # m.file, m.find ...: the block's values; `tests` may be left out.
        if key in KEYS:
            return self.fields.get(key, "")
        raise AttributeError(key)


def parse(text, source=LIST):
    """Blocks start with `mutation NAME`; then `key: value` lines. A value `<<END` takes the lines
    up to a line `END` verbatim (without the last newline), for texts of several lines."""
    mutations = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        raw = lines[i]
        i += 1
        stripped = raw.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if stripped.startswith("mutation "):
            mutations.append(Mutation(stripped[len("mutation "):].strip(), i))
            continue
        match = re.match(r"\s*(file|why|tests|find|replace):\s?(.*)$", raw)
        if not match or not mutations:
            raise SystemExit(f"{source}:{i}: cannot read this line: {raw!r}")
        key, value = match.groups()
        heredoc = re.fullmatch(r"<<(\w+)", value.strip())
        if heredoc:
            end = heredoc.group(1)
            body = []
            while i < len(lines) and lines[i] != end:
                body.append(lines[i])
                i += 1
            if i == len(lines):
                raise SystemExit(f"{source}:{mutations[-1].line}: no closing {end}")
            i += 1
            value = "\n".join(body)
        if key in mutations[-1].fields:
            raise SystemExit(f"{source}:{i}: {key} given twice in {mutations[-1].name}")
        mutations[-1].fields[key] = value
    names = set()
    for m in mutations:
        for key in ("file", "why", "find", "replace"):
            if key not in m.fields:
                raise SystemExit(f"{source}:{m.line}: {m.name} has no {key}")
        if m.find == m.replace:
            raise SystemExit(f"{source}:{m.line}: {m.name} replaces its text with itself")
        if m.name in names:
            raise SystemExit(f"{source}:{m.line}: {m.name} appears twice")
        names.add(m.name)
    return mutations


def matches(m):
    """How often the find-text occurs in the file today (None: no such file)."""
    path = ROOT / m.file
    if not path.is_file():
        return None
    return path.read_text(encoding="utf-8").count(m.find)


class Restorer:
    """Puts the mutated file back, from memory and from a copy on disk that outlives a kill."""

    def __init__(self, build_dir):
        self.backup_dir = build_dir / "mutate-backup"
        self.current = None

    def mend_leftovers(self):
        if not self.backup_dir.is_dir():
            return
        for copy in self.backup_dir.rglob("*"):
            if copy.is_file():
                target = ROOT / copy.relative_to(self.backup_dir)
                print(f"restoring {target.relative_to(ROOT)} left mutated by an earlier run", flush=True)
                shutil.copy2(copy, target)
                copy.unlink()

    def apply(self, m):
        path = ROOT / m.file
        original = path.read_bytes()
        copy = self.backup_dir / m.file
        copy.parent.mkdir(parents=True, exist_ok=True)
        copy.write_bytes(original)
        self.current = (path, original, copy)
        text = original.decode("utf-8")
        path.write_text(text.replace(m.find, m.replace, 1), encoding="utf-8")

    def restore(self):
        if self.current is None:
            return
        path, original, copy = self.current
        path.write_bytes(original)
        copy.unlink(missing_ok=True)
        self.current = None


def run(cmd, log, timeout=None):
    """Runs cmd with its output appended to the log; returns the exit status and that output."""
    with open(log, "a", encoding="utf-8") as out:
        out.write(f"\n$ {' '.join(cmd)}\n")
        out.flush()
        try:
            done = subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=timeout, text=True, errors="replace")
        except subprocess.TimeoutExpired:
            out.write("timed out\n")
            return -1, ""
        out.write(done.stdout)
        return done.returncode, done.stdout


def failed_tests(ctest_output):
    """The names of the tests ctest reported as failed, in its order."""
    return re.findall(r"Test\s+#\d+: (\S+)[^\n]*?\*\*\*(?:Failed|Exception|Timeout)", ctest_output)


def configure(build_dir, log):
    if (build_dir / "build.ninja").exists():
        return 0
    return run(["cmake", "-S", ".", "-B", str(build_dir), "-G", "Ninja",
                "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], log)[0]


def build(build_dir, log):
    return run(["cmake", "--build", str(build_dir), "--parallel"], log)[0]


def ctest(build_dir, filter_regex, log, jobs, timeout):
    cmd = ["ctest", "--test-dir", str(build_dir), "--parallel", str(jobs), "--no-tests=error",
           "--stop-on-failure", "--timeout", str(timeout)]
    if filter_regex:
        cmd += ["-R", filter_regex]
    return run(cmd, log)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("names", nargs="*", help="run only these mutations")
    parser.add_argument("--check", action="store_true", help="only check that every find-text matches once")
    parser.add_argument("--whole-suite", action="store_true", help="run every test for every mutation")
    parser.add_argument("--list", action="store_true", help="print the mutations and why they matter")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--timeout", type=int, default=600, help="seconds a single test may take")
    args = parser.parse_args()

    mutations = parse(LIST.read_text(encoding="utf-8"))
    if args.names:
        unknown = set(args.names) - {m.name for m in mutations}
        if unknown:
            raise SystemExit("no such mutation: " + ", ".join(sorted(unknown)))
        mutations = [m for m in mutations if m.name in args.names]

    if args.list:
        for m in mutations:
            print(f"{m.name}  ({m.file})\n    {m.why}")
        return 0

    stale = []
    for m in mutations:
        count = matches(m)
        if count != 1:
            found = "the file does not exist" if count is None else f"the text to find occurs {count} times"
            stale.append(f"{LIST.name}:{m.line}: {m.name}: {found} in {m.file} (it must occur exactly once)")
    for line in stale:
        print(line)
    if stale:
        print(f"{len(stale)} mutation(s) no longer fit today's code: update {LIST.name}")
        return 1
    if args.check:
        print(f"all {len(mutations)} mutations fit today's code")
        return 0

    build_dir = ROOT / os.environ.get("CORVAIN_MUTATE_BUILD_DIR", "build-mutate")
    build_dir.mkdir(parents=True, exist_ok=True)
    log = build_dir / "mutate.log"
    log.write_text("", encoding="utf-8")
    restorer = Restorer(build_dir)
    restorer.mend_leftovers()

    # A terminating signal unwinds like Ctrl-C, so the finally below restores the file.
    def stop(signum, _frame):
        raise KeyboardInterrupt(f"signal {signum}")

    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, stop)

    print(f"building the unchanged tree in {build_dir.relative_to(ROOT)} (log: {log.relative_to(ROOT)})",
          flush=True)
    if configure(build_dir, log) != 0 or build(build_dir, log) != 0:
        print("the unchanged tree does not build; see the log")
        return 1
    # A filter whose tests fail without any mutation would count every mutation as caught.
    filters = sorted({"" if args.whole_suite else m.tests for m in mutations})
    for f in filters:
        if ctest(build_dir, f, log, args.jobs, args.timeout)[0] != 0:
            print(f"the unchanged tree fails its tests (filter {f or 'none'!r}); see the log")
            return 1

    results = []
    try:
        for index, m in enumerate(mutations, 1):
            started = time.monotonic()
            print(f"[{index}/{len(mutations)}] {m.name} ... ", end="", flush=True)
            try:
                restorer.apply(m)
                by = []
                if build(build_dir, log) != 0:
                    outcome = "did not build"
                else:
                    status, output = ctest(build_dir, "" if args.whole_suite else m.tests, log, args.jobs,
                                           args.timeout)
                    outcome = "caught" if status != 0 else "SURVIVED"
                    by = failed_tests(output)
            finally:
                restorer.restore()
            shown = f" by {', '.join(by[:2])}{' ...' if len(by) > 2 else ''}" if by else ""
            print(f"{outcome}{shown} ({time.monotonic() - started:.0f} s)", flush=True)
            results.append((m, outcome))
    except KeyboardInterrupt:
        print("\ninterrupted; the source is restored")
        return 1
    finally:
        restorer.restore()
        build(build_dir, log)  # leave the objects matching the restored tree

    survivors = [(m, o) for m, o in results if o != "caught"]
    print(f"\n{len(results) - len(survivors)} of {len(results)} mutations caught")
    for m, outcome in survivors:
        print(f"  {outcome}: {m.name} ({m.file}): {m.why}")
    return 0 if not survivors else 1


if __name__ == "__main__":
    sys.exit(main())
