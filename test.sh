#!/usr/bin/env bash
# Installs what is missing, builds, starts the test database servers, and runs
# every test. Exits non-zero on any failure. KL_SKIP_SERVERS (comma list, e.g.
# "mariadb,firebird") leaves servers out; their tests are then skipped.
set -euo pipefail
cd "$(dirname "$0")"
start=$(date +%s)

./scripts/install-deps.sh
# The compiler cache's counters before and after the build give its hit rate
# (other builds on the machine at the same time count in too).
cache_counts() {
  command -v ccache >/dev/null 2>&1 || return 0
  ccache --print-stats 2>/dev/null |
    awk '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { h += $2 } $1 == "cache_miss" { m += $2 }
         END { print h + 0, m + 0 }'
}
cache_before=$(cache_counts)
./scripts/build.sh
built=$(date +%s)
cache_after=$(cache_counts)
cache_line="compiler cache: not used"
if [ -n "$cache_before" ] && [ -n "$cache_after" ]; then
  read -r h0 m0 <<<"$cache_before"
  read -r h1 m1 <<<"$cache_after"
  hits=$((h1 - h0))
  compiles=$((hits + m1 - m0))
  if [ "$compiles" -gt 0 ]; then
    cache_line="compiler cache: $hits of $compiles compiles from the cache ($((hits * 100 / compiles)) %)"
  else
    cache_line="compiler cache: nothing was compiled"
  fi
fi
echo "$cache_line"

BUILD_DIR=${KL_BUILD_DIR:-build}
SERVERS_DIR="$BUILD_DIR/dbservers"
servers_stopped=0
stop_servers() {
  if [ "$servers_stopped" -eq 0 ]; then
    servers_stopped=1
    ./scripts/db-servers.sh stop "$SERVERS_DIR" || true
  fi
}
# The servers go down however the run ends (failure, Ctrl-C, kill).
trap stop_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

./scripts/db-servers.sh start "$SERVERS_DIR"
set -a
# shellcheck disable=SC1091
. "$SERVERS_DIR/servers.env"
set +a
export KL_SKIP_SERVERS=${KL_SKIP_SERVERS:-}
servers_up=$(date +%s)

export TZ=Europe/Berlin QT_QPA_PLATFORM=offscreen
status=0
# scripts/run-tests.py runs the registered tests many to a process (see its
# head); KL_TEST_RUNNER=ctest runs them through CTest, one process per test.
# Most server tests wait on their server rather than compute, so two tests per
# core keep the cores busy.
jobs=$(( $(nproc) * 2 ))
if [ "${KL_TEST_RUNNER:-}" = ctest ]; then
  # CTest starts the tests that took longest last time first. A build tree
  # that has not run its tests yet takes the timings in tests/ctest-costs.txt
  # (the tests of 1 s or more), so that its long tests do not end up last.
  costs="$BUILD_DIR/Testing/Temporary/CTestCostData.txt"
  if [ ! -f "$costs" ]; then
    mkdir -p "$(dirname "$costs")"
    cp tests/ctest-costs.txt "$costs"
  fi
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$jobs" || status=$?
else
  python3 scripts/run-tests.py --build-dir "$BUILD_DIR" --jobs "$jobs" || status=$?
fi
tested=$(date +%s)

stop_servers
done_at=$(date +%s)

echo "build (incl. install): $((built - start)) s, servers start: $((servers_up - built)) s," \
  "tests: $((tested - servers_up)) s, servers stop: $((done_at - tested)) s, total: $((done_at - start)) s"
echo "$cache_line"
exit $status
