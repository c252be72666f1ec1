#!/usr/bin/env bash
# Builds the tests under a sanitizer with clang and runs them (part of ./test.sh):
#   scripts/sanitize.sh address   AddressSanitizer and UndefinedBehaviorSanitizer, every test,
#                                 in build-asan/
#   scripts/sanitize.sh thread    ThreadSanitizer, the tests that run threads (label `threads`:
#                                 the exchange thread's, the end-to-end ones), in build-tsan/
# Only what the run needs is built: the test programs, the program and the simulator they start.
# A report fails the run. Each sanitizer stops a program at its first report; the log is also
# searched, since a report in a child (the simulator, the program) may leave its test passing.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-}
case "$kind" in
address)
    build=build-asan
    target=rz_tests
    # The package check makes a Debian package of this build folder and checks it as
    # installed: a package of instrumented programs is nothing anyone installs, and what it
    # runs of the program, test_program_start runs here already.
    select=(-LE package)
    ;;
thread)
    build=build-tsan
    target=rz_threaded_tests
    select=(-L threads)
    ;;
*)
    echo "usage: $0 address | thread" >&2
    exit 2
    ;;
esac
command -v clang++-14 >/dev/null || { echo "clang++-14 is missing (scripts/install-deps.sh)" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
    # Optimised a little, as the sanitizers advise, and with line tables only: the reports name
    # functions and lines, and the build takes far less time than with full debug information.
    CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
        -DRZ_WERROR=ON -DRZ_SANITIZE="$kind" >/dev/null
fi
cmake --build "$build" --target "$target" -j "$(nproc)"

symbolizer=external_symbolizer_path=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_OPTIONS="detect_stack_use_after_return=1:check_initialization_order=1:$symbolizer"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:$symbolizer"
# Qt is not built with ThreadSanitizer. It sees Qt's calls to malloc, free, memcpy and the
# pthread functions, but not Qt's own atomics and futex-based QMutex that order them, so what
# Qt does inside itself (its thread pool, its reference counts, its lazily made globals) shows
# as races. ignore_interceptors_accesses drops the memory accesses those intercepted calls make
# (their synchronisation still counts); every load and store of the project's own code is still
# checked. Suppressions cannot single Qt out: a race: line matches any frame of any stack in a
# report, and QThread::start in libQt6Core creates the exchange thread, so "race:libQt6Core"
# would hide every race the exchange thread takes part in.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_interceptors_accesses=1:$symbolizer"

cd "$build"
status=0
ctest --output-on-failure -j "$(nproc)" "${select[@]}" || status=$?
if grep -E "ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer|runtime error:" \
    Testing/Temporary/LastTest.log; then
    echo "sanitize.sh: $kind sanitizer reports in $build/Testing/Temporary/LastTest.log" >&2
    status=1
fi
exit "$status"
