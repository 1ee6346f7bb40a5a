#!/usr/bin/env bash
# Builds the ready-to-copy folder for today's ARM Linux handhelds and zips it:
# build/port-ARCH/vorteel.zip, to be unpacked into the firmware's ports folder.
#
# A handheld brings its C library (2.31 or newer) and SDL2; everything else the
# game needs travels in vorteel/libs. So the game is built with Debian 11's own
# cross compiler, against Debian 11's libraries (C library 2.31), with the C++
# runtime linked in. The compiler and the target's libraries are fetched with an
# apt state of its own and unpacked into build/port-ARCH/root, which is kept
# between runs (delete it to fetch and build afresh): the machine's own packages
# are never touched.
# Usage: scripts/build-port.sh arm64|armhf
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/private-apt.sh
source port/device-libraries.sh
arch=${1:-}
case "$arch" in
  arm64) triple=aarch64-linux-gnu ;;
  armhf) triple=arm-linux-gnueabihf ;;
  *) echo "usage: scripts/build-port.sh arm64|armhf" >&2; exit 2 ;;
esac
source=$PWD
build=$PWD/build/port-$arch
root=$build/root
native=$PWD/build/port-native
glibc=2.31
jobs=$(nproc)

# The compiler, and the libraries the game links against, from Debian 11.
compiler_packages=("g++-10-$triple")
# The sound layer's formats (WAV is built in; Ogg Vorbis) and the font layer
# from Debian 11. The image layer is Debian 11's as it is: it links the JPEG,
# TIFF and WebP decoders.
library_packages=(libogg0 libogg-dev libvorbis0a libvorbisfile3 libvorbisenc2 libvorbis-dev
  libsdl-ttf2.0-0 libsdl-ttf2.0-dev libsdl-image1.2 libsdl-image1.2-dev
  libpng16-16 zlib1g libjpeg62-turbo libtiff5 libwebp6 libjbig0 liblzma5 libzstd1 libdeflate0)
# The SDL 1.2 layer on top of the device's SDL2 came after Debian 11.
compat_packages=(libsdl1.2-compat libsdl1.2-compat-shim libsdl1.2-compat-dev)
# The build machine has these programs' libraries itself.
host_runtime='^(libc6|libstdc\+\+6|libgcc-s1|zlib1g|libcrypt1|gcc-10-base|libgmp10|libmpfr6|libmpc3|libisl23)_[^_]*_amd64\.deb$'
# Sources of the libraries built here with only what the game needs (Debian 11's
# mixer source cannot be fetched here; Debian 12's is the same 1.2.12).
source_packages=(freetype/bullseye sdl-mixer1.2/bookworm)

toolchain_env() {
  export PATH=$root/usr/bin:$PATH
  export LD_LIBRARY_PATH=$root/usr/lib/x86_64-linux-gnu
}

prepare_root() {
  [ -e "$root/.complete" ] && return
  rm -rf "$root" "$build/sources"
  echo "Fetching Debian 11's $arch compiler and libraries into $root"
  local apt=$build/apt
  private_apt_init "$apt" "amd64,$arch" bullseye bookworm
  apt-get "${private_apt[@]}" install -y -qq --download-only --no-install-recommends "${compiler_packages[@]}" >/dev/null
  (cd "$apt/cache/archives" &&
    apt-get "${private_apt[@]}" download -qq "${library_packages[@]/%/:$arch}" \
      "${compat_packages[@]/%/:$arch\/bookworm}" >/dev/null)
  unpack_debs "$root" "$host_runtime" "$apt"/cache/archives/*.deb
  mkdir -p "$build/sources"
  (cd "$build/sources" && apt-get "${private_apt[@]}" source -qq "${source_packages[@]}" >/dev/null)
  rm -rf "$apt"
  # sdl12-compat was built against a newer C library, for which dlopen moved
  # into libc.so.6; the game links libdl.so.2, where older ones keep it.
  python3 port/lower-dl-versions.py "$root/usr/lib/$triple/sdl12-compat/libSDL-1.2.so.0" "$glibc"
  touch "$root/.complete"
}

# configure runs with Debian 11's compiler against the root; libraries go into
# the root's /usr, where pkg-config and the game's build find them.
configure_for_target() {
  CC="$triple-gcc-10 --sysroot=$root" CFLAGS="-O2" PKG_CONFIG_SYSROOT_DIR=$root \
    PKG_CONFIG_LIBDIR=$root/usr/lib/$triple/pkgconfig:$root/usr/share/pkgconfig \
    ./configure --host="$triple" --prefix=/usr --libdir="/usr/lib/$triple" --disable-static "$@" >/dev/null
}

# FreeType for one TrueType font: no compressed fonts, no shaping.
build_freetype() {
  [ -e "$root/.freetype" ] && return
  local dir
  dir=$(find "$build/sources" -maxdepth 1 -type d -name 'freetype-*' | head -1)
  (cd "$dir" && configure_for_target --without-zlib --without-bzip2 --without-png --without-harfbuzz \
    --without-brotli && make -j"$jobs" >/dev/null && make install DESTDIR="$root" >/dev/null)
  touch "$root/.freetype"
}

# SDL_mixer with WAV and Ogg Vorbis only.
build_mixer() {
  [ -e "$root/.mixer" ] && return
  local dir
  dir=$(find "$build/sources" -maxdepth 1 -type d -name 'sdl-mixer1.2-*' | head -1)
  # Its build scripts are older than 64-bit ARM, as Debian's own build knows.
  cp /usr/share/misc/config.sub /usr/share/misc/config.guess "$dir/build-scripts/"
  (cd "$dir" && configure_for_target --disable-sdltest --enable-music-wave \
    --enable-music-ogg --disable-music-ogg-shared --disable-music-mod --disable-music-mod-shared \
    --disable-music-mod-modplug --disable-music-midi --disable-music-timidity-midi \
    --disable-music-native-midi --disable-music-fluidsynth-midi --disable-music-mp3 --disable-music-mp3-mad-gpl \
    --disable-music-flac --disable-smpegtest &&
    make -j"$jobs" install-hdrs install-lib DESTDIR="$root" >/dev/null)
  touch "$root/.mixer"
}

build_game() {
  cmake -S . -B "$build/game" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/port-toolchain.cmake" \
    -DVORTEEL_CROSS_ARCH="$arch" -DVORTEEL_SYSROOT="$root" -DCMAKE_BUILD_TYPE=Release -DVORTEEL_TESTS=OFF \
    -DVORTEEL_ASSET_DIR="$native/assets" >/dev/null
  cmake --build "$build/game" -j"$jobs" --target vorteel
}

# The pictures, sounds and music from the generator, built for this machine, and
# the screenshot from the game itself in play.
build_native() {
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DVORTEEL_TESTS=OFF -DVORTEEL_BENCH=ON >/dev/null
  cmake --build "$native" -j"$jobs" --target assets font vorteel_bench
}

# Copies what an ELF file needs from the root into libs/, and what those need in
# turn; the device's own C library and SDL2 stay behind.
bring_libraries() {
  local file=$1 libs=$2 needed path
  for needed in $($triple-readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    [[ "$needed" =~ $device_libraries ]] && continue
    [ -e "$libs/$needed" ] && continue
    path=$(find "$root/usr/lib/$triple" "$root/lib/$triple" -name "$needed" | head -1)
    [ -n "$path" ] || { echo "$needed, needed by $file, is not in the root" >&2; exit 1; }
    cp -L "$path" "$libs/$needed"
    chmod 644 "$libs/$needed"
    $triple-strip --strip-unneeded "$libs/$needed"
    bring_libraries "$libs/$needed" "$libs"
  done
}

package() {
  local folder=$build/package
  rm -rf "$folder" "$build/vorteel.zip"
  mkdir -p "$folder/vorteel/libs"
  cp port/Vorteel.sh port/port.json port/README.md "$folder/"
  chmod +x "$folder/Vorteel.sh"
  $triple-strip -o "$folder/vorteel/vorteel" "$build/game/vorteel"
  cp scripts/lay-out-runtime.sh "$folder/vorteel/"
  cp -R "$native/assets" "$folder/vorteel/data"
  # sdl12-compat opens the device's SDL2 itself, at run time.
  bring_libraries "$folder/vorteel/vorteel" "$folder/vorteel/libs"
  port/take-screenshot.sh "$native" "$folder/screenshot.png"
  (cd "$folder" && zip -q -r -X "$build/vorteel.zip" Vorteel.sh vorteel port.json README.md screenshot.png)
  echo "Wrote $build/vorteel.zip ($(du -k "$build/vorteel.zip" | cut -f1) KiB; libs $(du -sk "$folder/vorteel/libs" | cut -f1) KiB)"
}

scripts/install-dependencies.sh port
mkdir -p "$build"
prepare_root
toolchain_env
build_freetype
build_mixer
build_native
build_game
package
