#!/usr/bin/env bash
# Builds the Debian package of the game from the release build:
# build/release/vorteel_<version>_<architecture>.deb, installing to /usr.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-release.sh
cd build/release
cpack -G DEB
