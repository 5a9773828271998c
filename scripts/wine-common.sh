# Shared by the scripts that run Windows builds under Wine (sourced, not run):
# the Wine loader and server, a throw-away Wine prefix, and stage timing.

# --- Wine -----------------------------------------------------------------------

# Debian installs the 64-bit loader as /usr/lib/wine/wine64, off the PATH
# unless the "wine" package is there too.
wine_loader() {
    command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || command -v wine
}

wine_server() {
    local dir
    dir="$(dirname "$(readlink -f "$1")")"
    command -v wineserver || { [ -x "$dir/wineserver64" ] && echo "$dir/wineserver64"; } || echo "$dir/wineserver"
}

# A Windows program of the Qt build, run with MinGW's runtime DLLs (and
# Qt's, from the build's Qt folder $1) on its path.
wine_with_dlls() {
    local qt="$1" dll dirs=()
    shift
    for dll in libstdc++-6.dll libwinpthread-1.dll; do
        dirs+=("$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")")")
    done
    "$root/cmake/toolchains/wine-with-dlls.sh" "$wine" "$qt/bin" "${dirs[@]}" -- "$@"
}

# Every Wine call of a check is bounded, so that a program that hangs under
# Wine fails the check instead of stalling it.
wine_bounded() {
    timeout --kill-after=10 300 "$wine" "$@"
}

# Makes a fresh Wine prefix that lives until the script ends, with one server
# kept up for every Wine process of the run; sets wine and wineserver.
start_wine_prefix() {
    local log="$1"
    wine="$(wine_loader)"
    wineserver="$(wine_server "$wine")"
    export WINEDEBUG="${WINEDEBUG:--all}"
    WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/tarvel-wine.XXXXXX")"
    export WINEPREFIX
    wine_prefix_made=true
    "$wineserver" -p
    wine_bounded wineboot --init >"$log" 2>&1
}

# When the script ends: the Wine prefix goes (its processes first), then the
# functions named in cleanup_hooks run; on failure, the stage times so far.
cleanup_hooks=()
wine_prefix_made=false
end_run() {
    local status=$? hook
    if [ "$wine_prefix_made" = true ]; then
        "$wineserver" -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    for hook in "${cleanup_hooks[@]}"; do
        "$hook" || true
    done
    if [ "$status" -ne 0 ]; then
        print_stages
    fi
}
trap end_run EXIT

# --- stage timing -----------------------------------------------------------------

# shellcheck source=scripts/stage-times.sh
source "$(dirname "${BASH_SOURCE[0]}")/stage-times.sh"
