#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps" laufen paket pruefen
cmake -S "$root" -B "$root/build" -G Ninja
cmake --build "$root/build" --parallel
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)"
