#!/usr/bin/env bash
# Counts the console build's ARMv4T instructions per frame of play on every level
# and sets them against the console's budget. Each level is played with the
# benchmark's autopilot (vorteel_bench --level L --frames LAST --mix-in-frames):
# a frame runs from one pass of play to the next (the present included), and the
# mixing of the frame's 12 ms of sound, done by the benchmark on the main thread
# right after the frame is presented, is counted apart. The autopilot, which
# stands in for the player's hands, is left out and shown. With no audio thread the
# count is the same on every run. Frames FIRST..LAST are counted, past the
# level's opening fade (120 frames).
# Usage: bench/count-gp2x-frames.sh [--from FIRST] [--to LAST] [LEVEL...]
#   (defaults: frames 151..450, levels 1 2 3 4; builds the console's build when missing)
# Writes each level's per-frame counts to build/gp2x/counts/level-L.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
first=151 last=450
while [ $# -gt 0 ]; do
  case $1 in
    --from) first=$2; shift 2 ;;
    --to) last=$2; shift 2 ;;
    *) break ;;
  esac
done
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 2 3 4)
bench=build/gp2x/vorteel_bench
[ -x "$bench" ] || scripts/build-gp2x.sh
out=build/gp2x/counts
mkdir -p "$out"

# Levels are counted side by side, each on its own processor.
for level in "${levels[@]}"; do
  SDL_AUDIODRIVER=dummy bench/count-arm-instructions.sh --from "$first" --to "$last" --marker playPassBegins \
    --apart frameMixingBegins frameMixingEnds --leave-out autopilotBegins autopilotEnds --program-output "$out/level-$level.program" \
    "$bench" --level "$level" --frames "$last" --mix-in-frames >"$out/level-$level.txt" &
done
status=0
for _ in "${levels[@]}"; do wait -n || status=1; done
[ "$status" -eq 0 ] || { echo "a count failed: see $out" >&2; exit 1; }

mean_budget=1600000 frame_budget=2400000
echo "Frames $first..$last of play, ARMv4T instructions (main thread; mixing of 12 ms of sound apart)"
echo
echo "| Level | Main thread mean | Main thread max (frame) | Mixing mean (max) | Sum mean | Sum max (frame) | Budget | Autopilot, left out: mean |"
echo "|---|---|---|---|---|---|---|---|"
for level in "${levels[@]}"; do
  awk -v level="$level" -v first="$first" -v last="$last" -v mb="$mean_budget" -v fb="$frame_budget" '
    $1 == "frame" && $2 >= first && $2 <= last {
      n++; main += $3; mix += $5; pilot += $7; sum = $3 + $5; total += sum
      if ($3 > mainMax) { mainMax = $3; mainAt = $2 }
      if ($5 > mixMax) mixMax = $5
      if (sum > sumMax) { sumMax = sum; sumAt = $2 }
    }
    END {
      if (n == 0) { print "level " level ": no frames counted" > "/dev/stderr"; exit 1 }
      verdict = (total / n <= mb && sumMax <= fb) ? "within" : "over"
      printf "| %d | %.2f M | %.2f M (%d) | %.3f M (%.3f M) | %.2f M | %.2f M (%d) | %s | %.2f M |\n", level,
             main / n / 1e6, mainMax / 1e6, mainAt, mix / n / 1e6, mixMax / 1e6, total / n / 1e6, sumMax / 1e6, sumAt,
             verdict, pilot / n / 1e6
    }' "$out/level-$level.txt"
  grep "^level $level:" "$out/level-$level.program" >&2 || true
done
echo
echo "Budget: sum mean at most 1.6 M and no frame's sum above 2.4 M."
