#!/usr/bin/env bash
# Makes the Debian package of Tarvel, build-package/tarvel_<version>_<arch>.deb:
# the programs built for release, without the tests, with Debian's hardening
# flags, its files under /usr. Installs the Debian packages that building it
# needs when they are missing. Arguments go to CMake (build settings such as
# -DTARVEL_PACKAGE_MAINTAINER=...). Prints the package's path last.
#
#   scripts/package.sh [-DNAME=VALUE]...
#   sudo apt install ./build-package/tarvel_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-package"
jobs="$(nproc 2>/dev/null || echo 2)"

"$root/scripts/install-deps.sh" g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev nettle-dev dpkg-dev file

# What Debian's own packages are built with: PIE, full RELRO, immediate
# binding, fortified libc calls, stack protector. The flags are given on
# every configure, so a build folder made earlier takes them too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cd "$root" # dpkg-buildflags maps the current folder out of the debugging paths
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
linker_flags="$(dpkg-buildflags --get LDFLAGS)"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

rm -f "$dir"/tarvel_*.deb # one package in the folder, for apt install ./build-package/tarvel_*.deb
cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVEL_BUILD_TESTS=OFF -DTARVEL_BUILD_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$linker_flags" "$@"
cmake --build "$dir" -j "$jobs" --target package
ls "$dir"/tarvel_*.deb
