#!/usr/bin/env bash
# Builds the one zip for today's ARM Linux handhelds, 64-bit (aarch64) and 32-bit
# (armhf) side by side in one game folder: build/port-package/vorteel.zip, to be
# unpacked into the firmware's ports folder.
#
# A handheld brings its C library (2.31 or newer) and SDL2; everything else the
# game needs travels in vorteel/libs.ARCH. So the game is built with Debian 11's
# own cross compiler, against Debian 11's libraries (C library 2.31), with the C++
# runtime linked in. The compiler and the target's libraries are fetched with an
# apt state of its own and unpacked into build/port-ARCH/root, which is kept
# between runs (delete it to fetch and build afresh): the machine's own packages
# are never touched.
# Usage: scripts/build-port.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/private-apt.sh
source port/device-libraries.sh
[ $# -eq 0 ] || { echo "usage: scripts/build-port.sh (it builds both architectures into one zip)" >&2; exit 2; }
source=$PWD
native=$PWD/build/port-native
package=$PWD/build/port-package
folder=$package/folder
glibc=2.31
jobs=$(nproc)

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

# The names the ports system gives the architectures, and the cross tools'.
set_architecture() {
  arch=$1
  case "$arch" in
    arm64) triple=aarch64-linux-gnu device_arch=aarch64 ;;
    armhf) triple=arm-linux-gnueabihf device_arch=armhf ;;
  esac
  build=$PWD/build/port-$arch
  root=$build/root
}

toolchain_env() {
  export PATH=$root/usr/bin:$PATH
  export LD_LIBRARY_PATH=$root/usr/lib/x86_64-linux-gnu
}

# Unpacks the fetched packages into the root and keeps, for each, the list of its
# files (root/.packages/NAME.list), so a bundled library's licence can be found.
unpack_with_lists() {
  local deb name
  mkdir -p "$root/.packages"
  for deb in "$@"; do
    [[ "$(basename "$deb")" =~ $host_runtime ]] && continue
    name=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$root/.packages/$name.list"
  done
  unpack_debs "$root" "$host_runtime" "$@"
}

prepare_root() {
  # A root from before the package lists and the list of rewritten libraries is fetched afresh.
  [ -e "$root/.complete" ] && [ -e "$root/.rewritten" ] && return
  rm -rf "$root" "$build/sources"
  # The compiler, and the libraries the game links against, from Debian 11.
  echo "Fetching Debian 11's $arch compiler and libraries into $root"
  local apt=$build/apt
  private_apt_init "$apt" "amd64,$arch" bullseye bookworm
  apt-get "${private_apt[@]}" install -y -qq --download-only --no-install-recommends "g++-10-$triple" >/dev/null
  (cd "$apt/cache/archives" &&
    apt-get "${private_apt[@]}" download -qq "${library_packages[@]/%/:$arch}" \
      "${compat_packages[@]/%/:$arch\/bookworm}" >/dev/null)
  unpack_with_lists "$apt"/cache/archives/*.deb
  mkdir -p "$build/sources"
  (cd "$build/sources" && apt-get "${private_apt[@]}" source -qq "${source_packages[@]}" >/dev/null)
  rm -rf "$apt"
  # sdl12-compat was built against a newer C library, for which dlopen moved
  # into libc.so.6; the game links libdl.so.2, where older ones keep it. The
  # libraries rewritten are named in root/.rewritten for the port's test.
  local library=$root/usr/lib/$triple/sdl12-compat/libSDL-1.2.so.0
  python3 port/lower-dl-versions.py "$library" "$glibc"
  basename "$library" >"$root/.rewritten"
  touch "$root/.complete"
}

# configure runs with Debian 11's compiler against the root, with the hardening
# Debian builds its own libraries with; libraries go into the root's /usr, where
# pkg-config and the game's build find them.
configure_for_target() {
  CC="$triple-gcc-10 --sysroot=$root" CFLAGS="-O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2" \
    LDFLAGS="-Wl,-z,relro -Wl,-z,now" PKG_CONFIG_SYSROOT_DIR=$root \
    PKG_CONFIG_LIBDIR=$root/usr/lib/$triple/pkgconfig:$root/usr/share/pkgconfig \
    ./configure --host="$triple" --prefix=/usr --libdir="/usr/lib/$triple" --disable-static "$@" >/dev/null
}

# A library built here from a source package takes that package's copyright file
# as its licence: root/.built/LIBRARY names it.
note_built() {
  local library=$1 dir=$2
  mkdir -p "$root/.built"
  echo "$dir/debian/copyright" >"$root/.built/$library"
}

# FreeType for one TrueType font: no compressed fonts, no shaping.
build_freetype() {
  [ -e "$root/.freetype" ] && return
  local dir
  dir=$(find "$build/sources" -maxdepth 1 -type d -name 'freetype-*' | head -1)
  (cd "$dir" && configure_for_target --without-zlib --without-bzip2 --without-png --without-harfbuzz \
    --without-brotli && make -j"$jobs" >/dev/null && make install DESTDIR="$root" >/dev/null)
  note_built libfreetype.so.6 "$dir"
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
  note_built libSDL_mixer-1.2.so.0 "$dir"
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

# The licence of a file taken from the root: its package's copyright file.
licence_of() {
  local path=$1 name list package
  name=$(basename "$path")
  if [ -e "$root/.built/$name" ]; then
    cat "$root/.built/$name"
    return
  fi
  path=$(realpath "$path")
  list=$(grep -lxF "${path#"$root"}" "$root"/.packages/*.list | head -1) ||
    { echo "No package of the root holds $path" >&2; exit 1; }
  package=$(basename "$list" .list)
  echo "$root/usr/share/doc/$package/copyright"
}

# Copies what an ELF file needs from the root into libs/, and what those need in
# turn, each with its licence in licenses/; the device's own C library and SDL2
# stay behind.
bring_libraries() {
  local file=$1 libs=$2 needed path licence
  for needed in $($triple-readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    [[ "$needed" =~ $device_libraries ]] && continue
    [ -e "$libs/$needed" ] && continue
    path=$(find "$root/usr/lib/$triple" "$root/lib/$triple" -name "$needed" | head -1)
    [ -n "$path" ] || { echo "$needed, needed by $file, is not in the root" >&2; exit 1; }
    cp -L "$path" "$libs/$needed"
    chmod 644 "$libs/$needed"
    $triple-strip --strip-unneeded "$libs/$needed"
    licence=$(licence_of "$path")
    [ -s "$licence" ] || { echo "$needed: its licence $licence is missing" >&2; exit 1; }
    cp -L "$licence" "$folder/vorteel/licenses/$needed.txt"
    bring_libraries "$libs/$needed" "$libs"
  done
}

# One architecture's game and libraries, and the list of the libraries the
# version rewrite touched, for the test.
package_architecture() {
  local libs=$folder/vorteel/libs.$device_arch rewritten
  mkdir -p "$libs"
  $triple-strip -o "$folder/vorteel/vorteel.$device_arch" "$build/game/vorteel"
  # sdl12-compat opens the device's SDL2 itself, at run time.
  bring_libraries "$folder/vorteel/vorteel.$device_arch" "$libs"
  while read -r rewritten; do
    if [ -e "$libs/$rewritten" ]; then echo "vorteel/libs.$device_arch/$rewritten"; fi
  done <"$root/.rewritten" >>"$package/rewritten.txt"
}

# Builds one architecture, in a shell of its own: the cross tools go first on PATH.
build_architecture() (
  local started
  started=$(date +%s)
  set_architecture "$1"
  mkdir -p "$build"
  prepare_root
  toolchain_env
  build_freetype
  build_mixer
  build_game
  package_architecture
  echo "The $arch game and its libraries took $(($(date +%s) - started)) s."
)

scripts/install-dependencies.sh port
started=$(date +%s)
rm -rf "$package"
mkdir -p "$folder/vorteel/licenses"
: >"$package/rewritten.txt"
build_native
echo "The pictures, sounds, music and screenshot's benchmark took $(($(date +%s) - started)) s."
build_architecture arm64
build_architecture armhf

# The launcher, the catalogue's entries and the pictures, sounds, music and font
# once for both: a newer zip unpacked over an older folder replaces them, and
# never holds the saves.
cp port/Vorteel.sh port/port.json port/gameinfo.xml port/README.md "$folder/"
chmod +x "$folder/Vorteel.sh"
for assets in fonts sprites backgrounds sounds music; do
  cp -R "$native/assets/$assets" "$folder/vorteel/"
done
cp /usr/share/doc/fonts-ocr-a/copyright "$folder/vorteel/licenses/$(basename "$folder"/vorteel/fonts/*.ttf).txt"
port/take-screenshot.sh "$native" "$folder/screenshot.png"
cp "$folder/screenshot.png" "$folder/vorteel/screenshot.png"
(cd "$folder" && zip -q -r -X "$package/vorteel.zip" Vorteel.sh gameinfo.xml port.json README.md screenshot.png vorteel)
echo "Wrote $package/vorteel.zip ($(stat -c %s "$package/vorteel.zip") bytes;" \
  "libs.aarch64 $(du -sb "$folder/vorteel/libs.aarch64" | cut -f1) bytes," \
  "libs.armhf $(du -sb "$folder/vorteel/libs.armhf" | cut -f1) bytes)"
