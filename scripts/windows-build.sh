#!/usr/bin/env bash
# Cross-builds the Windows x64 programs and unit tests into build-win/ with mingw-w64 and the
# Windows Qt of the shared toolchains, stages the program with the DLLs and plugins it needs
# (build-win/stage), and makes the installer build-win/raduzeze-VERSION-win64-setup.exe.
#   scripts/windows-build.sh            everything
#   RZ_TOOLCHAINS=DIR                   where the Windows Qt's tarball is (scripts/windows-qt.sh)
#   RZ_JOBS=N                           compile jobs (as many as cores)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build-win
jobs=${RZ_JOBS:-$(nproc)}

scripts/install-deps.sh

qt=$(scripts/windows-qt.sh)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Warnings are errors, as in the Linux build CI makes.
if [ ! -f "$build/CMakeCache.txt" ]; then
    # -O2 as the Linux build: GCC 12 at -O3 warns of overlaps inside std::string that cannot be.
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRZ_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" -DQT_HOST_PATH=/usr \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j "$jobs"

scripts/windows-stage.sh "$build" "$qt"

# The uninstaller removes what was staged, file by file and then each folder, deepest first.
files=$build/stage-files.nsh
(cd "$build/stage" &&
    find . -type f | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|' | sort &&
    find . -mindepth 1 -type d | sed 's|^\./||; s|/|\\|g' | sort -r | sed 's|.*|    RMDir "$INSTDIR\\&"|') > "$files"

version=$(sed -n 's/^#define RZ_VERSION "\(.*\)"$/\1/p' "$build/generated/raduzeze_version.h")
makensis -V2 -DVERSION="$version" -DSTAGE="$build/stage" -DICON="$build/packaging/windows/raduzeze.ico" \
    -DFILES="$files" -DOUTFILE="$build/raduzeze-$version-win64-setup.exe" packaging/windows/raduzeze.nsi
echo "$build/raduzeze-$version-win64-setup.exe"
