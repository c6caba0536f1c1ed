#!/usr/bin/env bash
# Runs every fuzz target of BUILD_DIR for SECONDS each (default 30) on a copy of its seed corpus
# and fails when any target finds a crash. Nothing is written into the repository: corpora,
# logs and crash files stay in a temporary folder, which is kept only when a target fails.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 BUILD_DIR [SECONDS]" >&2
    exit 2
fi
build_dir=$1
seconds=${2:-30}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: SECONDS must be a positive whole number: $seconds" >&2
    exit 2
fi
corpus_root=$(cd "$(dirname "$0")" && pwd)/corpus

# Each target with the seed folder it reads.
targets=(
    "ExportReaderFuzz export"
    "ScrambleRoundTripFuzz record"
    "RegeditImportFuzz regedit"
    "PdbReaderFuzz pdb"
    "DatebookRecordFuzz datebook"
    "WriteBackFuzz writeback"
)

work=$(mktemp -d "${TMPDIR:-/tmp}/tambrell-fuzz-run.XXXXXX")
failed=0
trap '[[ $failed -ne 0 ]] || rm -rf "$work"' EXIT
for entry in "${targets[@]}"; do
    read -r name seeds <<<"$entry"
    binary=$build_dir/fuzz/$name
    if [[ ! -x $binary ]]; then
        echo "$name: not built: $binary"
        failed=1
        continue
    fi
    corpus=$work/$name/corpus
    artifacts=$work/$name/artifacts
    log=$work/$name/fuzz.log
    mkdir -p "$corpus" "$artifacts"
    cp -R "$corpus_root/$seeds/." "$corpus"/

    status=0
    TMPDIR=$work/$name "$binary" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1 ||
        status=$?

    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    # The last status line carries the final coverage: "#N DONE cov: C ft: F corp: ...".
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
    units=$(find "$corpus" -type f | wc -l)
    if [[ $status -eq 0 ]]; then
        echo "$name: ok, ${execs:-?} runs in ${seconds}s, ${cov:-no coverage reported}, corpus $units"
    else
        failed=1
        echo "$name: FAILED (exit $status) after ${execs:-?} runs; crash files in $artifacts:"
        ls "$artifacts"
        echo "--- last lines of $log ---"
        tail -n 40 "$log"
    fi
done

if [[ $failed -ne 0 ]]; then
    echo "fuzzing found problems; logs and inputs kept in $work"
    exit 1
fi
