#!/usr/bin/env bash
# failing-io.sh TARVEL_CALC CASE: runs tarvel-calc with an output or input
# that fails, as a shell script would, and checks that it ends at once with
# its status (1, or 2 where the stored rates cannot be read) and the message
# on standard error.
#   full-disk            standard output is /dev/full
#   closed-pipe          the reader of standard output stops after one line
#   folder-input         standard input is a folder
#   unopenable-settings  the settings file is there but cannot be opened (a
#                        link to itself, which even root cannot open)
set -u
calc="$1"
export LC_ALL=C
expected_status=1
case "$2" in
full-disk)
    message="$("$calc" --default-rates 100000 2>&1 >/dev/full)"
    status=$?
    expected='tarvel-calc: cannot write standard output: No space left on device' ;;
closed-pipe)
    errors="$(mktemp)"
    trap 'rm -f "$errors"' EXIT
    yes 100000 | "$calc" --default-rates 2>"$errors" | head -n 1 >/dev/null
    status=${PIPESTATUS[1]}
    message="$(cat "$errors")"
    expected='tarvel-calc: cannot write standard output: Broken pipe' ;;
folder-input)
    message="$("$calc" --default-rates 2>&1 </ >/dev/null)"
    status=$?
    expected='tarvel-calc: cannot read standard input: Is a directory' ;;
unopenable-settings)
    config="$(mktemp -d)"
    trap 'rm -rf "$config"' EXIT
    mkdir "$config/Tarvel"
    ln -s Tarvel.conf "$config/Tarvel/Tarvel.conf"
    message="$(XDG_CONFIG_HOME="$config" "$calc" 100000 2>&1 >/dev/null)"
    status=$?
    expected_status=2
    expected="tarvel-calc: $config/Tarvel/Tarvel.conf: Erreur à l'obtention des données pour 'Taux TVA 1'. (Too many levels of symbolic links)" ;;
*)
    echo "unknown case $2" >&2
    exit 2 ;;
esac
echo "status $status: $message"
[ "$status" -eq "$expected_status" ] && [ "$message" = "$expected" ]
