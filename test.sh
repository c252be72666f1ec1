#!/usr/bin/env bash
# Installs what is missing, builds, runs the short fuzz runs and every test through CTest, then
# the tests again under the sanitizers, then the Windows build and its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
scripts/fuzz.sh short
# The report's printing tests print through the print system's default queue.
scripts/print-queue.sh
(cd build && ctest --output-on-failure -j 2)
# Built with clang, each in a folder of its own: every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests that run threads under ThreadSanitizer.
scripts/sanitize.sh address
scripts/sanitize.sh thread
# The Windows installer, cross-built with mingw-w64; then, under Wine against the simulator, the
# Windows unit tests, the installer, the bus command line and the installed program.
scripts/windows-build.sh
scripts/windows-test.sh
