#!/usr/bin/env bash
# Makes the Debian package in a build folder (cpack -G DEB) and checks that
# it holds exactly the installed files, under /usr, and declares what it
# needs at run time.
# Usage: tests/desktop/check_deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
rm -f "$build"/quorvel_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || (cd "$build" && cpack -G DEB)
package=$(ls "$build"/quorvel_*.deb)
expected="./usr/bin/quorvel
./usr/bin/quorvel-gam
./usr/libexec/quorvel/QUORVEL.EXE
./usr/libexec/quorvel/install
./usr/share/applications/org.quorvel.Quorvel.desktop
./usr/share/icons/hicolor/48x48/apps/quorvel.png
./usr/share/icons/hicolor/scalable/apps/quorvel.svg
./usr/share/man/man6/quorvel-gam.6
./usr/share/man/man6/quorvel.6
./usr/share/metainfo/org.quorvel.Quorvel.metainfo.xml"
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
echo "$(basename "$package"): $(wc -l <<<"$files") files, Depends: $depends"
