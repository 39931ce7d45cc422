# Sourced by the tests that drive the real program under Xvfb: what every display of its
# own gives (sitzung.sh), Xvfb, and the main window with the focus.
# The sourcing script defines `fehler` and sets `prog_pid` when it starts the program.
source "$(dirname "${BASH_SOURCE[0]}")/sitzung.sh"

# Starts Xvfb with the screen $1 under the locale $2, in a home of its own.
xvfb_starten() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  anzeige_pid=$!
  warte_bis test -s "$tmp/display" || fehler "Xvfb startet nicht"
  export DISPLAY=":$(cat "$tmp/display")"
  eigenes_zuhause "$2"
  unset QT_QPA_PLATFORM
}

# Without a window manager nobody gives the main window the keyboard focus: waits for it,
# focuses it and keeps its id in `haupt`.
hauptfenster_fokussieren() {
  warte_bis xdotool search --onlyvisible --name '^Borkanverfahren ' || fehler "kein Hauptfenster"
  haupt=$(xdotool search --onlyvisible --name '^Borkanverfahren ' | head -n 1)
  xdotool windowfocus --sync "$haupt"
}

# The program's windows other than the main window.
andere_fenster() { xdotool search --onlyvisible --pid "$prog_pid" 2>/dev/null | grep -vx "$haupt"; }
# Whether the program shows no window besides the main window.
keine_anderen() { ! andere_fenster >/dev/null; }
# Whether the program shows a window besides the main window and those named.
neues_fenster() {
  local id
  for id in $(andere_fenster); do
    [[ " $* " == *" $id "* ]] || return 0
  done
  return 1
}
