# Wine for the Windows tests and benchmarks, in a prefix of their own; sourced:
#   . scripts/wine-env.sh PREFIX
# Every run is bounded by a time-out, and Wine's debugger (which would wait for ever on a
# crash) is off. COM ports point at a simulated bus only: Wine gives COM1 to the machine's
# real /dev/ttyS0 unless told otherwise, and the ports it finds itself are taken away.
export WINEPREFIX=${1:?usage: . scripts/wine-env.sh PREFIX}
export WINEDEBUG=-all
# No debugger; no .NET or HTML engine to offer to download on the prefix's first start.
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\RADUZEZE'
wine_program_pids=()

# wine_run SECONDS PROGRAM ARGS...: runs it and waits, for SECONDS at most.
wine_run() {
    local seconds=$1
    shift
    timeout -k 5 "$seconds" "$wine" "$@"
}

# wine_start SECONDS PROGRAM ARGS...: starts it in the background, SECONDS at most.
wine_start() {
    local seconds=$1
    shift
    timeout -k 5 "$seconds" "$wine" "$@" >/dev/null 2>&1 &
    wine_program_pids+=($!)
}

# A Linux path as Windows programs under Wine see it.
wine_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# wine_fresh_prefix DEVICE: a new prefix with COM1 on DEVICE (a simulator's link) and no
# other COM port; its server stays up until wine_stop, so the ports stay as set.
wine_fresh_prefix() {
    local device=$1
    wine_stop
    rm -rf "$WINEPREFIX"
    wine_run 300 wineboot --init >/dev/null 2>&1
    wine_run 60 reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$device" /f >/dev/null
    # Xvfb has no window manager, for which Wine would wait seconds before it activates a
    # window; unmanaged, its windows are activated by Wine itself, as Windows does.
    wine_run 60 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
    timeout 30 "$wineserver" -k >/dev/null 2>&1 || true
    timeout 30 "$wineserver" -p >/dev/null 2>&1
    wine_run 120 wineboot -u >/dev/null 2>&1
    local port
    for port in "$WINEPREFIX"/dosdevices/com*; do
        [ -L "$port" ] || continue
        [ "$(readlink "$port")" = "$device" ] || rm -f "$port"
    done
    [ "$(readlink "$WINEPREFIX/dosdevices/com1")" = "$device" ] || {
        echo "wine-env: COM1 is not $device" >&2
        return 1
    }
}

# Asks the programs wine_start started to close, as a user would (WM_CLOSE to their windows),
# and waits for them to end; what is still there after 30 s is ended.
wine_stop_programs() {
    [ ${#wine_program_pids[@]} -gt 0 ] || return 0
    wine_run 30 taskkill /im raduzeze.exe >/dev/null 2>&1 || true
    local pid
    for pid in "${wine_program_pids[@]}"; do
        for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    wine_program_pids=()
}

# Ends this prefix's server and everything running in it.
wine_stop() {
    wine_stop_programs
    [ -d "$WINEPREFIX" ] && timeout 30 "$wineserver" -k >/dev/null 2>&1 || true
}
