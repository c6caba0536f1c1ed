#!/usr/bin/env bash
# How `tambrell model` scales with the export file: generates files of 50,000 to 400,000 records
# and loads each with every employee and the trace log written. It prints per size the time
# beside the I/O floor measured in the same run (`tambrell dump FILE > OUT`, which reads and
# unscrambles the file and writes its plain text, plus copying the log the load wrote) and their
# ratio, the export input read per second, the peak memory against the file size and per day
# appointment of the model, and how time and memory grew from the size before. It builds
# nothing: the tool must already be built in BUILD_DIR.
#
# usage: bench/model-bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
export LC_ALL=C  # a decimal point, not a comma, in $EPOCHREALTIME and awk

build_dir=${1:-build}
tool="$build_dir/tools/tambrell"
sizes=(50000 100000 200000 400000)
employees=200
seed=1
# The fastest run counts; the others only show up as noise from the rest of the machine, which
# on a shared virtual machine varies by a tenth and more from one run to the next.
runs=5

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
prepare_bench model-bench "$tool"

echo "tambrell model FILE --all-users --log LOG; $employees employees, seed $seed, best of $runs"
echo "(MB = 1,000,000 bytes; floor = dump FILE > OUT plus copying LOG; B/appt = peak bytes per"
echo " day appointment of the model; x2 = growth from the size before)"
printf '%8s %7s %8s %7s %7s %6s %6s %8s %6s %7s %6s %6s\n' records "file MB" appts "model s" \
    "floor s" ratio "MB/s" "peak MB" "/file" "B/appt" "t x2" "mem x2"
previous_seconds="" previous_peak_kb=""
for records in "${sizes[@]}"; do
    file="$work/export-$records.db"
    log="$work/export-$records.log"
    "$tool" generate --employees "$employees" --entries "$records" --seed "$seed" "$file"
    fresh=("$log")
    measure "$tool" model "$file" --all-users --log "$log"
    model_seconds=$seconds model_peak_kb=$peak_kb
    fresh=("$work/plain.txt")
    measure sh -c '"$1" dump "$2" > "$3"' sh "$tool" "$file" "$work/plain.txt"
    dump_seconds=$seconds
    fresh=("$work/log-copy")
    measure cp "$log" "$work/log-copy"
    copy_seconds=$seconds
    awk -v records="$records" -v bytes="$(stat -c %s "$file")" \
        -v appts="$(appointments_in_log "$log")" -v model="$model_seconds" \
        -v dump="$dump_seconds" -v copy="$copy_seconds" -v peak_kb="$model_peak_kb" \
        -v before="$previous_seconds" -v before_kb="$previous_peak_kb" 'BEGIN {
            mb = bytes / 1e6
            peak = peak_kb * 1024 / 1e6
            floor = dump + copy
            printf "%8d %7.1f %8d %7.3f %7.3f %6.2f %6.1f %8.1f %6.2f %7.0f %6s %6s\n",
                records, mb, appts, model, floor, model / floor, mb / model, peak, peak / mb,
                peak * 1e6 / appts, growth(model, before), growth(peak_kb, before_kb)
        }
        function growth(now, then) { return then > 0 ? sprintf("%.2f", now / then) : "-" }'
    previous_seconds=$model_seconds previous_peak_kb=$model_peak_kb
    rm -f "$file" "$log" "$work/plain.txt" "$work/log-copy"
done
echo "Goals: ratio at most 2; peak memory at most three times the file; time and memory at most"
echo "doubling when the file doubles."
