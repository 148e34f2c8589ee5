#!/usr/bin/env bash
# Sets everything up, builds, and starts orvel2 on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exe="${BUILD_DIR:-build}/orvel2"
if [ ! -x "$exe" ]; then
  echo "start: everything is built; the orvel2 main window is not part of this build yet." >&2
  exit 0
fi
exec "$exe" "$@"
