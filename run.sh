#!/usr/bin/env bash
# Installs what is missing, builds, starts a simulated bus and opens the program on it.
# Without a display the program runs under Xvfb and a screenshot is saved after a few seconds
# of polling.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
command -v import >/dev/null || RZ_EXTRA_PACKAGES=imagemagick scripts/install-deps.sh
scripts/build.sh

bus=$(mktemp -d /tmp/raduzeze-bus.XXXXXX)
pids=()
# ports.ini is borrowed for the run: the user's own is put back afterwards.
saved_ports=""
[ -f build/ports.ini ] && saved_ports=$(mktemp) && cp build/ports.ini "$saved_ports"
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ -n "$saved_ports" ]; then mv "$saved_ports" build/ports.ini; else rm -f build/ports.ini; fi
}
trap cleanup EXIT

# Six instruments: 1 and 2 with moving weights, 3 and 6 steady, 4 reporting an overload, and
# nothing at 5, which is ticked all the same so that its cell reaches the error mark.
build/raduzeze-sim --link "$bus/ttySIM" --addr 1-4,6 --pace 19200 --delay 5 \
    --wobble 1,2 --div 1=5,2=9,3=3,6=12 --weight 3=1500,6=37 --status 4=0x40 \
    --log "$bus/frames.log" &
pids+=($!)
for _ in $(seq 50); do [ -e "$bus/ttySIM" ] && break; sleep 0.1; done

# The program finds the simulated line as its COM1 through ports.ini beside it.
printf 'COM1 = %s\r\n' "$bus/ttySIM" > build/ports.ini
[ -f build/Strum.ini ] || for a in $(seq 32); do
    if [ "$a" -le 6 ]; then printf ' 1\r\n'; else printf ' 0\r\n'; fi
done > build/Strum.ini
echo "Simulated bus on $bus/ttySIM (every frame is logged in $bus/frames.log)"

if [ -n "${DISPLAY:-}" ]; then
    build/raduzeze
else
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
    DISPLAY=$display build/raduzeze &
    pids+=($!)
    sleep "${RZ_SHOT_AFTER:-8}"
    shot=$PWD/build/screenshot.png
    DISPLAY=$display import -window root -crop 640x560+0+0 "$shot"
    echo "No display here: the program ran under Xvfb; screenshot saved to $shot"
fi
