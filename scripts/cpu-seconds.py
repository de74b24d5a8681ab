#!/usr/bin/env python3
"""Runs a command and prints the CPU-seconds it and each test server spent.

  scripts/cpu-seconds.py [--servers build/dbservers] -- COMMAND...

The command's own processes are counted through getrusage of the children
(user and system time of every process it waited for, the test programs of
scripts/run-tests.py included); each server's through /proc: the user and
system time, and that of its ended children, of the server's process and of
every process below it, before and after the command (a PostgreSQL backend
that ended during the run is counted in the postmaster's children). Compare
CPU-seconds rather than wall time on a shared machine.
"""

import argparse
import os
import resource
import subprocess
import sys
import time

TICK = os.sysconf("SC_CLK_TCK")


def read_pid(path):
    try:
        with open(path) as f:
            return int(f.readline().strip())
    except (OSError, ValueError):
        return None


def server_roots(servers):
    """The main process of each server started by scripts/db-servers.sh."""
    env = {}
    with open(os.path.join(servers, "servers.env")) as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.strip().split("=", 1)
                env[key] = value.strip("'")
    roots = {}
    template = env.get("KL_TEST_TEMPLATE_DIR")
    if template:
        roots["postgresql"] = read_pid(os.path.join(os.path.dirname(template), "pg", "data", "postmaster.pid"))
    roots["mariadb"] = read_pid(os.path.join(servers, "mariadb", "mariadbd.pid")) or \
        read_pid(os.path.join(servers, "mariadb", "server.pid"))
    roots["firebird"] = read_pid(os.path.join(servers, "firebird", "firebird.pid"))
    return {name: pid for name, pid in roots.items() if pid}


def tree_seconds(root):
    """CPU-seconds of the process and everything below it, ended children included."""
    children, ticks = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        children.setdefault(int(fields[1]), []).append(int(entry))
        ticks[int(entry)] = sum(int(x) for x in fields[11:15])   # utime stime cutime cstime
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        total += ticks.get(pid, 0)
        todo += children.get(pid, [])
    return total / TICK


def main():
    argv = sys.argv[1:]
    if "--" not in argv:
        sys.exit(__doc__)
    split = argv.index("--")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--servers", default="build/dbservers")
    args = parser.parse_args(argv[:split])
    command = argv[split + 1:]
    roots = server_roots(args.servers)
    before = {name: tree_seconds(pid) for name, pid in roots.items()}
    start = time.time()
    rc = subprocess.call(command)
    wall = time.time() - start
    servers = {name: tree_seconds(pid) - before[name] for name, pid in roots.items()}
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    tests = usage.ru_utime + usage.ru_stime
    print("cpu-seconds: wall %.0f s; command %.0f CPU-s; %s; total %.0f CPU-s" % (
        wall, tests, ", ".join("%s %.0f" % item for item in servers.items()), tests + sum(servers.values())))
    return rc


if __name__ == "__main__":
    sys.exit(main())
