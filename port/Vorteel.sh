#!/bin/bash
# Starts Vorteel from a handheld firmware's ports menu, or by hand with
# `bash Vorteel.sh`. The game, its libraries for 64-bit and 32-bit ARM, and the
# player's saves all live in the game's folder, vorteel.

# Every path is worked out before anything is sourced: a sourced helper may
# change the working folder, and the firmware may start this by a relative path.
# A CDPATH from the environment must not send a cd to another folder of that name.
unset CDPATH
here=$(cd "$(dirname "$0")" >/dev/null && pwd)
# A relative XDG_DATA_HOME means nothing (the base directory rules ignore it):
# it would name a folder under wherever this was started.
case $XDG_DATA_HOME in
  /*) data_home=$XDG_DATA_HOME ;;
  *) data_home=$HOME/.local/share ;;
esac

# The ports system's helpers, where the firmware has them, in the order the
# ports' launchers look for them: they name the folders, the device's pad
# mapping and its processor family.
controlfolder=
for folder in /opt/system/Tools/PortMaster /opt/tools/PortMaster "$data_home/PortMaster" /roms/ports/PortMaster; do
  if [ -f "$folder/control.txt" ]; then
    controlfolder=$folder
    break
  fi
done
# control.txt sets controlfolder again, after its own search, which knows fewer
# places: this launcher keeps the folder it found.
control=$controlfolder

if [ -n "$control" ]; then
  source "$control/control.txt"
  [ -f "$control/mod_${CFW_NAME}.txt" ] && source "$control/mod_${CFW_NAME}.txt"
  get_controls
  # Helpers written for another layout look for their database elsewhere and
  # come back without a mapping: the device's line is in this folder's.
  if [ -z "$sdl_controllerconfig" ] && [ -n "$DEVICE" ] && [ -f "$control/gamecontrollerdb.txt" ]; then
    sdl_controllerconfig=$(grep -F -e "$DEVICE" "$control/gamecontrollerdb.txt")
  fi
fi

# The game's folder is where the ports system puts it; without the ports system,
# or where it holds no game, the one beside this script.
game=
[ -n "$control" ] && [ -n "$directory" ] && [ -d "/$directory/ports/vorteel" ] && game=/$directory/ports/vorteel
[ -z "$game" ] && game=$here/vorteel
if [ ! -d "$game" ]; then
  echo "Vorteel: no game folder at $game" >&2
  exit 1
fi

# One build for each processor family, chosen as the ports system names it.
case "${DEVICE_ARCH:-$(uname -m)}" in
  aarch64 | arm64) arch=aarch64 ;;
  armhf | armv7* | armv8l | armv6*) arch=armhf ;;
  *)
    echo "Vorteel: no build for ${DEVICE_ARCH:-$(uname -m)} (it runs on aarch64 and armhf)" >&2
    exit 1
    ;;
esac
program=$game/vorteel.$arch

# The device's pad mapping. A mapping too long for one environment string (the
# whole database, for a pad the helpers do not know) goes to the game as a file.
if [ -n "$sdl_controllerconfig" ]; then
  if [ ${#sdl_controllerconfig} -le 32768 ]; then
    export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
  else
    unset SDL_GAMECONTROLLERCONFIG
    # Written afresh, never through whatever stands at that name.
    rm -f "$game/gamecontrollerdb.txt"
    printf '%s\n' "$sdl_controllerconfig" >"$game/gamecontrollerdb.txt"
    export SDL_GAMECONTROLLERCONFIG_FILE="$game/gamecontrollerdb.txt"
  fi
fi

cd "$game" || exit 1
# The saves' folders and empty profile slots, made where missing: a newer copy of
# the folder holds none, so an update never overwrites a save. A link at a slot,
# even one to nothing, is the player's and is never written through.
mkdir -p profiles records
for slot in 1 2 3 4 5; do
  slot_file=profiles/profile0$slot.txt
  [ -e "$slot_file" ] || [ -L "$slot_file" ] || printf '0' >"$slot_file"
done
# An unpacker may drop the run bit.
chmod +x "$program" 2>/dev/null

export LD_LIBRARY_PATH="$game/libs.$arch${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# The device's pad in SDL's standard layout, read as the console's buttons.
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
# The whole screen, the 4:3 picture kept, hard pixels.
export VORTEEL_FULLSCREEN=1
export SDL12COMPAT_SCALE_METHOD=nearest

declare -F pm_platform_helper >/dev/null && pm_platform_helper "$program"

# The game runs as this script's child so the helpers can tidy up after it; a
# signal to this script is passed on, and the game leaves through its own
# shut-down, whose status this script ends with.
"$program" >"$game/log.txt" 2>&1 &
pid=$!
trap 'stopping=1; kill -TERM "$pid" 2>/dev/null' TERM INT HUP
# A wait cut short by a signal is waited again while the game is there to wait
# for; a signal that lands once the game's own status is in hand changes nothing.
while :; do
  stopping=
  wait "$pid"
  status=$?
  [ -n "$stopping" ] && kill -0 "$pid" 2>/dev/null || break
done
trap - TERM INT HUP

declare -F pm_finish >/dev/null && pm_finish
exit "$status"
