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
warte_bis xprop -root _NET_SUPPORTING_WM_CHECK || fehler "openbox startet nicht"
# Until openbox answers for its check window it does not manage new windows.
warte_bis bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
sleep 0.5

mkdir -p "$tmp/arbeit"
(cd "$tmp/arbeit" && exec "$programm") 2>"$tmp/programm.log" &
prog_pid=$!
hauptfenster_fokussieren
sleep 0.5
tasten() { xdotool key --clearmodifiers --delay 60 "$@"; }

# The outer rectangle of a managed window: its client area and the frame openbox puts
# round it (left, right, top, bottom as _NET_FRAME_EXTENTS gives them).
rahmen() {
  local id=$1 info x y b h l r o u
  warte_bis bash -c "xprop -id $id _NET_FRAME_EXTENTS | grep -q ' = '" \
    || fehler "kein Rahmen um $(xdotool getwindowname "$id")"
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
pruefe_lage() {
  local was=$1 teiler=$2 id i
  warte_bis andere_fenster || fehler "kein Fenster: $was"
  id=$(andere_fenster | head -n 1)
  # The placement by the frame follows once the frame is known: allow it a moment.
  for i in $(seq 1 50); do
    lage_stimmt "$id" "$teiler" && break
    sleep 0.1
  done
  echo "$was: $lage"
  lage_stimmt "$id" "$teiler" || fehler "$was steht nicht, wo es soll"
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  sleep 0.2
}
zurueck() {
  warte_bis bash -c "! xdotool search --onlyvisible --pid $prog_pid | grep -vqx $haupt" \
    || fehler "Fenster bleibt offen: $1"
  xdotool windowactivate --sync "$haupt" 2>/dev/null || xdotool windowfocus --sync "$haupt"
  sleep 0.2
}

# Start, then everything in the number row area marked: PRIMARY holds its text with the
# final line break, as Ctrl+A gives it.
tasten alt+s
sleep 0.3
xdotool mousemove --window "$haupt" 100 225 click 1
sleep 0.2
tasten ctrl+a
sleep 0.3
primaer=$(xclip -o -selection primary; echo x)
[ "$primaer" = "$zahlenfolge"$'\n'"x" ] || fehler "PRIMARY hält '${primaer%x}', nicht die Zahlenfolge"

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
tasten Escape
warte_bis andere_fenster || fehler "keine Meldung nach dem Abbruch"
sleep 0.3
id=$(andere_fenster | head -n 1)
xdotool windowactivate --sync "$id" 2>/dev/null || true
tasten Return
zurueck "Meldung nach dem Abbruch"
echo "Fensterrahmen: in Ordnung"
