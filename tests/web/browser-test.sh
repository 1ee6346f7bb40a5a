#!/usr/bin/env bash
# Opens the game's page (scripts/build-web.sh) in Debian's chromium, headless,
# served from loopback, and plays the walk of tests/web/walk.txt on it, against
# the trace and frames of the same walk on the desktop's build
# (tests/web/desktop_walk.cpp, built here in build/web-build/desktop); then
# reloads it, starts the browser again, opens a second page and refuses a save
# (tests/web/browser-test.js). puppeteer-core is installed into
# build/web-build/node_modules first where it is missing.
# Usage: tests/web/browser-test.sh [SITE_DIR]   (build/web by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
site=$(realpath "${1:-build/web}")
[ -f "$site/index.html" ] && [ -f "$site/vorteel.js" ] ||
  { echo "No page in $site: run scripts/build-web.sh first." >&2; exit 1; }

desktop=build/web-build/desktop
cmake -S . -B "$desktop" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$desktop" -j"$(nproc)" --target vorteel_desktop_walk
walked=$(mktemp -d)
trap 'rm -rf "$walked"' EXIT
"$desktop/tests/vorteel_desktop_walk" tests/web/walk.txt "$walked"

scripts/install-puppeteer.sh
NODE_PATH=$PWD/build/web-build/node_modules timeout 600 node tests/web/browser-test.js "$site" "$walked" tests/web/walk.txt
