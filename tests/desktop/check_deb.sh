#!/usr/bin/env bash
# Makes the Debian package in a build folder (cpack -G DEB) and checks that
# it holds exactly the installed files, under /usr, declares what it needs at
# run time, names its own paths in its manual pages, and that lintian, with
# every tag it has shown, finds no error and no warning (its remarks are
# printed).
# Usage: tests/desktop/check_deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
rm -f "$build"/quorvel_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || (cd "$build" && cpack -G DEB)
package=$(ls "$build"/quorvel_*.deb)
expected="./usr/games/quorvel
./usr/games/quorvel-gam
./usr/libexec/quorvel/QUORVEL.EXE
./usr/libexec/quorvel/install
./usr/share/applications/org.quorvel.Quorvel.desktop
./usr/share/doc/quorvel/changelog.gz
./usr/share/doc/quorvel/copyright
./usr/share/icons/hicolor/scalable/apps/quorvel.svg
./usr/share/man/man6/quorvel-gam.6.gz
./usr/share/man/man6/quorvel.6.gz
./usr/share/metainfo/org.quorvel.Quorvel.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/quorvel.png"
done
# Regular files only (directories end in /), names sorted.
files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
if [ "$files" != "$(LC_ALL=C sort <<<"$expected")" ]; then
  echo "The package's files differ from the installed ones:"
  diff <(LC_ALL=C sort <<<"$expected") <(echo "$files") || true
  exit 1
fi
depends=$(dpkg-deb -f "$package" Depends)
for library in libsdl2 libncursesw6 libc6; do
  if [[ "$depends" != *"$library"* ]]; then
    echo "The package does not declare $library: Depends: $depends"
    exit 1
  fi
done
# The manual page names where this package put the game, whatever the
# build folder's own prefix.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
for path in /usr/games/quorvel /usr/libexec/quorvel /usr/share/doc/quorvel; do
  if ! zcat "$unpacked/usr/share/man/man6/quorvel.6.gz" | grep -q -F "$path"; then
    echo "quorvel(6) in the package does not name $path"
    exit 1
  fi
done
# lintian's "not recommended" line for root goes to standard error.
remarks=$(lintian -EviIL +pedantic "$package" 2>/dev/null | grep -v '^N:' || true)
[ -n "$remarks" ] && echo "lintian -EviIL +pedantic: $remarks"
if grep -q '^[EW]:' <<<"$remarks"; then
  echo "lintian finds errors or warnings in $(basename "$package")"
  exit 1
fi
echo "$(basename "$package"): $(wc -l <<<"$files") files, Depends: $depends; lintian: no errors or warnings"
