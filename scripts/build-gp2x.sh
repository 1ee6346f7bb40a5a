#!/usr/bin/env bash
# Builds the game for the GP2X itself: build/gp2x/vorteel-gp2x.zip holds one
# folder, vorteel/, to unpack onto the SD card: vorteel.gpe (the game, a static
# ARMv4T program for the console's old ARM ABI, which the console's menu
# starts), its pictures, sounds, music and font beside it, the licence of every
# component linked in, and what a player needs to relink the game against a
# changed SDL (relink/). The console's build of the benchmark stays at
# build/gp2x/vorteel_bench.
#
# Everything is built with Debian's arm-none-eabi compiler over newlib and the
# console's own system-call layer (gp2x/runtime); SDL 1.2 and its libraries come
# from Debian 11's source tarballs (scripts/build-media-libraries.sh). The
# tarballs are kept in build/media-sources between runs.
# Usage: scripts/build-gp2x.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 0 ] || { echo "usage: scripts/build-gp2x.sh (it takes no arguments)" >&2; exit 2; }
out=$PWD/build/gp2x
prefix=$out/prefix
native=$out/native
folder=$out/package/vorteel
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$PWD/gp2x/toolchain.cmake" -DGP2X_PREFIX="$prefix")

scripts/install-dependencies.sh gp2x

# The pictures, sounds and music come from the generator built for this machine:
# its output does not depend on the processor.
build_assets() {
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DVORTEEL_TESTS=OFF >/dev/null
  cmake --build "$native" -j"$(nproc)" --target assets font
}

build_game() {
  scripts/build-media-libraries.sh gp2x "$out/libraries" "$prefix" "${toolchain[@]}"
  cmake -S . -B "$out/game" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release -DVORTEEL_CONSOLE=ON -DVORTEEL_TESTS=OFF \
    -DVORTEEL_BENCH=ON -DVORTEEL_ASSET_DIR="$native/assets" >/dev/null
  cmake --build "$out/game" -j"$(nproc)" --target vorteel vorteel_bench
  # A new inode: a benchmark still running keeps the program it started with.
  cp "$out/game/bench/vorteel_bench" "$out/vorteel_bench.new"
  mv "$out/vorteel_bench.new" "$out/vorteel_bench"
}

package() {
  rm -rf "$out/package"
  mkdir -p "$folder"
  arm-none-eabi-strip -o "$folder/vorteel.gpe" "$out/game/vorteel"
  for assets in fonts sprites backgrounds sounds music; do
    cp -R "$native/assets/$assets" "$folder/"
  done
  # The console's menu shows the picture of the same name beside a program.
  cp "$native/assets/icons/hicolor/32x32/apps/vorteel.png" "$folder/vorteel.png"
  gp2x/package-licences.sh "$folder/licenses"
  gp2x/package-relink.sh "$out" "$folder/relink"
  rm -f "$out/vorteel-gp2x.zip"
  (cd "$out/package" && zip -qr -X "$out/vorteel-gp2x.zip" vorteel)
  echo "Wrote $out/vorteel-gp2x.zip"
}

build_assets
build_game
package
