#!/bin/sh
# Runs a Windows program under Wine with more folders on its DLL search path:
#   wine-with-dlls.sh <wine loader> <Linux folder>... -- <program.exe> [argument]...
# The folders go to WINEPATH as Windows paths (Wine maps / to drive Z:).
set -eu
wine="$1"
shift
dirs=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    dirs="${dirs:+$dirs;}Z:$(printf '%s' "$1" | tr '/' '\\')"
    shift
done
[ $# -gt 0 ] && shift
# Wine hides the host's QT_* variables from Windows programs (they belong to
# the host's Qt) and hands WINEQT_* on as QT_*: the test's Qt settings (its
# platform, its plug-ins) go through under that name.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "WINE$name=\"\$$name\"; export WINE$name"
done
WINEPATH="${dirs}${WINEPATH:+;$WINEPATH}" exec "$wine" "$@"
