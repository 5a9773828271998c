#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made, as Debian's own
# tools see it, and runs both programs from the package's files (not from the
# build folder). Fails on any error or warning.
#
#   scripts/check-package.sh [PACKAGE.deb]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" desktop-file-utils appstream lintian man-db dpkg-dev

if [ $# -gt 0 ]; then
    package="$1"
else
    package="$(ls "$root"/build-package/tarvel_*.deb)"
fi
unpacked="$(mktemp -d "${TMPDIR:-/tmp}/tarvel-package.XXXXXX")"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$package" "$unpacked"

echo "== $(basename "$package"): $(stat -c %s "$package") bytes"
dpkg-deb --field "$package" Package Version Architecture Installed-Size Depends Recommends

echo "== apt-get install --simulate"
# Every package named in Depends and Recommends exists here, and all install
# together.
if ! plan="$(apt-get install --simulate "$(realpath "$package")" 2>&1)"; then
    echo "FAILED: apt cannot install the package"
    echo "$plan"
    exit 1
fi
echo "$(grep -c '^Inst ' <<<"$plan") packages would be installed here"

echo "== desktop-file-validate"
# It reports warnings without failing: here any report fails.
desktop="$(ls "$unpacked"/usr/share/applications/*.desktop)"
status=0
report="$(desktop-file-validate "$desktop" 2>&1)" || status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
    echo "FAILED: desktop-file-validate ${desktop#"$unpacked"}"
    echo "$report"
    exit 1
fi

echo "== appstreamcli validate --no-net"
# Fails on errors and warnings; notes of lesser weight are shown.
metainfo="$(ls "$unpacked"/usr/share/metainfo/*.metainfo.xml)"
appstreamcli validate --no-net "$metainfo"
# The menu entry, the icon and the metadata, as a software centre finds them
# in the installed tree.
appstreamcli validate-tree --no-net "$unpacked"

echo "== lintian"
lintian --version
# Fails on errors and warnings alike.
lintian --fail-on error,warning --tag-display-limit 0 "$package"

echo "== man --warnings"
for page in "$unpacked"/usr/share/man/man1/*.1.gz "$unpacked"/usr/share/man/fr/man1/*.1.gz; do
    echo "${page#"$unpacked"}"
    # The page itself goes nowhere; groff's warnings are the output.
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
    if [ -n "$warnings" ]; then
        echo "FAILED: man --warnings $page"
        echo "$warnings"
        exit 1
    fi
done

# Both programs from the package, with a settings folder of their own: the
# built-in rates.
export XDG_CONFIG_HOME="$unpacked/config" XDG_RUNTIME_DIR="$unpacked/runtime"
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

echo "== tarvel-calc"
line="$("$unpacked/usr/bin/tarvel-calc" 100000)"
for expected in '"Res1":"   888.00"' '"Res2":"  3178.00"' '"Panel13":"  1070.93"'; do
    if [[ "$line" != *"$expected"* ]]; then
        echo "FAILED: tarvel-calc 100000 prints no $expected: $line"
        exit 1
    fi
done
echo "100000 -> Res1, Res2, Panel13 as expected"

echo "== tarvel (offscreen, 3 s)"
# Still running when the moment is over: timeout's status 124.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$unpacked/usr/bin/tarvel" || status=$?
if [ "$status" -ne 124 ]; then
    echo "FAILED: tarvel ended with status $status before the moment was over"
    exit 1
fi
echo "the window ran until stopped"
echo "Package checks passed."
