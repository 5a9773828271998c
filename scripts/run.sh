#!/usr/bin/env bash
# Builds the program and starts it. Any arguments are passed to it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target tarvel
exec "$root/build/app/tarvel" "$@"
