#!/usr/bin/env bash
# Makes the README's pictures under Xvfb: docs/hauptfenster.png, the main window right after
# Start, and docs/analyse.png, the analysis window after "Analysieren" on a code file of the
# test prose (its first lines, encrypted by borkan-cli with the key word BRUNNENWEG).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps" laufen paket pruefen
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --parallel --target borkan borkan-cli bildschirmfoto
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb -displayfd 3 -screen 0 1024x800x24 -nolisten tcp -noreset 3>"$tmp/display" 2>/dev/null &
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$tmp/display")" XDG_RUNTIME_DIR="$tmp" LANG=C.UTF-8
head -n 16 "$root/tests/daten/prosa.txt" | iconv -f UTF-8 -t WINDOWS-1252 >"$tmp/brief.txt"
"$root/build/cli/borkan-cli" verschluesseln -s BRUNNENWEG "$tmp/brief.txt" -o "$tmp/brief.cod"
"$root/build/app/borkan" &
fenster=$(xdotool search --sync --onlyvisible --name '^Borkanverfahren ' | head -n 1)
xdotool windowfocus --sync "$fenster"
xdotool key alt+s
sleep 1
mkdir -p "$root/docs"
"$root/build/tests/e2e/bildschirmfoto" "$root/docs/hauptfenster.png" "$fenster"
echo "docs/hauptfenster.png"

# The code file loaded into the input area through "Datei > Laden", then analysed.
xdotool key alt+d l
dialog=$(xdotool search --sync --onlyvisible --name '^Öffnen$' | head -n 1)
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$tmp/brief.cod"
xdotool key Return
sleep 1
xdotool windowfocus --sync "$fenster"
xdotool key alt+w a
analyse=$(xdotool search --sync --onlyvisible --name '^Analyse$' | head -n 1)
xdotool windowfocus --sync "$analyse"
xdotool key alt+a
sleep 3
"$root/build/tests/e2e/bildschirmfoto" "$root/docs/analyse.png" "$analyse"
echo "docs/analyse.png"
