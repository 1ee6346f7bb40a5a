#!/usr/bin/env bash
# Builds SDL 1.2 and the libraries it brings (image, mixer, TrueType text,
# FreeType, PNG, zlib, Ogg and a Vorbis decoder) as static archives for a
# machine without glibc, from Debian 11's source tarballs, and installs them
# with their headers and pkg-config files into a prefix.
# Usage: scripts/build-media-libraries.sh MACHINE BUILD_DIR PREFIX [CMAKE_OPTION...]
#   MACHINE names the folder holding the machine's own part (MACHINE/sdl/media.cmake);
#   the options (a toolchain file, flags) go to the libraries' CMake project.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 3 ] || { echo "usage: scripts/build-media-libraries.sh MACHINE BUILD_DIR PREFIX [CMAKE_OPTION...]" >&2; exit 2; }
machine=$1 build=$2 prefix=$3
shift 3
machine_file=$PWD/$machine/sdl/media.cmake
[ -f "$machine_file" ] || { echo "No $machine_file" >&2; exit 2; }

# Debian 11's source packages; the Vorbis decoders are the machine's choice.
source_packages=(libsdl1.2 sdl-image1.2 sdl-mixer1.2 sdl-ttf2.0 freetype libpng1.6 zlib libogg libvorbisidec libvorbis)
sources=$PWD/build/media-sources

source scripts/private-apt.sh

# Only the authors' tarballs are fetched (a package's .dsc need not be there),
# each checked against the hash in Debian's signed index.
fetch_sources() {
  [ -e "$sources/.complete" ] && return
  rm -rf "$sources"
  mkdir -p "$sources/tarballs"
  private_apt_init "$sources/apt" "$(dpkg --print-architecture)" bullseye
  local package uri name size hash
  for package in "${source_packages[@]}"; do
    apt-get "${private_apt[@]}" source --print-uris -qq "$package" | grep -E "\.orig\.tar\.[a-z]+' " |
      while read -r uri name size hash; do
        /usr/lib/apt/apt-helper -o APT::Sandbox::User=root download-file "${uri//\'/}" "$sources/tarballs/$name" \
          "$hash" >/dev/null
        tar -xf "$sources/tarballs/$name" -C "$sources"
      done
  done
  rm -rf "$sources/apt"
  apply_patches
  touch "$sources/.complete"
}

# libraries/patches/NAME.patch applies to the one source folder whose name starts
# with NAME; every patch is listed in the README.
apply_patches() {
  local patch folder
  for patch in libraries/patches/*.patch; do
    folder=$(find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$(basename "$patch" .patch)*")
    patch -d "$folder" -p1 --quiet <"$patch"
  done
}

fetch_sources
cmake -S libraries -B "$build" -DCMAKE_BUILD_TYPE=Release -DMEDIA_SOURCES="$sources" \
  -DMEDIA_MACHINE_FILE="$machine_file" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --install "$build" >/dev/null
