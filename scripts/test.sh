#!/usr/bin/env bash
# Builds everything and runs every test. With CI=true, also: the tests once
# more under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target
# for a minute, and the cross-platform check (Windows under Wine, ARM64 under
# qemu, byte-identical figures).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
"$root/scripts/install-deps.sh"

# Every build goes through ccache, its cache outside the checkout: a clean
# clone at another path still finds what an earlier one compiled (paths are
# hashed relative to the checkout, the build folder's path not at all).
if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
fi

build_and_test() {
    local dir="$1"; shift
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

build_and_test "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEL_BUILD_BENCHMARKS=ON

if [ "${CI:-}" = "true" ]; then
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        build_and_test "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DTARVEL_SANITIZE=ON
    # Each fuzz target for a bounded time on its seed corpus. This build has no
    # tests, so it also builds the benchmarks: they must not need the tests.
    build_and_test "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DTARVEL_BUILD_TESTS=OFF -DTARVEL_BUILD_FUZZERS=ON -DTARVEL_BUILD_UI=ON -DTARVEL_FUZZ_SECONDS=60 \
        -DTARVEL_BUILD_BENCHMARKS=ON
    # The same figures on Windows (Wine) and ARM64 (qemu) as here.
    "$root/scripts/cross-check.sh"
    # The whole Windows program, its installer and its windows' tests, under Wine.
    "$root/scripts/windows-check.sh"
fi

if [ "${CI:-}" = "true" ]; then
    # Also in CI: the Debian package, made as the README makes it, then
    # checked by Debian's validators and run from its own files.
    "$root/scripts/package.sh"
    "$root/scripts/check-package.sh"
fi
