#!/usr/bin/env bash
# Stages the Windows program for the installer: BUILD/stage gets raduzeze.exe and
# raduzeze-bus.exe, the Qt plugins they load (the Windows platform and style), and exactly the
# DLLs that these import, found by reading each file's import table and then the imports of
# what was added, until nothing new comes. An import found neither among the Qt and mingw DLLs
# nor among Windows' own (those mingw has an import library for) fails the build.
#   scripts/windows-stage.sh BUILD QT
set -euo pipefail
build=${1:?usage: windows-stage.sh BUILD QT}
qt=${2:?usage: windows-stage.sh BUILD QT}
cd "$(dirname "$0")/.."
stage=$build/stage
sysroot=/usr/x86_64-w64-mingw32
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
# Where a DLL the program needs is looked for, in this order.
dll_folders=("$qt/bin" "$runtime" "$sysroot/lib")

rm -rf "$stage"
mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" "$stage/translations"
for program in raduzeze raduzeze-bus; do
    x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$build/$program.exe"
done
# Stripped: the mingw runtime comes with its debugging sections, three quarters of its size.
put_dll() {
    x86_64-w64-mingw32-strip --strip-unneeded -o "$2/$(basename "$1")" "$1"
}
put_dll "$qt/plugins/platforms/qwindows.dll" "$stage/plugins/platforms"
put_dll "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles"
# Qt's own dialogs in Italian, from Debian's translations: the same files serve Windows.
cp /usr/share/qt6/translations/qtbase_it.qm "$stage/translations/"
# Qt finds its plugins and translations beside the program rather than where it was built.
printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' > "$stage/qt.conf"
cp "$build/packaging/windows/raduzeze.txt" "$build/packaging/windows/raduzeze-bus.txt" "$stage/"
sed 's/$/\r/' packaging/copyright > "$stage/copyright.txt"

imports() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r'
}

# Windows' own DLLs: mingw links against them through an import library of the same name.
is_windows_dll() {
    local name=${1,,}
    [[ $name == api-ms-win-* ]] && return 0
    [ -f "$sysroot/lib/lib${name%.*}.a" ]
}

find_dll() {
    local folder
    for folder in "${dll_folders[@]}"; do
        local found
        found=$(find "$folder" -maxdepth 1 -iname "$1" -print -quit)
        [ -n "$found" ] && { echo "$found"; return 0; }
    done
    return 1
}

declare -A staged=()
queue=("$stage"/*.exe "$stage"/plugins/*/*.dll)
missing=0
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        key=${dll,,}
        [ -n "${staged[$key]:-}" ] && continue
        if found=$(find_dll "$dll"); then
            put_dll "$found" "$stage"
            staged[$key]=$(basename "$found")
            queue+=("$stage/$(basename "$found")")
        elif is_windows_dll "$dll"; then
            staged[$key]=windows
        else
            echo "windows-stage: $(basename "$file") imports $dll, which is nowhere to be found" >&2
            missing=1
        fi
    done < <(imports "$file")
done
[ $missing -eq 0 ] || exit 1
for key in "${!staged[@]}"; do
    [ "${staged[$key]}" = windows ] || echo "staged ${staged[$key]}"
done | sort
