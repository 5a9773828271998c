# Stage timing for the build and check scripts (sourced, not run): each stage
# says its name when it begins and its elapsed time when it ends, and
# print_stages sums them up, so that a slow stage shows in CI's output.

stage_names=()
stage_seconds=()
stage_start=0

begin_stage() {
    echo "== $1"
    stage_names+=("$1")
    stage_start="$(date +%s.%N)"
}

end_stage() {
    local seconds
    seconds="$(awk -v a="$stage_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')"
    stage_seconds+=("$seconds")
    echo "== ${stage_names[-1]}: $seconds s"
}

print_stages() {
    local i total=0
    echo
    echo "Stage times:"
    for i in "${!stage_names[@]}"; do
        [ -n "${stage_seconds[$i]:-}" ] || continue
        printf '  %-52s %7s s\n' "${stage_names[$i]}" "${stage_seconds[$i]}"
        total="$(awk -v a="$total" -v b="${stage_seconds[$i]}" 'BEGIN { printf "%.1f", a + b }')"
    done
    printf '  %-52s %7s s\n' "total" "$total"
}
