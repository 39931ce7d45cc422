#!/usr/bin/env bash
# borkan-cli and the vector levels of the core (the shift, the UTF-8 codec, the line breaks)
# on processors older than this one, emulated by qemu: one with AVX2 and no AVX-512, one with SSE4.2 and no AVX, one with SSSE3 and no
# POPCNT, one without SSSE3. Each must choose a level it has (an instruction it lacks ends
# the run with SIGILL), skip the others in the core's comparison, and give the same bytes
# as this processor for both alphabets, shuffled and not, with and without --utf8. Given the
# window test program too, the window's Start passes its tests there as well.
# Arguments: borkan-cli, core_tests, a UTF-8 text[, BorkanverfahrenTest].
set -euo pipefail
cli=$1 kern=$2 prosa=$3 fenster=${4:-}
if [ "$(uname -m)" != x86_64 ] || ! command -v qemu-x86_64 >/dev/null; then
  echo "qemu-x86_64 missing (package qemu-user) or not an x86-64 machine: skipped"
  exit 77
fi
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

# The text with LF and with CR LF lines (the converting reader and the path that shifts
# where it read), as UTF-8 and as Windows-1252.
sed 's/$/\r/' "$prosa" >"$ordner/crlf.utf8"
cp "$prosa" "$ordner/lf.utf8"
for t in crlf lf; do iconv -f UTF-8 -t WINDOWS-1252 "$ordner/$t.utf8" >"$ordner/$t.txt"; done

# Each row: the call's name, then its arguments.
faelle=(
  "standard|verschluesseln -s GEHEIMNIS"
  "standard-gemischt|verschluesseln -c 4711 -s GEHEIMNIS"
  "erweitert|verschluesseln -a erweitert -s Schlüssel"
  "erweitert-gemischt|entschluesseln -a erweitert -c 0815 -s Schlüssel"
)
laufen() { # prefix, case, input
  local vor=$1 fall=$2 eingabe=$3 utf8=${4:-}
  # shellcheck disable=SC2086
  $vor "$cli" ${fall#*|} $utf8 "$eingabe"
}
for fall in "${faelle[@]}"; do
  for t in crlf lf; do
    laufen "" "$fall" "$ordner/$t.txt" >"$ordner/${fall%%|*}.$t.soll"
    laufen "" "$fall" "$ordner/$t.utf8" --utf8 >"$ordner/${fall%%|*}.$t.utf8.soll"
  done
done

fehler=0
# Processor, then how many of the core's level tests it must skip: the shift's two and the
# codec's three, each per level it lacks. The line breaks' conversion runs every level the
# processor has.
for zeile in "Haswell-v4 5" "Nehalem 10" "core2duo 10" "qemu64 15"; do
  cpu=${zeile% *} uebersprungen=${zeile#* }
  echo "== $cpu"
  if ! qemu-x86_64 -cpu "$cpu" "$kern" \
      --gtest_filter='Stufen/*JederBytewertAnJederStelle*:Stufen/*GibtDieBytesDesSkalarenLaufs*:Stufen/Utf8Stufen.*:Umbruchwandler.*' \
      >"$ordner/kern.log" 2>&1; then
    cat "$ordner/kern.log"
    echo "FEHLER: the core's level tests failed on $cpu"
    fehler=1
  elif ! grep -q "^\[  SKIPPED \] $uebersprungen tests\?," "$ordner/kern.log"; then
    grep -E '^\[ +(SKIPPED|PASSED) +\]' "$ordner/kern.log" || true
    echo "FEHLER: $cpu should skip $uebersprungen of the core's level tests"
    fehler=1
  fi
  # The window's Start over one and many lines, foreign characters, both directions.
  if [ -n "$fenster" ] && ! HOME=$ordner XDG_RUNTIME_DIR=$ordner QT_QPA_PLATFORM=offscreen \
      LC_ALL=C.UTF-8 qemu-x86_64 -cpu "$cpu" "$fenster" startMitVorgaben zeilenDerEingabe \
      schluesselUeberMehrereZeilen fremdeZeichenBleibenErhalten langeZeilenGanz \
      richtungWechseln hinUndZurueck >"$ordner/fenster.log" 2>&1; then
    grep -E '^(FAIL|Totals)' "$ordner/fenster.log" || tail -5 "$ordner/fenster.log"
    echo "FEHLER: the window's Start failed on $cpu"
    fehler=1
  fi
  for fall in "${faelle[@]}"; do
    for t in crlf lf; do
      for art in "" .utf8; do
        name=${fall%%|*}.$t$art
        eingabe=$ordner/$t${art:-.txt}
        if ! laufen "qemu-x86_64 -cpu $cpu" "$fall" "$eingabe" ${art:+--utf8} >"$ordner/ist" \
            2>"$ordner/fehler"; then
          cat "$ordner/fehler"
          echo "FEHLER: borkan-cli failed on $cpu ($name)"
          fehler=1
        elif ! cmp -s "$ordner/ist" "$ordner/$name.soll"; then
          echo "FEHLER: borkan-cli on $cpu gives other bytes ($name)"
          fehler=1
        fi
      done
    done
  done
done
[ "$fehler" -eq 0 ] && echo "every processor gave the same bytes"
exit "$fehler"
