#!/usr/bin/env bash
# Starts the console's game as its menu would, in a root laid out like the
# console's: the unpacked zip on a FAT card (/mnt/sd/vorteel, its working
# folder; a FAT image mounted with fusefat), a stand-in for the menu program at
# /usr/gp2x/gp2xmenu and a FIFO standing in for the GPIO button device. The ARM
# programs run through the kernel's binfmt_misc and qemu as an ARMv4T core, with
# SDL's dummy video and disk audio. The walk: the title, B, the instructions, B,
# then on the profile list a new profile "B" in slot 1, and again "C" in the
# same slot, the second save replacing the first on the card; then X, which ends
# the game and hands over to the menu.
# Usage: tests/gp2x/console-root-test.sh ZIP STAND_IN_MENU
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: tests/gp2x/console-root-test.sh ZIP STAND_IN_MENU" >&2; exit 2; }
zip=$(realpath "$1") menu=$(realpath "$2")
root=$(mktemp -d)
game=
trap 'finish' EXIT

finish() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
  mountpoint -q "$root/mnt/sd" && fusermount -u "$root/mnt/sd"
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
  mkfs.vfat -C "$root/card.img" 65536 >/dev/null
  fusefat -o rw+ "$root/card.img" "$root/mnt/sd" >/dev/null 2>&1 ||
    fail "cannot mount a FAT card (is /dev/fuse there?)"
  # Unpacked as a player's computer would onto FAT: names and bytes, no modes.
  python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$root/mnt/sd"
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
# Each button given is pressed in turn.
press() {
  local bit
  for bit in "$@"; do press_one "$bit"; done
}

press_one() {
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
# The profile list, then "Create New" (up from slot 1), slot 1, a name.
up=0 down=4 b=13 x=15
await "Fading In12" 60 3
press $up $b
await "Fading In12" 60 4
press $b
await "Fading In12" 60 5
press $down $b
# Back on the list, the cursor stays on "Create New".
await "Fading In12" 60 6
press $b
await "Fading In12" 60 7
press $b
await "Fading In12" 60 8
press $down $down $b
await "Fading In12" 60 9
press $x
await "gp2xmenu started in /usr/gp2x" 60
wait "$game" || fail "the game and the menu after it ended with status $?"
game=

card=$root/mnt/sd/vorteel
[ -d "$card/profiles" ] && [ -d "$card/records" ] || fail "the game made no save folders on the fresh card"
grep -q "Cannot open file" "$output" && fail "a save failed on the card"
saved=$(head -c 31 "$card/profiles/profile01.txt")
[ "$saved" = "1C$(printf '%29s' '')" ] || fail "slot 1 holds '$saved', not the second profile C"
[ "$(stat -c %s "$card/profiles/profile01.txt")" -eq 131 ] || fail "slot 1 is not a whole profile"
leftovers=$(find "$card" -name '.*.tmp')
[ -z "$leftovers" ] || fail "a save left temporary files: $leftovers"
# The menu sounds played: the disk driver wrote what was mixed.
loudest=$(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])
print(max((abs(s) for s in samples), default=0))' "$sound")
[ "$loudest" -gt 1000 ] || fail "the sound written was silent (loudest sample $loudest)"
echo "The console's game reached its title, walked its menus by the buttons, saved a profile twice over" \
  "on its FAT card, played its sounds (loudest sample $loudest) and handed over to the menu in /usr/gp2x."
