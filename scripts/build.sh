#!/usr/bin/env bash
# Configures and builds orvel2 into $BUILD_DIR (default: build): everything,
# or only the targets named in $BUILD_TARGETS (e.g. BUILD_TARGETS=orvel2).
# Extra arguments are passed to CMake's configure step, e.g. -DORVEL2_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B "$build_dir" -G Ninja -DORVEL2_WERROR=$werror "$@"
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" --parallel "${targets[@]}"
