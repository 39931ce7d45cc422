# Sourced by the tests that drive the real program under Xvfb: a folder of their own that
# goes when they end, Xvfb with a home of its own, and the main window with the focus.
# The sourcing script defines `fehler` and sets `prog_pid` when it starts the program.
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

# Polls a command (or a function of the script) until it holds. The minute is only a guard
# against a hang: every wait of these tests is for an event, never for a time.
warte_bis() {
  local ende=$((SECONDS + 60))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$ende" ] || return 1
    sleep 0.02
  done
}

# Starts Xvfb with the screen $1 under the locale $2, in a home of its own, the folders an
# inherited XDG setting would name included: Qt's file dialog writes its history into the
# configuration folder.
xvfb_starten() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb_pid=$!
  warte_bis test -s "$tmp/display" || fehler "Xvfb startet nicht"
  export DISPLAY=":$(cat "$tmp/display")"
  export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" LANG="$2" LC_ALL="$2"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" \
    XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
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
