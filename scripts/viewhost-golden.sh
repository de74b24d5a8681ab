#!/usr/bin/env bash
# Takes the picture of the view demo-users again (kl-viewhost on a private
# X server, a new SQLite database with three users) and writes it as the
# golden picture of its test, for a person to look at before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${KL_BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  ./scripts/build.sh
fi
cmake --build "$BUILD_DIR" --target viewhost_tests kl_viewhost kldb_tool
golden=tests/src/tools/kl-viewhost/golden/demo-users_900x500.png
TZ=Europe/Berlin KL_UPDATE_GOLDEN=1 "$BUILD_DIR/tests/viewhost_tests" --gtest_filter='ViewhostGolden.*'
echo "viewhost-golden: wrote $golden; look at it before committing:"
git status --short -- "$golden"
