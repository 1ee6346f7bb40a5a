#!/usr/bin/env bash
# Starts the console's game as its menu would, in a root laid out like the
# console's: the unpacked zip on the card (/mnt/sd/vorteel, its working
# folder), a stand-in for the menu program at /usr/gp2x/gp2xmenu and a FIFO
# standing in for the GPIO button device. The ARM programs run through the
# kernel's binfmt_misc and qemu as an ARMv4T core, with SDL's dummy video and
# disk audio. The walk: the title, B, the instructions, B, the profile list, a
# move down, then X, which ends the game and hands over to the menu.
# Usage: tests/gp2x/console-root-test.sh ZIP STAND_IN_MENU
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: tests/gp2x/console-root-test.sh ZIP STAND_IN_MENU" >&2; exit 2; }
zip=$(realpath "$1") menu=$(realpath "$2")
root=$(mktemp -d)
game=
trap 'finish' EXIT

finish() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
  rm -rf "$root"
}

fail() {
  echo "console root: $*" >&2
  echo "--- the game's output:" >&2
  cat "$output" >&2 || true
  exit 1
}

# qemu registered as the interpreter of ARM programs, opened once ('F') so that
# it also serves programs inside the root.
register_qemu() {
  local misc=/proc/sys/fs/binfmt_misc
  [ -e "$misc/register" ] || mount -t binfmt_misc binfmt_misc "$misc"
  [ -e "$misc/qemu-arm" ] || cat /usr/lib/binfmt.d/qemu-arm.conf >"$misc/register"
}

lay_out_root() {
  mkdir -p "$root/mnt/sd" "$root/usr/gp2x" "$root/dev" "$root/tmp"
  unzip -q "$zip" -d "$root/mnt/sd"
  cp "$menu" "$root/usr/gp2x/gp2xmenu"
  mkfifo "$root/dev/GPIO"
  output=$root/tmp/output.txt
  sound=$root/tmp/sound.raw
}

# The game's own folder as its working folder, nothing of ours in its
# environment but the emulated core and SDL's off-screen drivers.
start_game() {
  env -i QEMU_CPU=ti925t SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/sound.raw \
    SDL_DISKAUDIODELAY=1 python3 -c '
import os, sys
os.chroot(sys.argv[1])
os.chdir("/mnt/sd/vorteel")
os.execv("/mnt/sd/vorteel/vorteel.gpe", ["/mnt/sd/vorteel/vorteel.gpe"])' "$root" >"$output" 2>&1 &
  game=$!
}

# Waits up to $2 seconds for the game's output to hold $1 $3 times (once by default).
await() {
  local text=$1 seconds=$2 times=${3:-1}
  for _ in $(seq $((seconds * 10))); do
    [ "$(grep -o -- "$text" "$output" | wc -l)" -ge "$times" ] && return 0
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  fail "no '$text' (${times}x) within $seconds s"
}

# One button held, then released: a word with its bit, then a word of none.
press() {
  local bit=$1 word
  word=$((1 << bit))
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((word & 255)) $((word >> 8 & 255)) $((word >> 16 & 255)) \
    $((word >> 24 & 255)))" >&3
  sleep 0.3
  printf '\x00\x00\x00\x00' >&3
  sleep 0.3
}

register_qemu
lay_out_root
start_game
# Read and write, so that opening never waits for the game to open its end.
exec 3<>"$root/dev/GPIO"
await "Entering Title Screen" 120
await "Fading In12" 60
press 13
await "Leaving Title Screen" 60
await "Fading In12" 60 2
press 13
await "Fading In12" 60 3
press 4
press 15
await "gp2xmenu started in /usr/gp2x" 60
wait "$game" || fail "the game and the menu after it ended with status $?"
game=

[ -d "$root/mnt/sd/vorteel/profiles" ] && [ -d "$root/mnt/sd/vorteel/records" ] ||
  fail "the game made no save folders on the fresh card"
# The menu sounds played: the disk driver wrote what was mixed.
loudest=$(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])
print(max((abs(s) for s in samples), default=0))' "$sound")
[ "$loudest" -gt 1000 ] || fail "the sound written was silent (loudest sample $loudest)"
echo "The console's game reached its title, walked its menus by the buttons, played its sounds" \
  "(loudest sample $loudest) and handed over to the menu in /usr/gp2x."
