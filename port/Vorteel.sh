#!/bin/bash
# Starts Vorteel from a handheld firmware's ports folder (or as `sh Vorteel.sh`
# from anywhere). The game, its libraries and the player's saves all live in the
# vorteel folder beside this script.

# The firmware's shared port helpers, where it has them: they name the device's
# pad layout and the processor family.
controlfolder=
for folder in /opt/system/Tools/PortMaster /opt/tools/PortMaster /roms/ports/PortMaster; do
  if [ -f "$folder/control.txt" ]; then
    controlfolder=$folder
    break
  fi
done
if [ -n "$controlfolder" ]; then
  . "$controlfolder/control.txt"
  [ -f "$controlfolder/device_info.txt" ] && . "$controlfolder/device_info.txt"
  get_controls
  [ -n "$sdl_controllerconfig" ] && export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
fi

here=$(cd "$(dirname "$0")" && pwd)
game=$here/vorteel
cd "$game" || exit 1

# The pictures, sounds and music are refreshed from data/ at every start; the
# profiles and high scores are created only where missing, so an update of the
# folder never overwrites a save.
sh ./lay-out-runtime.sh data . || exit 1

export LD_LIBRARY_PATH="$game/libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# The device's pad in SDL's standard layout, read as the console's buttons.
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
# The whole screen, the 4:3 picture kept, hard pixels.
export VORTEEL_FULLSCREEN=1
export SDL12COMPAT_SCALE_METHOD=nearest

exec ./vorteel >"$game/log.txt" 2>&1
