#!/usr/bin/env bash
# Installs what is missing, builds, runs the short fuzz runs and every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
scripts/fuzz.sh short
# The report's printing tests print through the print system's default queue.
scripts/print-queue.sh
cd build
ctest --output-on-failure -j 2
