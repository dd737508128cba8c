#!/usr/bin/env bash
# Installs the web tests' npm packages (package.json and its lock, exact
# versions) into tests/web/node_modules unless that lock is already
# installed there. The folder is never committed.
set -euo pipefail
# One install at a time: the tests that need the packages may start together.
if [ "${QUORVEL_NPM_LOCKED:-}" != 1 ]; then
  exec env QUORVEL_NPM_LOCKED=1 flock "$0" "$0" "$@"
fi
cd "$(dirname "$0")"
if ! cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null; then
  if ! npm ci --no-audit --no-fund --loglevel=error; then
    echo "npm could not install the web tests' packages; the tests that need them will say they were skipped" >&2
    exit 1
  fi
  cp package-lock.json node_modules/.installed-lock.json
fi
