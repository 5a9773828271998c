#!/usr/bin/env bash
# Makes the Debian package of Tarvel, build-package/tarvel_<version>_<arch>.deb:
# the programs built for release, without the tests, with Debian's hardening
# flags (scripts/debian-build-flags.sh), its files under /usr. Installs the
# Debian packages that building it needs when they are missing. Arguments go
# to CMake (build settings such as -DTARVEL_PACKAGE_MAINTAINER=...). Prints the
# package's path last.
#
#   scripts/package.sh [-DNAME=VALUE]...
#   sudo apt install ./build-package/tarvel_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-package"
jobs="$(nproc 2>/dev/null || echo 2)"

"$root/scripts/install-deps.sh"
"$root/scripts/install-deps.sh" dpkg-dev file

# shellcheck source=scripts/debian-build-flags.sh
source "$root/scripts/debian-build-flags.sh"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

rm -f "$dir"/tarvel_*.deb # one package in the folder, for apt install ./build-package/tarvel_*.deb
cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVEL_BUILD_TESTS=OFF -DTARVEL_BUILD_BENCHMARKS=OFF \
    "${debian_build_options[@]}" "$@"
cmake --build "$dir" -j "$jobs" --target package
ls "$dir"/tarvel_*.deb
