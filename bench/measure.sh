# Shared by the benchmark scripts, which source it, call `prepare_bench` and set `runs`.

# Checks that the benchmark's PROGRAM is built and /usr/bin/time is there, and sets `work` to a
# fresh folder that goes away with the script.
prepare_bench() {
    local name=$1 program=$2
    if [ ! -x "$program" ]; then
        echo "$name: $program is missing; build the project first" >&2
        exit 2
    fi
    if [ ! -x /usr/bin/time ]; then
        echo "$name: needs /usr/bin/time (Debian package time; scripts/install-deps.sh)" >&2
        exit 1
    fi
    work=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
    trap 'rm -rf "$work"' EXIT
}

# Outputs of the command that `measure` removes before each run; see there.
fresh=()

# Runs the command `runs` times; sets `seconds` to the fastest wall time, `cpu` to the processor
# time (user and system) of that run and `peak_kb` to the largest peak resident set size. Before
# each run, outside its time, it removes the paths in the array `fresh` and empties it when done:
# every run then writes new files as the first one does, rather than emptying those of the run
# before, which on a disk that discards freed blocks waits for the disk.
measure() {
    seconds=""
    peak_kb=0
    local run start end elapsed used kb
    for ((run = 0; run < runs; run++)); do
        rm -rf "${fresh[@]}"
        # The file data the runs before left for the disk is written out first, so that the
        # system's writing it back does not fall into this run's time.
        sync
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
    fresh=()
}

# The day appointments of the model that a trace LOG of `tambrell model` dumps: the lines of the
# appointment dump, which follows its header "N TERMINEN".
appointments_in_log() {
    LC_ALL=C awk '/ TERMINEN$/ { counting = 1; next }
        counting && /^ *[0-9][0-9]\.[0-9][0-9]\.[0-9]+- / { count++ }
        END { print count + 0 }' "$1"
}
