#!/usr/bin/env bash
# Sets everything up, builds the program (not the tests and benchmarks),
# and starts orvel2 on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_TARGETS=orvel2 scripts/build.sh
exec "${BUILD_DIR:-build}/orvel2" "$@"
