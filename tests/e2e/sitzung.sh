# Sourced by the tests that run the real program on a display server of their own: a folder
# of their own that goes when they end, with the server and the program, a home in it, and
# waiting for an event. The sourcing script sets `anzeige_pid` when it starts the server and
# `prog_pid` when it starts the program.
tmp=$(mktemp -d)
anzeige_pid=
prog_pid=
aufraeumen() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  [ -n "$anzeige_pid" ] && kill "$anzeige_pid" 2>/dev/null || true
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

# A home of its own under the locale $1, the folders an inherited XDG setting would name
# included: Qt's file dialog writes its history into the configuration folder.
eigenes_zuhause() {
  export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" LANG="$1" LC_ALL="$1"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" \
    XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}
