#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps"
cmake -S "$root" -B "$root/build" -G Ninja
cmake --build "$root/build" --parallel --target borkan
exec "$root/build/app/borkan"
