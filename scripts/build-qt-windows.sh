#!/usr/bin/env bash
# Qt for Windows, cross-built here: Debian packages no Qt for Windows, so this
# builds the source of Debian's own Qt base package (the same version as the
# Linux build's qt6-base-dev) with the project's MinGW-w64 toolchain and
# Debian's host tools (moc, rcc, uic), and installs the modules Tarvel uses
# (Core, Gui, Widgets, Test, PrintSupport) and their plugins into a cache
# folder outside the checkout. A second run finds that folder and builds
# nothing.
#
#   scripts/build-qt-windows.sh              builds if needed; prints the folder
#   scripts/build-qt-windows.sh --pack DIR   builds if needed, then packs the
#                                            folder into DIR/<key>.tar.zst
#
# The folder is $XDG_CACHE_HOME/tarvel/qt-windows/<key>, the key being
# <version>-<hash of the version, the compiler and the options> (~/.cache when
# XDG_CACHE_HOME is unset); TARVEL_QT_WINDOWS_CACHE replaces
# $XDG_CACHE_HOME/tarvel/qt-windows. The build's log is <key>.build.log beside
# it. Other output goes to stderr: the only line on stdout is the folder.
#
# A seed instead of a build: when TARVEL_QT_WINDOWS_SEED names a folder that
# holds <key>.tar.zst (the folder <key>/ as the cache holds it, compressed with
# zstd, as --pack makes it) with <key>.tar.zst.sha256 beside it (sha256sum's
# format) and the checksum matches, the archive is unpacked into the cache and
# nothing is built. Anything else builds, with one line saying why.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

cache="${TARVEL_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvel/qt-windows}"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"

# What Tarvel does not use, left out to keep the build short (the modules and
# plug-ins it does not load, JPEG and GIF images, the target's own qmake and
# Android tool); Debian's source drops the tablet header, so tablet events
# must go too. Direct2D stays: without it Qt 6.4 leaves out the DirectWrite
# font engine, which PrintSupport needs.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_MANUAL_TESTS=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_qmake=OFF
    -DFEATURE_androiddeployqt=OFF
    -DFEATURE_printsupport=ON
    -DFEATURE_testlib=ON
)

packages=(
    dpkg-dev cmake ninja-build qt6-base-dev qt6-base-dev-tools
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix wine64 zstd
)

log() { echo "build-qt-windows: $*" >&2; }

# The host tools must be the version of the source: both come from Debian's
# qt6-base, so the source is asked for at the installed package's version.
qt_package_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev
}

# A key that changes with Qt's version, the options and the compiler: a cached
# Qt built another way is not reused.
cache_key() {
    local upstream compiler hash
    upstream="$(qt_package_version)"
    upstream="${upstream%%+*}"
    compiler="$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || x86_64-w64-mingw32-g++-posix -dumpversion)"
    hash="$(printf '%s\n' "$(qt_package_version)" "$compiler" "${qt_options[@]}" \
            | sha256sum | cut -c1-12)"
    echo "$upstream-$hash"
}

# apt-get source needs a deb-src line; Debian 12's deb822 file often has only
# "Types: deb". One is added for the same archive, suites and keyring.
ensure_source_line() {
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx 'Sources'; then
        return
    fi
    local sudo=() list=/etc/apt/sources.list.d/tarvel-debian-src.sources
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    log "adding Debian's source archive ($list)"
    "${sudo[@]}" tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    "${sudo[@]}" apt-get update -qq
}

# Debian's source, patched as Debian builds it, unpacked once into $1/source.
fetch_source() {
    local work="$1"
    if [ ! -d "$work/source" ]; then
        rm -rf "$work/download"
        mkdir -p "$work/download"
        if ! (cd "$work/download" && apt-get source -qq "qt6-base=$(qt_package_version)" >&2); then
            log "Debian's archive has no source of qt6-base $(qt_package_version) any more:" \
                "bring qt6-base-dev and qt6-base-dev-tools up to date (apt-get install --only-upgrade ...)"
            return 1
        fi
        mv "$(find "$work/download" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)" "$work/source"
        rm -rf "$work/download"
    fi
}

# Qt 6.4.2's Windows platform plug-in asks whether OpenGL is a software one
# under "dynamicgl" alone, which stays on when OpenGL is off, and then fails
# to compile: the question is asked only where OpenGL is built. (A mend of the
# source Qt builds from, so not part of the options the cache key hashes:
# without it no Qt for Windows is built at all.)
patch_source() {
    local file="$1/source/src/plugins/platforms/windows/qwindowswindow.cpp"
    sed -i '/^static inline bool isSoftwareGl()$/,/^}$/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$file"
    grep -q '^#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)$' "$file"
}

# Each step stops the build when it fails (the caller's "if" switches set -e
# off); a build folder left by an interrupted run is built on, not anew.
configure_and_build() {
    local work="$1" prefix="$2"
    if [ ! -f "$work/build/CMakeCache.txt" ]; then
        cmake -S "$work/source" -B "$work/build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH=/usr \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            "${qt_options[@]}" || return 1
    fi
    cmake --build "$work/build" -j "$jobs" || return 1
    rm -rf "$work/install"
    # The prefix Qt is configured with is its final place (Qt's CMake files
    # hold it); DESTDIR puts the copy in the staging folder first.
    DESTDIR="$work/install" cmake --install "$work/build" || return 1
}

# Packs the finished folder $1 as $2/<key>.tar.zst, with its checksum.
pack() {
    local prefix="$1" out="$2" key archive
    key="$(basename "$prefix")"
    archive="$out/$key.tar.zst"
    mkdir -p "$out"
    tar -C "$(dirname "$prefix")" -cf - "$key" | zstd -q -19 -T0 -o "$archive.partial" -f
    mv "$archive.partial" "$archive"
    (cd "$out" && sha256sum "$key.tar.zst" >"$key.tar.zst.sha256")
    log "packed $archive ($(du -h "$archive" | cut -f1))"
}

# Unpacks the seed archive of key $1 into the cache; says why not otherwise.
unpack_seed() {
    local key="$1" seed="${TARVEL_QT_WINDOWS_SEED:-}" tmp
    if [ -z "$seed" ]; then
        log "no seed folder (TARVEL_QT_WINDOWS_SEED unset): building"
        return 1
    fi
    if [ ! -d "$seed" ]; then
        log "no seed folder $seed: building"
        return 1
    fi
    if [ ! -f "$seed/$key.tar.zst" ] || [ ! -f "$seed/$key.tar.zst.sha256" ]; then
        log "no archive of $key (with its .sha256) in $seed: building"
        return 1
    fi
    if ! (cd "$seed" && sha256sum --check --status "$key.tar.zst.sha256"); then
        log "$seed/$key.tar.zst does not match its checksum: building"
        return 1
    fi
    mkdir -p "$cache"
    tmp="$(mktemp -d "$cache/.seed-$key.XXXXXX")"
    if ! zstd -dc "$seed/$key.tar.zst" | tar -C "$tmp" -xf - || [ ! -f "$tmp/$key/.complete" ]; then
        rm -rf "$tmp"
        log "$seed/$key.tar.zst does not unpack to a finished $key/: building"
        return 1
    fi
    rm -rf "$cache/$key"
    mv "$tmp/$key" "$cache/$key"
    rmdir "$tmp"
    log "unpacked $key from $seed/$key.tar.zst"
}

pack_into=""
case "${1:-}" in
    --pack) pack_into="$(realpath -m "${2:?--pack needs a folder}")" ;;
    "") ;;
    *) log "unknown argument '$1' (usage: $0 [--pack DIR])"; exit 2 ;;
esac

"$root/scripts/install-deps.sh" "${packages[@]}" >&2

key="$(cache_key)"
prefix="$cache/$key"
finish() {
    [ -z "$pack_into" ] || pack "$prefix" "$pack_into"
    echo "$prefix"
    exit 0
}
[ -f "$prefix/.complete" ] || unpack_seed "$key" || true
[ ! -f "$prefix/.complete" ] || finish

# Built beside the cache and moved in place only when whole: an interrupted
# build never leaves a folder that looks usable. Its work folder (some 2 GB)
# stays until then, so that the next run goes on where this one stopped.
mkdir -p "$cache"
work="$cache/.build-$key"
build_log="$cache/$key.build.log"
[ -d "$work" ] || rm -f "$build_log"
log "building Qt $key for Windows (log: $build_log; work folder: $work)"
start="$(date +%s)"
ensure_source_line >&2
fetch_source "$work"
patch_source "$work"
if ! configure_and_build "$work" "$prefix" >>"$build_log" 2>&1; then
    log "the Qt build failed; the end of $build_log:"
    tail -n 40 "$build_log" >&2
    exit 1
fi
rm -rf "$prefix"
mv "$work/install$prefix" "$prefix"
rm -rf "$work"
seconds=$(( $(date +%s) - start ))
size="$(du -sh "$prefix" | cut -f1)"
printf 'built in %d min %02d s, %s installed\n' $((seconds / 60)) $((seconds % 60)) "$size" \
    | tee "$prefix/.complete" >&2
finish
