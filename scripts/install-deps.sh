#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail
# clang-14 and libclang-rt-14-dev build the fuzzers and the sanitizer builds; llvm-14 has the
# llvm-symbolizer that puts function names and lines into the sanitizers' reports. ser2net is
# the serial device server the network tests put in front of the simulator. The Windows
# build: mingw-w64's compilers of the posix thread model, Wine to run what they build, NSIS for
# the installer, ImageMagick for the icon (and the screenshots), groff for the text manuals.
# libmosquitto-dev is the MQTT client of raduzeze-bus publish; its tests run Debian's own
# broker (mosquitto), with certificates made by openssl for its TLS cases; mosquitto-clients
# (mosquitto_sub) is for watching a feed by hand.
packages=(cmake ninja-build g++ qt6-base-dev qt6-serialport-dev qt6-qpa-plugins libgl-dev
          xvfb xauth fonts-dejavu-core clang-14 libclang-rt-14-dev llvm-14
          cups-client cups printer-driver-cups-pdf fonts-liberation poppler-utils
          qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
          dpkg-dev file lintian desktop-file-utils ser2net
          libmosquitto-dev mosquitto mosquitto-clients openssl
          g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 nsis imagemagick groff-base
          ${RZ_EXTRA_PACKAGES:-})
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
