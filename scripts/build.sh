#!/usr/bin/env bash
# Configures and builds into build/ (the program lands at build/raduzeze): everything, or only
# the targets named (`scripts/build.sh raduzeze raduzeze-sim`).
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings are errors here: what this script builds is what CI builds.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRZ_WERROR=ON >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
