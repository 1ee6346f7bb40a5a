#!/bin/sh
# Refreshes the game's pictures, sounds, music and font in a runtime directory and
# creates the empty profile slots and the records folder where they are missing.
# Existing profiles and high scores are never touched.
# Usage: lay-out-runtime.sh <generated asset dir> <runtime dir>
set -eu
assets=$1
runtime=$2

mkdir -p "$runtime/records" "$runtime/profiles"
for folder in fonts sprites backgrounds sounds music; do
  if [ -d "$assets/$folder" ]; then
    mkdir -p "$runtime/$folder"
    # -L: the Debian package's font is a link into another package's folder.
    cp -RL "$assets/$folder/." "$runtime/$folder/"
  fi
done
for slot in 1 2 3 4 5; do
  profile="$runtime/profiles/profile0$slot.txt"
  [ -e "$profile" ] || printf '0' > "$profile"
done
