#!/usr/bin/env bash
# Prints the folder of the Windows Qt, unpacking it first when this machine has not yet: once
# per machine, into a cache folder named by the tarball's checksum, so that a new tarball gets
# a folder of its own and a half-unpacked one is never taken for whole.
#   RZ_TOOLCHAINS=DIR   where qt6-mingw-6.4.2.tar.xz and SHA256SUMS are
#                       (/work/shared/toolchains by default)
set -euo pipefail
toolchains=${RZ_TOOLCHAINS:-/work/shared/toolchains}
tarball=qt6-mingw-6.4.2.tar.xz
sum=$(awk -v name="$tarball" '$2 == name {print $1}' "$toolchains/SHA256SUMS")
[ -n "$sum" ] || { echo "no checksum for $tarball in $toolchains/SHA256SUMS" >&2; exit 1; }
cache=${XDG_CACHE_HOME:-$HOME/.cache}/raduzeze
folder=$cache/qt6-mingw-${sum:0:8}
if [ ! -f "$folder/qt6-mingw/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
    echo "$sum  $toolchains/$tarball" | sha256sum --check --quiet >&2
    mkdir -p "$cache"
    unpacking=$(mktemp -d "$cache/unpacking-XXXXXX")
    tar -C "$unpacking" -xJf "$toolchains/$tarball"
    rm -rf "$folder"
    mv "$unpacking" "$folder"
fi
echo "$folder/qt6-mingw"
