#!/usr/bin/env bash
# Measures, side by side under Xvfb at real time, the CPU share of one core taken by
# the bare present loop (the platform's floor), by the title screen waiting for a
# key, and by a level in play; then how far apart the passes of play come on the
# real clock, with the benchmark's autopilot playing level 1 at real time.
# Usage: bench/measure-cpu.sh [seconds per measurement] [build directory]
#        (after ./play.sh or a release build; the directory defaults to build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${2:-build/release}
scripts/install-dependencies.sh bench
display=:97

runtime=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$runtime"' EXIT
scripts/lay-out-runtime.sh "$build/assets" "$runtime"
# A profile whose level 1 starts with plenty of health, so the idle Avatar survives.
python3 - "$runtime/profiles/profile01.txt" <<'PY'
import sys
progress = [3] * 11 + [0] * 89
progress[1] = 99
open(sys.argv[1], "wb").write(b"1" + b"BENCH".ljust(30) + bytes((v + 48) % 256 for v in progress))
PY

Xvfb $display -screen 0 640x480x24 >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# CPU share (percent of one core) of process $1 over $seconds seconds.
cpu_share() {
  local pid=$1 before after ticks
  ticks=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  echo "scale=1; 100 * ($after - $before) / ($ticks * $seconds)" | bc
}

press() {
  xdotool mousemove 100 100 key "$1"
  sleep "${2:-2}"
}

"$build/bench/present_floor" $((seconds + 5)) &
floor_pid=$!
sleep 2
floor=$(cpu_share $floor_pid)
wait $floor_pid

(cd "$runtime" && exec "$OLDPWD/$build/vorteel" >/dev/null) &
game_pid=$!
sleep 3
title=$(cpu_share $game_pid)

press space      # title
press space      # instructions
press space      # profile 1
press space      # level 1
press space 4    # high-score table, then loading
level=$(cpu_share $game_pid)
# Nothing of this run is kept, so the game is stopped outright: it need not honour SIGTERM.
kill -KILL $game_pid
wait $game_pid 2>/dev/null || true

spacing=$("$build/bench/vorteel_bench" --real-time --frames $((seconds * 1000 / 12)) 2>&1 >/dev/null |
  sed -n '/^pass spacing/,$p')

printf 'CPU share of one core over %ss under Xvfb\n' "$seconds"
printf '| Loop | CPU %% | Relative to floor |\n|---|---|---|\n'
for row in "present floor:$floor" "title screen waiting:$title" "level 1 in play:$level"; do
  name=${row%%:*}; share=${row##*:}
  printf '| %s | %s | %s |\n' "$name" "$share" "$(echo "scale=2; $share / $floor" | bc)"
done
echo
echo "Level 1 played by the autopilot at real time for ${seconds}s under Xvfb, load average $(cut -d' ' -f1 /proc/loadavg)"
echo "$spacing"
