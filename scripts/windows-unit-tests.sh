#!/usr/bin/env bash
# Runs the Windows unit tests (BUILD/tests/*.exe: those that need no serial port) under Wine,
# each bounded by a time-out, with the Windows Qt and mingw's runtime on Wine's PATH and Qt's
# Italian translations from Debian's. Needs WINEPREFIX (scripts/wine-env.sh) and a DISPLAY.
#   scripts/windows-unit-tests.sh BUILD
set -euo pipefail
build=${1:?usage: windows-unit-tests.sh BUILD}
cd "$(dirname "$0")/.."
. scripts/wine-env.sh "${WINEPREFIX:?set by scripts/wine-env.sh}"
qt=$(scripts/windows-qt.sh)
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(wine_path "$qt/bin");$(wine_path "$runtime");$(wine_path /usr/x86_64-w64-mingw32/lib)"
printf '[Paths]\r\nPrefix = %s\r\nTranslations = %s\r\n' "$(wine_path "$qt" | tr '\\' /)" \
    "$(wine_path /usr/share/qt6/translations | tr '\\' /)" > "$build/tests/qt.conf"

logs=$build/tests/wine-logs
mkdir -p "$logs"
failed=()
count=0
for test in "$build"/tests/test_*.exe; do
    name=$(basename "$test" .exe)
    count=$((count + 1))
    # Qt Test's results into a file: under Wine its standard output stays empty.
    if (cd "$build/tests" &&
        wine_run 300 "$test" -o "$(wine_path "$logs/$name.txt"),txt" > "$logs/$name.out" 2>&1); then
        echo "passed $name: $(grep -a '^Totals:' "$logs/$name.txt" | tr -d '\r')"
    else
        echo "FAILED $name (its results: $logs/$name.txt, its output: $logs/$name.out)"
        grep -a -E '^(FAIL!|   Loc:|QFATAL|QWARN)' "$logs/$name.txt" | head -20 || true
        failed+=("$name")
    fi
done
echo "unit tests under Wine: $((count - ${#failed[@]})) of $count passed"
[ ${#failed[@]} -eq 0 ]
