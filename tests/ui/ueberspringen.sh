#!/usr/bin/env bash
# Runs a Qt Test program and turns a run that passed but skipped rows into exit status 77,
# which CTest (SKIP_RETURN_CODE) counts as skipped instead of passed; a failure stays one.
set -uo pipefail
ausgabe=$(mktemp)
trap 'rm -f "$ausgabe"' EXIT
"$@" 2>&1 | tee "$ausgabe"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ] && grep -q '^SKIP   : ' "$ausgabe"; then
  exit 77
fi
exit "$status"
