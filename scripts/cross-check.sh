#!/usr/bin/env bash
# The same figures on every platform. Takes the Linux x86-64 tarvel-calc of
# the main build (build/, or TARVEL_HOST_BUILD), builds the whole program for
# Windows x86-64 (scripts/windows-build.sh: MinGW-w64 and Qt for Windows, run
# under Wine) and the engine, tarvel-calc and their tests for Linux ARM64 (run
# under qemu-user); runs the tests of both (on Windows all but the window
# tests, which scripts/windows-check.sh runs: also those of the registry
# settings store, against the registry of a throw-away Wine prefix, and of
# GetVersion, against the executables' version resource); then runs the three
# tarvel-calc over the same generated amounts with several option sets and
# requires byte-for-byte identical outputs. The Linux x86-64 tests are the
# main build's (scripts/test.sh runs them).
#
#   scripts/cross-check.sh
#
# TARVEL_CROSS_SEED=<number> replays the random amounts of an earlier run
# (each run prints its seed); TARVEL_CROSS_RANDOM=<count> sets how many there
# are (default 3000, after some 800 chosen cases).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

host_dir="$(realpath -m "${TARVEL_HOST_BUILD:-$root/build}")"
windows_dir="$root/build-windows"
arm64_dir="$root/build-arm64"
arm64_sysroot=/usr/aarch64-linux-gnu
work="$root/build-cross-check"
# shellcheck source=scripts/wine-common.sh
source "$root/scripts/wine-common.sh"

# Console programs only: Wine needs no display.
unset DISPLAY WAYLAND_DISPLAY

# --- packages -----------------------------------------------------------------

# nettle-dev:arm64, SHA-256 for the ARM64 build, is a multiarch package.
packages=(
    g++ cmake ninja-build googletest
    gcc-aarch64-linux-gnu g++-aarch64-linux-gnu qemu-user
    nettle-dev:arm64
)

# --- the three targets ----------------------------------------------------------

run_linux_x86_64() { "$host_dir/cli/tarvel-calc" "$@"; }
run_windows_x86_64() { wine_with_dlls "$windows_qt" "$windows_dir/cli/tarvel-calc.exe" "$@"; }
run_linux_arm64() { qemu-aarch64 -L "$arm64_sysroot" "$arm64_dir/cli/tarvel-calc" "$@"; }

targets=(linux-x86_64 windows-x86_64 linux-arm64)

# The main build's programs, built if missing (configured as test.sh does
# when it has never been).
build_host() {
    if [ ! -f "$host_dir/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$host_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$host_dir" -j "$jobs" --target tarvel-calc tarvel-amount-generator
}

build_arm64() {
    cmake -S "$root" -B "$arm64_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTARVEL_BUILD_UI=OFF -DTARVEL_BUILD_BENCHMARKS=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake"
    cmake --build "$arm64_dir" -j "$jobs"
}

# Option sets of tarvel-calc: each GroupeTVA item and none, both sources, and
# stored rates replaced. Names are file-name-safe labels.
option_labels=()
declare -A option_sets=()
add_option_set() {
    option_labels+=("$1")
    option_sets["$1"]="$2"
}
for source in 0 1; do
    for vat in 0 1 2 3 4 -1; do
        add_option_set "source${source}-vat${vat}" "--source $source --vat $vat"
    done
done
# Rate texts as a user types them, one with a cent tie and one malformed.
add_option_set "rates-replaced" "--rate|Taux TVA 2=18.605|--rate|Taux Droit P. 1=0.6,5|--rate|Taux TVA 1=1e1|--vat|1"
# Fee rates, whose names hold the degree sign: on Windows they must come
# through the wide command line, not the ANSI code page.
add_option_set "fee-rates-replaced" "--rate|Taux Emolument n°3=0.9|--rate|Taux Emolument n°9=0,25|--source|1|--vat|2"
# Options in their --option=VALUE form, and the built-in rates asked for.
add_option_set "default-rates" "--default-rates --vat=3 --source=1"
add_option_set "decompte-text" "--format|text|--client|Mme Lefèvre|--reference|2024/42|--source|1"

# The option set as arguments: "|" separates them where one holds a blank.
option_arguments() {
    local text="${option_sets[$1]}"
    if [[ "$text" == *"|"* ]]; then
        IFS='|' read -r -a arguments <<<"$text"
    else
        read -r -a arguments <<<"$text"
    fi
}

# Each option set's output, its messages and its exit status: 0, or 3 where
# an amount of the décompte's forms ends in an error (compared too).
run_calc() {
    local target="$1" out="$work/$1" label arguments status
    mkdir -p "$out"
    for label in "${option_labels[@]}"; do
        option_arguments "$label"
        status=0
        "run_${target//-/_}" "${arguments[@]}" <"$work/amounts.txt" >"$out/$label.out" 2>"$out/$label.err" \
            || status=$?
        echo "$status" >"$out/$label.status"
        if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
            echo "$target, options '${option_sets[$label]}': exit status $status"
            cat "$out/$label.err"
            return 1
        fi
    done
}

# Compares one target's outputs with this machine's; prints the first
# differing line of each differing option set.
compare_with_host() {
    local target="$1" label reference other report line status=0
    for label in "${option_labels[@]}"; do
        reference="$work/linux-x86_64/$label.out"
        other="$work/$target/$label.out"
        if ! cmp -s "$work/linux-x86_64/$label.status" "$work/$target/$label.status"; then
            status=1
            echo "DIFFERENT: $target, options '${option_sets[$label]}': exit status" \
                 "$(cat "$work/$target/$label.status"), linux-x86_64 $(cat "$work/linux-x86_64/$label.status")"
        fi
        if ! report="$(cmp -b -- "$reference" "$other" 2>&1)"; then
            status=1
            echo "DIFFERENT: $target, options '${option_sets[$label]}': $report"
            line="$(sed -n 's/.* line \([0-9]*\).*/\1/p' <<<"$report")"
            if [ -n "$line" ]; then
                echo "  amount        : $(sed -n "${line}p" "$work/amounts.txt" | cat -A)"
                echo "  linux-x86_64  : $(sed -n "${line}p" "$reference")"
                echo "  $(printf '%-14s' "$target"): $(sed -n "${line}p" "$other")"
            fi
        fi
    done
    return $status
}

# --- the run --------------------------------------------------------------------

"$root/scripts/install-deps.sh" "${packages[@]}"

# Wine reads the arguments of a Linux command line in the locale's character
# set: a UTF-8 one, so that "n°" reaches the Windows program as typed.
export LC_ALL=C.UTF-8
# The décompte's date, the same on every platform.
export SOURCE_DATE_EPOCH=890229922
# tarvel-calc brings in the user's stored rates: on Linux those of a folder
# of the run's own, as on Windows those of the fresh prefix's registry, so
# that no rate stored on this machine enters the figures.
XDG_CONFIG_HOME="$(mktemp -d "${TMPDIR:-/tmp}/tarvel-config.XXXXXX")"
export XDG_CONFIG_HOME
remove_config_home() { rm -rf "$XDG_CONFIG_HOME"; }
cleanup_hooks+=(remove_config_home)

begin_stage "build linux-x86_64 (the main build's programs)"
build_host
end_stage
begin_stage "build windows-x86_64"
windows_qt="$("$root/scripts/windows-build.sh" "$windows_dir")"
end_stage
begin_stage "build linux-arm64"
build_arm64
end_stage

# The prefix is made once here, not by the first test that starts Wine.
begin_stage "wineboot (fresh WINEPREFIX)"
start_wine_prefix "$windows_dir/wineboot.log"
end_stage

begin_stage "tests windows-x86_64 (but the window tests)"
ctest --test-dir "$windows_dir" --output-on-failure -j "$jobs" -LE window
end_stage
begin_stage "tests linux-arm64"
ctest --test-dir "$arm64_dir" --output-on-failure -j "$jobs"
end_stage

begin_stage "generate amounts"
rm -rf "$work"
mkdir -p "$work"
seed_options=()
if [ -n "${TARVEL_CROSS_SEED:-}" ]; then
    seed_options=(--seed "$TARVEL_CROSS_SEED")
fi
"$host_dir/tests/crossplatform/tarvel-amount-generator" "${seed_options[@]}" \
    --random "${TARVEL_CROSS_RANDOM:-3000}" "$work/amounts.txt" | tee "$work/seed.txt"
seed="$(sed -n 's/^seed \([0-9]*\),.*/\1/p' "$work/seed.txt")"
amounts="$(wc -l <"$work/amounts.txt")"
end_stage

for target in "${targets[@]}"; do
    begin_stage "tarvel-calc $target (${#option_labels[@]} option sets)"
    run_calc "$target"
    end_stage
done

begin_stage "compare outputs"
# Each JSON output holds one line per amount: a short one means lost input.
for label in "${option_labels[@]}"; do
    [[ "${option_sets[$label]}" != *--format* ]] || continue
    lines="$(wc -l <"$work/linux-x86_64/$label.out")"
    if [ "$lines" -ne "$amounts" ]; then
        echo "linux-x86_64, options '${option_sets[$label]}': $lines lines for $amounts amounts"
        exit 1
    fi
done
identical=true
for target in windows-x86_64 linux-arm64; do
    compare_with_host "$target" || identical=false
done
end_stage

print_stages
echo
echo "Amounts: $amounts (seed $seed), option sets: ${#option_labels[@]}," \
     "$((amounts * ${#option_labels[@]})) outputs per target with their exit statuses," \
     "compared with linux-x86_64: windows-x86_64 and linux-arm64."
if [ "$identical" != true ]; then
    echo "The figures differ between platforms (outputs in $work; replay with TARVEL_CROSS_SEED=$seed)."
    exit 1
fi
echo "Identical figures on linux-x86_64, windows-x86_64 (Wine) and linux-arm64 (qemu)."
