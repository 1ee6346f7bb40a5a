#!/usr/bin/env bash
# Starts the game in a fresh runtime directory with SDL's dummy drivers, waits
# until it reports its title screen on standard output, then kills it: how the
# game ends is tested elsewhere.
# Usage: reaches-title-screen.sh <generated asset dir> <command that starts the game...>
set -euo pipefail
assets=$1
shift
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
"$(dirname "$0")/lay-out-runtime.sh" "$assets" "$runtime"

output=$runtime/output.txt
(cd "$runtime" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$@" >"$output" 2>&1) &
game=$!
for _ in $(seq 1200); do
  if grep -q "Entering Title Screen" "$output"; then
    kill -KILL "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    echo "The game reached its title screen."
    exit 0
  fi
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -KILL "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
cat "$output"
echo "The game did not reach its title screen." >&2
exit 1
