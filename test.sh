#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
start=$(date +%s)

./scripts/install-deps.sh
./scripts/build.sh
built=$(date +%s)

export TZ=Europe/Berlin QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "${KL_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" || status=$?
done_at=$(date +%s)

echo "build (incl. install): $((built - start)) s, tests: $((done_at - built)) s, total: $((done_at - start)) s"
exit $status
