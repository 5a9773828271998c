#!/usr/bin/env bash
# run-fuzzer.sh FUZZER SEED_DIR SECONDS: runs a libFuzzer target for a bounded
# time on its seed corpus; new inputs go to a scratch folder, never into the
# repository. Fails when the target finds a crash or a broken property.
set -euo pipefail
fuzzer="$1" seeds="$2" seconds="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$scratch/" -print_final_stats=1 "$scratch" "$seeds"
