#!/usr/bin/env python3
"""Lists the statements that only the widget tests with a database send.

The widget tests with a database (`*_uidbtest.cpp`: menus, dialogs, lists and
views on a test database) run on SQLite only; what keeps the other servers
covered is that every statement they send is sent on every server by a
headless server test (`*_dbtest.cpp`) too. This script shows whether that
holds: it runs the server tests on SQLite (through scripts/run-tests.py, all
of them or those `-R` names) with the statement log on
(KL_TEST_STATEMENT_LOG, see src/platform/kl_statementlog.h), reads which test
sent which statement, and lists each statement that a test of a
`*_uidbtest.cpp` file sends and no test of a `*_dbtest.cpp` file does, with
the widget tests that send it. The texts are logged before the server's own
rewriting and without their values, so one SQLite run tells what every
server gets. What the test support sends for itself is left out: the building
of a template database (the schema tests cover it) and a fixture's rows and
tables written through MainDbTest::exec and execRepeated.

  scripts/uidb-coverage.py                   run, then list; exit 1 if any is missing
  scripts/uidb-coverage.py --reuse           list from the logs of the last run
  scripts/uidb-coverage.py --as-uidb FILE..  as if these *_dbtest.cpp files were
                                             *_uidbtest.cpp files (before moving them)
  scripts/uidb-coverage.py --plan            per *_dbtest.cpp file of the desktop's
                                             programs: could it move (all its tests make
                                             widgets and what they send is covered),
                                             must it stay, or does it mix both kinds

The servers' environment is that of the tests (build/dbservers/servers.env is
read when it is not set); only SQLite is used.
"""

import argparse
import collections
import glob
import os
import re
import shutil
import subprocess
import sys

TEST_DEFINITION = re.compile(r"^\s*(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)", re.M)


def run_logged(build_dir, log_dir, jobs, regex):
    """Runs the SQLite registrations of the server tests with the statement log on."""
    if os.path.isdir(log_dir):
        shutil.rmtree(log_dir)
    os.makedirs(log_dir)
    env = dict(os.environ)
    env["KL_TEST_STATEMENT_LOG"] = os.path.join(log_dir, "%p.log")
    env.setdefault("TZ", "Europe/Berlin")
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    here = os.path.dirname(os.path.abspath(__file__))
    cmd = [sys.executable, os.path.join(here, "run-tests.py"), "--build-dir", build_dir,
           "--jobs", str(jobs), "-L", "^sqlite$"]
    if regex:
        cmd += ["-R", regex]
    print("uidb-coverage: " + " ".join(cmd), flush=True)
    return subprocess.run(cmd, env=env).returncode


def read_logs(log_dir):
    """Per (program, test): the set of statements, and whether it made a widget."""
    sent = collections.defaultdict(set)
    widgets = set()
    for path in glob.glob(os.path.join(log_dir, "*.log")):
        current = None
        support = 0   # inside the test support's own statements
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                if line.startswith("# test "):
                    program, name = line[len("# test "):].split(" ", 1)
                    current = (program, name)
                    sent.setdefault(current, set())
                    support = 0
                elif line == "# widgets":
                    if current:
                        widgets.add(current)
                elif line in ("# template", "# fixture"):
                    support += 1
                elif line in ("# end template", "# end fixture"):
                    support = max(0, support - 1)
                elif current and not support and line and not line.startswith("# "):
                    sent[current].add(line)
    return sent, widgets


def test_files(source_dir):
    """(suite, case) -> the test file (relative to the source root) that defines it."""
    found = {}
    for pattern in ("*_dbtest.cpp", "*_uidbtest.cpp"):
        for path in glob.glob(os.path.join(source_dir, "tests", "**", pattern), recursive=True):
            rel = os.path.relpath(path, source_dir)
            with open(path, encoding="utf-8", errors="replace") as f:
                for suite, case in TEST_DEFINITION.findall(f.read()):
                    found[(suite, case)] = rel
    return found


def file_of(name, files):
    """The file of a GoogleTest name ("Suite.Case", "Prefix/Suite.Case/0", "Suite/0.Case")."""
    suite, _, case = name.partition(".")
    suite = suite.split("/")[1] if suite.count("/") == 1 and not suite.split("/")[1].isdigit() else suite.split("/")[0]
    case = case.split("/")[0]
    return files.get((suite, case))


def is_uidb(path, as_uidb):
    return path is not None and (path.endswith("_uidbtest.cpp") or path in as_uidb)


def uncovered(sent, files, widget_side_of):
    """Statement -> the widget tests [(name, file)] that send it, for those no four-server test sends.

    `widget_side_of(name, path)` tells whether a test runs on SQLite only."""
    covered = set()
    widget_side = collections.defaultdict(list)
    for (program, name), statements in sent.items():
        path = file_of(name, files)
        if widget_side_of(name, path):
            for s in statements:
                widget_side[s].append((name, path))
        else:
            covered |= statements
    return {s: tests for s, tests in widget_side.items() if s not in covered}


def by_files(as_uidb):
    return lambda name, path: is_uidb(path, as_uidb)


def show(missing, limit=3):
    for s in sorted(missing):
        tests = sorted("%s (%s)" % t for t in missing[s])
        more = " and %d more" % (len(tests) - limit) if len(tests) > limit else ""
        print("  %s\n      sent by %s%s" % (s, ", ".join(tests[:limit]), more))


def plan(sent, widgets, files, as_uidb):
    """Which *_dbtest.cpp files of programs with widget tests could become *_uidbtest.cpp files."""
    by_file = collections.defaultdict(dict)
    widget_programs = {program for program, _ in widgets}
    for key, statements in sent.items():
        path = file_of(key[1], files)
        if path is None:
            continue
        by_file[path][key] = statements
    candidates, mixed, headless = [], {}, []
    for path, tests in sorted(by_file.items()):
        if is_uidb(path, as_uidb) or not path.endswith("_dbtest.cpp"):
            continue
        if not any(program in widget_programs for program, _ in tests):
            continue
        made = [k for k in tests if k in widgets]
        if len(made) == len(tests):
            candidates.append(path)
        elif made:
            mixed[path] = sorted(name for _, name in made)
        else:
            headless.append(path)
    # A file that stays sends its statements on every server, which may cover
    # another's: the file with the most statements of its own stays first,
    # until the others are covered.
    moving = set(candidates)
    while True:
        missing = uncovered(sent, files, by_files(as_uidb | moving))
        own = collections.Counter(p for tests in missing.values() for p in {p for _, p in tests} if p in moving)
        if not own:
            break
        moving.discard(own.most_common(1)[0][0])
    print("May become *_uidbtest.cpp (every test makes widgets, every statement covered):")
    for path in sorted(moving):
        print("  " + path)
    print("\nStay *_dbtest.cpp (every test makes widgets, but some statements only they send):")
    for path in sorted(set(candidates) - moving):
        mine = {s: [t for t in tests if t[1] == path]
                for s, tests in uncovered(sent, files, by_files(as_uidb | moving | {path})).items()}
        print("  " + path)
        show({s: t for s, t in mine.items() if t})
    print("\nMix headless tests and widget tests (its widget tests could go into a *_uidbtest.cpp file):")
    stay_side = as_uidb | moving
    for path, names in sorted(mixed.items()):
        split = set(names)
        missing = uncovered(sent, files, lambda n, p, path=path, split=split:
                            is_uidb(p, stay_side) or (p == path and n in split))
        mine = {s: [t for t in tests if t[1] == path] for s, tests in missing.items()}
        mine = {s: t for s, t in mine.items() if t}
        print("  %s: widget tests %s; %d statements only they send"
              % (path, ", ".join(names), len(mine)))
        show(mine)
    print("\nHeadless (make no widget):")
    for path in sorted(headless):
        print("  " + path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source_dir = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default="build")
    parser.add_argument("--jobs", type=int, default=2 * (os.cpu_count() or 1))
    parser.add_argument("-R", dest="regex", help="run only the tests whose name matches (as ctest -R)")
    parser.add_argument("--reuse", action="store_true", help="read the logs of the last run instead of running")
    parser.add_argument("--as-uidb", nargs="*", default=[], metavar="FILE",
                        help="test files (tests/...) to count as widget tests")
    parser.add_argument("--plan", action="store_true", help="classify the desktop's *_dbtest.cpp files")
    args = parser.parse_args()
    build_dir = os.path.abspath(args.build_dir)
    log_dir = os.path.join(build_dir, "Testing", "Temporary", "statement-log")
    if not args.reuse:
        if run_logged(build_dir, log_dir, args.jobs, args.regex) != 0:
            print("uidb-coverage: some tests failed (the lists below may miss their statements)", flush=True)
    sent, widgets = read_logs(log_dir)
    if not sent:
        sys.exit("uidb-coverage: no statement log in %s" % log_dir)
    files = test_files(source_dir)
    as_uidb = {os.path.normpath(p) for p in args.as_uidb}
    unknown = sorted({name for _, name in sent if file_of(name, files) is None})
    if unknown:
        print("uidb-coverage: %d tests of no known test file (counted as headless), e.g. %s"
              % (len(unknown), ", ".join(unknown[:3])))
    if args.plan:
        plan(sent, widgets, files, as_uidb)
        return 0
    missing = uncovered(sent, files, by_files(as_uidb))
    widget_tests = sum(1 for _, name in sent if is_uidb(file_of(name, files), as_uidb))
    print("uidb-coverage: %d tests read, %d of them widget tests with a database; %d statements only they send"
          % (len(sent), widget_tests, len(missing)))
    show(missing)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
