#!/usr/bin/env bash
# Installs the build into a scratch tree and checks what a desktop and Debian read from it:
# the desktop entry and the AppStream entry validate together with the icons they name,
# every icon has the pixel size of its folder, every program has its manual page, and the
# changelog's and the AppStream entry's newest release are the version being built.
set -euo pipefail
build=$1
version=$2
id=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
DESTDIR=$tmp cmake --install "$build" --prefix /usr >/dev/null
usr=$tmp/usr
fehler=0
fehler() { echo "FEHLER: $*" >&2; fehler=1; }

desktop-file-validate "$usr/share/applications/$id.desktop" || fehler "Desktop-Eintrag ungültig"
appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml" \
  || fehler "AppStream-Eintrag ungültig"
appstreamcli validate-tree --no-net "$tmp" || fehler "Installationsbaum ungültig für AppStream"

for n in 16 24 32 48 64 128 256; do
  bild=$usr/share/icons/hicolor/${n}x$n/apps/$id.png
  if [ ! -f "$bild" ]; then
    fehler "Symbol $n x $n fehlt"
  elif ! file -b "$bild" | grep -q "^PNG image data, $n x $n,"; then
    fehler "Symbol $bild ist $(file -b "$bild")"
  fi
done

for programm in "$usr"/bin/*; do
  seite=$usr/share/man/man1/$(basename "$programm").1.gz
  gzip -t "$seite" 2>/dev/null || fehler "keine Handbuchseite für $(basename "$programm")"
done

doku=$usr/share/doc/borkan
[ -f "$doku/copyright" ] || fehler "copyright fehlt"
neueste=$(gzip -dc "$doku/changelog.gz" | dpkg-parsechangelog -l - -S Version) \
  || fehler "changelog nicht lesbar"
[ "${neueste:-}" = "$version" ] \
  || fehler "changelog nennt zuletzt ${neueste:-nichts}, gebaut wird $version"

erste=$(grep -m1 -o '<release version="[^"]*"' "$usr/share/metainfo/$id.metainfo.xml" || true)
[ "$erste" = "<release version=\"$version\"" ] \
  || fehler "AppStream nennt zuletzt ${erste:-keine Version}, gebaut wird $version"

[ $fehler -eq 0 ] && echo "Paketdateien in Ordnung"
exit $fehler
