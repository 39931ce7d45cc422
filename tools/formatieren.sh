#!/usr/bin/env bash
# Formats every C++ file of the tree with .clang-format (clang-format 14); with --pruefen
# it changes nothing and fails when a file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps formatieren
modus=(-i)
[ "${1:-}" = --pruefen ] && modus=(--dry-run -Werror)
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 "${modus[@]}"
