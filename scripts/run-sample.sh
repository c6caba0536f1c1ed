#!/usr/bin/env bash
# The main job on the shipped sample: builds the tool and loads the sample group file into the
# calendar model, showing the trace of the load (every record read, then the categories, the
# employees and the appointments).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tambrell >/dev/null

# The export file's texts are Windows-1252; the terminal gets them as UTF-8.
build/tools/tambrell model samples/tambrell.db | iconv -f WINDOWS-1252 -t UTF-8
