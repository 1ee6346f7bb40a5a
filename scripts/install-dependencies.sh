#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run or test, and only
# those that are missing. Usage: install-dependencies.sh play|test|deb|bench|sound|fuzz|cross-arm64|cross-armhf|cross-armel|port|gp2x|gp2x-kernel|web
set -euo pipefail

packages=(g++ cmake make pkg-config
  libsdl1.2-compat-dev libsdl-mixer1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
  libvorbis-dev libogg-dev libpng-dev zlib1g-dev fonts-ocr-a)
case "${1:-play}" in
  test) packages+=(libgtest-dev xvfb openbox xdotool x11-utils desktop-file-utils appstream dpkg-dev lintian) ;;
  deb) packages+=(dpkg-dev) ;;
  bench) packages+=(valgrind xvfb xdotool bc) ;;
  sound) packages+=(ffmpeg sox libsox-fmt-base) ;;
  fuzz) packages+=(clang libclang-rt-dev) ;;
  cross-arm64) packages+=(libgtest-dev g++-aarch64-linux-gnu qemu-user-static) ;;
  cross-armhf) packages+=(libgtest-dev g++-arm-linux-gnueabihf qemu-user-static) ;;
  cross-armel) packages+=(libgtest-dev g++-arm-linux-gnueabi qemu-user-static) ;;
  port) packages+=(zip unzip qemu-user-static autotools-dev elfutils python3) ;;
  gp2x) packages+=(gcc-arm-none-eabi libnewlib-arm-none-eabi libstdc++-arm-none-eabi-newlib linux-libc-dev-armel-cross
    googletest qemu-user-static zip unzip fusefat dosfstools) ;;
  gp2x-kernel) packages+=(linux-source-6.1 gcc-arm-linux-gnueabi bc bison flex libssl-dev libelf-dev cpio kmod xz-utils
    qemu-system-arm qemu-user-static vorbis-tools python3 gzip gcc-arm-none-eabi libnewlib-arm-none-eabi) ;;
  web) packages+=(emscripten nodejs chromium patch xz-utils python3 curl) ;;
esac

# Only the machine's own architecture counts: a package installed for another
# architecture alone does not build the native game.
native=$(dpkg --print-architecture)
installed() {
  dpkg-query -W -f='${Architecture} ${Status}\n' "$1" 2>/dev/null | grep -qE "^($native|all) install ok installed$"
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]/%/:$native}"
