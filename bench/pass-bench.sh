#!/usr/bin/env bash
# How a whole conduit pass scales with the group file: generates export files of 50,000 to
# 400,000 records and runs `tambrell pass --handheld DIR --quiet` on each, with the traces written
# and the databases written as .pdb files, twice: for a group of the file's first 20 employees,
# and for all employees (then a database would hold more than the 65,535 records a handheld
# database can, so the pass reads, sorts and traces everything but writes no database). It
# prints per run the time beside the I/O floor measured in the same run (`tambrell dump FILE >
# OUT`, plus copying the traces and databases the pass wrote) and their ratio, the export input
# read per second, the peak memory against the file size, and how time and memory grew from the
# size before. It builds nothing: the tool must already be built in BUILD_DIR.
#
# usage: bench/pass-bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
export LC_ALL=C

build_dir=$(cd "${1:-build}" && pwd)
tool="$build_dir/tools/tambrell"
sizes=(${TAMBRELL_BENCH_SIZES:-50000 100000 200000 400000})
employees=200
group_size=20
runs=5  # the fastest counts, as in model-bench.sh

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
prepare_bench pass-bench "$tool"
export TAMBRELL_REGISTRY="$work/registry.sqlite"
mkdir -p "$work/import" "$work/working"
"$tool" reg set 'HKLM\SOFTWARE\KESTRANE\TAMBRELL\Import' Notes_TAMBRELL_Exportverzeichnis "$work/import"
"$tool" reg set 'HKLM\SOFTWARE\KESTRANE\TAMBRELL\Import' TAMBRELL_Arbeitsverzeichnis "$work/working"

# Stores the first $group_size employees of FILE, by their short names (field 18), as the group.
store_group() {
    local member=0 short
    while read -r short; do
        member=$((member + 1))
        "$tool" reg set 'HKLM\SOFTWARE\KESTRANE\TAMBRELL\Export\PalmPilot\tambrell' "$member" "x;$short"
    done < <("$tool" dump "$1" | awk -F'";"' '!seen[$19]++ { print $19 }' | head -n "$group_size")
}

echo "tambrell pass --handheld DIR --quiet; $employees employees, best of $runs"
echo "(MB = 1,000,000 bytes; floor = dump FILE > OUT plus copying the traces and databases;"
echo " x2 = growth from the size before)"
printf '%-6s %8s %7s %7s %7s %6s %6s %8s %6s %7s %6s %6s\n' export records "file MB" "pass s" \
    "floor s" ratio "MB/s" "peak MB" "/file" "out MB" "t x2" "mem x2"
for export in group all; do
    "$tool" reg set 'HKLM\SOFTWARE\KESTRANE\TAMBRELL\Export\PalmPilot' ExportAllUsers \
        "$([ "$export" = all ] && echo 1 || echo 0)"
    previous_seconds="" previous_peak_kb=""
    for records in "${sizes[@]}"; do
        file="$work/import/tambrell.db"
        "$tool" generate --employees "$employees" --entries "$records" --seed 1 "$file"
        store_group "$file"
        # With all employees the pass ends with 1, as no database can take them all.
        fresh=("$work/run" "$work/handheld" "$work/working/tambrell.db")
        measure sh -c 'mkdir "$2" && cd "$2" && { "$0" pass --handheld "$1" --quiet || true; }' \
            "$tool" "$work/handheld" "$work/run"
        pass_seconds=$seconds pass_peak_kb=$peak_kb
        fresh=("$work/plain.txt")
        measure sh -c '"$1" dump "$2" > "$3"' sh "$tool" "$file" "$work/plain.txt"
        dump_seconds=$seconds
        mkdir -p "$work/handheld"
        fresh=("$work/output")
        measure sh -c 'mkdir "$3" && cp -r "$1" "$2" "$3"' sh "$work/run" "$work/handheld" \
            "$work/output"
        copy_seconds=$seconds
        output_bytes=$(find "$work/run" "$work/handheld" -type f -printf '%s\n' |
            awk '{ bytes += $1 } END { print bytes + 0 }')
        awk -v export="$export" -v records="$records" -v bytes="$(stat -c %s "$file")" \
            -v pass="$pass_seconds" -v dump="$dump_seconds" -v copy="$copy_seconds" \
            -v peak_kb="$pass_peak_kb" -v out="$output_bytes" -v before="$previous_seconds" \
            -v before_kb="$previous_peak_kb" 'BEGIN {
                mb = bytes / 1e6
                peak = peak_kb * 1024 / 1e6
                floor = dump + copy
                printf "%-6s %8d %7.1f %7.3f %7.3f %6.2f %6.1f %8.1f %6.2f %7.1f %6s %6s\n",
                    export, records, mb, pass, floor, pass / floor, mb / pass, peak, peak / mb,
                    out / 1e6, growth(pass, before), growth(peak_kb, before_kb)
            }
            function growth(now, then) { return then > 0 ? sprintf("%.2f", now / then) : "-" }'
        previous_seconds=$pass_seconds previous_peak_kb=$pass_peak_kb
        rm -rf "$work/output" "$work/plain.txt"
    done
done
echo "Goals: ratio at most 2.5; time and memory at most doubling when the file doubles."
