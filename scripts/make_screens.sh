#!/usr/bin/env bash
# Makes the README's pictures of the two displays from the headless PC's
# own snapshots (tools/snapshot): the graphics screen shaped 4:3 as the
# window shows it, and the text screen set in a terminal's font.
# Usage: scripts/make_screens.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target snapshot >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/snapshot/snapshot" "$work"
mkdir -p docs

# Each CGA line 2.4 times as tall as a pixel is wide, nearest neighbour,
# as the window draws it.
convert "$work/game_graphics.pbm" -sample 1280x960! -type bilevel docs/screen_graphics.png

# Row 25 stays empty in the game; one label a row keeps the box drawing's
# columns in line.
rows=()
while IFS= read -r line; do rows+=("label:$line"); done < <(head -n 24 "$work/game_text.txt")
convert -background black -fill '#c0c0c0' -font DejaVu-Sans-Mono -pointsize 18 "${rows[@]}" \
        -append +repage -bordercolor black -border 12 -type grayscale -depth 8 docs/screen_text.png
echo "docs/screen_graphics.png and docs/screen_text.png written"
