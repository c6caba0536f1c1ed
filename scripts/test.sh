#!/usr/bin/env bash
# Builds everything twice and runs every test in both builds: a plain build with g++, and a build
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer (no recovery), which also builds
# the fuzz targets and runs each of them for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

fuzz_seconds="${TAMBRELL_FUZZ_SECONDS:-30}"
# Tests give themselves a store each; this one only keeps a stray test from the user's settings.
mkdir -p build
export TAMBRELL_REGISTRY="$(pwd)/build/test-registry.sqlite"
jobs="$(nproc)"

echo "== plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
./scripts/screenshots.sh build >/dev/null

echo "== sanitizer build"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTAMBRELL_SANITIZE=ON -DTAMBRELL_FUZZ=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== fuzzing, ${fuzz_seconds} s a target"
fuzz/run-fuzzers.sh build-sanitize "$fuzz_seconds"

echo "== all tests passed"
