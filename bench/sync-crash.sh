#!/usr/bin/env bash
# Kills a Sync with SIGKILL at random moments of its run on a large generated group file and checks
# after each kill that nothing was lost: the group file is the old one or the new one, whole, and
# the backup is a whole earlier version. Too slow for every test run, so it lives beside the
# benchmarks: bench/sync-crash.sh [BUILD_DIR] [ROUNDS] (default build, 50).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
rounds=${2:-50}
tambrell=$build/tools/tambrell
if [ ! -x "$tambrell" ]; then
    echo "sync-crash: $tambrell is missing; build the project first" >&2
    exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/sync-crash.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TAMBRELL_REGISTRY=$work/registry.sqlite
import=$work/import
handheld=$work/handheld
mkdir -p "$import" "$handheld" "$work/traces"
"$tambrell" reg set 'HKEY_LOCAL_MACHINE\SOFTWARE\KESTRANE\TAMBRELL\Import' \
    Notes_TAMBRELL_Exportverzeichnis "$import" >/dev/null
"$tambrell" reg set 'HKEY_LOCAL_MACHINE\SOFTWARE\KESTRANE\TAMBRELL\Export\PalmPilot' \
    ExportAllUsers 1 >/dev/null
echo '[{"date":"15.12.2026","start":"09:00","end":"10:00","description":"Zahnarzt"},
       {"date":"16.12.2026","description":"Kur","repeat":{"type":"daily","end":"20.12.2026"}}]' \
    >"$work/datebook.json"
perl "$top/tests/handheld/make-datebook.pl" "$work/datebook.json" "$handheld/DatebookDB.pdb"
"$tambrell" generate --employees 40 --entries 20000 --seed 7 "$work/original.db"
printf 'an earlier backup\n' >"$work/older.bak"

# Replaces the shell it runs in, so that a background run's process id is the Sync's own.
run_sync() {
    cd "$work/traces"
    exec "$tambrell" sync --handheld "$handheld" --user "Crash Tester" --short-name CRT \
        --action Sync --today 14.12.2026 --wait 0 --quiet >/dev/null 2>&1
}
# A Sync killed between its backup and its rename leaves the backup a second name of the group
# file; copying onto either would then change both.
restore() {
    rm -f "$import"/tambrell.*
    cp "$work/original.db" "$import/tambrell.db"
    cp "$work/older.bak" "$import/tambrell.bak"
}
# Waits until the write-back's temporary file shows, then a moment more: the kill falls into the
# write-back itself.
until_writing_back() {
    local tries
    for ((tries = 0; tries < 20000; tries++)); do
        compgen -G "$import/tambrell.tmp-*" >/dev/null && break
    done
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.6f", r / 32767 * 0.03 }')"
}

# The group file one whole Sync writes, to compare the killed ones with.
restore
start=$EPOCHREALTIME
(run_sync)
span=$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%d", (e - s) * 1000000 }')
cp "$import/tambrell.db" "$work/written.db"
cmp -s "$work/written.db" "$work/original.db" && { echo "sync-crash: the Sync changed nothing" >&2; exit 1; }
echo "a whole Sync takes $((span / 1000)) ms; killing $rounds Syncs at random moments of it"

old=0 new=0 failed=0 leftovers=0
for ((round = 1; round <= rounds; round++)); do
    restore
    run_sync &
    pid=$!
    # Every other kill falls anywhere into the run, the others into the write-back.
    if ((round % 2)); then
        sleep "$(awk -v r="$RANDOM" -v s="$span" 'BEGIN { printf "%.6f", r / 32767 * 1.1 * s / 1e6 }')"
    else
        until_writing_back
    fi
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if cmp -s "$import/tambrell.db" "$work/original.db"; then
        old=$((old + 1))
    elif cmp -s "$import/tambrell.db" "$work/written.db"; then
        new=$((new + 1))
    else
        echo "round $round: the group file is neither the old nor the new one" >&2
        failed=$((failed + 1))
    fi
    if ! cmp -s "$import/tambrell.bak" "$work/older.bak" &&
        ! cmp -s "$import/tambrell.bak" "$work/original.db"; then
        echo "round $round: the backup is no whole earlier version" >&2
        failed=$((failed + 1))
    fi
    leftovers=$((leftovers + $(find "$import" -name '*.tmp-*' | wc -l)))
done
echo "rounds: $rounds; group file old: $old, new: $new; broken: $failed;" \
    "temporary files left by the kills (never opened again): $leftovers"
[ "$failed" -eq 0 ]
