#!/usr/bin/env bash
# Installs what is missing and builds the release build in build/release, the
# benchmark included, hardened as every build a player runs (cmake/hardening.cmake).
# Used by play.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVORTEEL_TESTS=OFF -DVORTEEL_BENCH=ON >/dev/null
cmake --build build/release -j"$(nproc)"
