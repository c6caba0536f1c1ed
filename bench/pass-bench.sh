#!/usr/bin/env bash
# How a whole conduit pass scales with the group file: generates export files of 50,000, 100,000
# and 200,000 records and runs `tambrell pass --handheld DIR --quiet` on each, for a group of the
# file's first 20 employees (a handheld database holds at most 65,535 records, fewer than all the
# appointments of such files), with the traces written and both databases written as .pdb files. It prints per size the
# time, the export input read per second and the peak memory against the file size. It builds
# nothing: the tool must already be built in BUILD_DIR.
#
# usage: bench/pass-bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
export LC_ALL=C

build_dir=$(cd "${1:-build}" && pwd)
tool="$build_dir/tools/tambrell"
sizes=(50000 100000 200000)
employees=200
runs=3

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
prepare_bench pass-bench "$tool"
export TAMBRELL_REGISTRY="$work/registry.sqlite"
mkdir -p "$work/import" "$work/working" "$work/run"
"$tool" reg set 'HKLM\SOFTWARE\KESTRANE\TAMBRELL\Import' Notes_TAMBRELL_Exportverzeichnis "$work/import"
"$tool" reg set 'HKLM\SOFTWARE\KESTRANE\TAMBRELL\Import' TAMBRELL_Arbeitsverzeichnis "$work/working"
"$tool" reg set 'HKLM\SOFTWARE\KESTRANE\TAMBRELL\Export\PalmPilot' ExportAllUsers 0
group_size=20

echo "tambrell pass --handheld DIR --quiet; $employees employees, a group of $group_size, best of $runs"
echo "(MB = 1,000,000 bytes; MB/s = export input per second)"
printf '%8s %8s %8s %7s %7s %8s %10s %8s\n' records "file MB" "pass s" "cpu s" "MB/s" "peak MB" \
    "peak/file" "pdb MB"
for records in "${sizes[@]}"; do
    file="$work/import/tambrell.db"
    "$tool" generate --employees "$employees" --entries "$records" --seed 1 "$file"
    # The group: the first employees of the file, by their short names (field 18).
    member=0
    while read -r short; do
        member=$((member + 1))
        "$tool" reg set 'HKLM\SOFTWARE\KESTRANE\TAMBRELL\Export\PalmPilot\tambrell' "$member" "x;$short"
    done < <("$tool" dump "$file" | awk -F'";"' '!seen[$19]++ { print $19 }' | head -n "$group_size")
    measure env -C "$work/run" "$tool" pass --handheld "$work/handheld" --quiet
    pdb_bytes=$(cat "$work/handheld/"*.pdb | wc -c)
    awk -v records="$records" -v bytes="$(stat -c %s "$file")" -v pass="$seconds" -v cpu="$cpu" \
        -v peak_kb="$peak_kb" -v pdb="$pdb_bytes" 'BEGIN {
            mb = bytes / 1e6
            peak = peak_kb * 1024 / 1e6
            printf "%8d %8.1f %8.3f %7.2f %7.1f %8.1f %10.2f %8.1f\n",
                records, mb, pass, cpu, mb / pass, peak, peak / mb, pdb / 1e6
        }'
done
echo "Goals: MB/s at least 30 and not falling as the files grow; peak memory below four times the"
echo "file size plus the calendar model."
