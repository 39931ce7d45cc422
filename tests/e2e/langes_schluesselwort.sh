#!/usr/bin/env bash
# In the real program under Xvfb: generate the longest key word through the menu and its
# dialog, press Start, and each time expect the window to open a menu again within a
# few seconds. With a third argument, saves a picture of the window after Start there.
set -euo pipefail
programm=$1
bildschirmfoto=$2
bild=${3:-}
grenze_ms=5000

tmp=$(mktemp -d)
xvfb_pid=
prog_pid=
aufraeumen() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap aufraeumen EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }
warte_bis() {
  local i
  for i in $(seq 1 200); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
  done
  return 1
}
jetzt_ms() { date +%s%3N; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
warte_bis test -s "$tmp/display" || fehler "Xvfb startet nicht"
export DISPLAY=":$(cat "$tmp/display")"
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" LANG=C.UTF-8 LC_ALL=C.UTF-8
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" \
  XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

"$programm" 2>"$tmp/programm.log" &
prog_pid=$!
warte_bis xdotool search --onlyvisible --name '^Borkanverfahren ' || fehler "kein Hauptfenster"
haupt=$(xdotool search --onlyvisible --name '^Borkanverfahren ' | head -n 1)
xdotool windowfocus --sync "$haupt"

andere_fenster() { xdotool search --onlyvisible --pid "$prog_pid" 2>/dev/null | grep -vx "$haupt"; }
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
