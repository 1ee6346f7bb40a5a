#!/usr/bin/env bash
# The GP2X build, proved under qemu as the console's ARMv4T core (ti925t):
# builds the zip (scripts/build-gp2x.sh), runs the console runtime's tests and
# its SDL drivers' tests, checks the programs are ones the console can run,
# relinks the game from its relink kit, starts the unpacked game in a root
# laid out like the console's, walking its menus by its buttons to the
# hand-over, runs the game's own test suite built for the console, plays every
# level to the desktop's outcome, checks the instruction counter the budget is
# measured with, and boots the game on a real kernel.
# Usage: scripts/gp2x-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 0 ] || { echo "usage: scripts/gp2x-test.sh" >&2; exit 2; }
out=$PWD/build/gp2x
started=$(date +%s)

step() { echo "== $* ($(($(date +%s) - started)) s)"; }

step "the console's build"
scripts/build-gp2x.sh
step "the runtime's tests"
scripts/gp2x-runtime-test.sh

step "the programs"
# The check reads the programs with their symbols, which tell code from data;
# the zip's vorteel.gpe is the very game, stripped.
scripts/check-gp2x-binary.sh "$out/game/vorteel" "$out/vorteel_bench"
arm-none-eabi-strip -o "$out/stripped.gpe" "$out/game/vorteel"
cmp "$out/stripped.gpe" "$out/package/vorteel/vorteel.gpe" || { echo "The zip's vorteel.gpe is not the game checked" >&2; exit 1; }

step "the relink kit"
relink=$(mktemp -d)
trap 'rm -rf "$relink"' EXIT
cp -r "$out/package/vorteel/relink/." "$relink/"
"$relink/relink.sh"
cmp "$relink/vorteel.gpe" "$out/game/vorteel" || { echo "The relink kit links another game" >&2; exit 1; }
echo "The relink kit links the very game of the zip."

step "the SDL drivers' tests"
cmake -S tests/gp2x/sdl -B "$out/sdl-test" -DCMAKE_TOOLCHAIN_FILE="$PWD/gp2x/toolchain.cmake" \
  -DGP2X_PREFIX="$out/prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/sdl-test" -j"$(nproc)"
# qemu looks for /dev/GPIO under its prefix first: a FIFO stands in for the device.
stand_in=$out/sdl-test/root
rm -rf "$stand_in"
mkdir -p "$stand_in/dev"
mkfifo "$stand_in/dev/GPIO"
QEMU_LD_PREFIX=$stand_in QEMU_CPU=ti925t SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 300 qemu-arm-static "$out/sdl-test/sdl_drivers_test"

step "the game in a console's root"
tests/gp2x/console-root-test.sh "$out/vorteel-gp2x.zip" "$out/runtime-test/stand_in_menu"
step "the game's test suite"
scripts/gp2x-suite-test.sh
step "every level as on the desktop"
scripts/gp2x-outcomes-test.sh
step "the instruction counter"
tests/arm-counter/counter-test.sh
step "on a real kernel"
scripts/gp2x-kernel-test.sh
step "every GP2X check passed"
