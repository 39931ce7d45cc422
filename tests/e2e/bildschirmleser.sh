#!/usr/bin/env bash
# The real program under Xvfb read through AT-SPI, on a session bus and an accessibility
# bus of its own: see bildschirmleser.py.
#   bildschirmleser.sh PROGRAMM E2E_ERWARTUNG [--pruefen]
set -euo pipefail
programm=$(realpath "$1")
# Computes the number rows the test expects from the core alone.
erwartung=$(realpath "$2")
shift 2

source "$(dirname "$0")/unter_xvfb.sh"
fehler() {
  echo "FEHLER: $*" >&2
  [ -s "$tmp/programm.log" ] && tail -n 40 "$tmp/programm.log" >&2
  exit 1
}

xvfb_starten 1280x1024x24 C.UTF-8
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
ordner=$(dirname "$0")
# The session bus goes with the run; the accessibility bus launcher starts on it.
dbus-run-session -- bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$0/bus.log" &
  bus_pid=$!
  mkdir -p "$0/arbeit"
  (cd "$0/arbeit" && exec "$1") 2>"$0/programm.log" &
  prog_pid=$!
  trap "kill $prog_pid $bus_pid 2>/dev/null || true" EXIT
  ende=$((SECONDS + 60)) # against a hang only
  until xdotool search --onlyvisible --name "^Borkanverfahren " >/dev/null 2>&1; do
    [ $SECONDS -lt $ende ] || break
    sleep 0.05
  done
  haupt=$(xdotool search --onlyvisible --name "^Borkanverfahren " | head -n 1)
  xdotool windowfocus --sync "$haupt"
  /usr/bin/python3 "$2/bildschirmleser.py" "$prog_pid" "$3" "${@:4}" || { tail -n 20 "$0/programm.log" >&2; exit 1; }
' "$tmp" "$programm" "$ordner" "$erwartung" "$@"
