#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, through sudo when not run
# as root:
#
#   scripts/install-deps.sh            what building and starting the program need
#   scripts/install-deps.sh --test     that, and what building and running the tests need
#   scripts/install-deps.sh --ci       what CI's cross-platform, Windows and package stages add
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

# CI's later stages: MinGW-w64, Wine and NSIS for the Windows build and its
# installer, Debian's Qt tools and zstd for Qt for Windows, the ARM64 cross
# compiler, qemu and ARM64's Nettle, GoogleTest's sources for the cross builds.
ci_packages=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 nsis
    qt6-base-dev-tools zstd googletest
    gcc-aarch64-linux-gnu g++-aarch64-linux-gnu qemu-user nettle-dev:arm64
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

case "${1:-}" in
    "") packages=("${run_packages[@]}") ;;
    --test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    --ci) packages=("${ci_packages[@]}") ;;
    *) packages=("$@") ;;
esac

# ARM64 packages (nettle-dev:arm64) need the architecture added first.
if printf '%s\n' "${packages[@]}" | grep -q ':arm64$' \
    && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${as_root[@]}" dpkg --add-architecture arm64
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# sudo drops most of the environment: the variable goes on its command line.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
echo "install-deps: installing ${#missing[@]} missing packages and what they need: ${missing[*]}"
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
