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
# Mounts made in the new namespace stay there as long as no mount is shared
# with another namespace: a chroot's root is no mount point that unshare could
# make private, so there the namespace keeps the propagation it was given and
# the test refuses to go on if anything is shared.
if [ "$(stat -c %m /)" = / ] && unshare -m true 2>/dev/null; then
  propagation=private
else
  propagation=unchanged
fi
# The inner script's $0 and $@ are its own, so it is quoted whole.
# shellcheck disable=SC2016
unshare -m --propagation "$propagation" bash -c '
  if grep -q " shared:" /proc/self/mountinfo; then
    echo "A shared mount here would carry the browser test'"'"'s /etc to the machine: add 127.0.0.1 localhost to /etc/hosts." >&2
    exit 1
  fi
  mount --bind "$0" /etc && exec "$@"' "$copy" "$@"
