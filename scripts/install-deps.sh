#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, through sudo when not run
# as root:
#
#   scripts/install-deps.sh            what building and starting the program need
#   scripts/install-deps.sh --test     that, and what building and running the tests need
#   scripts/install-deps.sh PACKAGE... those packages
set -euo pipefail

# Building and starting the program: the compiler and build tools, Qt, Nettle
# (the rates' fingerprint), xcb (the window manager's hints), Qt's French
# translation and the fonts the windows are drawn with.
run_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libgl-dev nettle-dev libxcb1-dev
    fonts-liberation2 fonts-comic-neue qt6-translations-l10n
)
# The tests, the benchmarks and the checks of CI's main stages.
test_packages=(
    ccache qt6-base-private-dev libx11-dev poppler-utils
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0 xdotool
    clang libclang-rt-14-dev
    dpkg-dev file desktop-file-utils appstream lintian man-db
)

case "${1:-}" in
    "") packages=("${run_packages[@]}") ;;
    --test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *) packages=("$@") ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# sudo drops most of the environment: the variable goes on its command line.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$(id -u)" -ne 0 ]; then
    apt=(sudo "${apt[@]}")
fi
echo "install-deps: installing ${#missing[@]} missing packages and what they need: ${missing[*]}"
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
