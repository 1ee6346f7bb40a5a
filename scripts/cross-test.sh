#!/usr/bin/env bash
# Cross-builds Vorteel and its tests for an ARM Linux handheld (without
# sanitizers) and runs every test under qemu-user with SDL's dummy drivers.
# The target's libraries are unpacked into a private sysroot inside the build
# tree, so nothing the native build needs is ever changed; the pictures, sounds
# and music come from the native build's generator, whose output does not depend
# on the processor. armel, Debian's ARMv5TE soft-float port, runs the tests on
# an emulated ARM926, the nearest to the console's ARM920T (no floating-point or
# vector unit): an instruction newer than the console's class stops the test.
# Usage: scripts/cross-test.sh arm64|armhf|armel
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-}
case "$arch" in
  arm64 | armhf | armel) ;;
  *) echo "usage: scripts/cross-test.sh arm64|armhf|armel" >&2; exit 2 ;;
esac
build=$PWD/build/cross-$arch
sysroot=$build/sysroot
native=build/test

# The target's headers and libraries for the game and its tests; their own
# libraries follow as dependencies.
target_packages=(libsdl1.2-compat-dev libsdl-mixer1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libgtest-dev)
# armel stands for the console: its build of the game, on SDL 1.2 itself as the
# console has it. (Debian's SDL2 for armel, which sdl12-compat and the desktop's
# pad tests load, takes ARMv6 memory barriers that an ARM926 lacks.)
build_options=()
if [ "$arch" = armel ]; then
  target_packages[0]=libsdl1.2-dev
  build_options=(-DVORTEEL_CONSOLE=ON)
fi
# The C and C++ libraries' headers come with the cross compiler.
toolchain_parts='^(libc6-dev|linux-libc-dev|libcrypt-dev|libnsl-dev|libtirpc-dev|rpcsvc-proto|libgcc-[0-9]+-dev|libstdc\+\+-[0-9]+-dev)_'

source scripts/private-apt.sh

prepare_sysroot() {
  [ -e "$sysroot/.complete" ] && return
  local apt=$build/apt
  rm -rf "$sysroot"
  echo "Fetching the $arch libraries into $sysroot"
  private_apt_init "$apt" "$arch"
  apt-get "${private_apt[@]}" install -y -qq --download-only --no-install-recommends "${target_packages[@]}" >/dev/null
  unpack_debs "$sysroot" "$toolchain_parts" "$apt"/cache/archives/*.deb
  rm -rf "$apt"
  touch "$sysroot/.complete"
}

scripts/install-dependencies.sh "cross-$arch"
prepare_sysroot

# The native build generates the assets, as ./test.sh does.
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTEEL_SANITIZE=ON >/dev/null
cmake --build "$native" -j"$(nproc)" --target assets font

cmake -S . -B "$build/game" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/cross-toolchain.cmake" -DVORTEEL_CROSS_ARCH="$arch" \
  -DVORTEEL_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTEEL_ASSET_DIR="$PWD/$native/assets" \
  "${build_options[@]}" >/dev/null
cmake --build "$build/game" -j"$(nproc)"
excluded=()
if [ "$arch" = armel ]; then
  export QEMU_CPU=arm926
  # Two tests hold the game's sheet copy to the SDL library's own blit, down to
  # the rectangle it writes back for a blit clipped away entirely at the far
  # ends of the coordinate range; SDL 1.2 itself writes back another one there
  # than sdl12-compat does, whatever the processor.
  excluded=(-E '^(SheetCopies\.(AKeyedImageLandsAsSdlDrawsIt|AnImageWithAlphaIsBlendedAsSdlBlendsIt))')
  # The blend must come out as plain ARM code where there are no vector
  # registers (it blends a pixel at a time there).
  blend=$build/game/CMakeFiles/vorteel_core.dir/$(git ls-files '*/alpha_blend.cpp').o
  code=$(arm-linux-gnueabi-objdump -d "$blend")
  vector_code='\sv[a-z0-9]+(\.[a-z0-9]+)*\s+\{?[dqs][0-9]'
  if grep -qE "$vector_code" <<<"$code"; then
    echo "The blend uses vector or floating-point registers on armel:" >&2
    grep -E "$vector_code" <<<"$code" | head >&2
    exit 1
  fi
  echo "The blend is plain ARM code: no vector or floating-point register in $(basename "$blend")."
fi
cd "$build/game"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)" --timeout 900 "${excluded[@]}"
