#!/usr/bin/env bash
# Makes the Debian package from a configured and built build folder and checks it as a
# plant's IT meets it: its file list and control fields, lintian, the menu entry, and the
# installed program started from a folder it cannot write, with an empty home, polling
# raduzeze-sim through the ports.ini of the user's configuration folder.
#
#   scripts/package-check.sh [BUILD_DIR]      (default: build)
#
# As root, whom no mode bits stop, the installed program and the simulator run as a throwaway
# user (uid 65534) with setpriv, so the program's folder is read-only to it as /usr/bin is to a
# user; as anyone else the extracted bin folder is made read-only for its owner. Either way
# the script first proves that the folder really cannot be written.
set -euo pipefail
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
./usr/bin/raduzeze-sim
./usr/share/applications/raduzeze.desktop
./usr/share/doc/raduzeze/README.md
./usr/share/doc/raduzeze/changelog.gz
./usr/share/doc/raduzeze/copyright
./usr/share/icons/hicolor/scalable/apps/raduzeze.svg
./usr/share/man/man1/raduzeze-sim.1.gz
./usr/share/man/man1/raduzeze.1.gz"
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
[ "$files" = "$expected_files" ] ||
    fail "files in the package differ:"$'\n'"$(diff <(echo "$expected_files") <(echo "$files"))"
[ "$(awk '{print $2}' <<<"$listing" | sort -u)" = "root/root" ] || fail "owners other than root"
for program in raduzeze raduzeze-sim; do
    grep -q "^-rwxr-xr-x .* ./usr/bin/$program$" <<<"$listing" || fail "$program is not 0755"
done

step "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = raduzeze ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project $version"
[ "$(field Recommends)" = cups ] || fail "Recommends: $(field Recommends)"
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6; do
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

step "installed program, read-only program folder, empty home"
bin="$root/usr/bin"
[ "$(env -i "$bin/raduzeze" --version)" = "raduzeze $version" ] || fail "--version"
home="$work/home"
bus="$work/bus"
config="$home/.config/raduzeze"
mkdir -p "$config" "$bus"
# Address 1 ticked in a Strum.ini beside the program, to be copied into the user's folder;
# ports.ini is the user's own and points COM1 at the simulated line.
for a in $(seq 32); do if [ "$a" -eq 1 ]; then printf ' 1\r\n'; else printf ' 0\r\n'; fi; done \
    >"$bin/Strum.ini"
printf 'COM1 = %s\r\n' "$bus/line" >"$config/ports.ini"
as=()
if [ "$(id -u)" -eq 0 ]; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$work" "$root"
    chown -R 65534:65534 "$home" "$bus"
else
    chmod a-w "$bin"
fi
if "${as[@]}" touch "$bin/probe" 2>/dev/null; then fail "$bin can be written: the check proves nothing"; fi

"${as[@]}" "$bin/raduzeze-sim" --link "$bus/line" --addr 1 --weight 1=1234 --pace 0 \
    --log "$bus/frames.log" &
pids+=($!)
for _ in $(seq 50); do [ -e "$bus/line" ] && break; sleep 0.1; done
[ -e "$bus/line" ] || fail "raduzeze-sim did not start"
env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen "${as[@]}" "$bin/raduzeze" \
    >"$work/program.log" 2>&1 &
pids+=($!)
polled=""
for _ in $(seq 150); do
    if grep -q ':010400000001FA' "$bus/frames.log" 2>/dev/null; then polled=yes; break; fi
    sleep 0.1
done
[ -n "$polled" ] || { cat "$work/program.log"; fail "the installed program did not poll the bus"; }
[ -f "$config/prog.ini" ] || fail "no prog.ini in $config"
cmp -s "$bin/Strum.ini" "$config/Strum.ini" || fail "Strum.ini was not copied into $config"
[ "$(ls -A "$bin" | sort | tr '\n' ' ')" = "Strum.ini raduzeze raduzeze-sim " ] ||
    fail "files appeared beside the installed program: $(ls -A "$bin")"
step "passed: $(basename "$deb")"
