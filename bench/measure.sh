# Shared by the benchmark scripts, which source it after setting `runs` and `work`.

# Runs the command `runs` times; sets `seconds` to the fastest wall time, `cpu` to the processor
# time (user and system) of that run and `peak_kb` to the largest peak resident set size.
measure() {
    seconds=""
    peak_kb=0
    local run start end elapsed used kb
    for ((run = 0; run < runs; run++)); do
        start=$EPOCHREALTIME
        # The command's own output would only disturb the table.
        /usr/bin/time -f '%M %U %S' -o "$work/usage" "$@" >/dev/null 2>&1
        end=$EPOCHREALTIME
        elapsed=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
        read -r kb used < <(awk 'END { printf "%d %.2f\n", $1, $2 + $3 }' "$work/usage")
        if [ -z "$seconds" ] || awk -v a="$elapsed" -v b="$seconds" 'BEGIN { exit !(a < b) }'; then
            seconds=$elapsed
            cpu=$used
        fi
        if [ "$kb" -gt "$peak_kb" ]; then
            peak_kb=$kb
        fi
    done
}
