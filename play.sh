#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and starts the game as shipped
# from build/dist/, where it keeps its saved game.
# ./play.sh dos: the DOS programs in DOSBox instead (scripts/play_dos.sh).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = dos ]; then
  exec scripts/play_dos.sh
fi
scripts/setup.sh play
if [ ! -x build/dist/QUORVEL.EXE ]; then
  echo "The game is not built yet: build/dist/QUORVEL.EXE is missing." >&2
  exit 1
fi
cd build/dist
exec ./QUORVEL.EXE
