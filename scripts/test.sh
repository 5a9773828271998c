#!/usr/bin/env bash
# Builds everything and runs every test. With CI=true, also: every test once
# more under AddressSanitizer and UndefinedBehaviorSanitizer and each fuzz
# target for a minute (one clang build for both), the cross-platform check
# (Windows under Wine, ARM64 under qemu, byte-identical figures), the Windows
# program's window tests, installer and installed run, and the Debian package.
# Each stage says its time when it ends; the times are summed up at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
# shellcheck source=scripts/stage-times.sh
source "$root/scripts/stage-times.sh"
trap 'status=$?; [ "$status" -eq 0 ] || print_stages; exit "$status"' EXIT

begin_stage "packages"
"$root/scripts/install-deps.sh" --test
end_stage

# Every build goes through ccache, its cache outside the checkout: a clean
# clone at another path still finds what an earlier one compiled (paths are
# hashed relative to the checkout, the build folder's path not at all).
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
# The builds of one CI run (main, sanitizers, Windows, ARM64, package) all
# fit, so that a second run finds every one.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"

# The main build has Debian's flags, as the package: the package's
# compilations are then this build's, found in ccache.
# shellcheck source=scripts/debian-build-flags.sh
source "$root/scripts/debian-build-flags.sh"

build() {
    local name="$1" dir="$2"; shift 2
    begin_stage "$name build"
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    end_stage
}

run_tests() {
    local name="$1" dir="$2"; shift 2
    begin_stage "$name"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
    end_stage
}

build "main (g++, RelWithDebInfo, benchmarks)" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVEL_BUILD_TESTS=ON -DTARVEL_BUILD_BENCHMARKS=ON "${debian_build_options[@]}"
run_tests "main tests" "$root/build"

if [ "${CI:-}" = "true" ]; then
    # One clang build serves the sanitizers and the fuzzers: every test and
    # every fuzz target, with AddressSanitizer, UndefinedBehaviorSanitizer and
    # libFuzzer's coverage; at -O1, which keeps the tests quick to build and run.
    build "sanitizer and fuzzer (clang, ASan, UBSan, libFuzzer)" "$root/build-sanitize" \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
        -DTARVEL_SANITIZE=ON -DTARVEL_BUILD_FUZZERS=ON -DTARVEL_FUZZ_SECONDS=60 -DTARVEL_BUILD_BENCHMARKS=OFF
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_tests "tests under the sanitizers" "$root/build-sanitize" -LE fuzz
    run_tests "fuzzers, a minute each" "$root/build-sanitize" -L fuzz
    unset ASAN_OPTIONS UBSAN_OPTIONS

    # The same figures on Windows (Wine) and ARM64 (qemu) as here, with the
    # Linux programs of the main build.
    begin_stage "cross-platform check"
    TARVEL_HOST_BUILD="$root/build" "$root/scripts/cross-check.sh"
    end_stage
    # The Windows build of the cross-platform check: its window tests, its
    # installer, the installed program.
    begin_stage "Windows check"
    TARVEL_HOST_BUILD="$root/build" "$root/scripts/windows-check.sh"
    end_stage

    # The Debian package, made as the README makes it, then checked by
    # Debian's validators and run from its own files. Its build also has the
    # benchmarks, which must build without the tests.
    begin_stage "package"
    "$root/scripts/package.sh" -DTARVEL_BUILD_BENCHMARKS=ON
    end_stage
    begin_stage "package checks"
    "$root/scripts/check-package.sh"
    end_stage
fi
print_stages
