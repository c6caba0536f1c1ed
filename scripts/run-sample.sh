#!/usr/bin/env bash
# The main job on the shipped sample: builds the tool, sets up a settings store of its own under
# the build folder (import directory samples/, working directory build/sample-work, every employee
# exported), shows the settings it runs with, runs a conduit pass into the handheld folder
# build/sample-handheld and shows the two databases it wrote. The traces of the pass stay in
# build/sample-work. The user's own settings are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tambrell >/dev/null

export TAMBRELL_REGISTRY="$top/build/sample-registry.sqlite"
tambrell="$top/build/tools/tambrell"
work="$top/build/sample-work"
handheld="$top/build/sample-handheld"
mkdir -p "$work"
import_key='HKEY_LOCAL_MACHINE\SOFTWARE\KESTRANE\TAMBRELL\Import'
"$tambrell" reg set "$import_key" Notes_TAMBRELL_Exportverzeichnis "$top/samples"
"$tambrell" reg set "$import_key" TAMBRELL_Arbeitsverzeichnis "$work"
"$tambrell" reg set 'HKEY_LOCAL_MACHINE\SOFTWARE\KESTRANE\TAMBRELL\Export\PalmPilot' ExportAllUsers 1

echo "== settings"
"$tambrell" settings
echo
echo "== conduit pass"
(cd "$work" && "$tambrell" pass --handheld "$handheld")
for database in tambrellini tambrelldat; do
    echo
    echo "== $handheld/$database.pdb"
    "$tambrell" show "$handheld/$database.pdb"
done
