#!/usr/bin/env bash
# Makes the README's pictures: the monitor polling the demo bus and the setup window of its
# instrument 1, in English, under Xvfb. Writes docs/images/monitor.png and docs/images/setup.png.
set -euo pipefail
cd "$(dirname "$0")/.."
RZ_EXTRA_PACKAGES="imagemagick xdotool" scripts/install-deps.sh
scripts/build.sh raduzeze raduzeze-sim
. scripts/demo-bus.sh

work=$(mktemp -d /tmp/raduzeze-shots.XXXXXX)
pids=()
cleanup() {
    # The program first, then the display and the bus it uses.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own, so the pictures show first-start settings in English.
mkdir "$work/program" "$work/bus"
cp build/raduzeze "$work/program/"
demo_bus_start "$work/bus" "$work/program"
demo_display_start 1280x1024
LANG=C LC_ALL=C "$work/program/raduzeze" &
pids+=($!)
mkdir -p docs/images

# The window sits at the screen's corner (there is no window manager): what is not black is it.
shoot() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -trim +repage "$1"
    echo "saved $1"
}
sleep 6 # some passes, the silent address at its error mark
shoot docs/images/monitor.png
# A double click on instrument 1's picture opens its setup window; its Setup button opens the
# tabs, and the window reads the instrument whole.
xdotool mousemove 43 70 click --repeat 2 --delay 100 1
sleep 3
xdotool mousemove 145 437 click 1
sleep 6
shoot docs/images/setup.png
