#!/usr/bin/env bash
# Boots a real Linux kernel under qemu-system-arm with the console build of the
# game in its initramfs, starts vorteel.gpe the way the console's menu does, and
# walks it with the console's buttons: title, instructions, the profile list,
# a level into play and back out, until it hands over to the menu. Checks the
# framebuffer at each screen against what the game draws under SDL's dummy
# video driver (and the title and instructions against their pictures), the
# captured sound of play against the host's own decode of the level's tunes,
# and that the stand-in menu ran in /usr/gp2x.
#
# The kernel is Linux 6.1 on qemu's versatilepb, an ARM926, not the console's
# Linux 2.4 on an ARM920T: this proves the game on a real kernel's
# framebuffer, OSS sound, FIFO and old-ABI system calls. The ARMv4T
# instruction-level checks are scripts/check-gp2x-binary.sh and
# scripts/gp2x-runtime-test.sh.
#
# The kernel is kept in build/gp2x/kernel between runs and rebuilt when its
# configuration changes.
# Usage: scripts/gp2x-kernel-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 0 ] || { echo "usage: scripts/gp2x-kernel-test.sh (it takes no arguments)" >&2; exit 2; }
root=$PWD
sources=$root/gp2x/kernel
work=$root/build/gp2x/kernel
package=$root/build/gp2x/package/vorteel
linux=$work/linux-source-6.1
kernel_out=$work/out
run=$work/run
walk_timeout=${GP2X_KERNEL_TEST_TIMEOUT:-420}

build_game() {
  [ -x "$package/vorteel.gpe" ] && [ -x "$root/build/gp2x/vorteel_bench" ] && [ -f "$root/build/gp2x/game/libvorteel_core.a" ] ||
    scripts/build-gp2x.sh
}

# The configuration's inputs decide whether the kept kernel still fits.
build_kernel() {
  local stamp
  stamp=$(cat /usr/src/linux-source-6.1.tar.xz.sha256 2>/dev/null || stat -c %s /usr/src/linux-source-6.1.tar.xz)
  stamp="$stamp $(sha256sum "$sources/kernel.config" | cut -d' ' -f1)"
  if [ -f "$kernel_out/arch/arm/boot/zImage" ] && [ "$(cat "$work/kernel.stamp" 2>/dev/null)" = "$stamp" ]; then
    echo "== kernel: kept from an earlier run"
    return
  fi
  echo "== kernel: building"
  rm -rf "$linux" "$kernel_out"
  mkdir -p "$work" "$kernel_out"
  tar -xf /usr/src/linux-source-6.1.tar.xz -C "$work"
  local make_kernel=(make -C "$linux" O="$kernel_out" ARCH=arm CROSS_COMPILE=arm-linux-gnueabi-)
  "${make_kernel[@]}" versatile_defconfig >/dev/null
  "$linux/scripts/kconfig/merge_config.sh" -m -O "$kernel_out" "$kernel_out/.config" "$sources/kernel.config" >/dev/null
  "${make_kernel[@]}" olddefconfig >/dev/null
  local option
  for option in FB_ARMCLCD SND_ARMAACI SND_PCM_OSS DEVTMPFS OABI_COMPAT BLK_DEV_INITRD; do
    grep -q "^CONFIG_$option=y" "$kernel_out/.config" || { echo "the kernel's configuration lost CONFIG_$option" >&2; exit 1; }
  done
  local started=$SECONDS
  "${make_kernel[@]}" -j"$(nproc)" zImage scripts_dtc >"$work/kernel-build.log" 2>&1 ||
    { tail -30 "$work/kernel-build.log" >&2; echo "the kernel did not build" >&2; exit 1; }
  echo "kernel built in $((SECONDS - started))s on $(nproc) cores"
  echo "$stamp" >"$work/kernel.stamp"
}

build_device_tree() {
  cpp -nostdinc -undef -x assembler-with-cpp -D__DTS__ -I "$linux/arch/arm/boot/dts" -I "$linux/include" \
    -I "$linux/scripts/dtc/include-prefixes" "$sources/versatile-pb-console.dts" -o "$work/console.dts"
  "$kernel_out/scripts/dtc/dtc" -q -I dts -O dtb -o "$work/versatile-pb-console.dtb" "$work/console.dts"
}

fetch_busybox() {
  [ -x "$work/busybox/bin/busybox" ] && return
  # shellcheck source=scripts/private-apt.sh
  source "$root/scripts/private-apt.sh"
  private_apt_init "$work/apt" armel
  (cd "$work/apt" && apt-get "${private_apt[@]}" download busybox-static:armel)
  rm -rf "$work/busybox"
  dpkg -x "$work/apt"/busybox-static_*_armel.deb "$work/busybox"
}

# The game's folder as on the card, with one player's profile in slot 1 (a
# health of 9 on every level, so that ten seconds of standing still in play
# end no attempt) and the other slots written empty.
lay_out_card() {
  local card=$1
  rm -rf "$card"
  mkdir -p "$card"
  cp -R "$package" "$card/vorteel"
  rm -rf "$card/vorteel/relink" "$card/vorteel/licenses"
  mkdir -p "$card/vorteel/profiles"
  printf '1%-30s3%s333333%s' PILOT 9999 "$(printf '0%.0s' $(seq 89))" >"$card/vorteel/profiles/profile01.txt"
  local slot
  for slot in 2 3 4 5; do printf 0 >"$card/vorteel/profiles/profile0$slot.txt"; done
}

# The same walk under the dummy video driver, and frames of play from the
# benchmark, run by qemu as the console's processor.
make_references() {
  local references=$run/references card=$run/reference-card
  mkdir -p "$references"
  local flags=(-march=armv4t -marm -mfloat-abi=soft -D_GNU_SOURCE -D_FILE_OFFSET_BITS=64 -O2 -std=c++20
    -isystem "$root/build/gp2x/prefix/include/gp2x-runtime" -isystem "$root/build/gp2x/prefix/include"
    -isystem "$root/build/gp2x/prefix/include/SDL" -I "$root")
  local lib=$root/build/gp2x/prefix/lib
  arm-none-eabi-g++ "${flags[@]}" -static -nostartfiles -Wl,-z,noexecstack "$sources/reference_screens.cpp" \
    -o "$run/reference_screens" "$root/build/gp2x/game/libvorteel_core.a" -lm "$lib/libSDL_mixer.a" \
    "$lib/libvorbisidec.a" "$lib/libogg.a" "$lib/libSDL_image.a" "$lib/libpng.a" "$lib/libz.a" "$lib/libSDL_ttf.a" \
    "$lib/libfreetype.a" "$lib/libSDL.a" -Wl,--whole-archive "$lib/libgp2x_runtime.a" -Wl,--no-whole-archive
  lay_out_card "$card"
  local dummy=(env -i HOME="$run" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEMU_CPU=ti925t timeout 120 qemu-arm-static)
  (cd "$card/vorteel" && "${dummy[@]}" "$run/reference_screens" "$references" >"$run/reference.log" 2>&1) ||
    { cat "$run/reference.log" >&2; echo "the dummy-driver walk failed" >&2; exit 1; }
  local frames try
  for frames in 150 400 700; do
    # About one run in six aborts as the benchmark exits under qemu-arm-static,
    # after its screenshot: a second try is allowed for that alone.
    for try in 1 2 3; do
      rm -f "$references/play-$frames.bmp"
      (cd "$card/vorteel" && "${dummy[@]}" "$root/build/gp2x/vorteel_bench" --level 2 --frames "$frames" \
        --screenshot "$references/play-$frames.bmp" >"$run/bench-$frames.log" 2>&1) && break
      [ "$try" -lt 3 ] || { cat "$run/bench-$frames.log" >&2; echo "the benchmark's frame $frames failed" >&2; exit 1; }
    done
  done
}

decode_tunes() {
  local tune
  mkdir -p "$run/tunes"
  for tune in "$package"/music/gp2x/*.ogg; do
    oggdec -Q -o "$run/tunes/$(basename "$tune" .ogg).wav" "$tune"
  done
}

make_initramfs() {
  local tree=$run/initramfs
  rm -rf "$tree"
  mkdir -p "$tree"/{bin,sbin,usr/bin,usr/sbin,usr/gp2x,proc,sys,dev,tmp,test,mnt/sd}
  cp "$work/busybox/bin/busybox" "$tree/bin/busybox"
  install -m 755 "$sources/init" "$tree/init"
  install -m 755 "$sources/gp2xmenu" "$tree/usr/gp2x/gp2xmenu"
  install -m 755 "$sources/feed-buttons" "$tree/test/feed-buttons"
  lay_out_card "$tree/mnt/sd"
  (cd "$tree" && find . | cpio -o -H newc --quiet | gzip -1) >"$run/initramfs.cpio.gz"
}

write_settings() {
  local refs=$run/references
  python3 - "$run" "$package" "$walk_timeout" <<'EOF'
import json, sys, glob, os
run, package, timeout = sys.argv[1], sys.argv[2], int(sys.argv[3])
refs = os.path.join(run, "references")
json.dump({
    "work": os.path.join(run, "shots"), "console": os.path.join(run, "console.log"),
    "monitor": os.path.join(run, "monitor.sock"), "control": os.path.join(run, "control.sock"),
    "wav": os.path.join(run, "sound.wav"), "qemu_exited": os.path.join(run, "qemu.exited"),
    "timeout": timeout,
    "references": {
        "title": os.path.join(package, "sprites/splash1.bmp"),
        "title-dummy": os.path.join(refs, "title-dummy.bmp"),
        "instructions": os.path.join(package, "backgrounds/inst1.bmp"),
        "profiles": os.path.join(refs, "profiles.bmp"),
        "profiles-again": os.path.join(refs, "profiles-again.bmp"),
        "levels": os.path.join(refs, "levels.bmp"),
        "play": sorted(glob.glob(os.path.join(refs, "play-*.bmp"))),
    },
    "tunes": sorted(glob.glob(os.path.join(run, "tunes", "*.wav"))),
}, open(os.path.join(run, "settings.json"), "w"), indent=1)
EOF
}

boot_and_walk() {
  rm -f "$run"/{console.log,sound.wav,monitor.sock,control.sock,qemu.exited}
  rm -rf "$run/shots"
  mkdir -p "$run/shots"
  : >"$run/console.log"
  (
    timeout "$((walk_timeout + 60))" qemu-system-arm -M versatilepb -m 256M -display none -no-reboot \
      -kernel "$kernel_out/arch/arm/boot/zImage" -dtb "$work/versatile-pb-console.dtb" \
      -initrd "$run/initramfs.cpio.gz" -append "console=ttyAMA0 rdinit=/init" \
      -serial "file:$run/console.log" -serial "unix:$run/control.sock,server=on,wait=off" \
      -monitor "unix:$run/monitor.sock,server=on,wait=off" \
      -audiodev "wav,id=snd,path=$run/sound.wav,timer-period=1000" -global pl041.audiodev=snd \
      >"$run/qemu.log" 2>&1 || echo "qemu ended with status $?" >>"$run/qemu.log"
    touch "$run/qemu.exited"
  ) &
  local qemu=$! status=0
  local started=$SECONDS
  python3 "$sources/drive.py" "$run/settings.json" || status=$?
  wait "$qemu" || true
  echo "the walk took $((SECONDS - started))s; the console's output is in $run/console.log, the screens in $run/shots"
  [ -s "$run/qemu.log" ] && cat "$run/qemu.log"
  return "$status"
}

scripts/install-dependencies.sh gp2x-kernel
build_game
build_kernel
build_device_tree
fetch_busybox
rm -rf "$run"
mkdir -p "$run"
make_references
decode_tunes
make_initramfs
write_settings
if boot_and_walk; then
  echo "gp2x kernel test: every check passed"
else
  echo "gp2x kernel test: FAILED"
  exit 1
fi
