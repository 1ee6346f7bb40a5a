#!/usr/bin/env bash
# Serves the game's site (scripts/build-web.sh) on this machine only, for
# local play: open the address it prints in a browser. Any static web server
# serves the same folder as well. Ctrl-C stops it.
# Usage: scripts/serve-web.sh [PORT]   (8080 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
[ -f build/web/index.html ] || { echo "No site in build/web: run scripts/build-web.sh first." >&2; exit 1; }
echo "Vorteel is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
