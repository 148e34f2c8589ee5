#!/usr/bin/env bash
# Configures and builds orvel2 into $BUILD_DIR (default: build).
# Extra arguments are passed to CMake's configure step, e.g. -DORVEL2_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B "$build_dir" -G Ninja -DORVEL2_WERROR=$werror "$@"
cmake --build "$build_dir" --parallel
