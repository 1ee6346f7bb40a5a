#!/usr/bin/env bash
# The game's own test suite (tests/) built for the GP2X, the console's variant
# of the game over newlib and gp2x/runtime, and run through ctest under qemu as
# the console's ARMv4T core (ti925t) with SDL's dummy drivers. The tests start
# the game and other ARM programs as child processes through the same emulator.
# Usage: scripts/gp2x-suite-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 0 ] || { echo "usage: scripts/gp2x-suite-test.sh (it takes no arguments)" >&2; exit 2; }
out=$PWD/build/gp2x
prefix=$out/prefix
suite=$out/suite
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$PWD/gp2x/toolchain.cmake" -DGP2X_PREFIX="$prefix")
export QEMU_CPU=ti925t

# The media libraries, our runtime and the assets, as the console's build has them.
scripts/build-gp2x.sh

# GoogleTest as Debian ships its source, for a target with no pthreads and no
# POSIX regular expressions. The flags of a configuration go after the
# toolchain's machine flags, which CMAKE_CXX_FLAGS itself would replace.
cmake -S /usr/src/googletest -B "$out/gtest" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release \
  -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG -DGTEST_HAS_POSIX_RE=0" \
  -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$out/gtest" -j"$(nproc)"
cmake --install "$out/gtest" >/dev/null

# The emulator starts the tests (and lists them for ctest), and the tests start
# the game through it.
cmake -S . -B "$suite" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTEEL_CONSOLE=ON \
  -DVORTEEL_TESTS=ON -DVORTEEL_ASSET_DIR="$out/native/assets" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="env;QEMU_CPU=$QEMU_CPU;qemu-arm-static" >/dev/null
cmake --build "$suite" -j"$(nproc)"

# Two tests hold the game's sheet copy to the SDL library's own blit, down to
# the rectangle it writes back for a blit clipped away entirely at the far ends
# of the coordinate range; SDL 1.2 itself, which the console has, writes back
# another one there than sdl12-compat does, whatever the processor. The tests
# that need the desktop's pad layout or its display check skip themselves in
# the console's variant.
excluded='^SheetCopies\.(AKeyedImageLandsAsSdlDrawsIt|AnImageWithAlphaIsBlendedAsSdlBlendsIt)'
cd "$suite"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)" --timeout 900 -E "$excluded"
