#!/usr/bin/env bash
# The real program under Xvfb leaves nothing behind: no file in its home, XDG or
# temporary folders and no process, without a session bus and without a runtime folder
# (as under ssh -X), and with a bus of its own; ended by SIGTERM or closed by the keyboard.
set -euo pipefail
programm=$1

source "$(dirname "$0")/unter_xvfb.sh"
fehler() { echo "FEHLER: $*" >&2; exit 1; }

xvfb_starten 1024x768x24 C.UTF-8

# $1: bus (ohne|eigener), $2: end (sigterm|tastatur)
lauf() {
  local bus=$1 ende=$2 heim="$tmp/lauf/heim" vorlaeufig="$tmp/lauf/tmp"
  rm -rf "$tmp/lauf"
  mkdir -p "$heim" "$vorlaeufig"
  local vorher=(env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME
    -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$heim" TMPDIR="$vorlaeufig")
  if [ "$bus" = eigener ]; then
    vorher+=(DBUS_SESSION_BUS_ADDRESS="$bus_adresse")
  fi
  "${vorher[@]}" "$programm" 2>"$tmp/programm.log" &
  prog_pid=$!
  hauptfenster_fokussieren
  if [ "$ende" = sigterm ]; then
    kill -TERM "$prog_pid"
  else
    # "&Beenden", then Enter in the question ("&Ja") and in the farewell ("OK").
    xdotool key --clearmodifiers alt+d b
    local fenster
    for _ in 1 2; do
      warte_bis andere_fenster || fehler "$bus/$ende: kein Dialog"
      fenster=$(andere_fenster | head -n 1)
      xdotool windowfocus --sync "$fenster" key --clearmodifiers Return
      warte_bis bash -c "! xdotool search --onlyvisible --pid $prog_pid 2>/dev/null | grep -qx $fenster"
    done
  fi
  wait "$prog_pid" || true
  prog_pid=
  local reste
  reste=$(cd "$tmp/lauf" && find heim tmp -mindepth 1)
  [ -z "$reste" ] || fehler "$bus/$ende: übrig: $reste"
  # Every process the run started carries its home in its environment.
  local q
  for q in /proc/[0-9]*; do
    if { tr '\0' '\n' <"$q/environ"; } 2>/dev/null | grep -qxF "HOME=$heim"; then
      local name
      name=$(cat "$q/comm" 2>/dev/null || true)
      kill "${q#/proc/}" 2>/dev/null || true
      fehler "$bus/$ende: Prozess ${q#/proc/} ($name) läuft noch"
    fi
  done
  echo "$bus/$ende: nichts übrig"
}

lauf ohne sigterm
lauf ohne tastatur
# A session bus of the test's own, with a home of its own.
mkdir -p "$tmp/bus"
HOME="$tmp/bus" dbus-daemon --session --fork --print-address=3 --print-pid=4 \
  3>"$tmp/bus/adresse" 4>"$tmp/bus/pid"
bus_adresse=$(cat "$tmp/bus/adresse")
lauf eigener sigterm
lauf eigener tastatur
kill "$(cat "$tmp/bus/pid")"
