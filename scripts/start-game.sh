#!/usr/bin/env bash
# Lays out the player's runtime directory from the game's data and starts the game
# there, with the desktop's defaults for window scaling and gamepads. Shared by
# play.sh and the installed `vorteel` launcher.
# Usage: start-game.sh <game binary> <data dir> [game options...]
set -euo pipefail
game=$1
data=$2
shift 2

# Every option is answered without playing: nothing to lay out.
if [ $# -gt 0 ]; then
  exec "$game" "$@"
fi

# A relative XDG_DATA_HOME is no data home at all: it would name another folder
# from every folder the launcher is started in.
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home=$HOME/.local/share
runtime=${VORTEEL_HOME:-$data_home/vorteel}
"$(dirname "$0")/lay-out-runtime.sh" "$data" "$runtime"

# 320x240 is tiny on a desktop screen: scale the window up, keeping hard pixels.
export SDL12COMPAT_WINDOW_SCALING=${SDL12COMPAT_WINDOW_SCALING:-3}
export SDL12COMPAT_SCALE_METHOD=${SDL12COMPAT_SCALE_METHOD:-nearest}
# Any pad SDL knows reports one standard layout, which the game reads as the console's buttons.
export SDL12COMPAT_USE_GAME_CONTROLLERS=${SDL12COMPAT_USE_GAME_CONTROLLERS:-1}
cd "$runtime"
exec "$game"
