#!/usr/bin/env bash
# The program started where no display can be reached: a German sentence on standard
# error and the exit status 1, not Qt's abort; with no display named, with an X display
# that does not exist, with a Wayland socket that does not exist, on a Wayland session
# whose X11 and Wayland both fail, and without a runtime folder, whose stand-in the
# program removes again.
#   ohne_anzeige.sh PROGRAMM
set -euo pipefail
programm=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run" "$tmp/tmp"
fehler=0

# An X display number nobody serves here: no socket, no lock file.
nummer=4100
while [ -e "/tmp/.X11-unix/X$nummer" ] || [ -e "/tmp/.X$nummer-lock" ]; do
  nummer=$((nummer + 1))
done

fall() {
  local was=$1 status=0
  shift
  (cd "$tmp" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" TMPDIR="$tmp/tmp" LC_ALL=C.UTF-8 "$@" "$programm") \
    >"$tmp/aus" 2>"$tmp/fehler" </dev/null || status=$?
  if [ "$status" -ne 1 ] || ! grep -q '^borkan: Keine Anzeige erreichbar (' "$tmp/fehler" \
    || grep -qi 'qt\.qpa\|platform plugin' "$tmp/fehler"; then
    echo "FEHLER: $was: Status $status, Fehlerausgabe:" >&2
    cat "$tmp/fehler" >&2
    fehler=1
  else
    echo "$was: $(cat "$tmp/fehler")"
  fi
  ls "$tmp"/core* >/dev/null 2>&1 && { echo "FEHLER: $was: ein Speicherabzug" >&2; fehler=1; }
  if [ -n "$(ls -A "$tmp/tmp")" ]; then
    echo "FEHLER: $was: in TMPDIR bleibt $(ls -A "$tmp/tmp")" >&2
    fehler=1
  fi
  return 0
}

fall "keine Anzeige genannt"
fall "X-Anzeige :$nummer gibt es nicht" DISPLAY=":$nummer"
fall "Wayland-Socket gibt es nicht" WAYLAND_DISPLAY=fehlt QT_QPA_PLATFORM=wayland
fall "Wayland-Sitzung, beide fehlen" DISPLAY=":$nummer" WAYLAND_DISPLAY=fehlt \
  XDG_SESSION_TYPE=wayland
fall "ohne Laufzeitordner" XDG_RUNTIME_DIR=
exit "$fehler"
