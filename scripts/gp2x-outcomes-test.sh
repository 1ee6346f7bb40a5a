#!/usr/bin/env bash
# Plays every level to its end with the benchmark's autopilot on the desktop's
# release build and on the console's build, with the same seed and starting
# health, and fails unless both end every level at the same frame, score and
# health. Health 20 plays each level through, health 1 starts it at its weakest. The
# console's benchmark runs under qemu's ARMv4T core with its sound mixed in
# frames: one thread, the same run every time.
# Usage: scripts/gp2x-outcomes-test.sh   (builds both where missing)
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=build/gp2x/desktop-bench
if [ ! -x "$desktop/bench/vorteel_bench" ]; then
  cmake -S . -B "$desktop" -DCMAKE_BUILD_TYPE=Release -DVORTEEL_BENCH=ON -DVORTEEL_TESTS=OFF >/dev/null
  cmake --build "$desktop" -j"$(nproc)" --target vorteel_bench
fi
[ -x build/gp2x/vorteel_bench ] || scripts/build-gp2x.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The outcome line of one run: "level L: <outcome> after F frames, score S, health H of H0 left".
outcome() {
  local name=$1
  shift
  "$@" >"$work/$name.out" 2>&1 || true
  grep -o 'level [0-9]*: .* left' "$work/$name.out" || echo "no outcome line from $*"
}

runs=()
for level in 1 2 3 4; do
  for health in 20 1; do
    runs+=("$level $health --mix-in-frames")
  done
done

failures=0
for run in "${runs[@]}"; do
  read -r level health way <<<"$run"
  args=(--level "$level" --health "$health" --seed 20261215)
  name=level$level-health$health${way:+-mixed}
  (
    desktop_line=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy outcome "$name-desktop" "$desktop/bench/vorteel_bench" "${args[@]}")
    console_line=$(SDL_AUDIODRIVER=dummy QEMU_CPU=ti925t outcome "$name-console" qemu-arm-static build/gp2x/vorteel_bench "${args[@]}" $way)
    if [ "$desktop_line" = "$console_line" ]; then
      echo "same: $console_line${way:+ (sound mixed in frames)}"
    else
      echo "FAIL level $level, health $health${way:+, sound mixed in frames}: desktop '$desktop_line', console '$console_line'"
    fi
  ) >"$work/$name.verdict" &
done
wait
for run in "${runs[@]}"; do
  read -r level health way <<<"$run"
  verdict=$work/level$level-health$health${way:+-mixed}.verdict
  cat "$verdict"
  grep -q '^FAIL' "$verdict" && failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || { echo "gp2x outcomes: $failures run(s) differ" >&2; exit 1; }
echo "gp2x outcomes: the console plays every level as the desktop does"
