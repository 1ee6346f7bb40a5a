#!/usr/bin/env bash
# Writes into FOLDER the licence of every component linked into the console's
# game, one file each, from the source tarballs it was built from
# (build/media-sources) and from Debian's packages of the compiler's libraries,
# and the font's.
# Usage: gp2x/package-licences.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: gp2x/package-licences.sh FOLDER" >&2; exit 2; }
folder=$1
sources=build/media-sources
mkdir -p "$folder"

# The licence file of the one source folder starting with $1, as $2.
from_source() {
  local found
  found=$(find "$sources" -mindepth 2 -maxdepth 3 -path "$sources/$1*/$2" | head -1)
  [ -s "$found" ] || { echo "No licence $2 in $sources/$1*" >&2; exit 1; }
  cp "$found" "$folder/$3"
}

from_source SDL-1.2 COPYING SDL.txt
from_source SDL_image-1.2 COPYING SDL_image.txt
from_source SDL_mixer-1.2 COPYING SDL_mixer.txt
from_source SDL_ttf-2.0 COPYING SDL_ttf.txt
from_source freetype-2 docs/FTL.TXT freetype.txt
from_source libpng-1.6 LICENSE libpng.txt
# zlib's licence is the last part of its README.
from_source zlib-1.2 README zlib.txt
from_source libogg-1.3 COPYING libogg.txt
from_source libvorbisidec- COPYING tremor.txt
cp /usr/share/doc/libnewlib-arm-none-eabi/copyright "$folder/newlib.txt"
cp /usr/share/doc/libstdc++-arm-none-eabi-newlib/copyright "$folder/libstdc++.txt"
cp /usr/share/doc/gcc-arm-none-eabi/copyright "$folder/libgcc.txt"
cp /usr/share/doc/fonts-ocr-a/copyright "$folder/xirod.ttf.txt"
