#!/usr/bin/env bash
# The Windows program checked under Wine, in a throw-away Wine prefix:
#  1. Qt for Windows (built once, then taken from its cache), the whole
#     program cross-built with it, and its installer (windows-installer.sh);
#  2. the windows' Qt Test suites of that build (offscreen platform); the
#     engine's, the store's and tarvel-calc's tests run for Windows in
#     cross-check.sh;
#  3. on an X server of its own (Xvfb): the installer run silently (/S); the
#     installed tarvel-calc.exe, whose line must be the Linux build's; the
#     installed tarvel.exe on Wine's own Windows platform, typed into through
#     the X server and read back by a test-only plug-in: its caption, a
#     shortcut text in French (Qt's translation installed beside it), the
#     figure of 100000, then the quit, which must write "Left" and "Top" in
#     the registry; the DLLs the two programs loaded, which must be all the
#     installed ones; then the silent uninstall, which must remove the
#     program and leave the settings.
#
#   scripts/windows-check.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
build="$root/build-windows"
host_dir="$(realpath -m "${TARVEL_HOST_BUILD:-$root/build}")"
work="$build/wine-check"
# shellcheck source=scripts/wine-common.sh
source "$root/scripts/wine-common.sh"

"$root/scripts/install-deps.sh" g++ cmake ninja-build xvfb xdotool wine64 nsis googletest \
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds="$1" deadline
    shift
    deadline=$(($(date +%s) + seconds))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

windows_path() { wine_bounded winepath -w "$1" 2>/dev/null | tr -d '\r'; }
linux_path() { wine_bounded winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# A folder of the current Windows user, as a Linux path.
user_folder() { linux_path "$(wine_bounded cmd /c "echo %$1%" 2>/dev/null | tr -d '\r')"; }

registry_has() { wine_bounded reg query "$1" ${2:+/v "$2"} >/dev/null 2>&1; }
registry_text() {
    wine_bounded reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' \
        | sed -n "s/^ *$2 *REG_SZ *//p"
}

# --- the X server -------------------------------------------------------------

xvfb_pid=""
start_x_server() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_for 30 test -s "$work/display" || fail "Xvfb did not start (see $work/xvfb.log)"
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
}
stop_x_server() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
cleanup_hooks+=(stop_x_server)

# --- the installed program --------------------------------------------------------

probe_line() { grep -Fx -- "$1" "$work/probe.txt" >/dev/null 2>&1; }

# Prints the DLLs loaded from the install folder, in lower case, by the
# Wine run whose +loaddll log is $1.
installed_dlls_loaded() {
    tr -d '\r' <"$1" | sed -n 's/.*Loaded L"\(.*\.[dD][lL][lL]\)" at .*: native$/\1/p' | sed 's/\\\\/\\/g' \
        | grep -iF -- "$install_windows\\" | sed 's/.*\\//' | tr '[:upper:]' '[:lower:]' | sort -u
}

check_installed_calc() {
    local expected actual
    expected="$("$host_dir/cli/tarvel-calc" 100000)"
    actual="$(WINEDEBUG=+loaddll wine_bounded "$install/tarvel-calc.exe" 100000 2>"$work/calc-loaddll.log" | tr -d '\r')"
    [ "$actual" = "$expected" ] || fail "installed tarvel-calc.exe 100000 printed '$actual', Linux '$expected'"
    echo "tarvel-calc.exe 100000: $actual"
}

# Runs the installed tarvel.exe with the probe plug-in, then writes its exit
# status to tarvel.status. Wine hands WINEQT_* to the program as QT_* (the
# host's own QT_* it keeps from Windows programs).
run_installed_window() {
    local status=0
    WINEQT_PLUGIN_PATH="$(windows_path "$build/tests/wine/plugins")" \
    WINEQT_QPA_GENERIC_PLUGINS="tarvelprobe:$(windows_path "$work/probe.txt")" \
    WINEDEBUG=+loaddll \
        wine_bounded "$install/tarvel.exe" >"$work/tarvel.log" 2>"$work/tarvel-loaddll.log" || status=$?
    echo "$status" >"$work/tarvel.status"
}

# The window on Wine's own Windows platform, with the probe plug-in loaded
# from the build folder; keys come through the X server as a user's would.
check_installed_window() {
    local window position
    rm -f "$work/probe.txt" "$work/tarvel.status"
    run_installed_window &
    wait_for 120 probe_line "caption=Tarvel v1.2a" || fail "no window 'Tarvel v1.2a' (probe: $(cat "$work/probe.txt" 2>/dev/null))"
    for line in "native-caption=Tarvel v1.2a" "platform=windows" "style=windowsvista" "Res1=0.00" \
        "CopierTotal1-shortcut=Ctrl+Maj+C"; do
        probe_line "$line" || fail "the window shows no '$line': $(cat "$work/probe.txt")"
    done
    window="$(xdotool search --sync --onlyvisible --name '^Tarvel v1\.2a$' | head -n1)"
    xdotool windowfocus --sync "$window"
    wait_for 10 probe_line "active=yes" || fail "the window never became active: $(cat "$work/probe.txt")"
    xdotool type --delay 50 100000
    wait_for 20 probe_line "Res1=   888.00" || fail "typing 100000 did not show '   888.00': $(cat "$work/probe.txt")"
    probe_line "Saisie=100000" || fail "Saisie does not read 100000: $(cat "$work/probe.txt")"
    echo "window: caption 'Tarvel v1.2a', 100000 typed, Res1 '   888.00'"
    position="$(sed -n 's/^position=//p' "$work/probe.txt")"
    xdotool key ctrl+q
    wait_for 30 test -s "$work/tarvel.status" || fail "Ctrl+Q did not end the program"
    [ "$(cat "$work/tarvel.status")" = 0 ] || fail "tarvel.exe ended with status $(cat "$work/tarvel.status")"
    local left top
    left="$(registry_text 'HKCU\Software\Tarvel' Left)"
    top="$(registry_text 'HKCU\Software\Tarvel' Top)"
    [ "$left,$top" = "$position" ] || fail "the quit saved Left '$left' and Top '$top', the window was at $position"
    echo "quit: HKCU\\Software\\Tarvel holds Left $left, Top $top"
}

# Every DLL installed is loaded by one of the two programs: nothing more is
# shipped than what they need (that nothing is missing, their runs showed).
# The print module and Qt's print support load only when the user prints,
# which the run does not do: they are left out of the comparison.
print_only_dlls='^(tarvelprint|qt6printsupport)\.dll$'
check_installed_dlls_all_loaded() {
    local installed loaded
    installed="$(cd "$install" && find . -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]' | sort -u \
        | grep -Ev "$print_only_dlls")"
    loaded="$(cat <(installed_dlls_loaded "$work/calc-loaddll.log") \
                  <(installed_dlls_loaded "$work/tarvel-loaddll.log") | sort -u | grep -Ev "$print_only_dlls")"
    [ -f "$install/tarvelprint.dll" ] && [ -f "$install/Qt6PrintSupport.dll" ] \
        || fail "the print module or Qt's print support is not installed"
    if [ "$installed" != "$loaded" ]; then
        diff <(echo "$installed") <(echo "$loaded") | sed 's/^</  installed, never loaded:/; s/^>/  loaded, not installed:/' >&2
        fail "the installed DLLs are not those the programs load"
    fi
    echo "DLLs: the $(echo "$installed" | wc -l) installed are those the programs loaded"
}

# --- the run --------------------------------------------------------------------

begin_stage "Qt for Windows (cached after the first run)"
"$root/scripts/build-qt-windows.sh" >/dev/null
end_stage

begin_stage "installer (tarvel.exe, tarvel-calc.exe)"
installer="$("$root/scripts/windows-installer.sh" "$build")"
end_stage

begin_stage "build the window tests"
cmake --build "$build" -j "$jobs" --target tests/ui/all tests/wine/all
# The Linux twin whose figures the installed one must print: the main
# build's (configured as test.sh does when it has never been).
if [ ! -f "$host_dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$host_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$host_dir" -j "$jobs" --target tarvel-calc
end_stage

rm -rf "$work"
mkdir -p "$work"
# The X server first: Wine's desktop process, started with the prefix, takes
# the display that every later window of the prefix goes to.
begin_stage "Xvfb and wineboot (fresh WINEPREFIX)"
unset WAYLAND_DISPLAY
start_x_server
start_wine_prefix "$work/wineboot.log"
end_stage

begin_stage "window tests under Wine"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 -L window
end_stage

begin_stage "install, run, uninstall"
wine_bounded "$installer" /S || fail "the silent install ended with status $?"
install="$(user_folder LOCALAPPDATA)/Programs/Tarvel"
install_windows="$(windows_path "$install")"
start_menu_entry="$(user_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Tarvel.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvel'
if [ ! -f "$install/tarvel.exe" ] || [ ! -f "$install/tarvel-calc.exe" ]; then
    fail "nothing installed in $install"
fi
[ -f "$start_menu_entry" ] || fail "no Start-menu entry $start_menu_entry"
registry_has "$uninstall_key" UninstallString || fail "no uninstall entry $uninstall_key"
echo "installed: $(find "$install" -type f | wc -l) files, $(du -sh "$install" | cut -f1) in $install_windows"

check_installed_calc
check_installed_window
check_installed_dlls_all_loaded

# The uninstaller runs from a copy of itself in the temporary folder and
# returns at once: its work shows when the folder has gone.
wine_bounded "$install/uninstall.exe" /S
wait_for 60 test ! -e "$install" || fail "the uninstall left $(find "$install" | head)"
[ ! -e "$start_menu_entry" ] || fail "the uninstall left the Start-menu entry"
! registry_has "$uninstall_key" || fail "the uninstall left $uninstall_key"
if ! registry_has 'HKCU\Software\Tarvel' Left || ! registry_has 'HKCU\Software\Tarvel' Top; then
    fail "the uninstall removed the user's settings"
fi
echo "uninstalled: program, Start-menu entry and uninstall entry gone, HKCU\\Software\\Tarvel kept"
end_stage

print_stages
echo
echo "Installer: $installer ($(du -h "$installer" | cut -f1))"
