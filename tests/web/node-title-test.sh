#!/usr/bin/env bash
# Starts the game built for the web (scripts/build-web.sh) under node, headless,
# with SDL's dummy drivers, and checks that it prints what the desktop's build
# prints on the same start, up to its title screen, and that its waits give the
# page its turns (a timer of the page's fires while the title waits); then stops
# it, as the title screen waits for the player.
# Usage: tests/web/node-title-test.sh [SITE_DIR]   (build/web by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
site=$(realpath "${1:-build/web}")
[ -f "$site/vorteel.js" ] || { echo "No $site/vorteel.js: run scripts/build-web.sh first." >&2; exit 1; }

# The title screen's trace, then the start of its fade-in, the last thing printed
# before the game waits.
expected=$'Entering Title Screen\nFading In12'
last_printed='Fading In12'

scratch=$(mktemp -d)
game=""
stop_game() {
  if [ -n "$game" ]; then
    kill -KILL "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=""
  fi
}
trap 'stop_game; rm -rf "$scratch"' EXIT

# The game's script runs in the scope of its Module, as on a page, so that a step
# before it starts can reach its environment (ENV). Its standard streams are
# passed on byte by byte: emscripten's console holds back a line until it ends,
# and the fade's trace has no end.
starter='
const program = process.argv[1];
const prelude = `var Module = {
  locateFile: (name) => __dirname + "/" + name,
  stdout: (byte) => require("fs").writeSync(1, Uint8Array.of(byte)),
  stderr: (byte) => require("fs").writeSync(2, Uint8Array.of(byte)),
  preRun: [() => { ENV.SDL_VIDEODRIVER = "dummy"; ENV.SDL_AUDIODRIVER = "dummy"; }],
};
setTimeout(() => require("fs").writeFileSync(process.env.PAGE_TURN, "taken"), 500);
`;
const source = require("fs").readFileSync(program, "utf8");
new Function("require", "__dirname", prelude + source)(require, require("path").dirname(program));
'
output=$scratch/output.txt
errors=$scratch/errors.txt
turn=$scratch/turn.txt
PAGE_TURN=$turn NODE_PATH=/usr/share/nodejs node --no-experimental-fetch -e "$starter" "$site/vorteel.js" \
  >"$output" 2>"$errors" &
game=$!

for _ in $(seq 600); do
  grep -qF "$last_printed" "$output" && [ -e "$turn" ] && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
stop_game

if [ ! -e "$turn" ]; then
  echo "The page never had a turn while the game ran: its waits do not give the browser back." >&2
  exit 1
fi

if ! printf '%s' "$expected" | cmp -s - "$output"; then
  echo "The game printed on standard output:" >&2
  cat "$output" >&2
  echo "and on standard error:" >&2
  cat "$errors" >&2
  echo "The game for the web did not reach its title screen as the desktop's build does." >&2
  exit 1
fi
echo "The game for the web reached its title screen."
