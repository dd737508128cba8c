#!/usr/bin/env bash
# Times the computer's move on a slow PC: BENCH.EXE in DOSBox at a fixed
# speed, its results printed here. DOSBox runs about one instruction per
# cycle: the default, cycles=fixed 3000, is about a 386SX at 20 MHz; 1200,
# the speed ./play.sh dos plays at, about a 286 at 10 to 12 MHz.
# Usage: scripts/dos_bench.sh [cycles]
set -euo pipefail
cd "$(dirname "$0")/.."
cycles=${1:-3000}
scripts/setup.sh dos >/dev/null
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp build-dos/test/BENCH.EXE "$folder/"
python3 - "$folder" "$cycles" <<'PY'
import sys
sys.path.insert(0, "tests/dos")
import dosbox
dosbox.run(sys.argv[1], ["BENCH.EXE > BENCH.TXT"], cycles=f"fixed {sys.argv[2]}", timeout=1800)
PY
echo "cycles=fixed $cycles"
cat "$folder/BENCH.TXT"
