#!/usr/bin/env bash
# In the real program under Xvfb: generate the longest key word through the menu and its
# dialog, press Start, and each time expect the window to open a menu again. How soon is
# printed; the figures are bench/'s (fenster_bench), the minute here only tells a hang.
# With a third argument, saves a picture of the window after Start there.
set -euo pipefail
programm=$1
bildschirmfoto=$2
bild=${3:-}

source "$(dirname "$0")/unter_xvfb.sh"
fehler() { echo "FEHLER: $*" >&2; exit 1; }
jetzt_ms() { date +%s%3N; }

xvfb_starten 1024x768x24 C.UTF-8

"$programm" 2>"$tmp/programm.log" &
prog_pid=$!
hauptfenster_fokussieren

tasten() { xdotool key --clearmodifiers --delay 40 "$@"; }

# Opens the menu "&Datei" and closes it again; fails when no menu shows.
antwortet() {
  local ab=$1 was=$2 ms
  tasten alt+d
  warte_bis andere_fenster || fehler "$was: kein Menü"
  ms=$(($(jetzt_ms) - ab))
  tasten Escape
  warte_bis keine_anderen || fehler "$was: Menü bleibt offen"
  echo "$was: Fenster antwortet nach $ms ms"
}

tasten alt+w g
warte_bis andere_fenster || fehler "kein Dialog"
xdotool windowfocus --sync "$(andere_fenster | head -n 1)"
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
