#!/usr/bin/env bash
# Takes the port's screenshot from the game itself in play: the benchmark's
# autopilot plays level 1 headless, the screen of a frame well into the level is
# saved, and each pixel becomes a 2x2 block (640x480) in a PNG.
# Usage: take-screenshot.sh <native build with vorteel_bench> <PNG to write>
set -euo pipefail
build=$1
png=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/vorteel_bench" --level 1 --frames 1500 --seed 7 --screenshot "$work/screen.bmp" >/dev/null 2>&1
python3 "$(dirname "$0")/bmp-to-png.py" "$work/screen.bmp" 2 "$png"
