#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# only those that are missing. With arguments, installs those packages instead.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-private-dev libgl-dev nettle-dev poppler-utils
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fonts-comic-neue qt6-translations-l10n
    xvfb xauth libx11-dev libxcb1-dev
    at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0 xdotool
    clang libclang-rt-14-dev
    dpkg-dev file desktop-file-utils appstream lintian man-db
)

if [ $# -gt 0 ]; then
    packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
