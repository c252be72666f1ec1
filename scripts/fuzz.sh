#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan, UBSan) into build-fuzz/ and runs each of them.
#   scripts/fuzz.sh short      a few seconds each (part of ./test.sh)
#   scripts/fuzz.sh long [S]   S seconds each (default 600)
# New inputs go to build-fuzz/corpus/<target>; the seeds in fuzz/corpus/ are only read.
# A crash leaves its input in build-fuzz/artifacts/ and the run's log in build-fuzz/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-short}
case "$mode" in
short) seconds=10 ;;
long) seconds=${2:-600} ;;
*)
    echo "usage: $0 short | long [seconds]" >&2
    exit 2
    ;;
esac
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "seconds must be a number: $seconds" >&2; exit 2; }
[ -f fuzz/CMakeLists.txt ] || { echo "no fuzz targets"; exit 0; }
command -v clang++-14 >/dev/null || { echo "clang++-14 is missing (scripts/install-deps.sh)" >&2; exit 1; }

build=build-fuzz
targets=(fuzz_reply fuzz_prog_ini fuzz_strum_ini fuzz_group_frames fuzz_setup_file fuzz_telnet)
if [ ! -f "$build/CMakeCache.txt" ]; then
    CXX=clang++-14 cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)" >/dev/null
mkdir -p "$build/artifacts"

failed=()
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target"
    log="$build/$target.log"
    # -timeout catches an input that hangs; the default would wait twenty minutes.
    if "$build/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" \
        "$build/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$target: ${runs:-?} inputs in ${seconds}s, no crash"
    else
        echo "$target: FAILED (log: $log)" >&2
        tail -n 40 "$log" >&2
        failed+=("$target")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzzing found problems in: ${failed[*]}" >&2; exit 1; }
