#!/usr/bin/env bash
# How `tambrell model` scales with the export file: generates files of 50,000, 100,000 and 200,000
# records and loads each with every employee and the trace log written, printing per size the
# time, the export input read per second and the peak memory against the file size. It builds
# nothing: the tool must already be built in BUILD_DIR.
#
# usage: bench/model-bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
export LC_ALL=C  # a decimal point, not a comma, in $EPOCHREALTIME and awk

build_dir=${1:-build}
tool="$build_dir/tools/tambrell"
sizes=(50000 100000 200000)
employees=200
seed=1
runs=3  # the fastest run counts; the others only show up as noise from the rest of the machine

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
prepare_bench model-bench "$tool"

echo "tambrell model FILE --all-users --log LOG; $employees employees, seed $seed, best of $runs"
echo "(MB = 1,000,000 bytes; MB/s = export input per second)"
printf '%8s %8s %7s %8s %7s %7s %8s %10s %6s\n' \
    records "file MB" "gen s" "model s" "cpu s" "MB/s" "peak MB" "peak/file" "log MB"
for records in "${sizes[@]}"; do
    file="$work/export-$records.db"
    log="$work/export-$records.log"
    measure "$tool" generate --employees "$employees" --entries "$records" --seed "$seed" "$file"
    generate_seconds=$seconds
    measure "$tool" model "$file" --all-users --log "$log"
    awk -v records="$records" -v bytes="$(stat -c %s "$file")" -v log_bytes="$(stat -c %s "$log")" \
        -v gen="$generate_seconds" -v model="$seconds" -v cpu="$cpu" -v peak_kb="$peak_kb" 'BEGIN {
            mb = bytes / 1e6
            peak = peak_kb * 1024 / 1e6
            printf "%8d %8.1f %7.3f %8.3f %7.2f %7.1f %8.1f %10.2f %6.1f\n",
                records, mb, gen, model, cpu, mb / model, peak, peak / mb, log_bytes / 1e6
        }'
    rm -f "$file" "$log"
done
echo "Goals: MB/s at least 50 and not falling as the files grow; peak memory below three times the"
echo "file size plus the calendar model, which holds each entry once per category and day, twice."
