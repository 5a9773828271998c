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
WINEPATH="${dirs}${WINEPATH:+;$WINEPATH}" exec "$wine" "$@"
