#!/usr/bin/env bash
# Makes the Debian package from a configured and built build folder and checks it as a
# plant's IT meets it: its file list and control fields, lintian, the menu entry, and the
# installed program started from a folder it cannot write: with an empty home it must keep its
# settings in ~/.config/raduzeze and poll raduzeze-sim through the ports.ini there; with no
# home at all it must say so once and run on with the files beside it. Then from a folder it
# can write, as root can /usr/bin: its settings must still go to the user's folder.
#
#   scripts/package-check.sh [BUILD_DIR]      (default: build)
#
# As root, whom no mode bits stop, the installed program and the simulator run as a throwaway
# user (uid 65534) with setpriv, so the program's folder is read-only to it as /usr/bin is to a
# user; as anyone else the extracted bin folder is made read-only for its owner. Either way
# the script first proves that the folder really cannot be written.
set -euo pipefail
# The tools' output and the system's reasons are compared below: keep them untranslated.
export LC_ALL=C
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
work=$(mktemp -d /tmp/raduzeze-package.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "package-check: FAILED: $*" >&2
    exit 1
}
step() { echo "package-check: $*"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

step "cpack -G DEB (version $version)"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/raduzeze_"$version"_*.deb 2>/dev/null) || fail "no raduzeze_${version}_*.deb"

step "file list"
expected_files="./usr/bin/raduzeze
./usr/bin/raduzeze-bus
./usr/bin/raduzeze-sim
./usr/lib/systemd/system/raduzeze-bus-publish@.service
./usr/share/applications/raduzeze.desktop
./usr/share/doc/raduzeze/README.md
./usr/share/doc/raduzeze/changelog.gz
./usr/share/doc/raduzeze/copyright
./usr/share/icons/hicolor/scalable/apps/raduzeze.svg
./usr/share/man/man1/raduzeze-bus.1.gz
./usr/share/man/man1/raduzeze-sim.1.gz
./usr/share/man/man1/raduzeze.1.gz"
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
[ "$files" = "$expected_files" ] ||
    fail "files in the package differ:"$'\n'"$(diff <(echo "$expected_files") <(echo "$files"))"
[ "$(awk '{print $2}' <<<"$listing" | sort -u)" = "root/root" ] || fail "owners other than root"
for program in raduzeze raduzeze-bus raduzeze-sim; do
    grep -q "^-rwxr-xr-x .* ./usr/bin/$program$" <<<"$listing" || fail "$program is not 0755"
done

step "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = raduzeze ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project $version"
[ "$(field Recommends)" = cups ] || fail "Recommends: $(field Recommends)"
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libmosquitto1; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
zcat "$root/usr/share/doc/raduzeze/changelog.gz" | head -1 | grep -q "^raduzeze ($version) " ||
    fail "the changelog's latest entry is not $version: add one to packaging/changelog"

step "desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/raduzeze.desktop" ||
    fail "desktop-file-validate"

# Lintian's default profile, failing on errors and warnings. Tags we accept go here, one a
# line with the reason beside it; none is needed today (manual pages, copyright and changelog
# are installed, the description is wrapped, the binaries are stripped).
accepted=()
step "lintian"
lintian_options=(--fail-on error,warning)
[ ${#accepted[@]} -eq 0 ] || lintian_options+=(--suppress-tags "$(IFS=,; echo "${accepted[*]}")")
lintian "${lintian_options[@]}" "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian"; }
grep -v '^running with root privileges' "$work/lintian.log" || true

step "installed program, read-only program folder"
bin="$root/usr/bin"
[ "$(env -i "$bin/raduzeze" --version)" = "raduzeze $version" ] || fail "--version"
home="$work/home"
config="$home/.config/raduzeze"
bus="$work/bus"
tmp="$work/tmp"
mkdir -p "$config" "$bus" "$tmp"
# Beside the program, as a portable copy would have them: Strum.ini with address 1 ticked
# and a ports.ini for another line. The user's own ports.ini must win over the latter.
for a in $(seq 32); do if [ "$a" -eq 1 ]; then printf ' 1\r\n'; else printf ' 0\r\n'; fi; done \
    >"$bin/Strum.ini"
printf 'COM1 = %s\r\n' "$bus/line-beside" >"$bin/ports.ini"
printf 'COM1 = %s\r\n' "$bus/line" >"$config/ports.ini"
cp "$config/ports.ini" "$work/users-ports.ini"
as=()
if [ "$(id -u)" -eq 0 ]; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$work" "$root"
    chown -R 65534:65534 "$home" "$bus" "$tmp"
else
    chmod a-w "$bin"
fi
if "${as[@]}" touch "$bin/probe" 2>/dev/null; then fail "$bin can be written: the check proves nothing"; fi

start_sim() { # LINK LOG
    "${as[@]}" "$bin/raduzeze-sim" --link "$1" --addr 1 --weight 1=1234 --pace 0 --log "$2" &
    pids+=($!)
    for _ in $(seq 50); do [ -e "$1" ] && return 0; sleep 0.1; done
    fail "raduzeze-sim did not start"
}
start_program() { # NAME HOME: offscreen, clean environment, as the user who cannot write $bin
    env -i HOME="$2" TMPDIR="$tmp" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
        "${as[@]}" "$bin/raduzeze" >"$work/$1.log" 2>&1 &
    pids+=($!)
    program=$!
}
await_poll() { # FRAME_LOG NAME: the weight request of address 1 on that line
    for _ in $(seq 150); do grep -q ':010400000001FA' "$1" 2>/dev/null && return 0; sleep 0.1; done
    cat "$work/$2.log"
    fail "$2: the installed program did not poll $1"
}

step "  with an empty home: settings in $config"
start_sim "$bus/line" "$bus/line.log"
start_program first-start "$home"
await_poll "$bus/line.log" first-start
[ -f "$config/prog.ini" ] || fail "no prog.ini in $config"
cmp -s "$bin/Strum.ini" "$config/Strum.ini" || fail "Strum.ini was not copied into $config"
cmp -s "$work/users-ports.ini" "$config/ports.ini" || fail "the user's ports.ini was replaced"
kill "$program"
wait "$program" 2>/dev/null || true

step "  raduzeze-bus: --help with no display, a backup through the user's settings"
help=$(env -i PATH=/usr/bin:/bin "$bin/raduzeze-bus" --help) || fail "raduzeze-bus --help"
grep -q '^Usage: raduzeze-bus ' <<<"$help" || fail "raduzeze-bus --help: $help"
backup="$tmp/backup"
env -i HOME="$home" TMPDIR="$tmp" PATH=/usr/bin:/bin \
    "${as[@]}" "$bin/raduzeze-bus" backup --dir "$backup" --addresses 1 >"$work/bus.log" 2>&1 ||
    { cat "$work/bus.log"; fail "raduzeze-bus backup"; }
grep -q "^addr01.stp	3.1	ok$" "$work/bus.log" || { cat "$work/bus.log"; fail "raduzeze-bus: no ok"; }
[ -s "$backup/addr01.stp" ] && grep -q "^addr01.stp	" "$backup/backup.txt" ||
    fail "raduzeze-bus: no addr01.stp or backup.txt in $backup"

step "  with no home at all: said once, and the run goes on with the files beside the program"
echo "not a folder" >"$work/nohome"
start_sim "$bus/line-beside" "$bus/line-beside.log"
start_program no-home "$work/nohome"
await_poll "$bus/line-beside.log" no-home
report="The settings folder $work/nohome/.config/raduzeze cannot be used: Not a directory"
[ "$(grep -cF "$report" "$work/no-home.log")" = 1 ] ||
    { cat "$work/no-home.log"; fail "no-home: not reported exactly once: $report"; }
[ "$(cat "$work/nohome")" = "not a folder" ] || fail "no-home: the file in place of home changed"

[ "$(ls -A "$bin" | sort | tr '\n' ' ')" = "Strum.ini ports.ini raduzeze raduzeze-bus raduzeze-sim " ] ||
    fail "files appeared beside the installed program: $(ls -A "$bin")"
kill "$program"

# As `sudo raduzeze` meets /usr/bin: the program may write its own folder, and still must not.
step "  with its folder writable, as for root: settings still per user, none beside it"
writer_home="$work/writer-home"
writer_config="$writer_home/.config/raduzeze"
mkdir -p "$writer_config"
printf 'COM1 = %s\r\n' "$bus/line-writer" >"$writer_config/ports.ini"
start_sim "$bus/line-writer" "$bus/line-writer.log"
as=()
chmod u+w "$bin"
{ touch "$bin/probe" && rm "$bin/probe"; } 2>/dev/null || fail "$bin cannot be written: the check proves nothing"
start_program writable "$writer_home"
await_poll "$bus/line-writer.log" writable
[ -f "$writer_config/prog.ini" ] || fail "writable: no prog.ini in $writer_config"
cmp -s "$bin/Strum.ini" "$writer_config/Strum.ini" || fail "writable: Strum.ini was not copied"
[ "$(ls -A "$bin" | sort | tr '\n' ' ')" = "Strum.ini ports.ini raduzeze raduzeze-bus raduzeze-sim " ] ||
    fail "writable: files appeared beside the installed program: $(ls -A "$bin")"
step "passed: $(basename "$deb")"
