#!/usr/bin/env bash
# Builds Vorteel, lays out its runtime directory and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"

scripts/build-release.sh
exec scripts/start-game.sh "$(pwd)/build/release/vorteel" build/release/assets
