#!/usr/bin/env bash
# The whole program for Windows x86-64, cross-built here with MinGW-w64 and
# the Qt for Windows of scripts/build-qt-windows.sh (built once, or unpacked
# from its seed, then taken from its cache): the programs, the print module
# and every test, which run under Wine (ctest; the window tests are labelled
# "window"). Other output goes to stderr: the only line on stdout is the Qt
# for Windows folder, whose DLLs the programs load.
#
#   scripts/windows-build.sh [build folder [target]...]   (default: build-windows, all)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
build="$(realpath -m "${1:-$root/build-windows}")"
[ $# -eq 0 ] || shift

"$root/scripts/install-deps.sh" cmake ninja-build googletest \
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 >&2

qt="$("$root/scripts/build-qt-windows.sh")"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64-qt.cmake" \
    -DTARVEL_WINDOWS_QT="$qt" >&2
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$build" -j "$jobs" "${targets[@]}" >&2
echo "$qt"
