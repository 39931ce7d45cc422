#!/usr/bin/env bash
# Makes docs/hauptfenster.png: the main window right after Start, under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps" laufen paket pruefen
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --parallel --target borkan bildschirmfoto
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp -noreset 3>"$tmp/display" 2>/dev/null &
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$tmp/display")" XDG_RUNTIME_DIR="$tmp" LANG=C.UTF-8
"$root/build/app/borkan" &
fenster=$(xdotool search --sync --onlyvisible --name '^Borkanverfahren ' | head -n 1)
xdotool windowfocus --sync "$fenster"
xdotool key alt+s
sleep 1
mkdir -p "$root/docs"
"$root/build/tests/e2e/bildschirmfoto" "$root/docs/hauptfenster.png" "$fenster"
echo "docs/hauptfenster.png"
