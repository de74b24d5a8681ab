#!/usr/bin/env python3
"""Runs every test registered in a build tree, many tests to a process.

CTest starts one process per registered test. Most of a test program's first
test goes into what every later test of the same process gets for free (the
program's start, Qt's fonts and icons, catalogues built once per process), so
one process per test spends more time starting than testing. This runner reads
the registrations (`ctest --show-only=json-v1`), runs the GoogleTest cases of
one program and environment in batches (`--gtest_filter=a:b:c`), each batch
with the environment, folder and timeout its tests were registered with, and
reads each case's result from the program's output:

- A case that fails, or that was running when its program crashed or timed
  out, is run once more on its own, as CTest would run it, and the report
  says how that ended. It counts as failed either way: a case that passes
  only on its own depends on the cases before it.
- The cases a crashed or killed batch did not reach go into a new batch.
- Registrations that are not GoogleTest cases run through CTest itself.

The registrations stay as they are: `ctest -R <name>` still runs one case.
Timings go to <build>/Testing/Temporary/kl-test-costs.txt, so that the next run
starts its longest batches first; a build tree without it starts from
tests/ctest-costs.txt (the cases of 1 s or more) and, for the other cases, the
mean case of their program and server in tests/ctest-program-costs.txt
(`--write-program-costs` writes it from the timings of a build tree), so that
a fresh clone packs its batches as a tree that has run its tests would.

`--cpu-report` ends the report with the CPU-seconds (user and system, the
program's own children included) each program and server spent, and how many
cases it ran: the 25 costliest, and the sum; the whole table goes to
<build>/Testing/Temporary/kl-test-cpu.txt.

Exit status: 0 when every case passed or was skipped, 1 otherwise.
"""

import argparse
import heapq
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, field

# A batch holds about this many seconds of its cases (by the last timings),
# at most this many cases and a filter of at most this many characters (one
# argument may hold 128 KiB).
BATCH_SECONDS = 8.0
BATCH_CASES = 300
BATCH_FILTER_CHARS = 60000
# The cost of a case without a timing.
DEFAULT_COST = 0.1

RESULT = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (.+?)(?:, where .*?)?(?: \((\d+) ms\))?$")
RUN = re.compile(r"^\[ RUN +\] (.+)$")


@dataclass
class Case:
    key: int             # the registration's place in CTest's list (names may repeat)
    name: str            # the CTest name, e.g. "Suite.Case@postgresql"
    filter: str          # the GoogleTest name, e.g. "Suite.Case"
    timeout: float
    cost: float


@dataclass
class Group:
    program: str
    args: list
    env: dict
    cwd: str


@dataclass(order=True)
class Batch:
    priority: float
    seq: int
    group: Group = field(compare=False)
    cases: list = field(compare=False)


@dataclass
class Outcome:
    status: str          # passed, failed, skipped
    seconds: float
    output: str
    reason: str = ""     # failed: "failed", "crashed (...)", "timed out"
    alone: str = ""      # failed: how the case ended when run on its own


def read_costs(build_dir, source_dir):
    costs = {}
    own = os.path.join(build_dir, "Testing", "Temporary", "kl-test-costs.txt")
    seed = os.path.join(source_dir, "tests", "ctest-costs.txt")
    for path, column in ((seed, 2), (own, 1)):
        try:
            with open(path, encoding="utf-8") as f:
                for line in f:
                    parts = line.rsplit(None, column)
                    if len(parts) == column + 1:
                        try:
                            costs[parts[0]] = float(parts[column])
                        except ValueError:
                            pass
        except OSError:
            pass
    return costs


def group_key(program, env):
    """A program and server as tests/ctest-program-costs.txt names them ("-": no server)."""
    return "%s %s" % (os.path.basename(program), env.get("KL_TEST_DB") or "-")


def read_program_costs(source_dir):
    costs = {}
    try:
        with open(os.path.join(source_dir, "tests", "ctest-program-costs.txt"), encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) == 3 and not line.startswith("#"):
                    try:
                        costs["%s %s" % (parts[0], parts[1])] = float(parts[2])
                    except ValueError:
                        pass
    except OSError:
        pass
    return costs


def write_program_costs(path, groups, costs):
    """The mean timed case of each program and server (the cases below 1 s: the
    longer ones are in tests/ctest-costs.txt)."""
    sums = {}
    for g, cases in groups:
        key = group_key(g.program, g.env)
        for c in cases:
            if c.name in costs and costs[c.name] < 1.0:
                total = sums.setdefault(key, [0.0, 0])
                total[0] += costs[c.name]
                total[1] += 1
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write("# The mean case of each test program and server (seconds), for a build tree\n"
                "# without timings of its own: scripts/run-tests.py --write-program-costs.\n")
        for key in sorted(sums):
            f.write("%s %.3f\n" % (key, sums[key][0] / sums[key][1]))
    os.replace(path + ".new", path)


def write_costs(build_dir, costs, outcomes):
    """The timings read at the start, with those of this run's cases that did not fail."""
    path = os.path.join(build_dir, "Testing", "Temporary", "kl-test-costs.txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    costs = dict(costs)
    for name, o in outcomes.items():
        if o.status != "failed":
            costs[name] = o.seconds
    tmp = path + ".new"
    with open(tmp, "w", encoding="utf-8") as f:
        for name in sorted(costs):
            f.write("%s %.3f\n" % (name, costs[name]))
    os.replace(tmp, path)


def registrations(build_dir):
    if not os.path.isfile(os.path.join(build_dir, "CTestTestfile.cmake")):
        sys.exit("run-tests: %s is no build tree with tests (./scripts/build.sh makes one)" % build_dir)
    proc = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if proc.returncode != 0:
        sys.exit("run-tests: ctest cannot list the tests of %s:\n%s%s"
                 % (build_dir, proc.stdout.decode("utf-8", errors="replace"),
                    proc.stderr.decode("utf-8", errors="replace")))
    return json.loads(proc.stdout)["tests"]


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def split_registrations(tests, costs, program_costs=None):
    """GoogleTest cases grouped by program and environment; the names of the others."""
    program_costs = program_costs or {}
    groups = {}
    others = []
    disabled = []
    for index, t in enumerate(tests):
        props = properties(t)
        if props.get("DISABLED"):
            disabled.append(t["name"])
            continue
        cmd = t.get("command") or []
        filters = [a for a in cmd[1:] if a.startswith("--gtest_filter=")]
        plain = all(k in ("ENVIRONMENT", "TIMEOUT", "WORKING_DIRECTORY", "LABELS", "SKIP_REGULAR_EXPRESSION")
                    for k in props)
        if not cmd or len(filters) != 1 or not plain:
            others.append(t["name"])
            continue
        args = [a for a in cmd[1:] if not a.startswith("--gtest_filter=")]
        env = dict(kv.split("=", 1) for kv in props.get("ENVIRONMENT", []))
        cwd = props.get("WORKING_DIRECTORY", os.getcwd())
        key = (cmd[0], tuple(args), tuple(sorted(env.items())), cwd)
        if key not in groups:
            groups[key] = (Group(cmd[0], args, env, cwd), [])
        groups[key][1].append(Case(index, t["name"], filters[0][len("--gtest_filter="):],
                                   float(props.get("TIMEOUT", 1500)),
                                   costs.get(t["name"], program_costs.get(group_key(cmd[0], env), DEFAULT_COST))))
    return list(groups.values()), others, disabled


def batches_of(group, cases, seq):
    out = []
    current, cost, chars = [], 0.0, 0
    for c in cases:
        if current and (cost + c.cost > BATCH_SECONDS or len(current) >= BATCH_CASES
                        or chars + len(c.filter) + 1 > BATCH_FILTER_CHARS):
            out.append(Batch(-cost, next(seq), group, current))
            current, cost, chars = [], 0.0, 0
        current.append(c)
        cost += c.cost
        chars += len(c.filter) + 1
    if current:
        out.append(Batch(-cost, next(seq), group, current))
    return out


# --cpu-report: CPU-seconds and cases per program and server, summed over its
# processes (the runs of failed cases on their own included).
CPU = {"lock": threading.Lock(), "by": {}}


def note_cpu(group, cases, usage):
    what = (os.path.basename(group.program), group.env.get("KL_TEST_DB", ""))
    seconds = usage.ru_utime + usage.ru_stime
    with CPU["lock"]:
        total = CPU["by"].setdefault(what, [0.0, 0, 0])
        total[0] += seconds
        total[1] += cases
        total[2] += 1


def print_cpu_report(build_dir):
    rows = sorted(CPU["by"].items(), key=lambda kv: -kv[1][0])
    if not rows:
        return
    path = os.path.join(build_dir, "Testing", "Temporary", "kl-test-cpu.txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        for (program, server), (seconds, cases, runs) in rows:
            f.write("%s %s %.2f %d %d\n" % (program, server or "-", seconds, cases, runs))
    print("\nrun-tests: CPU-seconds of the test programs (user+sys, with their children; all in %s)" % path)
    print("  %-34s %-10s %9s %7s %9s %6s" % ("program", "server", "CPU s", "cases", "ms/case", "runs"))
    for (program, server), (seconds, cases, runs) in rows[:25]:
        print("  %-34s %-10s %9.1f %7d %9.1f %6d"
              % (program, server or "-", seconds, cases, 1000.0 * seconds / max(cases, 1), runs))
    seconds = sum(v[0] for v in CPU["by"].values())
    cases = sum(v[1] for v in CPU["by"].values())
    runs = sum(v[2] for v in CPU["by"].values())
    print("  %-34s %-10s %9.1f %7d %9.1f %6d" % ("all %d" % len(rows), "", seconds, cases,
                                                1000.0 * seconds / max(cases, 1), runs))
    for server in sorted({s for _, s in CPU["by"]}):
        part = [v for (_, s), v in CPU["by"].items() if s == server]
        print("  %-34s %-10s %9.1f %7d" % ("  of them", server or "-", sum(v[0] for v in part),
                                          sum(v[1] for v in part)))


# --shuffle: each batch runs its cases in an order of its own (GoogleTest's
# --gtest_shuffle with a seed per batch, shown in the program's output).
SHUFFLE = {"on": False, "seeds": iter(range(1, 1 << 30))}


def run_program(group, cases, timeout):
    """Runs the cases in one process; the lines it wrote, its exit code and whether it was killed.

    `timeout` limits each case (and the program's start before its first case)."""
    env = dict(os.environ)
    env.update(group.env)
    cmd = [group.program, "--gtest_filter=" + ":".join(c.filter for c in cases)] + group.args
    if SHUFFLE["on"] and len(cases) > 1:
        cmd += ["--gtest_shuffle", "--gtest_random_seed=%d" % ((SHUFFLE["base"] * 7919 + next(SHUFFLE["seeds"])) % 99999 + 1)]
    proc = subprocess.Popen(cmd, cwd=group.cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, start_new_session=True)
    lines = []
    state = {"since": time.monotonic(), "killed": False}
    done = threading.Event()

    def watch():
        while not done.wait(1.0):
            if time.monotonic() - state["since"] > timeout:
                state["killed"] = True
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                return

    watcher = threading.Thread(target=watch, daemon=True)
    watcher.start()
    for raw in proc.stdout:
        line = raw.decode("utf-8", errors="replace").rstrip("\n")
        lines.append(line)
        if line.startswith("[ RUN "):
            state["since"] = time.monotonic()
    # wait4 instead of wait: the same exit code, and what the process spent.
    _, status, usage = os.wait4(proc.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    proc.returncode = code
    note_cpu(group, len(cases), usage)
    done.set()
    watcher.join()
    # Whatever the program left running in its session goes with it.
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    return lines, code, state["killed"]


def read_results(lines, wanted):
    """The outcomes of the cases the lines report, and the case that was running at the end."""
    results = {}
    current, buffer = None, []
    for line in lines:
        m = RUN.match(line)
        if m and m.group(1) in wanted:
            current, buffer = m.group(1), [line]
            continue
        if current is None:
            continue
        buffer.append(line)
        m = RESULT.match(line)
        if m and m.group(2) == current:
            status = {"OK": "passed", "FAILED": "failed", "SKIPPED": "skipped"}[m.group(1)]
            seconds = int(m.group(3)) / 1000.0 if m.group(3) else 0.0
            results[current] = Outcome(status, seconds, "\n".join(buffer), "failed" if status == "failed" else "")
            current, buffer = None, []
    return results, current, "\n".join(buffer)


class Runner:
    def __init__(self, groups):
        self.groups = {c.key: g for g, cases in groups for c in cases}   # case -> its program
        self.queue = []
        self.lock = threading.Condition()
        self.active = 0
        self.outcomes = {}
        self.seq = iter(range(1 << 62))
        self.failed_batches = []   # (what, output): programs that failed outside any case

    def put(self, batch):
        with self.lock:
            heapq.heappush(self.queue, batch)
            self.lock.notify()

    def worker(self):
        while True:
            with self.lock:
                while not self.queue and self.active:
                    self.lock.wait()
                if not self.queue:
                    self.lock.notify_all()
                    return
                batch = heapq.heappop(self.queue)
                self.active += 1
            try:
                self.run_batch(batch)
            finally:
                with self.lock:
                    self.active -= 1
                    self.lock.notify_all()

    def run_batch(self, batch):
        group, cases = batch.group, batch.cases
        by_filter = {c.filter: c for c in cases}
        timeout = max(c.timeout for c in cases)
        lines, code, killed = run_program(group, cases, timeout)
        results, running, partial = read_results(lines, by_filter)
        unreached = [c for c in cases if c.filter not in results and c.filter != running]
        for f, o in results.items():
            self.finish(by_filter[f], o)
        if running is not None:
            why = "timed out after %d s" % timeout if killed else "crashed (exit code %d)" % code
            self.finish(by_filter[running], Outcome("failed", 0.0, partial, why))
        elif unreached and not any(l.startswith("[ RUN ") for l in lines):
            # The program failed before its first case: nothing to gain from
            # another batch of the same cases.
            what = "%s (%d cases)" % (os.path.basename(group.program), len(unreached))
            tail = "\n".join(lines[-40:])
            with self.lock:
                self.failed_batches.append((what, "exit code %d%s\n%s" % (code, ", killed" if killed else "", tail)))
            for c in unreached:
                self.finish_plain(c, Outcome("failed", 0.0, tail, "the program ended before the case (exit code %d)" % code))
            return
        elif code != 0 and not unreached and all(o.status != "failed" for o in results.values()):
            what = "%s, batch of %d cases" % (os.path.basename(group.program), len(cases))
            with self.lock:
                self.failed_batches.append((what, "all cases passed, but the program ended with exit code %d\n%s"
                                            % (code, "\n".join(lines[-40:]))))
        elif code != 0 and unreached and not killed:
            # Ended between two cases: the cases it did not reach run again,
            # and the end itself is reported.
            what = "%s, batch of %d cases" % (os.path.basename(group.program), len(cases))
            with self.lock:
                self.failed_batches.append((what, "the program ended with exit code %d between two cases\n%s"
                                            % (code, "\n".join(lines[-40:]))))
        if unreached:
            self.put(Batch(-sum(c.cost for c in unreached), next(self.seq), group, unreached))

    def finish(self, case, outcome):
        if outcome.status == "failed":
            lines, code, killed = run_program(self.group_of(case), [case], case.timeout)
            alone, _, _ = read_results(lines, {case.filter: case})
            o = alone.get(case.filter)
            if o is not None and o.status != "failed":
                outcome.alone = "passed when run on its own"
            elif o is not None:
                outcome.alone = "failed on its own too:\n" + o.output
            else:
                outcome.alone = ("timed out on its own too" if killed else
                                 "crashed on its own too (exit code %d):\n%s" % (code, "\n".join(lines[-40:])))
        self.finish_plain(case, outcome)

    def finish_plain(self, case, outcome):
        with self.lock:
            self.outcomes[case.key] = (case, outcome)

    def group_of(self, case):
        return self.groups[case.key]


def run_others(build_dir, names):
    """The registrations that are no GoogleTest cases, through CTest."""
    if not names:
        return 0, ""
    pattern = "^(" + "|".join(re.escape(n) for n in names) + ")$"
    proc = subprocess.run(["ctest", "--test-dir", build_dir, "--output-on-failure", "-R", pattern],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return proc.returncode, proc.stdout.decode("utf-8", errors="replace")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default="build")
    parser.add_argument("--jobs", type=int, default=2 * (os.cpu_count() or 1))
    parser.add_argument("-R", dest="regex", help="only the tests whose name matches (as ctest -R)")
    parser.add_argument("-L", dest="label", help="only the tests with a label that matches (as ctest -L)")
    parser.add_argument("--shuffle", nargs="?", const=int(time.time()) % 10000, type=int, metavar="SEED",
                        help="run the cases of each batch in a random order (the cases of a batch must not "
                             "depend on each other's order); SEED makes the orders of one run again")
    parser.add_argument("--cpu-report", action="store_true",
                        help="end with the CPU-seconds and cases of each program and server")
    parser.add_argument("--write-program-costs", metavar="FILE",
                        help="write the mean case of each program and server from the build tree's timings "
                             "(tests/ctest-program-costs.txt) and run nothing")
    args = parser.parse_args()
    if args.shuffle is not None:
        SHUFFLE["on"], SHUFFLE["base"] = True, args.shuffle
        print("run-tests: shuffled, seed %d" % args.shuffle, flush=True)
    build_dir = os.path.abspath(args.build_dir)

    started = time.monotonic()
    tests = registrations(build_dir)
    if args.regex:
        tests = [t for t in tests if re.search(args.regex, t["name"])]
    if args.label:
        tests = [t for t in tests if any(re.search(args.label, l) for l in properties(t).get("LABELS", []))]
    costs = read_costs(build_dir, os.path.dirname(here))
    if args.write_program_costs:
        groups, _, _ = split_registrations(tests, costs)
        write_program_costs(args.write_program_costs, groups, costs)
        return 0
    groups, others, disabled = split_registrations(tests, costs, read_program_costs(os.path.dirname(here)))
    runner = Runner(groups)
    batches = []
    for g, cases in groups:
        batches.extend(batches_of(g, cases, runner.seq))
    for b in batches:
        heapq.heappush(runner.queue, b)
    cases = sum(len(cs) for _, cs in groups)
    print("run-tests: %d cases in %d batches on %d workers, %d other tests through ctest, %d disabled"
          % (cases, len(batches), args.jobs, len(others), len(disabled)), flush=True)

    other_result = {}

    def others_job():
        other_result["code"], other_result["output"] = run_others(build_dir, others)

    threads = [threading.Thread(target=others_job)]
    threads += [threading.Thread(target=runner.worker) for _ in range(args.jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    results = runner.outcomes
    names = {}
    for key, (case, _) in results.items():
        names.setdefault(case.name, []).append(key)

    def shown(key):
        case = results[key][0]
        if len(names[case.name]) == 1:
            return case.name
        return "%s (%s)" % (case.name, os.path.basename(runner.groups[key].program))

    failed = sorted((k for k, (_, o) in results.items() if o.status == "failed"), key=shown)
    skipped = sum(1 for _, o in results.values() if o.status == "skipped")
    passed = sum(1 for _, o in results.values() if o.status == "passed")
    missing = sorted(c.name for _, cs in groups for c in cs if c.key not in results)
    write_costs(build_dir, costs, {c.name: o for c, o in results.values()})

    for key in failed:
        o = results[key][1]
        print("\n==== FAILED: %s (%s; %s)" % (shown(key), o.reason, o.alone.splitlines()[0] if o.alone else ""))
        print(o.output)
        if "\n" in o.alone:
            print("---- on its own:")
            print(o.alone.split("\n", 1)[1])
    for what, text in runner.failed_batches:
        print("\n==== PROGRAM FAILED: %s\n%s" % (what, text))
    if other_result.get("code"):
        print("\n==== ctest of the other tests:\n" + other_result["output"])
    for name in missing:
        print("==== NOT RUN: " + name)
    if args.cpu_report:
        print_cpu_report(build_dir)

    bad = len(failed) + len(missing) + len(runner.failed_batches) + (1 if other_result.get("code") else 0)
    print("\nrun-tests: %d cases: %d passed, %d skipped, %d failed%s; %d other tests %s; %d disabled; %.0f s"
          % (cases, passed, skipped, len(failed), ", %d not run" % len(missing) if missing else "", len(others),
             "failed" if other_result.get("code") else "passed", len(disabled), time.monotonic() - started))
    if failed:
        print("failed cases:\n  " + "\n  ".join(
            "%s (%s)" % (shown(k), results[k][1].alone.splitlines()[0].rstrip(":") if results[k][1].alone else results[k][1].reason)
            for k in failed))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
