#!/usr/bin/env bash
# Configures and builds the project into ./build (shared by test.sh and run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${KL_BUILD_DIR:-build}
BUILD_TYPE=${KL_BUILD_TYPE:-RelWithDebInfo}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
