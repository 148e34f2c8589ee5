#!/usr/bin/env bash
# Sets everything up, builds, and starts orvel2 on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/orvel2" "$@"
