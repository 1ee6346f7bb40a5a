#!/usr/bin/env bash
# Proves the handheld port runs with nothing but what a device has: builds the
# zip afresh, checks what is in it, unpacks it into a bare device root (Debian
# 11's C library and SDL2 with its own dependencies, and an ARM shell), and
# starts its launcher there as the firmware would, under qemu through the
# kernel's binfmt_misc, with SDL's dummy drivers.
# Usage: scripts/port-test.sh arm64|armhf
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/private-apt.sh
source port/device-libraries.sh
arch=${1:-}
case "$arch" in
  arm64) triple=aarch64-linux-gnu qemu=aarch64 ;;
  armhf) triple=arm-linux-gnueabihf qemu=arm ;;
  *) echo "usage: scripts/port-test.sh arm64|armhf" >&2; exit 2 ;;
esac
build=$PWD/build/port-$arch
device=$build/device
ports=$device/roms/ports
highest_glibc=2.31

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

prepare_device() {
  [ -e "$device/.complete" ] && return
  rm -rf "$device"
  echo "Laying out a bare Debian 11 $arch device in $device"
  local apt=$build/device-apt
  private_apt_init "$apt" "$arch" bullseye
  apt-get "${private_apt[@]}" install -y -qq --download-only --no-install-recommends libc6 libsdl2-2.0-0 \
    busybox-static >/dev/null
  unpack_debs "$device" '^$' "$apt"/cache/archives/*.deb
  rm -rf "$apt"
  mkdir -p "$device/bin" "$device/tmp"
  touch "$device/.complete"
}

# The emulator registered with the kernel, opened once ('F'), so that it also
# starts ARM programs inside the device's root.
register_emulator() {
  local misc=/proc/sys/fs/binfmt_misc
  [ -e "$misc/register" ] || mount -t binfmt_misc binfmt_misc "$misc"
  [ -e "$misc/qemu-$qemu" ] || cat "/usr/lib/binfmt.d/qemu-$qemu.conf" >"$misc/register"
  grep -q '^enabled' "$misc/qemu-$qemu" || fail "qemu-$qemu is registered but not enabled"
  grep -q '^flags: .*F' "$misc/qemu-$qemu" || fail "qemu-$qemu is registered without its interpreter opened"
}

check_elf_files() {
  local root=$build/root file needed newest
  export LD_LIBRARY_PATH=$root/usr/lib/x86_64-linux-gnu
  local readelf=$root/usr/bin/$triple-readelf objdump=$root/usr/bin/$triple-objdump
  while read -r file; do
    for needed in $($readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      [[ "$needed" =~ ^libstdc\+\+ ]] && fail "$file needs the C++ runtime ($needed)"
      if [[ "$needed" =~ $device_libraries ]]; then
        [ -n "$(find "$device/lib/$triple" "$device/usr/lib/$triple" -maxdepth 1 -name "$needed")" ] ||
          fail "$file needs $needed, which the device root lacks"
      else
        [ -e "$ports/vorteel/libs/$needed" ] || fail "$file needs $needed, which is not in vorteel/libs"
      fi
    done
    newest=$($objdump -T "$file" | grep -o 'GLIBC_2\.[0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -1)
    [ "$(printf '%s\n%s\n' "$newest" "$highest_glibc" | sort -V | tail -1)" = "$highest_glibc" ] ||
      fail "$file needs the C library $newest"
    $objdump -T "$file" | grep -qE 'GLIBCXX_|CXXABI_' && fail "$file needs symbols of the C++ runtime"
    echo "$(basename "$file"): C library $newest at most"
  done < <(find "$ports" -type f -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; -print)
  unset LD_LIBRARY_PATH
}

check_description() {
  python3 - "$ports" <<'EOF' || fail "port.json or screenshot.png"
import json, os, struct, sys
folder = sys.argv[1]
port = json.load(open(os.path.join(folder, "port.json")))
assert port["version"] == 2 and port["name"] == "vorteel.zip", port
assert port["items"] == ["Vorteel.sh", "vorteel/"] and port["items_opt"] is None, port
for item in port["items"]:
    assert os.path.exists(os.path.join(folder, item)), item
attr = port["attr"]
for field in ("title", "desc", "inst", "genres", "porter", "image", "rtr", "runtime", "reqs"):
    assert field in attr, field
assert attr["genres"] == ["shooter"] and attr["rtr"] is True and attr["runtime"] is None and attr["reqs"] == []
assert os.path.exists(os.path.join(folder, attr["image"])), attr["image"]
png = open(os.path.join(folder, "screenshot.png"), "rb").read()
assert png[:8] == b"\x89PNG\r\n\x1a\n" and png[12:16] == b"IHDR", "not a PNG"
assert struct.unpack(">II", png[16:24]) == (640, 480), struct.unpack(">II", png[16:24])
print("port.json and a 640x480 screenshot.png")
EOF
}

check_sizes() {
  local libs zip
  libs=$(du -sb "$ports/vorteel/libs" | cut -f1)
  zip=$(stat -c %s "$build/vorteel.zip")
  echo "vorteel/libs: $libs bytes; vorteel.zip: $zip bytes"
  [ "$libs" -le 5000000 ] || fail "vorteel/libs is larger than 5 MB"
  [ "$zip" -le 16000000 ] || fail "vorteel.zip is larger than 16 MB"
}

# Starts the launcher in the device root, as `sh Vorteel.sh`, with nothing of
# this machine's environment; waits for the title screen and ends the game with
# SIGTERM. Returns the game's exit status.
start_on_device() {
  local log=$ports/vorteel/log.txt pid status
  rm -f "$log"
  env -i PATH=/bin:/usr/bin HOME=/roms SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$(command -v chroot)" "$device" /bin/sh /roms/ports/Vorteel.sh &
  pid=$!
  for _ in $(seq 1800); do
    grep -qs "Entering Title Screen" "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if grep -qs "Entering Title Screen" "$log"; then
    echo "The game reached its title screen on the device."
    tr '\0' '\n' <"/proc/$pid/environ" >"$build/game-environment"
  else
    fail "the game did not reach its title screen"
    cat "$log" 2>/dev/null || true
  fi
  kill -TERM "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  return "$status"
}

check_saves_laid_out() {
  local slot
  for slot in 1 2 3 4 5; do
    [ -f "$ports/vorteel/profiles/profile0$slot.txt" ] || fail "profile slot $slot was not laid out"
  done
  [ -d "$ports/vorteel/records" ] || fail "the records folder was not laid out"
}

start=$(date +%s)
scripts/install-dependencies.sh port
# The zip from a clean port build: only the fetched and built libraries are kept.
rm -rf "$build/game" "$build/package" "$build/vorteel.zip"
scripts/build-port.sh "$arch"
prepare_device
register_emulator

rm -rf "$device/roms" "$device/opt"
mkdir -p "$ports"
unzip -q "$build/vorteel.zip" -d "$ports"
# The device's shell and its commands.
chroot "$device" /bin/busybox --install -s /bin

check_elf_files
check_description
check_sizes

status=0
start_on_device || status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM"
check_saves_laid_out

expect_setting() {
  grep -qxF "$1" "$build/game-environment" || fail "the game was started without $1"
}
expect_setting "LD_LIBRARY_PATH=/roms/ports/vorteel/libs"
expect_setting "SDL12COMPAT_USE_GAME_CONTROLLERS=1"
expect_setting "VORTEEL_FULLSCREEN=1"
expect_setting "SDL12COMPAT_SCALE_METHOD=nearest"

# A firmware with PortMaster's helpers hands the launcher the device's pad mapping.
mapping="190000004b4800000011000000010000,Test Pad,a:b0,b:b1,back:b8,start:b9,platform:Linux,"
mkdir -p "$device/opt/system/Tools/PortMaster"
cat >"$device/opt/system/Tools/PortMaster/control.txt" <<EOF
directory=roms
get_controls() {
  sdl_controllerconfig="$mapping"
}
EOF

# A player's save survives the next start.
saved="1PORT TEST$(printf '%21s' '')33333333333$(printf '%089d' 0)"
printf '%s' "$saved" >"$ports/vorteel/profiles/profile01.txt"
status=0
start_on_device || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status on SIGTERM"
[ "$(cat "$ports/vorteel/profiles/profile01.txt")" = "$saved" ] || fail "the second start changed a save"
expect_setting "SDL_GAMECONTROLLERCONFIG=$mapping"
rm -rf "$device/opt"

echo "Port test took $(($(date +%s) - start)) s."
if [ "$failures" -ne 0 ]; then
  echo "$failures port checks failed."
  exit 1
fi
echo "Every port check passed."
