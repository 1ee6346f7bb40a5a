#!/usr/bin/env bash
# Plays each level headless with the autopilot and prints one table per level:
# frames per CPU second, CPU time and instructions per frame (the game's own work
# and the whole frame), peak memory and load time.
# Usage: bench/run-benchmark.sh [frames under callgrind]   (after ./play.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-1000}
bench=build/release/bench/vorteel_bench
scripts/install-dependencies.sh bench

# Instructions per pass of `part` (work or frame) over the first $frames frames.
instructions() {
  local level=$1 part=$2 out
  out=$(mktemp)
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
    "$bench" --level "$level" --frames "$frames" --collect "$part" >/dev/null 2>&1
  awk -v n="$frames" '/^summary:/ {printf "%.0f", $2 / (n + 1)}' "$out"
  rm -f "$out"
}

field() { grep -a "$1" <<<"$2" | sed 's/.*: //'; }

for level in 1 2 3 4; do
  played=$("$bench" --level "$level" 2>&1 >/dev/null | grep -aE '^(level|frames|game|whole|peak|level load)' || true)
  played=$(sed 's/.*\(level [0-9]:\)/\1/' <<<"$played")
  echo "### Level $level: $(grep -a '^level [0-9]:' <<<"$played" | sed 's/^level [0-9]: //')"
  echo
  echo "| Measure | Value |"
  echo "|---|---|"
  echo "| Game frames per CPU second | $(field 'frames per CPU second' "$played") |"
  echo "| Game work per frame, CPU (updates and drawing, no present) | $(field 'game work per frame' "$played") |"
  echo "| Whole frame, CPU | $(field 'whole frame' "$played") |"
  echo "| Game work per frame, instructions (callgrind, $frames frames) | $(instructions "$level" work) |"
  echo "| Whole frame, instructions (callgrind, $frames frames) | $(instructions "$level" frame) |"
  echo "| Peak resident memory | $(field 'peak resident memory' "$played") |"
  echo "| Level load, set-up to first frame of play (CPU) | $(field 'level load' "$played") |"
  echo
done
