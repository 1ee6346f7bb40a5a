#!/usr/bin/env bash
# Builds the game for the web, with Debian's emscripten, into build/web, a site
# any static server can serve: index.html, the page, with vorteel.js, which starts vorteel.wasm, and vorteel.data, the pictures, sounds,
# music and font it finds in its working folder (web/game.cmake). SDL 1.2 and
# its libraries (image, mixer, TrueType text, FreeType, PNG, zlib, Ogg and
# libvorbis) come from Debian 11's source tarballs, as WebAssembly archives with
# their headers and pkg-config files in build/web-build/prefix
# (scripts/build-media-libraries.sh, with the web's part from web/sdl); the
# tarballs are kept in build/media-sources between runs. The pictures, sounds
# and music come from the generator built for this machine, in build/web-build/native;
# everything else the build makes stays in build/web-build too.
# The page, web/index.html with web/page.js, goes beside them: SDL shows the
# game on its canvas and takes its keys (web/sdl/page_video.c).
# tests/web/browser-test.sh plays it in a browser, tests/web/node-title-test.sh
# starts it headless under node with SDL's dummy drivers.
# Usage: scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 0 ] || { echo "usage: scripts/build-web.sh (it takes no arguments)" >&2; exit 2; }
out=$PWD/build/web-build
site=$PWD/build/web
prefix=$out/prefix
native=$out/native

scripts/install-dependencies.sh web

# Debian's emcc runs its JavaScript tools with node, which finds their modules
# (acorn) only in Debian's folder for them.
export NODE_PATH=/usr/share/nodejs
# The toolchain file is passed straight to the shared script's CMake call,
# rather than running the script under emcmake: emcmake only appends this same
# option (and a node emulator, which nothing here runs) to its command line.
# The game's own build takes it through web/toolchain.cmake, which adds where
# the libraries are.
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake")

# The generator's output does not depend on the processor.
build_assets() {
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DVORTEEL_TESTS=OFF >/dev/null
  cmake --build "$native" -j"$(nproc)" --target assets font
}

build_game() {
  scripts/build-media-libraries.sh web "$out/libraries" "$prefix" "${toolchain[@]}"
  cmake -S . -B "$out/game" -DCMAKE_TOOLCHAIN_FILE="$PWD/web/toolchain.cmake" -DWEB_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DVORTEEL_WEB=ON -DVORTEEL_TESTS=OFF -DVORTEEL_ASSET_DIR="$native/assets" >/dev/null
  cmake --build "$out/game" -j"$(nproc)" --target vorteel
}

publish() {
  rm -rf "$site"
  mkdir -p "$site"
  cp "$out/game/vorteel.js" "$out/game/vorteel.wasm" "$out/game/vorteel.data" web/index.html web/page.js "$site/"
  echo "Wrote the game for the web in $site"
}

build_assets
build_game
publish
