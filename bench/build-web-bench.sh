#!/usr/bin/env bash
# Builds the benchmark for the web, as the game is built there (web/bench.cmake)
# but beside the site rather than in it: build/web-build/bench-site holds
# index.html (web/bench.html), which starts vorteel_bench.js with the arguments
# in its address, and the same data file as the game's. bench/measure-web.sh
# plays it in a browser.
# Usage: bench/build-web-bench.sh   (after scripts/build-web.sh, whose libraries and assets it uses)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/build/web-build
site=$out/bench-site
[ -f "$out/prefix/lib/libSDL.a" ] && [ -d "$out/native/assets/sprites" ] ||
  { echo "No libraries or assets for the web in $out: run scripts/build-web.sh first." >&2; exit 1; }

# Debian's emcc finds its JavaScript tools' modules only in Debian's folder for them.
export NODE_PATH=/usr/share/nodejs
cmake -S . -B "$out/bench" -DCMAKE_TOOLCHAIN_FILE="$PWD/web/toolchain.cmake" -DWEB_PREFIX="$out/prefix" \
  -DCMAKE_BUILD_TYPE=Release -DVORTEEL_WEB=ON -DVORTEEL_TESTS=OFF -DVORTEEL_BENCH=ON \
  -DVORTEEL_ASSET_DIR="$out/native/assets" >/dev/null
cmake --build "$out/bench" -j2 --target vorteel_bench

rm -rf "$site"
mkdir -p "$site"
cp "$out"/bench/bench/vorteel_bench.{js,wasm,data} "$site/"
cp web/bench.html "$site/index.html"
echo "Wrote the benchmark for the web in $site"
