#!/usr/bin/env bash
# Writes into FOLDER what the LGPL asks of a static link of SDL: the game's own
# objects and every other archive it was linked with, a script that links them
# again against a changed libSDL.a, and SDL's complete source as it was built
# (Debian's tarball, the patch, the console's drivers and the build files).
# Usage: gp2x/package-relink.sh BUILD_DIR FOLDER   (BUILD_DIR as scripts/build-gp2x.sh left it)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: gp2x/package-relink.sh BUILD_DIR FOLDER" >&2; exit 2; }
build=$1 folder=$2
game=$build/game
mkdir -p "$folder/lib" "$folder/sdl-source"

cp "$game/CMakeFiles/vorteel.dir/app/main.cpp.obj" "$folder/main.o"
cp "$game/libvorteel_core.a" "$folder/lib/"
# The archives in the order the game's link named them.
archives=()
for word in $(cat "$game/CMakeFiles/vorteel.dir/link.txt"); do
  case "$word" in
    *.a) cp "$game/$word" "$folder/lib/" 2>/dev/null || cp "$word" "$folder/lib/"
      archives+=("lib/$(basename "$word")") ;;
  esac
done
runtime=lib/libgp2x_runtime.a
libraries=$(printf '%s ' "${archives[@]}" | sed "s| $runtime||")
cat >"$folder/relink.sh" <<SCRIPT
#!/bin/sh
# Links vorteel.gpe again from the game's objects and the archives in lib/. Put
# a changed libSDL.a (built for the same ARMv4T soft-float target with Debian's
# arm-none-eabi compiler, its sources in sdl-source/) into lib/ first.
set -e
cd "\$(dirname "\$0")"
arm-none-eabi-g++ -march=armv4t -marm -mfloat-abi=soft -static -nostartfiles -Wl,-z,noexecstack -o vorteel.gpe \\
  main.o ${libraries}-lm -Wl,--whole-archive $runtime -Wl,--no-whole-archive
SCRIPT
chmod +x "$folder/relink.sh"

cp build/media-sources/tarballs/libsdl1.2_*.orig.tar.* "$folder/sdl-source/"
cp libraries/patches/SDL-1.2.patch libraries/CMakeLists.txt "$folder/sdl-source/"
cp -r gp2x/sdl "$folder/sdl-source/gp2x-sdl"
cp -r gp2x/runtime/include "$folder/sdl-source/gp2x-runtime-include"
cat >"$folder/README.txt" <<'TEXT'
Vorteel links SDL 1.2 statically. SDL is free software under the GNU Lesser
General Public License 2.1 (../licenses/SDL.txt); so that you can run the game
with an SDL of your own, this folder holds:

  main.o, lib/       the game's own objects (lib/libvorteel_core.a) and every
                     archive it was linked with, SDL's among them (lib/libSDL.a)
  relink.sh          links vorteel.gpe again from them: replace lib/libSDL.a
                     with your build of SDL and run it (it needs Debian's
                     gcc-arm-none-eabi and libnewlib-arm-none-eabi)
  sdl-source/        SDL's source as the game was built from it: Debian's
                     tarball of SDL 1.2.15, the patch applied to it
                     (SDL-1.2.patch), the console's drivers and configuration
                     (gp2x-sdl/), the headers of the console runtime they
                     stand on (gp2x-runtime-include/) and the build's list of SDL's files
                     (CMakeLists.txt)
TEXT
