#!/usr/bin/env bash
# Builds the Debian package (scripts/build-deb.sh) and checks it as Debian and a
# player would: lintian --pedantic finds nothing but the placeholder Maintainer
# address, the game in it is hardened, and, unpacked into a scratch root beside
# the machine's fonts-ocr-a, it starts from /usr/games/vorteel, headless, to its
# title screen with the font its link names.
# Usage: package-test.sh <source dir>
set -euo pipefail
source "$(dirname "$0")/await.sh"
source_dir=$(cd "$1" && pwd)

require_tools lintian dpkg-buildflags

work=$(mktemp -d)
game_pid=
cleanup() {
  [ -z "$game_pid" ] || kill -KILL "$game_pid" 2>/dev/null || true
  [ -z "$game_pid" ] || wait "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

"$source_dir/scripts/build-deb.sh" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "scripts/build-deb.sh"; }
deb=$source_dir/$(sed -n 's/^Wrote //p' "$work/build.log")
[ -f "$deb" ] || fail "scripts/build-deb.sh named no package"

# Debian's flags rule the package's build: the compiler gets dpkg-buildflags'
# flags as they are, and no optimisation, NDEBUG or _FORTIFY_SOURCE of the
# build's own after them (DEB_BUILD_OPTIONS=noopt must still mean -O0).
flags=$(sed -n 's/^CXX_FLAGS = //p' "$source_dir/build/deb-release/CMakeFiles/vorteel_core.dir/flags.make")
debian_flags=$(cd "$source_dir" && export DEB_BUILD_MAINT_OPTIONS=hardening=+all &&
  echo "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)")
[[ $flags == "$debian_flags"* ]] || fail "the game was not compiled with Debian's flags first: $flags"
own=${flags#"$debian_flags"}
if grep -qE -- '(^| )(-O[0-9gsz]*|-DNDEBUG|-[DU]_FORTIFY_SOURCE[=0-9]*)( |$)' <<<"$own"; then
  fail "the build sets flags of its own over Debian's: $own"
fi

# The project has no real address yet: lintian's word on it, in the control file
# and in the changelog, is the one thing it may say.
lintian --pedantic --fail-on none "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian did not run"; }
others=$(grep -E '^[EWPX]: ' "$work/lintian" |
  grep -vE '^E: vorteel: bogus-mail-host(-in-debian-changelog)? .*vorteel@localhost' || true)
[ -z "$others" ] || fail "lintian --pedantic:"$'\n'"$others"

root=$work/root
dpkg -x "$deb" "$root"
"$source_dir/scripts/check-hardening.sh" "$source_dir/build/deb-release/vorteel" "$root/usr/libexec/vorteel/vorteel" ||
  fail "the game is not hardened"

# The font is a link to the file of fonts-ocr-a, which the package depends on.
link=$root/usr/share/vorteel/fonts/xirod.ttf
[ -L "$link" ] || fail "usr/share/vorteel/fonts/xirod.ttf is not a link"
font=$(realpath -m "/usr/share/vorteel/fonts/$(readlink "$link")")
[ "$(dpkg-query -S "$font" 2>/dev/null | cut -d: -f1)" = fonts-ocr-a ] || fail "the font's link names $font, not fonts-ocr-a's"
dpkg-deb -f "$deb" Depends | grep -qE '(^|, )fonts-ocr-a(,|$| )' || fail "the package does not depend on fonts-ocr-a"
# fonts-ocr-a installed into the root beside the package: links to the machine's own files.
while read -r file; do
  [ -f "$file" ] || continue
  mkdir -p "$root$(dirname "$file")"
  ln -s "$file" "$root$file"
done < <(dpkg-query -L fonts-ocr-a)

# The desktop entry and the man page name the command the package installs.
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.vorteel.Vorteel.desktop")
[[ $command == /usr/games/vorteel && -x $root$command ]] || fail "the desktop entry runs $command"
zcat "$root/usr/share/man/man6/vorteel.6.gz" | grep -qF "$command" || fail "the man page does not name $command"

runtime=$work/data/vorteel
HOME=$work/home XDG_DATA_HOME=$work/data SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root$command" >"$work/out" 2>&1 &
game_pid=$!
await grep -q "Entering Title Screen" "$work/out" || { cat "$work/out"; fail "the game did not reach its title screen"; }
[ "$(readlink "/proc/$game_pid/exe")" = "$root/usr/libexec/vorteel/vorteel" ] || fail "the launcher did not start the packaged game"
# The game holds its font open: the file laid out from the link.
opened=false
for fd in "/proc/$game_pid/fd/"*; do
  [ "$(readlink "$fd")" = "$runtime/fonts/xirod.ttf" ] && opened=true
done
$opened || fail "the game did not open fonts/xirod.ttf"
cmp -s "$runtime/fonts/xirod.ttf" "$font" || fail "the font laid out is not $font"
echo "$(basename "$deb"): lintian --pedantic names only the Maintainer address; the game is hardened and," \
  "unpacked beside fonts-ocr-a, reached its title screen from $command with $font"
