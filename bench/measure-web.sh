#!/usr/bin/env bash
# Measures the web build against its budget and beside the desktop's: the site's
# size (every file of build/web); how long its page takes from the start of
# loading to the title screen's trace, served from loopback to headless
# chromium; CPU per frame of each level played by the benchmark's autopilot in
# game time, in the browser (bench/build-web-bench.sh) and in the native
# release build on this machine; and how far apart the passes of level 1 come
# at real time, in the browser and natively. The browser's part is
# bench/measure-web.js.
# Usage: bench/measure-web.sh [title runs] [frames at real time]
set -euo pipefail
cd "$(dirname "$0")/.."
title_runs=${1:-5}
frames=${2:-1666}
site=build/web
native=build/release/bench/vorteel_bench
budget_bytes=20000000

scripts/build-web.sh >/dev/null
bench/build-web-bench.sh >/dev/null
scripts/build-release.sh >/dev/null
scripts/install-puppeteer.sh

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "Site ($site), every file:"
echo "| File | Bytes |"
echo "|---|---|"
(cd "$site" && find . -type f -printf '%P %s\n' | sort) | awk '{printf "| %s | %d |\n", $1, $2}'
total=$(find "$site" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
echo "total: $total bytes ($(echo "scale=2; $total / 1000000" | bc) MB), budget 20 MB:" \
  "$([ "$total" -le $budget_bytes ] && echo within || echo over)"
echo

NODE_PATH=$PWD/build/web-build/node_modules timeout 1200 \
  node bench/measure-web.js "$site" build/web-build/bench-site "$out" "$title_runs" "$frames"
echo

for level in 1 2 3 4; do
  "$native" --level "$level" 2>"$out/native-level-$level.txt" >/dev/null || true
done
"$native" --real-time --frames "$frames" 2>"$out/native-real-time.txt" >/dev/null

field() { grep -a "^$1" "$2" | sed 's/^[^:]*: //'; }

echo "CPU per frame, each level in game time (browser: headless chromium, monotonic clock of the page;" \
  "native: release build, CPU clock), load average $(cut -d' ' -f1 /proc/loadavg)"
echo "| Level | Where | Outcome | Frames per CPU second | Game work (mean, p99) | Whole frame (mean, p99) |"
echo "|---|---|---|---|---|---|"
for level in 1 2 3 4; do
  for where in browser native; do
    file=$out/web-level-$level.txt
    [ $where = native ] && file=$out/native-level-$level.txt
    outcome=$(grep -a "^level $level:" "$file" | sed 's/^level [0-9]: //; s/ of [0-9]* left//')
    echo "| $level | $where | $outcome | $(field 'frames per CPU second' "$file") |" \
      "$(field 'game work per frame' "$file" | sed 's/mean //; s/p99 //') |" \
      "$(field 'whole frame' "$file" | sed 's/mean //; s/p99 //') |"
  done
done
echo

for where in browser native; do
  file=$out/web-real-time.txt
  [ $where = native ] && file=$out/native-real-time.txt
  echo "Level 1 played by the autopilot at real time, $where ($( [ $where = browser ] &&
    echo "headless chromium, the page's canvas and sound" || echo "SDL's dummy drivers"))"
  sed -n '/^pass spacing/,/^by the tick count/p; /^main thread busy/p' "$file"
  echo
done
