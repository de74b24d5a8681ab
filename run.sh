#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main program.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/build.sh

BUILD_DIR=${KL_BUILD_DIR:-build}
service="$BUILD_DIR/src/service/klcardreaderservice"
if [ -x "$service" ]; then
  exec "$service" "$@"
fi

echo "Built so far:"
if [ -x "$BUILD_DIR/src/tools/kldb/kldb" ]; then
  echo "  programs: kldb ($BUILD_DIR/src/tools/kldb/kldb; see the README for its usage)"
fi
echo "  libraries: $(cd "$BUILD_DIR" && find . -name 'lib*.a' -printf '%f ' | sort)"
echo "  test programs: $(cd "$BUILD_DIR" && find tests -maxdepth 1 -type f -executable -printf '%f ' 2>/dev/null)"
echo "The card-reader service (klcardreaderservice) is not built yet; there is no program to run."
echo "Run ./test.sh to run the tests of what exists."
