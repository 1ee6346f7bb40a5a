#!/usr/bin/env bash
# Builds Vorteel, lays out its runtime directory and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-dependencies.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVORTEEL_TESTS=OFF -DVORTEEL_BENCH=ON >/dev/null
cmake --build build/release -j"$(nproc)"

runtime=${VORTEEL_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/vorteel}
scripts/lay-out-runtime.sh build/release/assets "$runtime"

# 320x240 is tiny on a desktop screen: scale the window up, keeping hard pixels.
export SDL12COMPAT_WINDOW_SCALING=${SDL12COMPAT_WINDOW_SCALING:-3}
export SDL12COMPAT_SCALE_METHOD=${SDL12COMPAT_SCALE_METHOD:-nearest}
game=$(pwd)/build/release/vorteel
cd "$runtime"
exec "$game"
