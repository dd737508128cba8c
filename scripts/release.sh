#!/usr/bin/env bash
# Makes the downloads of this version in release/ (or OUT): the DOS
# programs as a zip, the Debian package, the web site as a tarball for any
# static server, the source, the screenshot the metainfo names, and
# SHA256SUMS of them all. The version is CMake's project version.
# First installs what the builds need and builds the three machines'
# programs (scripts/setup.sh release); --built takes build/, build-dos/ and
# build-web/ as they are (or the folders QUORVEL_BUILD, QUORVEL_DOS_BUILD
# and QUORVEL_WEB_BUILD name).
# Usage: scripts/release.sh [--built] [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
built=no
if [ "${1:-}" = --built ]; then
  built=yes
  shift
fi
out=${1:-release}
fail() {
  echo "release: $*" >&2
  exit 1
}

[ "$built" = yes ] || scripts/setup.sh release
linux=${QUORVEL_BUILD:-build}
dos=${QUORVEL_DOS_BUILD:-build-dos}
web=${QUORVEL_WEB_BUILD:-build-web}
for folder in "$linux" "$dos" "$web"; do
  [ -f "$folder/CMakeCache.txt" ] || fail "$folder is not built: run scripts/release.sh without --built"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$linux/CMakeCache.txt")
[ -n "$version" ] || fail "$linux/CMakeCache.txt gives no project version"
for folder in "$dos" "$web"; do
  grep -q "^CMAKE_PROJECT_VERSION:STATIC=$version\$" "$folder/CMakeCache.txt" ||
    fail "$folder is not built from the same version ($version) as $linux: build it again"
done

mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -f "$out"/quorvel[-_]* "$out/SHA256SUMS"

# Files in archives carry one date, the last commit's (or now outside git),
# and no owner, so the same tree gives the same archives.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)

# DOS: the three programs and two texts with 8.3 names, CR LF in the texts.
dos_files=(QUORVEL.EXE INSTALL.EXE QGAM.EXE README.TXT LICENSE.TXT)
for name in "${dos_files[@]}"; do
  [ -f "$dos/dist/$name" ] || fail "$dos/dist/$name is missing: the DOS build did not make it"
  cp "$dos/dist/$name" "$scratch/$name"
  touch -d "@$stamp" "$scratch/$name"
done
(cd "$scratch" && zip -q -X -9 "$out/quorvel-$version-dos.zip" "${dos_files[@]}")

# Debian: the package made in a folder of its own, so build/'s stays as it
# was.
cpack -G DEB --config "$linux/CPackConfig.cmake" -B "$scratch/deb" >/dev/null ||
  fail "cpack could not make the Debian package"
cp "$scratch"/deb/quorvel_"$version"_*.deb "$out/"

# Web: the site in a folder named for the version.
site=$web/site
for name in index.html install.html quorvel.js quorvel.wasm install.js install.wasm; do
  [ -f "$site/$name" ] || fail "$site/$name is missing: the web build did not make it"
done
tar_flags=(--sort=name --mtime="@$stamp" --owner=0 --group=0 --numeric-owner)
tar -C "$site" "${tar_flags[@]}" --transform="s|^\.|quorvel-$version-web|" -cf - . |
  gzip -9n >"$out/quorvel-$version-web.tar.gz"

# The source: the last commit as git has it, or the tree without its build
# folders where there is no git.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  [ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "release: the source tarball holds the last commit; changes not committed are left out" >&2
  git archive --format=tar --prefix="quorvel-$version/" HEAD | gzip -9n >"$out/quorvel-$version.tar.gz"
else
  tar -C "$root" "${tar_flags[@]}" --exclude='./build' --exclude='./build-*' --exclude="./$(basename "$out")" \
    --transform="s|^\.|quorvel-$version|" -cf - . | gzip -9n >"$out/quorvel-$version.tar.gz"
fi

screenshot=$linux/package/quorvel-screenshot.png
[ -f "$screenshot" ] || fail "$screenshot is missing (the build makes it with python3)"
cp "$screenshot" "$out/quorvel-$version-screenshot.png"

(cd "$out" && sha256sum quorvel[-_]* >SHA256SUMS)
echo "release: in $out:"
for file in "$out"/quorvel[-_]* "$out/SHA256SUMS"; do
  printf '  %9d  %s\n' "$(stat -c %s "$file")" "$(basename "$file")"
done
