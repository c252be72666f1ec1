# The demo bus that ./run.sh and scripts/screenshots.sh open the program on; sourced.
#
# Six instruments: 1 and 2 with moving weights, 3 and 6 steady, 4 reporting an overload, and
# nothing at 5, which is ticked all the same so that its cell reaches the error mark.
#
#   demo_bus_start FOLDER PROGRAM_FOLDER
# starts raduzeze-sim with its link and frame log in FOLDER, appends its pid to the array
# `pids`, and points COM1 of the program in PROGRAM_FOLDER at it through ports.ini; a program
# folder without Strum.ini gets addresses 1 to 6 ticked.
demo_bus_start() {
    local bus=$1 program=$2
    build/raduzeze-sim --link "$bus/ttySIM" --addr 1-4,6 --pace 19200 --delay 5 \
        --wobble 1,2 --div 1=5,2=9,3=3,6=12 --weight 3=1500,6=37 --status 4=0x40 \
        --log "$bus/frames.log" &
    pids+=($!)
    for _ in $(seq 50); do [ -e "$bus/ttySIM" ] && break; sleep 0.1; done
    printf 'COM1 = %s\r\n' "$bus/ttySIM" > "$program/ports.ini"
    [ -f "$program/Strum.ini" ] || for a in $(seq 32); do
        if [ "$a" -le 6 ]; then printf ' 1\r\n'; else printf ' 0\r\n'; fi
    done > "$program/Strum.ini"
}

# Starts Xvfb on a free display number and sets DISPLAY to it; its pid goes into `pids`.
demo_display_start() {
    local n
    for n in $(seq 90 189); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
    Xvfb ":$n" -screen 0 "${1:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=:$n
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
}
