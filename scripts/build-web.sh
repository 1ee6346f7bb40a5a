#!/usr/bin/env bash
# Builds the game for the web, with Debian's emscripten. For now its first
# part: SDL 1.2 and its libraries (image, mixer, TrueType text, FreeType, PNG,
# zlib, Ogg and libvorbis) from Debian 11's source tarballs, as WebAssembly
# archives with their headers and pkg-config files in build/web/prefix
# (scripts/build-media-libraries.sh, with the web's part from web/sdl). The
# tarballs are kept in build/media-sources between runs.
# Usage: scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 0 ] || { echo "usage: scripts/build-web.sh (it takes no arguments)" >&2; exit 2; }
out=$PWD/build/web
prefix=$out/prefix

scripts/install-dependencies.sh web

# Debian's emcc runs its JavaScript tools with node, which finds their modules
# (acorn) only in Debian's folder for them.
export NODE_PATH=/usr/share/nodejs
# The toolchain file is passed straight to the shared script's CMake call,
# rather than running the script under emcmake: emcmake only appends this same
# option (and a node emulator, which nothing here runs) to its command line.
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake")

scripts/build-media-libraries.sh web "$out/libraries" "$prefix" "${toolchain[@]}"
echo "Installed the web's media libraries in $prefix"
