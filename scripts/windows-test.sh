#!/usr/bin/env bash
# Tests the Windows build under Wine, against the Linux build's raduzeze-sim: the unit tests
# that need no serial port; the installer run silently; the installed raduzeze-bus.exe's scan
# and backup over Wine's COM1, the backup byte for byte the Linux program's; its scan through
# ser2net on the loopback, raw TCP and RFC 2217, and a refused connection's exit; the installed
# raduzeze.exe polling the simulated bus, its monitor window found by its title and a
# screenshot taken (build-win/wine-monitor.png); then the uninstaller run silently, which
# must leave nothing behind. Every Wine run is bounded by a time-out, and Wine's debugger,
# which would wait for ever on a crash, is off.
#   scripts/windows-test.sh        after scripts/build.sh and scripts/windows-build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build_win=$root/build-win
version=$(sed -n 's/^#define RZ_VERSION "\(.*\)"$/\1/p' "$build_win/generated/raduzeze_version.h")
installer=$build_win/raduzeze-$version-win64-setup.exe
. scripts/wine-env.sh "$build_win/wine"

work=$(mktemp -d /tmp/raduzeze-wine.XXXXXX)
pids=()
failures=()
cleanup() {
    # Wine's programs first, then the display and the bus they use.
    wine_stop
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 143" TERM INT
fail() {
    echo "FAILED: $*" >&2
    failures+=("$*")
}
step() { echo "== $*"; }

step "Xvfb"
# First: the Wine prefix starts its desktop on the display it finds at its start.
for n in $(seq 110 209); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=:$n
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

step "a fresh Wine prefix, COM1 on the simulated bus"
build/raduzeze-sim --link "$work/ttySIM" --addr 1-8 --pace 19200 --weight 1=1234,2=-56,3=7 \
    --log "$work/frames.log" >/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -e "$work/ttySIM" ] && break; sleep 0.1; done
[ -e "$work/ttySIM" ] || { echo "raduzeze-sim did not start" >&2; exit 1; }
wine_fresh_prefix "$work/ttySIM"

step "unit tests under Wine"
scripts/windows-unit-tests.sh "$build_win" || fail "unit tests under Wine"

step "silent install"
start=$(date +%s.%N)
wine_run 300 "$installer" /S || fail "the installer's silent run"
echo "installed in $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s"
installed="$WINEPREFIX/drive_c/Program Files/RADUZEZE"
for file in raduzeze.exe raduzeze-bus.exe uninstall.exe qt.conf raduzeze.txt raduzeze-bus.txt \
    plugins/platforms/qwindows.dll; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
done
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/RADUZEZE.lnk" ] ||
    fail "no Start-menu entry"
wine_run 60 reg query "$uninstall_key" /v UninstallString >/dev/null ||
    fail "no entry in Windows' list of programs"
echo "installed size: $(du -sk "$installed" | cut -f1) KiB; installer $(du -k "$installer" | cut -f1) KiB"

step "raduzeze-bus.exe scan and backup over COM1, against the Linux program's"
bus_exe='C:\Program Files\RADUZEZE\raduzeze-bus.exe'
build/raduzeze-bus scan --port "$work/ttySIM" > "$work/scan-linux.txt" || fail "Linux scan"
wine_run 120 "$bus_exe" scan --port COM1 | tr -d '\r' > "$work/scan-wine.txt" || fail "Wine scan"
diff "$work/scan-linux.txt" "$work/scan-wine.txt" || fail "the scans differ"
[ "$(wc -l < "$work/scan-wine.txt")" -eq 8 ] || fail "the scan under Wine found $(wc -l < "$work/scan-wine.txt") of 8"
build/raduzeze-bus backup --port "$work/ttySIM" --addresses 1-8 --dir "$work/backup-linux" >/dev/null ||
    fail "Linux backup"
wine_run 180 "$bus_exe" backup --port COM1 --addresses 1-8 --dir "$(wine_path "$work/backup-wine")" \
    >/dev/null || fail "Wine backup"
# Each backup says when it was made; everything else is the same bytes.
for backup in backup-linux backup-wine; do
    sed -i '/^date\t/d' "$work/$backup/backup.txt" 2>/dev/null || true
done
diff -r "$work/backup-linux" "$work/backup-wine" || fail "the backups differ"
[ "$(ls "$work/backup-wine"/addr*.stp 2>/dev/null | wc -l)" -eq 8 ] || fail "the backup under Wine is not whole"

step "raduzeze-bus.exe scan through ser2net on the loopback, raw TCP and RFC 2217"
# A bus of its own behind the server, so that COM1's stays Wine's; the same instruments.
build/raduzeze-sim --link "$work/ttyNET" --addr 1-8 --pace 19200 --weight 1=1234,2=-56,3=7 \
    >/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -e "$work/ttyNET" ] && break; sleep 0.1; done
# A loopback port nothing listens on, from 41000 up; /proc/net/tcp lists the listening ones
# (state 0A) with their ports in hex.
listening() { grep -qE ":$(printf '%04X' "$1") [0-9A-F]+:[0-9A-F]+ 0A " /proc/net/tcp /proc/net/tcp6; }
free_port() {
    local port
    for port in $(seq "$1" 41999); do listening "$port" || { echo "$port"; return 0; }; done
    return 1
}
raw_port=$(free_port 41000)
rfc2217_port=$(free_port $((raw_port + 1)))
cat > "$work/ser2net.yaml" <<EOF2
connection: &raw
  accepter: tcp,127.0.0.1,$raw_port
  connector: serialdev,$work/ttyNET,19200n81,local
connection: &rfc2217
  accepter: telnet(rfc2217),tcp,127.0.0.1,$rfc2217_port
  connector: serialdev,$work/ttyNET,19200n81,local
EOF2
# -n: in the foreground, our child; -u: the system's lock folder left alone.
ser2net -n -u -c "$work/ser2net.yaml" -P "$work/ser2net.pid" >"$work/ser2net.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do listening "$raw_port" && listening "$rfc2217_port" && break; sleep 0.1; done
listening "$raw_port" && listening "$rfc2217_port" || fail "ser2net is not listening: $(cat "$work/ser2net.log")"
for address in "tcp://127.0.0.1:$raw_port" "rfc2217://127.0.0.1:$rfc2217_port"; do
    scheme=${address%%:*}
    wine_run 120 "$bus_exe" scan --port "$address" | tr -d '\r' > "$work/scan-wine-$scheme.txt" ||
        fail "Wine scan through ser2net ($address)"
    diff "$work/scan-linux.txt" "$work/scan-wine-$scheme.txt" || fail "the scan through $address differs"
    echo "$address: $(wc -l < "$work/scan-wine-$scheme.txt") of 8 found"
done
# A server that refuses: the address and the reason said, exit 2, as on Linux.
closed_port=$(free_port $((rfc2217_port + 1)))
status=0
wine_run 60 "$bus_exe" scan --port "tcp://127.0.0.1:$closed_port" >/dev/null 2>"$work/refused.txt" || status=$?
[ "$status" -eq 2 ] || fail "a refused connection: exit $status, not 2"
grep -q "tcp://127.0.0.1:$closed_port" "$work/refused.txt" || fail "a refused connection's message: $(tr -d '\r' < "$work/refused.txt")"

step "the installed program polling the bus"
# %APPDATA%\raduzeze: Wine names the Windows user after the Unix one.
settings="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/raduzeze"
mkdir -p "$settings"
for a in $(seq 32); do if [ "$a" -le 8 ]; then printf ' 1\r\n'; else printf ' 0\r\n'; fi; done > "$settings/Strum.ini"
polled_from=$(wc -l < "$work/frames.log")
wine_start 300 'C:\Program Files\RADUZEZE\raduzeze.exe'
title="RADUZEZE CONFIGURATION"
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -1) || true
if [ -z "$window" ]; then
    fail "no window titled $title"
else
    # Every ticked instrument asked for its weight and answering, some passes over: the window
    # has had its answers, and its status line the passes a second.
    answered() { tail -n +"$polled_from" "$work/frames.log" | grep -c "out :0$1"'04' || true; }
    for _ in $(seq 600); do
        all=1
        for a in 1 2 3 4 5 6 7 8; do [ "$(answered "$a")" -ge 8 ] || all=0; done
        [ $all -eq 1 ] && break
        sleep 0.1
    done
    [ $all -eq 1 ] || fail "the installed program did not poll every instrument"
    import -window root "$build_win/wine-monitor.png"
    echo "screenshot: $build_win/wine-monitor.png"
    [ -f "$settings/prog.ini" ] || fail "the installed program kept no settings in %APPDATA%\\raduzeze"
    # A write beside the installed program would show here.
    for name in prog.ini Strum.ini ports.ini; do
        [ ! -e "$installed/$name" ] || fail "the installed program wrote $name beside itself"
    done
fi
wine_stop_programs

step "silent uninstall"
wine_run 120 "$installed/uninstall.exe" /S || fail "the uninstaller's silent run"
# The uninstaller copies itself away and runs from there: its work is done when the folder goes.
for _ in $(seq 100); do [ -e "$installed" ] || break; sleep 0.1; done
[ ! -e "$installed" ] || fail "left behind: $(find "$installed" | head -5 | tr '\n' ' ')"
[ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/RADUZEZE.lnk" ] ||
    fail "the Start-menu entry was left behind"
! wine_run 60 reg query "$uninstall_key" >/dev/null 2>&1 || fail "the list of programs still has it"
[ ! -e "$settings" ] || fail "the user's settings were left behind: $(ls "$settings")"

if [ ${#failures[@]} -gt 0 ]; then
    printf 'windows-test: %d failed:\n' ${#failures[@]} >&2
    printf '  %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "windows-test: all passed"
