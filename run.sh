#!/usr/bin/env bash
# Installs what is missing, builds, and runs the card-reader service against a
# simulated terminal (scripts/run-demo.sh; its variables, KL_RUN_DIR,
# KL_SIM_PORT, KL_SIM_CONTROL, KL_SERVICE_NAME and KL_SIM_CLOCK, are described
# there; KL_BUILD_DIR names the build folder for both). Ctrl-C stops both.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/build.sh
exec ./scripts/run-demo.sh
