#!/usr/bin/env bash
# Installs what is missing, builds the program and the simulator, starts a simulated bus and
# opens the program on it. Without a display the program runs under Xvfb and a screenshot is
# saved after a few seconds of polling.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
[ -n "${DISPLAY:-}" ] || command -v import >/dev/null ||
    RZ_EXTRA_PACKAGES=imagemagick scripts/install-deps.sh
scripts/build.sh raduzeze raduzeze-sim
. scripts/demo-bus.sh

bus=$(mktemp -d /tmp/raduzeze-bus.XXXXXX)
pids=()
# ports.ini is borrowed for the run: the user's own is put back afterwards.
saved_ports=""
[ -f build/ports.ini ] && saved_ports=$(mktemp) && cp build/ports.ini "$saved_ports"
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ -n "$saved_ports" ]; then mv "$saved_ports" build/ports.ini; else rm -f build/ports.ini; fi
    rm -rf "$bus"
}
trap cleanup EXIT

demo_bus_start "$bus" build
echo "Simulated bus on $bus/ttySIM (every frame is logged in $bus/frames.log while it runs)"

if [ -n "${DISPLAY:-}" ]; then
    build/raduzeze
else
    demo_display_start
    build/raduzeze &
    pids+=($!)
    sleep "${RZ_SHOT_AFTER:-8}"
    shot=$PWD/build/screenshot.png
    import -window root -crop 640x560+0+0 "$shot"
    echo "No display here: the program ran under Xvfb; screenshot saved to $shot"
fi
