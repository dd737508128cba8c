#!/usr/bin/env bash
# ./play.sh dos: builds the two DOS programs and starts the game in DOSBox,
# build-dos/dist/ being drive C: (after Q, INSTALL is there too; EXIT closes
# DOSBox). The PC runs at a fixed speed, cycles=fixed 1200: DOSBox runs
# about one instruction per cycle, so some 1.2 million a second, the pace of
# a 286 at 10 to 12 MHz and a little slower than the slowest 386SX the game
# needs. Slow enough to watch the computer frame its candidates and to
# follow a two-level game, fast enough that no level-3 move takes over about
# two seconds (see scripts/dos_bench.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# The emulated PC's default speed is this one; both come from one place.
CYCLES=$(sed -n 's/^set(QUORVEL_CYCLES_DEFAULT \([0-9]*\))$/\1/p' cmake/shared_values.cmake)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (DISPLAY is not set): DOSBox needs one to show the game." >&2
  exit 1
fi
scripts/setup.sh dos
dist="$PWD/build-dos/dist"
conf=$(mktemp --suffix=.conf)
trap 'rm -f "$conf"' EXIT
cat > "$conf" <<CONF
[sdl]
autolock=false
[dosbox]
machine=svga_s3
memsize=4
[cpu]
core=normal
cycles=fixed $CYCLES
[speaker]
pcspeaker=true
[autoexec]
mount c "$dist"
c:
QUORVEL.EXE
CONF
dosbox -conf "$conf" -noconsole
