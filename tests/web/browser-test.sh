#!/usr/bin/env bash
# Opens the game's page (scripts/build-web.sh) in Debian's chromium, headless,
# served from loopback, and plays its title screen: the canvas shows the title
# picture as the game's 16-bit frame has it, a press of Space leaves the title
# as on the desktop, arrows are kept from the browser, and the page being
# hidden and shown reaches SDL; its sound waits for the player's first key,
# then the menus lead to the first level, whose sound is heard
# (tests/web/browser-test.js). puppeteer-core is installed into
# build/web-build/node_modules first where it is missing.
# Usage: tests/web/browser-test.sh [SITE_DIR [ASSET_DIR]]
#   (build/web and build/web-build/native/assets, the pictures it was packed from, by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
site=$(realpath "${1:-build/web}")
assets=$(realpath "${2:-build/web-build/native/assets}")
[ -f "$site/index.html" ] && [ -f "$site/vorteel.js" ] ||
  { echo "No page in $site: run scripts/build-web.sh first." >&2; exit 1; }
[ -f "$assets/sprites/splash1.bmp" ] || { echo "No title picture in $assets/sprites." >&2; exit 1; }

scripts/install-puppeteer.sh
NODE_PATH=$PWD/build/web-build/node_modules timeout 300 node tests/web/browser-test.js "$site" "$assets/sprites/splash1.bmp"
