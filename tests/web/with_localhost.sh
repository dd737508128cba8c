#!/usr/bin/env bash
# Runs a browser test where the name "localhost" leads to this machine.
# Selenium and chromedriver reach each other and the browser by that name;
# a bare Debian system (a debootstrap, a minimal container) may have no
# /etc/hosts to give it, and then every browser session fails to start.
# There, and only there, the test runs in a mount namespace of its own whose
# /etc is a copy with the two usual lines added: the machine's own /etc is
# never changed.
set -euo pipefail
if getent hosts localhost >/dev/null 2>&1; then
  exec "$@"
fi
if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null; then
  echo "The name localhost leads nowhere here (no /etc/hosts entry), and only root can give the browser test one:" \
       "add '127.0.0.1 localhost' to /etc/hosts." >&2
  exit 1
fi
echo "No /etc/hosts entry for localhost: the browser test runs with one of its own."
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -a /etc/. "$copy/"
printf '127.0.0.1 localhost\n::1 localhost ip6-localhost ip6-loopback\n' >>"$copy/hosts"
unshare -m bash -c 'mount --bind "$0" /etc && exec "$@"' "$copy" "$@"
