#!/usr/bin/env bash
# Measures, side by side under Xvfb at real time, the CPU share of one core taken by
# the bare present loop (the platform's floor), by the title screen waiting for a
# key, and by a level in play; then how far apart the passes of play come on the
# real clock, with the benchmark's autopilot playing level 1 at real time.
# Usage: bench/measure-cpu.sh [seconds per measurement] [build directory] [turns]
#        (after ./play.sh or a release build; the directory defaults to build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${2:-build/release}
turns=${3:-3}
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

# The floor and the level take turns, each measured while the other is stopped,
# so that both meet the same display server in the same state; the medians of the
# turns are compared.
(cd "$runtime" && exec "$OLDPWD/$build/vorteel" >/dev/null) &
game_pid=$!
sleep 3
title=$(cpu_share $game_pid)

press space      # title
press space      # instructions
press space      # profile 1
press space      # level 1
press space 4    # high-score table, then loading
kill -STOP $game_pid
"$build/bench/present_floor" $((turns * (seconds + 1) * 2 + 5)) 2>"$runtime/floor-rate" &
floor_pid=$!
sleep 2
floors=() levels=()
for _ in $(seq "$turns"); do
  kill -STOP $game_pid; kill -CONT $floor_pid; sleep 1
  floors+=("$(cpu_share $floor_pid)")
  kill -STOP $floor_pid; kill -CONT $game_pid; sleep 1
  levels+=("$(cpu_share $game_pid)")
done
# Nothing of the game's run is kept, so it is stopped outright; the floor reports
# its rate as it ends.
kill -KILL $game_pid
kill -CONT $floor_pid
kill -TERM $floor_pid
wait $game_pid $floor_pid 2>/dev/null || true
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
floor=$(median "${floors[@]}")
level=$(median "${levels[@]}")

spacing=$("$build/bench/vorteel_bench" --real-time --frames $((seconds * 1000 / 12)) 2>&1 >/dev/null |
  sed -n '/^pass spacing/,$p')

printf 'CPU share of one core under Xvfb: the title over %ss; median of %s turns of %ss each for the floor (%s) and the level\n' \
  "$seconds" "$turns" "$seconds" "$(cat "$runtime/floor-rate")"
printf 'floor turns: %s; level turns: %s\n' "${floors[*]}" "${levels[*]}"
printf '| Loop | CPU %% | Relative to floor |\n|---|---|---|\n'
for row in "present floor:$floor" "title screen waiting:$title" "level 1 in play:$level"; do
  name=${row%%:*}; share=${row##*:}
  printf '| %s | %s | %s |\n' "$name" "$share" "$(echo "scale=2; $share / $floor" | bc)"
done
echo
echo "Level 1 played by the autopilot at real time for ${seconds}s under Xvfb, load average $(cut -d' ' -f1 /proc/loadavg)"
echo "$spacing"
