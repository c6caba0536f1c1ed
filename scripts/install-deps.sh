#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need. Idempotent: it asks dpkg first
# and calls apt-get only for what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build
    clang libclang-rt-dev
    googletest libgtest-dev libbenchmark-dev
    qt6-base-dev
    libsqlite3-dev  # the registry's store
    libpalm-perl  # Palm::PDB, which the .pdb interoperability test reads our files with
    time  # /usr/bin/time, for bench/model-bench.sh
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
