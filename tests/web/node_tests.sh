#!/usr/bin/env bash
# The page's modules tested under Node (node --test): the storage on an
# IndexedDB stand-in, the pointer's place on the picture, the commands read
# from the screen. The npm packages the tests take (package.json, exact
# versions) are installed here first when they are missing.
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v node >/dev/null; then
  echo "Node.js is missing: scripts/setup.sh test installs Debian's nodejs and npm" >&2
  exit 1
fi
# Node 18 (Debian 12's) reads a .js file as CommonJS unless a package.json
# beside it says otherwise; the site itself has none, so test a copy.
site_copy=$(mktemp -d)
trap 'rm -rf -- "$site_copy"' EXIT
cp -- "${QUORVEL_SITE:-../../build-web/site}"/*.js "$site_copy"/
echo '{"type": "module"}' >"$site_copy/package.json"
export QUORVEL_SITE=$site_copy
if ./npm_packages.sh; then
  node --test unit/
else
  # A registry that cannot be reached (no network, or a proxy whose
  # certificate this system does not trust) costs the storage tests only:
  # the rest need nothing from npm, and ctest shows the run as skipped.
  mapfile -t others < <(find unit -name '*.test.mjs' ! -name 'storage.test.mjs' | sort)
  node --test "${others[@]}"
  echo "SKIPPED: the storage tests need fake-indexeddb, which npm could not install"
fi
