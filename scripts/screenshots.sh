#!/bin/sh
# Renders every dialog of the conduit program and the installer, in German, English and Dutch,
# to PNG files on Qt's offscreen platform (no display needed).
# Usage: scripts/screenshots.sh [BUILD_DIR [OUT_DIR]]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots}
cmake --build "$build" --target tambrell_screenshots >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tests/tambrell_screenshots" "$out"
echo "Screenshots in $out:"
ls "$out"
