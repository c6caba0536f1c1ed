#!/usr/bin/env bash
# The main job on the shipped sample: builds the tool, sets up a settings store of its own under
# the build folder (import directory samples/, working directory build/sample-work), shows the
# settings it runs with, and loads the sample group file into the calendar model, showing the
# trace of the load (every record read, then the categories, the employees and the
# appointments). The user's own settings are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tambrell >/dev/null

export TAMBRELL_REGISTRY="$top/build/sample-registry.sqlite"
tambrell="$top/build/tools/tambrell"
work="$top/build/sample-work"
mkdir -p "$work"
import_key='HKEY_LOCAL_MACHINE\SOFTWARE\KESTRANE\TAMBRELL\Import'
"$tambrell" reg set "$import_key" Notes_TAMBRELL_Exportverzeichnis "$top/samples"
"$tambrell" reg set "$import_key" TAMBRELL_Arbeitsverzeichnis "$work"

# The export file's texts are Windows-1252; the terminal gets them as UTF-8.
"$tambrell" settings --resolve | iconv -f WINDOWS-1252 -t UTF-8
echo
"$tambrell" model "$top/samples/tambrell.db" | iconv -f WINDOWS-1252 -t UTF-8
