#!/usr/bin/env bash
# The monitor's polling pass over 8 simulated instruments (paced at 19200 baud), the Linux
# program against the Windows one under Wine, in the same run and against the same simulator,
# in turns. Each program polls for S seconds after its first pass; its pass time is read from
# the simulator's frame log: the time between two status requests to address 1, which open
# each pass. Prints the median pass of each round and the Windows program's difference.
#   bench/wine_monitor_pass.sh [SECONDS [ROUNDS]]     after scripts/build.sh and
#                                                     scripts/windows-build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
rounds=${2:-2}
root=$(pwd)
. scripts/wine-env.sh "$root/build-win/wine-bench"

work=$(mktemp -d /tmp/raduzeze-wine-bench.XXXXXX)
pids=()
cleanup() {
    # Wine's programs first, then the display and the bus they use.
    wine_stop
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 143" TERM INT

build/raduzeze-sim --link "$work/ttySIM" --addr 1-8 --pace 19200 --log "$work/frames.log" >/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -e "$work/ttySIM" ] && break; sleep 0.1; done
for n in $(seq 110 209); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=:$n
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
wine_fresh_prefix "$work/ttySIM"

# The Windows program as the installer lays it out; its settings in a folder of its own.
program_win=$work/windows
cp -r build-win/stage "$program_win"
settings() {
    mkdir -p "$1"
    for a in $(seq 32); do if [ "$a" -le 8 ]; then printf ' 1\r\n'; else printf ' 0\r\n'; fi; done > "$1/Strum.ini"
    [ -z "${2:-}" ] || printf 'COM1 = %s\r\n' "$2" > "$1/ports.ini"
}

# Pass times in ms, from frame log lines on standard input.
passes() {
    awk '$2 == "in" && $3 ~ /^:0107/ {
        split($1, t, ":"); now = t[1] * 3600 + t[2] * 60 + t[3];
        if (seen) printf "%.3f\n", (now - last) * 1000; last = now; seen = 1 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
lines() { wc -l < "$work/frames.log"; }

# run NAME COMMAND...: lets the program poll for the given seconds after its first whole pass,
# then closes it; prints the median pass in ms and the number of passes.
run() {
    local name=$1 from pid
    shift
    from=$(($(lines) + 1))
    "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        [ "$(tail -n +"$from" "$work/frames.log" | passes | wc -l)" -ge 1 ] && break
        sleep 0.1
    done
    from=$(($(lines) + 1))
    sleep "$seconds"
    sed -n "${from},$(lines)p" "$work/frames.log" > "$work/frames.$name"
    if [ "$name" = wine ]; then wine_run 30 taskkill /im raduzeze.exe >/dev/null 2>&1 || true; fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$(passes < "$work/frames.$name" | median) $(passes < "$work/frames.$name" | wc -l)"
}

settings "$work/linux" "$work/ttySIM"
settings "$work/windows-settings"
echo "monitor pass of 8 instruments at 19200 baud, ${seconds} s a program, ${rounds} rounds"
echo "(the line's own limit: 8 x 50 characters, 208 ms)"
for round in $(seq "$rounds"); do
    read -r linux linux_n < <(run linux build/raduzeze --settings "$work/linux")
    read -r windows windows_n < <(run wine timeout -k 5 $((seconds + 120)) "$wine" \
        "$program_win/raduzeze.exe" --settings "$(wine_path "$work/windows-settings")")
    printf 'round %d: Linux %.1f ms (%d passes), Windows under Wine %.1f ms (%d passes): %+.1f %%\n' \
        "$round" "$linux" "$linux_n" "$windows" "$windows_n" \
        "$(awk -v w="$windows" -v l="$linux" 'BEGIN { print (w - l) * 100 / l }')"
done
