#!/usr/bin/env bash
# Installs the game from a build into a temporary prefix and checks that every
# file is where desktops look for it, that the desktop entry and the metainfo
# validate, that the Debian changelog keeps in step with the metainfo's releases,
# and that the launcher lays out a fresh runtime directory and starts the game
# there, headless.
# Usage: install-test.sh <build dir>
set -euo pipefail
source "$(dirname "$0")/await.sh"
build=$1

require_tools desktop-file-validate appstreamcli

work=$(mktemp -d)
game_pid=
cleanup() {
  [ -z "$game_pid" ] || kill -9 "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/vorteel libexec/vorteel/vorteel libexec/vorteel/start-game.sh libexec/vorteel/lay-out-runtime.sh; do
  [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
for file in share/vorteel/fonts/xirod.ttf share/vorteel/sprites/splash1.bmp share/vorteel/sounds/gp2x/toggle_sound.wav \
  share/applications/org.vorteel.Vorteel.desktop share/metainfo/org.vorteel.Vorteel.metainfo.xml \
  share/man/man6/vorteel.6; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for folder in sprites backgrounds sounds music; do
  [ -n "$(ls -A "$prefix/share/vorteel/$folder")" ] || fail "share/vorteel/$folder is empty"
done
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/vorteel.png
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG header holds the width and height as big-endian 32-bit numbers.
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

desktop-file-validate "$prefix/share/applications/org.vorteel.Vorteel.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.vorteel.Vorteel.metainfo.xml" >"$work/appstream" ||
  { cat "$work/appstream"; fail "appstreamcli validate"; }

# Options reach the game, which answers without a runtime directory.
answer=$(HOME=$work/home XDG_DATA_HOME=$work/data SDL_VIDEODRIVER=nosuchdriver "$prefix/bin/vorteel" --version) ||
  fail "the launcher's --version failed"
[ "$answer" = "$("$build/vorteel" --version)" ] || fail "the launcher's --version said: $answer"
[ ! -e "$work/data" ] || fail "--version laid out a runtime directory"
# Software centres show the newest release of the metainfo: the same version.
newest=$(grep -o -m1 '<release version="[^"]*"' "$prefix/share/metainfo/org.vorteel.Vorteel.metainfo.xml" | cut -d'"' -f2)
[ "$answer" = "vorteel $newest" ] || fail "the metainfo's newest release is $newest, the game says: $answer"
# The Debian package's changelog lists the same releases, newest first, on the same days.
changelog=$(dirname "$0")/../../desktop/changelog
releases=$(grep -o '<release version="[^"]*" date="[^"]*"' "$prefix/share/metainfo/org.vorteel.Vorteel.metainfo.xml" |
  cut -d'"' -f2,4 | tr '"' ' ')
changes=$(paste -d' ' <(sed -nE 's/^vorteel \(([^)]*)\).*/\1/p' "$changelog") \
  <(sed -nE 's/^ -- .*>  (.*)$/\1/p' "$changelog" | while read -r day; do date -u -d "$day" +%F; done))
[ "$changes" = "$releases" ] ||
  fail "desktop/changelog has the releases"$'\n'"$changes"$'\n'"the metainfo has"$'\n'"$releases"

# A player's saves survive the launcher; everything else is laid out afresh.
runtime=$work/data/vorteel
mkdir -p "$runtime/profiles"
printf 'kept' >"$runtime/profiles/profile02.txt"
HOME=$work/home XDG_DATA_HOME=$work/data SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  "$prefix/bin/vorteel" >"$work/out" 2>&1 &
game_pid=$!
await grep -q "Entering Title Screen" "$work/out" || { cat "$work/out"; fail "the game did not reach its title screen"; }

[ "$(readlink "/proc/$game_pid/cwd")" = "$runtime" ] || fail "the game does not run in $runtime"
environment=$(tr '\0' '\n' <"/proc/$game_pid/environ")
for setting in SDL12COMPAT_USE_GAME_CONTROLLERS=1 SDL12COMPAT_WINDOW_SCALING=3 SDL12COMPAT_SCALE_METHOD=nearest; do
  grep -qx "$setting" <<<"$environment" || fail "the game runs without $setting"
done
for slot in 1 3 4 5; do
  [ "$(cat "$runtime/profiles/profile0$slot.txt")" = "0" ] || fail "profile $slot is not an empty slot"
done
[ "$(cat "$runtime/profiles/profile02.txt")" = "kept" ] || fail "the launcher overwrote a save"
[ -d "$runtime/records" ] || fail "no records folder"
cmp -s "$prefix/share/vorteel/fonts/xirod.ttf" "$runtime/fonts/xirod.ttf" || fail "the font is not laid out"
for folder in sprites backgrounds sounds music; do
  diff -r "$prefix/share/vorteel/$folder" "$runtime/$folder" >/dev/null || fail "$folder is not laid out"
done

# Gone, or a zombie waiting to be reaped. The state is read once: the shell may
# reap the game at any moment, between any two looks at /proc.
ended() {
  local state
  state=$(awk '{print $3}' "/proc/$game_pid/stat" 2>/dev/null) || return 0
  [ "$state" = Z ]
}
kill -TERM "$game_pid"
for _ in $(seq 100); do ended && break; sleep 0.05; done
ended || fail "the game was still running five seconds after SIGTERM"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended on SIGTERM with status $status"
echo "installed to a temporary prefix; the launcher laid out $runtime and started the game"
