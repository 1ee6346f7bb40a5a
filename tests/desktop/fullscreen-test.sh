#!/usr/bin/env bash
# F11 and Alt+Enter switch the game between its window and the whole screen, in
# the menus, and the game goes on; under Xvfb with openbox as the window manager.
# Usage: fullscreen-test.sh <game binary> <generated asset dir> <source dir>
set -euo pipefail
source "$(dirname "$0")/await.sh"
game=$1
assets=$2
source=$3

require_tools Xvfb openbox xdotool xwininfo xprop

work=$(mktemp -d)
servers=()
game_pid=
# The game is killed outright: how it ends is not what this test is about.
stop_game() {
  [ -z "$game_pid" ] || kill -KILL "$game_pid" 2>/dev/null || true
  [ -z "$game_pid" ] || wait "$game_pid" 2>/dev/null || true
  game_pid=
}
cleanup() {
  stop_game
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- game output:"
  cat "$work/out" 2>/dev/null || true
  exit 1
}

"$source/scripts/lay-out-runtime.sh" "$assets" "$work/runtime"

# Xvfb picks a free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
servers+=($!)
await test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
servers+=($!)
# A window mapped while openbox is still starting may never see its MapNotify,
# and the game would wait for it forever: start only once openbox manages the
# screen.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
await wm_ready || fail "openbox did not start"

# Starts the game with the given settings and finds its window.
start_game() {
  (cd "$work/runtime" && exec env SDL_AUDIODRIVER=dummy SDL12COMPAT_WINDOW_SCALING=2 SDL12COMPAT_SCALE_METHOD=nearest \
    ASAN_OPTIONS=detect_leaks=0 "$@" "$game" >"$work/out" 2>&1) &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --pid "$game_pid" 2>/dev/null | head -1) || true
  if [ -z "$window" ]; then
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it opened a window"
    fail "the game opened no window"
  fi
}

# The window's size; nothing while it is being switched and cannot be asked.
size() { { xwininfo -id "$window" 2>/dev/null || true; } | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
has_size() { [ "$(size)" = "$1" ]; }
expect_size() { await has_size "$1" || fail "$2: the window is $(size), not $1"; }

start_game
expect_size 640x480 "at the start"
xdotool key --window "$window" F11
expect_size 1024x768 "after F11"
xdotool key --window "$window" F11
expect_size 640x480 "after F11 again"
xdotool key --window "$window" alt+Return
expect_size 1024x768 "after Alt+Enter"
xdotool key --window "$window" alt+Return
expect_size 640x480 "after Alt+Enter again"

# The keys took nothing from the game: Space still leaves the title screen.
xdotool key --window "$window" space
await grep -q "Leaving Title Screen" "$work/out" || fail "the title screen did not take Space"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
stop_game

start_game VORTEEL_FULLSCREEN=1
expect_size 1024x768 "with VORTEEL_FULLSCREEN=1"
xdotool key --window "$window" F11
expect_size 640x480 "after F11 from a fullscreen start"
echo "F11 and Alt+Enter switch between 640x480 and 1024x768 and the game goes on; VORTEEL_FULLSCREEN=1 starts full"
