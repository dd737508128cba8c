#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and starts the game as shipped
# from build/dist/, where it keeps its saved game.
# ./play.sh dos: the DOS programs in DOSBox instead (scripts/play_dos.sh).
# ./play.sh web: the web page built into build-web/site/ and served on
# 127.0.0.1 (PORT, 8000 unless set); the browser keeps the saved game.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = dos ]; then
  exec scripts/play_dos.sh
fi
if [ "${1:-}" = web ]; then
  scripts/setup.sh web
  port=${PORT:-8000}
  echo "Quorvel is at http://127.0.0.1:$port/ (the installer at http://127.0.0.1:$port/install.html); Ctrl+C stops the server."
  cd build-web/site
  exec python3 -m http.server --bind 127.0.0.1 "$port"
fi
scripts/setup.sh play
if [ ! -x build/dist/QUORVEL.EXE ]; then
  echo "The game is not built yet: build/dist/QUORVEL.EXE is missing." >&2
  exit 1
fi
cd build/dist
exec ./QUORVEL.EXE
