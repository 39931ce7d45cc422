#!/usr/bin/env bash
# The real program on a Wayland desktop that offers X11 too: weston without a screen,
# with XWayland. Left to itself the program runs on X11 (XWayland), where it places its
# windows; QT_QPA_PLATFORM=wayland still runs it natively.
#   wayland.sh PROGRAMM
set -euo pipefail
programm=$(realpath "$1")

source "$(dirname "$0")/sitzung.sh"
fehler() {
  echo "FEHLER: $*" >&2
  for log in weston programm; do
    [ -s "$tmp/$log.log" ] && { echo "--- $log" >&2; tail -n 30 "$tmp/$log.log" >&2; }
  done
  exit 1
}

eigenes_zuhause C.UTF-8
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

weston --backend=headless-backend.so --xwayland --socket=borkan-wayland --width=1280 \
  --height=1024 --idle-time=0 >"$tmp/weston.log" 2>&1 &
anzeige_pid=$!
warte_bis grep -q "xserver listening on display" "$tmp/weston.log" || fehler "weston startet nicht"
export DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$tmp/weston.log" | head -n 1)
export WAYLAND_DISPLAY=borkan-wayland XDG_SESSION_TYPE=wayland

# WAYLAND_DEBUG shows every Wayland request the program makes: none where it runs on X11.
starten() {
  (cd "$tmp" && WAYLAND_DEBUG=client exec "$programm") >"$tmp/programm.log" 2>&1 &
  prog_pid=$!
}
beenden() {
  kill "$prog_pid" 2>/dev/null || true
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=
}

starten
warte_bis xdotool search --onlyvisible --name '^Borkanverfahren ' \
  || fehler "ohne Wahl erscheint kein X11-Fenster"
grep -q 'xdg_toplevel' "$tmp/programm.log" && fehler "ohne Wahl läuft das Programm auf Wayland"
beenden
echo "ohne Wahl: X11 über XWayland"

QT_QPA_PLATFORM=wayland starten
warte_bis grep -q 'xdg_toplevel@[0-9]*\.set_title("Borkanverfahren ' "$tmp/programm.log" \
  || fehler "mit QT_QPA_PLATFORM=wayland kein Wayland-Fenster"
xdotool search --name '^Borkanverfahren ' >/dev/null 2>&1 \
  && fehler "mit QT_QPA_PLATFORM=wayland doch ein X11-Fenster"
kill -0 "$prog_pid" || fehler "das Programm endet auf Wayland"
beenden
echo "QT_QPA_PLATFORM=wayland: Wayland"
