#!/usr/bin/env bash
# In the real program under Xvfb: generate the longest key word through the menu and its
# dialog, press Start, and each time expect the window to open a menu again within a
# few seconds. With a third argument, saves a picture of the window after Start there.
set -euo pipefail
programm=$1
bildschirmfoto=$2
bild=${3:-}
grenze_ms=5000

source "$(dirname "$0")/unter_xvfb.sh"
fehler() { echo "FEHLER: $*" >&2; exit 1; }
jetzt_ms() { date +%s%3N; }

xvfb_starten 1024x768x24 C.UTF-8

"$programm" 2>"$tmp/programm.log" &
prog_pid=$!
hauptfenster_fokussieren

keine_anderen() { ! andere_fenster; }
tasten() { xdotool key --clearmodifiers --delay 40 "$@"; }

# Opens the menu "&Datei" and closes it again; fails when that takes longer than the limit.
antwortet() {
  local ab=$1 was=$2 ms
  tasten alt+d
  for _ in $(seq 1 $((grenze_ms / 20 + 200))); do andere_fenster >/dev/null && break; sleep 0.02; done
  andere_fenster >/dev/null || fehler "$was: kein Menü"
  ms=$(($(jetzt_ms) - ab))
  tasten Escape
  warte_bis keine_anderen || fehler "$was: Menü bleibt offen"
  echo "$was: Fenster antwortet nach $ms ms"
  [ "$ms" -le "$grenze_ms" ] || fehler "$was: $ms ms ohne Antwort"
}

tasten alt+w g
warte_bis andere_fenster || fehler "kein Dialog"
xdotool windowfocus --sync "$(andere_fenster | head -n 1)"
sleep 0.2
xdotool type --delay 15 10000000
ab=$(jetzt_ms)
tasten Return
warte_bis keine_anderen || fehler "Dialog bleibt offen"
xdotool windowfocus --sync "$haupt"
antwortet "$ab" "generieren"

ab=$(jetzt_ms)
tasten alt+s
antwortet "$ab" "Start"

[ -n "$bild" ] && "$bildschirmfoto" "$bild" "$haupt"
kill -0 "$prog_pid" || fehler "Programm beendet"
