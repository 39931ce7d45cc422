#!/usr/bin/env bash
# Installs what building and running need, builds the program in build-start/ (without
# the tests and benchmarks) and starts it. Borkan is a desktop program: it needs a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "tools/start.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set). Borkan is a" >&2
  echo "desktop program: start it inside a graphical session. Without one, borkan-cli does" >&2
  echo "the same cipher on the command line (see README.md)." >&2
  exit 1
fi
bash "$root/tools/install-deps" laufen
cmake -S "$root" -B "$root/build-start" -G Ninja -DBORKAN_BUILD_TESTS=OFF -DBORKAN_BUILD_BENCH=OFF
cmake --build "$root/build-start" --parallel --target borkan
# Without a reachable display the program says so itself (in German) and ends with 1.
exec "$root/build-start/app/borkan" "$@"
