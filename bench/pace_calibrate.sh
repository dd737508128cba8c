#!/usr/bin/env bash
# Measures the DOS build's searches in DOSBox (BENCH.EXE, through
# scripts/dos_bench.sh) at each speed given, keeps the runs in bench/pace/,
# and fits the emulated PC's pace to them (bench/pace_fit.py prints the
# weights for src/game/search_cost.cpp and the comparison). With --fit only,
# fits the runs already kept.
# Usage: bench/pace_calibrate.sh [--fit] [cycles ...]   (1200 3000 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
measure=1
if [ "${1:-}" = "--fit" ]; then
  measure=0
  shift
fi
speeds=("$@")
[ ${#speeds[@]} -gt 0 ] || speeds=(1200 3000)
runs=()
for cycles in "${speeds[@]}"; do
  run="bench/pace/dosbox_${cycles}.txt"
  if [ "$measure" = 1 ]; then
    scripts/dos_bench.sh "$cycles" | tr -d '\r' > "$run.new"
    mv "$run.new" "$run"
  fi
  runs+=("$run")
done
python3 bench/pace_fit.py "${runs[@]}"
