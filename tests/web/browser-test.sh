#!/usr/bin/env bash
# Opens the game's page (scripts/build-web.sh) in Debian's chromium, headless,
# served from loopback by scripts/serve-web.sh, and plays the walk of tests/web/walk.txt on it, against
# the trace and frames of the same walk on the desktop's build
# (tests/web/desktop_walk.cpp, built here in build/web-build/desktop); then
# reloads it, starts the browser again, opens a second page and refuses a save
# (tests/web/browser-test.js). puppeteer-core is installed into
# build/web-build/node_modules first where it is missing.
# Usage: tests/web/browser-test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/web/vorteel.js ] || { echo "No page in build/web: run scripts/build-web.sh first." >&2; exit 1; }

desktop=build/web-build/desktop
cmake -S . -B "$desktop" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$desktop" -j"$(nproc)" --target vorteel_desktop_walk
walked=$(mktemp -d)
server=""
stop() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$walked"
}
trap stop EXIT
"$desktop/tests/vorteel_desktop_walk" tests/web/walk.txt "$walked"

scripts/install-puppeteer.sh
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
scripts/serve-web.sh "$port" >"$walked/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/index.html" && break
  kill -0 "$server" 2>/dev/null || { cat "$walked/server.log" >&2; exit 1; }
  sleep 0.1
done
NODE_PATH=$PWD/build/web-build/node_modules timeout 600 node tests/web/browser-test.js "http://127.0.0.1:$port" \
  "$walked" tests/web/walk.txt
NODE_PATH=$PWD/build/web-build/node_modules timeout 300 node tests/web/input-test.js "http://127.0.0.1:$port"
