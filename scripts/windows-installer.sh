#!/usr/bin/env bash
# Makes the Windows installer of Tarvel, here on Linux: cross-builds tarvel.exe
# and tarvel-calc.exe with MinGW-w64 and Qt for Windows (scripts/windows-build.sh),
# stages them with the Qt DLLs and plug-ins they load, Qt's French
# translation and MinGW's runtime DLLs, and packs that with NSIS.
#
#   scripts/windows-installer.sh [build folder]     (default: build-windows)
#
# Prints the installer's path last: <build folder>/tarvel-<version>-setup.exe.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-windows}")"
triplet=x86_64-w64-mingw32

"$root/scripts/install-deps.sh" nsis qt6-translations-l10n >&2

log() { echo "windows-installer: $*" >&2; }

qt="$("$root/scripts/windows-build.sh" "$build" tarvel tarvel-calc tarvel_print)"

# --- staging: the two programs and exactly what they load ---------------------

stage="$build/installer/files"
runtime_dirs=()
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    runtime_dirs+=("$(dirname "$(realpath "$("$triplet-g++-posix" -print-file-name="$dll")")")")
done
dll_dirs=("$qt/bin" "${runtime_dirs[@]}")

# The DLLs a program or DLL imports directly.
imports() {
    "$triplet-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}

# Where Qt's or MinGW's copy of a DLL is; nothing for Windows' own DLLs.
find_dll() {
    local dir
    for dir in "${dll_dirs[@]}"; do
        find "$dir" -maxdepth 1 -iname "$1" -print -quit
    done | head -n1
}

declare -A staged=()
# Stages a file into the folder (relative to the stage), then, one by one,
# the DLLs it needs that are not Windows' own.
stage_file() {
    local file="$1" folder="$2" name dll
    name="$(basename "$file")"
    [ -z "${staged[${name,,}]:-}" ] || return 0
    staged[${name,,}]=1
    mkdir -p "$stage/$folder"
    # Debug information is for the build folder, not for the users' disks.
    "$triplet-strip" --strip-debug -o "$stage/$folder/$name" "$file"
    while read -r dll; do
        local found
        found="$(find_dll "$dll")"
        [ -z "$found" ] || stage_file "$found" .
    done < <(imports "$file")
}

rm -rf "$build/installer"
mkdir -p "$stage"
# Where the build put each program (Qt's set-up puts tarvel.exe at the top).
built_program() {
    find "$build" -path "$build/installer" -prune -o -type f -name "$1" -print -quit
}
stage_file "$(built_program tarvel.exe)" .
stage_file "$(built_program tarvel-calc.exe)" .
# The print module, which tarvel.exe loads from beside itself the first time
# the user prints, with Qt's print support (Windows' printers are reached
# from Qt6PrintSupport.dll itself: Qt 6 has no printer plug-in there).
stage_file "$(built_program tarvelprint.dll)" .
# The plug-ins Qt loads beside the program: the Windows platform and the
# Windows style.
stage_file "$qt/plugins/platforms/qwindows.dll" platforms
stage_file "$qt/plugins/styles/qwindowsvistastyle.dll" styles
# Qt's French translation, which the program loads from Qt's translations
# folder: on Windows, with no qt.conf, Qt's prefix is the program's folder,
# so translations beside the program. Debian's file is the one the Linux
# program loads (the same Qt version), plain data that any platform reads.
mkdir -p "$stage/translations"
cp /usr/share/qt6/translations/qtbase_fr.qm "$stage/translations/"

# --- the installer ------------------------------------------------------------

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
files="$build/installer/files.nsh"
size_kb="$(du -sk "$stage" | cut -f1)"
# NSIS wants Windows separators in the installed paths.
{
    echo "!define SIZE_KB $size_kb"
    echo '!macro TarvelInstallFiles'
    (cd "$stage" && find . -type d | sort) | while read -r dir; do
        dir="${dir#.}"
        echo "    SetOutPath \"\$INSTDIR${dir//\//\\}\""
        find "$stage$dir" -maxdepth 1 -type f | sort | sed 's/^/    File "/; s/$/"/'
    done
    echo '!macroend'
    echo '!macro TarvelRemoveFiles'
    (cd "$stage" && find . -type f | sort) | while read -r file; do
        file="${file#.}"
        echo "    Delete \"\$INSTDIR${file//\//\\}\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        dir="${dir#.}"
        echo "    RMDir \"\$INSTDIR${dir//\//\\}\""
    done
    echo '!macroend'
} >"$files"

installer="$build/tarvel-$version-setup.exe"
makensis -V2 -DVERSION="$version" -DFILES="$files" -DOUTFILE="$installer" \
    "$root/scripts/windows/tarvel.nsi" >&2
log "$(find "$stage" -type f | wc -l) files, $(du -sh "$stage" | cut -f1) installed;" \
    "installer $(du -h "$installer" | cut -f1)"
echo "$installer"
