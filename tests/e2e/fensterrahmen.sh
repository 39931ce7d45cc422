#!/usr/bin/env bash
# The real program under a window manager (openbox) in Xvfb: a side window, a message box
# and a file dialog appear with their frame, title bar included, where the program places
# them; a selection in the number row area is the X11 PRIMARY selection.
#   fensterrahmen.sh PROGRAMM E2E_ERWARTUNG
set -euo pipefail
programm=$(realpath "$1")
zahlenfolge=$("$2" zahlenfolge KALTERWINDUEBERDENFELDERN)

source "$(dirname "$0")/unter_xvfb.sh"
wm_pid=
fehler() {
  echo "FEHLER: $*" >&2
  [ -s "$tmp/programm.log" ] && tail -n 40 "$tmp/programm.log" >&2
  exit 1
}
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; aufraeumen' EXIT

xvfb_starten 1280x1024x24 C.UTF-8
openbox --sm-disable 2>"$tmp/openbox.log" &
wm_pid=$!
# openbox has started once it has named the work area, the last thing its start-up sets;
# the program reads it for the free part of the screen.
openbox_bereit() { xprop -root _NET_WORKAREA | grep -q ' = '; }
warte_bis openbox_bereit || fehler "openbox startet nicht"

mkdir -p "$tmp/arbeit"
(cd "$tmp/arbeit" && exec "$programm") 2>"$tmp/programm.log" &
prog_pid=$!
hauptfenster_fokussieren
tasten() { xdotool key --clearmodifiers --delay 60 "$@"; }

# Whether openbox manages the window: it is in the root window's list of clients, which
# openbox updates once it has framed and placed it.
verwaltet() { xprop -root _NET_CLIENT_LIST | grep -qw "$(printf '0x%x' "$1")"; }
hat_rahmen() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q ' = '; }

# The outer rectangle of a managed window: its client area and the frame openbox puts
# round it (left, right, top, bottom as _NET_FRAME_EXTENTS gives them).
rahmen() {
  local id=$1 info x y b h l r o u
  info=$(xwininfo -id "$id")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  b=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  IFS=', ' read -r l r o u < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.* = //')
  echo $((x - l)) $((y - o)) $((b + l + r)) $((h + o + u))
}

# Waits for a window of the program besides the main window and checks that its frame is
# horizontally centred with 1/$2 of the spare height above it (2: centred).
lage_stimmt() {
  local x y b h soll_x soll_y
  read -r x y b h < <(rahmen "$1")
  soll_x=$(((1280 - b) / 2))
  soll_y=$(((1024 - h) / $2))
  lage="Rahmen ${b}x${h} bei $x,$y; erwartet $soll_x,$soll_y"
  [ $((x - soll_x)) -le 1 ] && [ $((soll_x - x)) -le 1 ] \
    && [ $((y - soll_y)) -le 1 ] && [ $((soll_y - y)) -le 1 ]
}
# The frame is measured once openbox manages the window and has put its frame round it.
# The program places the window again by its frame as soon as it learns the frame: the test
# waits for the frame to stand where it should (the minute's guard only ends a wait for a
# placement that never comes), and it must still stand there once openbox has activated it.
pruefe_lage() {
  local was=$1 teiler=$2 id
  warte_bis andere_fenster || fehler "kein Fenster: $was"
  id=$(andere_fenster | head -n 1)
  warte_bis verwaltet "$id" || fehler "openbox verwaltet das Fenster nicht: $was"
  warte_bis hat_rahmen "$id" || fehler "kein Rahmen um $was"
  warte_bis lage_stimmt "$id" "$teiler" || true
  echo "$was: $lage"
  lage_stimmt "$id" "$teiler" || fehler "$was steht nicht, wo es soll"
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  lage_stimmt "$id" "$teiler" || fehler "$was steht nach dem Aktivieren nicht, wo es soll: $lage"
  fenster_id=$id
}
zurueck() {
  warte_bis keine_anderen || fehler "Fenster bleibt offen: $1"
  xdotool windowactivate --sync "$haupt" 2>/dev/null || xdotool windowfocus --sync "$haupt"
}

# Start, then everything in the number row area marked (from the input area, where the
# focus starts, Tab goes to the output, key word and number row areas): PRIMARY holds its
# text with the final line break, as Ctrl+A gives it.
tasten alt+s Tab Tab Tab ctrl+a
primaer_ist_zahlenfolge() { [ "$(xclip -o -selection primary; echo x)" = "$zahlenfolge"$'\n'"x" ]; }
if ! warte_bis primaer_ist_zahlenfolge; then
  primaer=$(xclip -o -selection primary 2>&1)
  fehler "PRIMARY hält '$primaer', nicht die Zahlenfolge"
fi

tasten alt+h i
pruefe_lage Informationsfenster 2
tasten alt+F4
zurueck Informationsfenster

tasten alt+d n alt+s
pruefe_lage Meldung 2
tasten Return
zurueck Meldung

tasten alt+d l
pruefe_lage Dateidialog 3
dateidialog=$fenster_id
tasten Escape
# The message comes in place of the dialog.
warte_bis neues_fenster "$dateidialog" || fehler "keine Meldung nach dem Abbruch"
id=$(andere_fenster | grep -vx "$dateidialog" | head -n 1)
warte_bis verwaltet "$id" || fehler "openbox verwaltet die Meldung nach dem Abbruch nicht"
xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
tasten Return
zurueck "Meldung nach dem Abbruch"
echo "Fensterrahmen: in Ordnung"
