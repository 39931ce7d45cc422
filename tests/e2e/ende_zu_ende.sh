#!/usr/bin/env bash
# Starts the real program under Xvfb and uses it only through the keyboard, as a user would:
# encrypt, save through the save dialog, load the file again, decrypt, save again; once
# under a fixed and once under a shuffled alphabet. Then ends it through its menu.
set -euo pipefail
programm=$1
erwartung=$2

source "$(dirname "$0")/unter_xvfb.sh"

fehler() {
  echo "FEHLER: $*" >&2
  [ -s "$tmp/programm.log" ] && tail -n 60 "$tmp/programm.log" >&2
  # A picture of the screen helps to see what went wrong, where ImageMagick is at hand.
  if command -v import >/dev/null; then
    local bild
    bild=$(mktemp --suffix=.png) && import -window root "$bild" 2>/dev/null && echo "Bild: $bild" >&2
  fi
  exit 1
}

# An English desktop (the locale from LOCPATH where the test run makes one): the program
# and Qt's dialogs in it still speak German.
xvfb_starten 1280x1024x24 en_US.UTF-8
mkdir -p "$tmp/arbeit"

(cd "$tmp/arbeit" && exec "$programm") 2>"$tmp/programm.log" &
prog_pid=$!

hauptfenster_fokussieren

# Without a window manager nobody moves the keyboard focus between windows: the test
# gives it to each dialog when it appears and back to the main window when it is gone.
# Waits for the dialog of step $1, checks its title where $2 gives one, and focuses it.
warte_auf_dialog() {
  warte_bis andere_fenster || fehler "kein Dialog: $1"
  local dialog
  dialog=$(andere_fenster | head -n 1)
  if [ $# -ge 2 ]; then
    local titel
    titel=$(xdotool getwindowname "$dialog")
    [ "$titel" = "$2" ] || fehler "Dialog $1 heißt '$titel', nicht '$2'"
  fi
  xdotool windowfocus --sync "$dialog"
  dialog_id=$dialog
}
# X delivers the keys that follow after the focus change, in order: no pause is needed.
warte_auf_hauptfenster() {
  warte_bis keine_anderen || fehler "Dialog bleibt offen: $1"
  xdotool windowfocus --sync "$haupt"
}
# A click into the input area; from there Tab Tab reaches the key word area.
in_die_eingabe() { xdotool mousemove --window "$haupt" 150 450 click 1; }
tasten() { xdotool key --clearmodifiers --delay 40 "$@"; }
tippen() { xdotool type --clearmodifiers --delay 15 "$1"; }

# Saves the output area through "&Datei" > "&Speichern" under the given name.
speichern() {
  tasten alt+d s
  warte_auf_dialog speichern "Speichern unter"
  tasten ctrl+a
  tippen "$1"
  tasten Return
  warte_auf_hauptfenster speichern
  warte_bis test -f "$tmp/arbeit/$1.cod" || fehler "$1.cod nicht gespeichert"
}
laden() {
  tasten alt+d l
  warte_auf_dialog laden "Öffnen"
  tasten ctrl+a
  tippen "$1"
  tasten Return
  warte_auf_hauptfenster laden
}
# Answers the code number dialog, which keeps its text: an empty argument confirms it.
codezahl() {
  warte_auf_dialog codezahl
  [ -n "$1" ] && tippen "$1"
  tasten Return
  warte_auf_hauptfenster codezahl
}
vergleiche() {
  cmp "$1" "$2" || { od -c "$1" | head; od -c "$2" | head; fehler "$3"; }
}

klartext='GEHEIME NACHRICHT: Treffen um 7 Uhr!'
schluessel='SCHLUESSEL'

# Fixed alphabet: empty everything, type text and key word, encrypt.
tasten alt+d n
in_die_eingabe
tippen "$klartext"
tasten Tab Tab
tippen "$schluessel"
tasten alt+s
speichern code1
"$erwartung" standard "$schluessel" "$klartext" >"$tmp/code1.erwartet"
vergleiche "$tmp/arbeit/code1.cod" "$tmp/code1.erwartet" "Geheimtext unter Standard normal"

# The key word from a file whose name is typed until the dialog's completion list shows:
# the list closes with the dialog, and the very next Alt+S runs Start.
printf '%s\r\n' "$schluessel" >"$tmp/arbeit/wort.swd"
printf 'X\r\n' >"$tmp/arbeit/wortzwei.swd"
tasten alt+d n
in_die_eingabe
tippen "$klartext"
tasten alt+w l
warte_auf_dialog "Schlüsselwort laden"
tasten ctrl+a
tippen wort.swd
warte_bis neues_fenster "$dialog_id" || fehler "keine Ergänzungsliste beim Tippen"
tasten Return
warte_auf_hauptfenster "Schlüsselwort laden"
tasten alt+s
speichern code3
vergleiche "$tmp/arbeit/code3.cod" "$tmp/code1.erwartet" "Start gleich nach dem Laden des Schlüsselworts"

laden code1.cod
tasten alt+c e alt+s
speichern klar1
printf '%s\r\n' "$klartext" >"$tmp/klar.erwartet"
vergleiche "$tmp/arbeit/klar1.cod" "$tmp/klar.erwartet" "Klartext unter Standard normal"

# Shuffled extended alphabet with code number 4711: the same text again.
tasten alt+d n
in_die_eingabe
tippen "$klartext"
tasten Tab Tab
tippen "$schluessel"
tasten alt+a r
codezahl 4711
tasten alt+c v alt+s
speichern code2
"$erwartung" erweitert:4711 "$schluessel" "$klartext" >"$tmp/code2.erwartet"
vergleiche "$tmp/arbeit/code2.cod" "$tmp/code2.erwartet" "Geheimtext unter Erweitert zufällig"
cmp -s "$tmp/arbeit/code1.cod" "$tmp/arbeit/code2.cod" && fehler "Alphabet wurde nicht gemischt"

laden code2.cod
tasten alt+a r
codezahl ""
tasten alt+c e alt+s
speichern klar2
vergleiche "$tmp/arbeit/klar2.cod" "$tmp/klar.erwartet" "Klartext unter Erweitert zufällig"

# End: "&Beenden", "&Ja" (Enter), the farewell's "OK" (Enter) once it shows in place of
# the question.
tasten alt+d b
warte_auf_dialog beenden
frage=$dialog_id
tasten Return
warte_bis neues_fenster "$frage" || fehler "kein Abschied nach dem Beenden"
xdotool windowfocus --sync "$(andere_fenster | grep -vx "$frage" | head -n 1)"
tasten Return
programm_beendet() { ! kill -0 "$prog_pid" 2>/dev/null; }
warte_bis programm_beendet || fehler "Programm läuft nach Beenden weiter"
rc=0
wait "$prog_pid" || rc=$?
prog_pid=
[ "$rc" -eq 0 ] || fehler "Exit-Code $rc"
