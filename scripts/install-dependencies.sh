#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run or test, and only
# those that are missing. Usage: install-dependencies.sh play|test|bench
set -euo pipefail

packages=(g++ cmake make pkg-config
  libsdl1.2-compat-dev libsdl-mixer1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
  libvorbis-dev libogg-dev libpng-dev zlib1g-dev fonts-ocr-a)
case "${1:-play}" in
  test) packages+=(libgtest-dev xvfb openbox xdotool x11-utils desktop-file-utils appstream) ;;
  bench) packages+=(valgrind xvfb xdotool bc) ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
