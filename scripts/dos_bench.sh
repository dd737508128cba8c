#!/usr/bin/env bash
# Times the computer's move on a slow PC: BENCH.EXE in DOSBox at a fixed
# speed (default: cycles=fixed 3000, about a 386 of the game's time), its
# results printed here. Usage: scripts/dos_bench.sh [cycles]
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
