#!/usr/bin/env bash
# Builds the program and starts it. Any arguments are passed to it.
# Installs only what building and starting it need; a first build leaves the
# tests out (scripts/test.sh turns them on in the same folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ ! -f "$root/build/CMakeCache.txt" ]; then
    options+=(-DTARVEL_BUILD_TESTS=OFF)
fi
echo "run: building the program (the first time takes a few minutes)"
cmake -S "$root" -B "$root/build" "${options[@]}" >/dev/null
cmake --build "$root/build" --target tarvel
exec "$root/build/app/tarvel" "$@"
