#!/usr/bin/env bash
# Proves the handheld port installs and runs as the ports system has it: builds
# the one zip afresh, checks it as the catalogue does, unpacks it as the ports
# installer does (Python's zipfile, which drops the run bits), and starts its
# launcher with bash in bare Debian 11 device roots (the C library, SDL2 with its
# own dependencies, bash, coreutils and a static ARM busybox), under qemu through the
# kernel's binfmt_misc, with SDL's dummy drivers. The ports system's real helper
# files (../shared/portmaster) are laid out in each root as a firmware has them,
# for each layout a firmware may have.
# Usage: scripts/port-test.sh [arm64] [armhf]     (no argument: both)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/private-apt.sh
source port/device-libraries.sh
architectures=("$@")
[ ${#architectures[@]} -gt 0 ] || architectures=(arm64 armhf)
for arch in "${architectures[@]}"; do
  case "$arch" in
    arm64 | armhf) ;;
    *) echo "usage: scripts/port-test.sh [arm64] [armhf]" >&2; exit 2 ;;
  esac
done
helpers=$(cd .. && pwd)/shared/portmaster
package=$PWD/build/port-package
unpacked=$package/unpacked
highest_glibc=2.31
start=$(date +%s)

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The helper files a firmware keeps in its control folder: the test cannot stand
# in for them.
helper_files=(control.txt device_info.txt funcs.txt PortMasterDialog.txt gamecontrollerdb.txt
  gameinfo.example.xml LICENSE mod_ArkOS.txt mod_muOS.txt mod_.txt)
missing=()
for file in "${helper_files[@]}"; do
  [ -f "$helpers/$file" ] || missing+=("$file")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAILED: the ports system's helper files are missing from $helpers: ${missing[*]}"
  echo "The port's test runs the launcher against those real files; put them there and run it again."
  exit 1
fi

set_architecture() {
  arch=$1
  case "$arch" in
    arm64) triple=aarch64-linux-gnu qemu=aarch64 device_arch=aarch64 ;;
    armhf) triple=arm-linux-gnueabihf qemu=arm device_arch=armhf ;;
  esac
  device=$PWD/build/port-$arch/device
}

# ---- The zip, as the catalogue and the installer see it ----------------------

unpack_zip() {
  rm -rf "$unpacked"
  python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$package/vorteel.zip" "$unpacked"
  local program
  for program in "$unpacked"/vorteel/vorteel.*; do
    [ -x "$program" ] && fail "$(basename "$program") kept its run bit through Python's zipfile"
  done
  return 0
}

check_catalogue() {
  python3 - "$unpacked" "$helpers/gameinfo.example.xml" "$highest_glibc" <<'EOF' || fail "port.json or gameinfo.xml"
import json, os, struct, sys
import xml.etree.ElementTree as ElementTree

top, example, highest_glibc = sys.argv[1:]
genres = {"action", "adventure", "arcade", "casino/card", "fps", "platformer", "puzzle", "racing", "rhythm",
          "rpg", "simulation", "sports", "strategy", "visual novel", "other"}
problems = []

def need(condition, message):
    if not condition:
        problems.append(message)

expected_top = {"Vorteel.sh", "gameinfo.xml", "port.json", "README.md", "screenshot.png", "vorteel"}
need(set(os.listdir(top)) == expected_top, f"the zip's top holds {sorted(os.listdir(top))}")

port = json.load(open(os.path.join(top, "port.json")))
need(port.get("version") == 4, "port.json is not version 4")
need(port.get("name") == "vorteel.zip", "port.json names another zip")
need(port.get("items") == ["Vorteel.sh", "vorteel/"], "port.json's items")
for item in port.get("items", []):
    need(os.path.exists(os.path.join(top, item)), f"item {item} is not in the zip")
need(port.get("items_opt") in (None, []), "port.json's optional items")
attr = port.get("attr", {})
for field, kind in (("title", str), ("desc", str), ("inst", str), ("genres", list), ("porter", list),
                    ("image", dict), ("rtr", bool), ("exp", bool), ("runtime", list), ("min_glibc", str),
                    ("reqs", list), ("arch", list)):
    need(isinstance(attr.get(field), kind), f"attr.{field} is not a {kind.__name__}")
need(all(attr.get(field) for field in ("title", "desc", "inst", "genres", "porter", "image")),
     "an empty title, desc, inst, genres, porter or image")
need(set(attr.get("genres", [])) <= genres, f"genres outside the catalogue's list: {attr.get('genres')}")
for name, image in attr.get("image", {}).items():
    need(os.path.isfile(os.path.join(top, image)), f"image {name} ({image}) is not in the zip")
need(attr.get("rtr") is True and attr.get("runtime") == [] and attr.get("reqs") == [],
     "the port is not ready to run on its own")
need(attr.get("min_glibc") == highest_glibc, f"min_glibc is {attr.get('min_glibc')!r}")
inside = sorted(name[len("vorteel."):] for name in os.listdir(os.path.join(top, "vorteel"))
                if name.startswith("vorteel."))
need(sorted(attr.get("arch", [])) == inside == ["aarch64", "armhf"],
     f"arch {attr.get('arch')}, while the game folder holds builds for {inside}")
for arch in inside:
    need(os.path.isdir(os.path.join(top, "vorteel", "libs." + arch)), f"no libs.{arch} beside vorteel.{arch}")

png = open(os.path.join(top, "screenshot.png"), "rb").read()
need(png[:8] == b"\x89PNG\r\n\x1a\n" and png[12:16] == b"IHDR", "screenshot.png is not a PNG")
need(struct.unpack(">II", png[16:24]) == (640, 480), "screenshot.png is not 640x480")

# gameinfo.xml: an EmulationStation game list with the fields the catalogue's
# own example has.
games = ElementTree.parse(os.path.join(top, "gameinfo.xml")).getroot()
example_fields = {child.tag for child in ElementTree.parse(example).getroot().find("game")}
need(games.tag == "gameList" and len(games.findall("game")) == 1, "gameinfo.xml is not one game list entry")
game = games.find("game")
required = {"path", "name", "desc", "image", "developer", "genre", "players"}
need(required <= example_fields, "the catalogue's example lacks a field this check asks for")
for field in sorted(required):
    need(game is not None and (game.findtext(field) or "").strip(), f"gameinfo.xml has no {field}")
if game is not None:
    need(game.findtext("path") == "./Vorteel.sh", "gameinfo.xml's path is not ./Vorteel.sh")
    need(os.path.isfile(os.path.join(top, game.findtext("image") or "")), "gameinfo.xml's image is not in the zip")
    need((game.findtext("players") or "").isdigit(), "gameinfo.xml's players is not a number")

for problem in problems:
    print("  " + problem)
if problems:
    sys.exit(1)
print("port.json (version 4) and gameinfo.xml as the catalogue asks; a 640x480 screenshot.png")
EOF
}

# Every bundled library and the font come with their licence; no launcher-like
# script hides in the game folder.
check_contents() {
  local game=$unpacked/vorteel file name count=0
  for file in "$game"/libs.*/* "$game"/fonts/*; do
    name=$(basename "$file")
    if [ -s "$game/licenses/$name.txt" ] && grep -qi 'copyright\|licen[cs]e' "$game/licenses/$name.txt"; then
      count=$((count + 1))
    else
      fail "$name has no licence in vorteel/licenses"
    fi
  done
  echo "$count bundled files, each with its licence in vorteel/licenses"
  file=$(find "$game" -name '*.sh' | head -1)
  [ -z "$file" ] || fail "the game folder holds a shell script: ${file#"$unpacked"/}"
}

# What eu-elflint lets pass in a rewritten table of needed versions: the version
# indices (with those the library defines) must run from 2 up without a gap or a
# repeat, and the section must be exactly as long as its entries.
version_table_fault() {
  local library=$1 versions
  versions=$(readelf -V -W "$library")
  awk '
    /^Version definition section/ { part = "def" }
    /^Version needs section/ { part = "need" }
    part == "def" && match($0, /Index: [0-9]+/) { index_seen[++n] = substr($0, RSTART + 7, RLENGTH - 7) + 0 }
    part == "need" && /Name: / && match($0, /Version: [0-9]+/) { index_seen[++n] = substr($0, RSTART + 9, RLENGTH - 9) + 0 }
    part == "need" && /File: / && match($0, /Cnt: [0-9]+/) { entries += 1 + substr($0, RSTART + 5, RLENGTH - 5) }
    END {
      for (i = 1; i <= n; i++) if (index_seen[i] != 1) { count[index_seen[i]]++; if (index_seen[i] > top) top = index_seen[i] }
      for (v = 2; v <= top; v++) if (count[v] != 1) { print "version index " v " is used " count[v] + 0 " times"; exit }
      print "entries " entries * 16
    }' <<<"$versions" | {
    read -r word rest
    if [ "$word" != entries ]; then echo "$word $rest"; return; fi
    local size
    size=$(readelf -S -W "$library" | awk '{ for (i = 1; i < NF; i++) if ($i == ".gnu.version_r") print $(i + 4) }')
    size=$((16#${size:-0}))
    [ "$size" = "$rest" ] || echo ".gnu.version_r is $size bytes long, its entries $rest"
  }
}

# The libraries whose version table the build rewrote must be well formed.
check_rewritten() {
  local library count=0 fault
  while read -r library; do
    fault=$(version_table_fault "$unpacked/$library")
    [ -z "$fault" ] || fail "$library: $fault"
    if eu-elflint --gnu-ld "$unpacked/$library" >"$package/elflint.txt" 2>&1; then
      count=$((count + 1))
    else
      fail "eu-elflint --gnu-ld finds $library malformed"
      cat "$package/elflint.txt"
    fi
  done <"$package/rewritten.txt"
  [ "$count" -gt 0 ] || fail "no rewritten library was checked"
  echo "the $count rewritten libraries are well formed (eu-elflint --gnu-ld, gapless version indices, exact table size)"
}

check_sizes() {
  local zip libs arch
  zip=$(stat -c %s "$package/vorteel.zip")
  echo "vorteel.zip: $zip bytes"
  [ "$zip" -le 16000000 ] || fail "vorteel.zip is larger than 16 MB"
  for arch in aarch64 armhf; do
    libs=$(du -sb "$unpacked/vorteel/libs.$arch" | cut -f1)
    echo "vorteel/libs.$arch: $libs bytes"
    [ "$libs" -le 5000000 ] || fail "vorteel/libs.$arch is larger than 5 MB"
  done
}

# ---- A device root for one architecture ---------------------------------------

prepare_device() {
  [ -e "$device/.complete" ] && return
  rm -rf "$device"
  echo "Laying out a bare Debian 11 $arch device in $device"
  local apt=$device-apt
  private_apt_init "$apt" "$arch" bullseye
  apt-get "${private_apt[@]}" install -y -qq --download-only --no-install-recommends libc6 libsdl2-2.0-0 \
    bash coreutils busybox-static >/dev/null
  unpack_debs "$device" '^$' "$apt"/cache/archives/*.deb
  rm -rf "$apt"
  # The device's other commands are busybox's (coreutils' first on the path, as a firmware's helpers expect).
  chroot "$device" /bin/busybox --install -s /bin
  touch "$device/.complete"
}

# The emulator registered with the kernel, opened once ('F'), so that it also
# starts ARM programs inside the device's root.
register_emulator() {
  local misc=/proc/sys/fs/binfmt_misc
  [ -e "$misc/register" ] || mount -t binfmt_misc binfmt_misc "$misc"
  [ -e "$misc/qemu-$qemu" ] || cat "/usr/lib/binfmt.d/qemu-$qemu.conf" >"$misc/register"
  grep -q '^enabled' "$misc/qemu-$qemu" || fail "qemu-$qemu is registered but not enabled"
  grep -q '^flags: .*F' "$misc/qemu-$qemu" || fail "qemu-$qemu is registered without its interpreter opened"
}

check_elf_files() {
  local file needed newest
  while read -r file; do
    for needed in $(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      [[ "$needed" =~ ^libstdc\+\+ ]] && fail "$file needs the C++ runtime ($needed)"
      if [[ "$needed" =~ $device_libraries ]]; then
        [ -n "$(find "$device/lib/$triple" "$device/usr/lib/$triple" -maxdepth 1 -name "$needed")" ] ||
          fail "$file needs $needed, which the device root lacks"
      else
        [ -e "$unpacked/vorteel/libs.$device_arch/$needed" ] ||
          fail "$file needs $needed, which is not in vorteel/libs.$device_arch"
      fi
    done
    newest=$(readelf -V -W "$file" | grep -o 'Name: GLIBC_2\.[0-9.]*' | sed 's/.*GLIBC_//' | sort -uV | tail -1)
    [ "$(printf '%s\n%s\n' "$newest" "$highest_glibc" | sort -V | tail -1)" = "$highest_glibc" ] ||
      fail "$file needs the C library $newest"
    readelf -V -W "$file" | grep -qE 'Name: (GLIBCXX_|CXXABI_)' && fail "$file needs symbols of the C++ runtime"
    echo "  ${file#"$unpacked"/}: C library $newest at most"
  done < <(find "$unpacked/vorteel/vorteel.$device_arch" "$unpacked/vorteel/libs.$device_arch" -type f)
}

# ---- The firmware layouts -------------------------------------------------------

# Clears what a firmware adds to the bare root: its folders, helpers and devices.
clear_firmware() {
  rm -rf "$device"/{roms,opt,userdata,mnt,home,run,dev,tmp} "$device/usr/share/plymouth" "$device/etc/fstab"
  mkdir -p "$device"/{tmp,run,dev/shm,dev/input,root,home/ark}
  # Where no device node can be made, a written /dev/null is a plain file.
  mknod -m 666 "$device/dev/null" c 1 3 2>/dev/null || true
}

# put_control FOLDER: the helper files in the firmware's control folder.
put_control() {
  mkdir -p "$device$1"
  cp "$helpers"/control.txt "$helpers"/device_info.txt "$helpers"/funcs.txt "$helpers"/PortMasterDialog.txt \
    "$helpers"/gamecontrollerdb.txt "$helpers"/mod_*.txt "$device$1/"
}

# put_port LAUNCHER_FOLDER PORTS_FOLDER: the unpacked zip, its launcher apart if asked.
put_port() {
  mkdir -p "$device$1" "$device$2"
  cp "$unpacked/Vorteel.sh" "$device$1/"
  cp -R "$unpacked/vorteel" "$device$2/"
}

# A pad the helpers recognise by its input path.
put_pad() {
  mkdir -p "$device/dev/input/by-path"
  touch "$device/dev/input/by-path/$1"
}

# Where the case's game folder is, in the device root and from here.
game_folder() {
  gamedir_in_root=$1
  gamedir=$device$1
}

# The marks by which the helpers know ArkOS and muOS.
as_arkos() {
  mkdir -p "$device/usr/share/plymouth/themes"
  echo 'title=ArkOS (12242024)' >"$device/usr/share/plymouth/themes/text.plymouth"
  echo '/dev/mmcblk0p3 /roms vfat defaults 0 0' >"$device/etc/fstab"
}
as_muos() {
  mkdir -p "$device/opt/muos/config" "$device/run/muos/system"
  echo '2410.1 BANANA' >"$device/opt/muos/config/version.txt"
  : >"$device/run/muos/system/foreground_process"
}

# ---- Starting the launcher --------------------------------------------------------

# wait_for_launcher PID SECONDS: the launcher's status once it has ended; one
# still running after SECONDS fails the case and is killed.
wait_for_launcher() {
  local pid=$1 limit=$2 tick
  for ((tick = 0; tick < limit * 10; tick++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$case_name: the launcher still ran $limit s after SIGTERM"
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid"
}

# start_launcher FOLDER COMMAND VARIABLES...: runs COMMAND with bash in FOLDER of
# the device root, with nothing of this machine's environment but VARIABLES;
# waits for the title screen, keeps the game's environment, ends the launcher
# with SIGTERM and returns its status.
start_launcher() {
  local folder=$1 command=$2 pid game= status
  shift 2
  rm -f "$gamedir/log.txt" "$device/dev/tty0"
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@" \
    "$(command -v chroot)" "$device" /bin/bash -c "cd '$folder' && exec bash '$command'" >"$case_log" 2>&1 &
  pid=$!
  : >"$environment"
  for _ in $(seq 1800); do
    grep -qs "Entering Title Screen" "$gamedir/log.txt" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if grep -qs "Entering Title Screen" "$gamedir/log.txt"; then
    game=$(pgrep -P "$pid" -f "vorteel\\.$device_arch" | head -1) || true
    if [ -n "$game" ]; then
      tr '\0' '\n' <"/proc/$game/environ" >"$environment"
    else
      fail "$case_name: no vorteel.$device_arch runs under the launcher"
    fi
  else
    fail "$case_name: the game did not reach its title screen"
    sed 's/^/  launcher: /' "$case_log" | tail -20
    sed 's/^/  game: /' "$gamedir/log.txt" 2>/dev/null | tail -20 || true
  fi
  kill -TERM "$pid" 2>/dev/null || true
  status=0
  wait_for_launcher "$pid" 30 || status=$?
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
    fail "$case_name: the game outlived its launcher"
    kill -KILL "$game" 2>/dev/null || true
  fi
  return "$status"
}

# The launcher ends with the game's own status: a game that cannot start (its
# libraries gone) ends it with the loader's 127.
check_status_passed_on() {
  local folder=$1 command=$2 status=0
  shift 2
  mv "$gamedir/libs.$device_arch" "$gamedir/libs.away"
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@" \
    timeout 120 "$(command -v chroot)" "$device" /bin/bash -c "cd '$folder' && exec bash '$command'" >"$case_log" 2>&1 ||
    status=$?
  mv "$gamedir/libs.away" "$gamedir/libs.$device_arch"
  [ "$status" -eq 127 ] || fail "$case_name: the launcher ended with status $status, not the game's 127"
}

expect_setting() {
  grep -qxF "$1" "$environment" || fail "$case_name: the game was started without $1"
}

# run_case NAME MAPPING LAUNCHER_FOLDER COMMAND VARIABLES...: two starts of the
# laid-out port. MAPPING is the device's GUID whose line must reach the game,
# "file" for the whole database as a file, or "none".
run_case() {
  local mapping=$2 folder=$3 command=$4 status expected saved
  case_name="$arch, $1"
  shift 4
  case_log=$PWD/build/port-$arch/launcher.log
  environment=$PWD/build/port-$arch/game-environment
  [ -x "$gamedir/vorteel.$device_arch" ] && fail "$case_name: the game kept its run bit before the first start"
  if [ -n "$slot_link" ]; then
    mkdir -p "$gamedir/profiles"
    ln -s /roms/outside.txt "$gamedir/profiles/profile03.txt"
  fi

  status=0
  start_launcher "$folder" "$command" "$@" || status=$?
  [ "$status" -eq 0 ] || fail "$case_name: the launcher ended with status $status on SIGTERM"
  grep -qE "^LD_LIBRARY_PATH=$gamedir_in_root/libs\.$device_arch(:|\$)" "$environment" ||
    fail "$case_name: the game's libraries do not come first in its library path"
  expect_setting "SDL12COMPAT_USE_GAME_CONTROLLERS=1"
  expect_setting "VORTEEL_FULLSCREEN=1"
  expect_setting "SDL12COMPAT_SCALE_METHOD=nearest"
  case "$mapping" in
    none)
      grep -q '^SDL_GAMECONTROLLERCONFIG' "$environment" && fail "$case_name: a pad mapping reached the game"
      ;;
    file)
      grep -q '^SDL_GAMECONTROLLERCONFIG=' "$environment" &&
        fail "$case_name: the whole database went in the environment"
      expect_setting "SDL_GAMECONTROLLERCONFIG_FILE=$gamedir_in_root/gamecontrollerdb.txt"
      cmp -s <(grep -v '^$' "$helpers/gamecontrollerdb.txt") <(grep -v '^$' "$gamedir/gamecontrollerdb.txt") ||
        fail "$case_name: the game's database file is not the helpers' database"
      ;;
    *)
      expected=$(grep -e "$mapping" "$helpers/gamecontrollerdb.txt")
      [ -n "$expected" ] || fail "$case_name: the helpers' database has no line for $mapping"
      expect_setting "SDL_GAMECONTROLLERCONFIG=$expected"
      ;;
  esac
  [ -x "$gamedir/vorteel.$device_arch" ] || fail "$case_name: the launcher did not set the game's run bit"
  local slot
  for slot in 1 2 3 4 5; do
    [ -f "$gamedir/profiles/profile0$slot.txt" ] || [ -L "$gamedir/profiles/profile0$slot.txt" ] ||
      fail "$case_name: profile slot $slot was not laid out"
  done
  [ -z "$slot_link" ] || [ ! -e "$device/roms/outside.txt" ] ||
    fail "$case_name: the empty slot was written through a link to a missing file"
  [ -d "$gamedir/records" ] || fail "$case_name: the records folder was not laid out"
  [ -n "$helpers_finish" ] && ! grep -qs $'\033c' "$device/dev/tty0" &&
    fail "$case_name: the helpers' pm_finish did not run after the game"
  # What the firmware's own helpers leave: ArkOS's a folder, muOS's the name of the program in front.
  [ -z "$firmware_mark" ] || [ -d "$device$firmware_mark" ] || [ -s "$device$firmware_mark" ] ||
    fail "$case_name: the firmware's own helpers (mod_\${CFW_NAME}.txt) were not sourced"

  # A player's save survives the next start.
  saved="1PORT TEST$(printf '%21s' '')33333333333$(printf '%089d' 0)"
  printf '%s' "$saved" >"$gamedir/profiles/profile01.txt"
  status=0
  start_launcher "$folder" "$command" "$@" || status=$?
  [ "$status" -eq 0 ] || fail "$case_name: the second start ended with status $status on SIGTERM"
  [ "$(cat "$gamedir/profiles/profile01.txt")" = "$saved" ] || fail "$case_name: the second start changed a save"
  check_status_passed_on "$folder" "$command" "$@"
  echo "  $case_name: title screen twice, pad mapping $mapping, status 0 on SIGTERM, the save kept," \
    "a failing game's status passed on"
}

run_cases() {
  slot_link=
  # The usual layout (ArkOS): the helpers in /opt/system/Tools/PortMaster, the
  # launcher beside the game's folder in /roms/ports, a pad the helpers know.
  clear_firmware
  as_arkos
  put_control /opt/system/Tools/PortMaster
  put_port /roms/ports /roms/ports
  put_pad platform-odroidgo3-joypad-event-joystick
  game_folder /roms/ports/vorteel
  helpers_finish=1 firmware_mark=/run/user/0/pulse
  run_case "usual layout" 190000004b4800000011000000010000 / /roms/ports/Vorteel.sh HOME=/home/ark

  # Launchers kept apart from the games (muOS), started by a relative path; the
  # helpers in /opt/tools/PortMaster.
  clear_firmware
  as_muos
  put_control /opt/tools/PortMaster
  put_port /mnt/mmc/ROMS/Ports /roms/ports
  put_pad platform-singleadc-joypad-event-joystick
  game_folder /roms/ports/vorteel
  helpers_finish= firmware_mark=/run/muos/system/foreground_process
  run_case "launcher apart" 190000004b4800000111000000010000 /mnt/mmc/ROMS/Ports Vorteel.sh HOME=/root

  # The ports system under XDG_DATA_HOME (the Batocera family), which is unset:
  # ~/.local/share; the games in /userdata/roms/ports.
  clear_firmware
  put_control /userdata/system/.local/share/PortMaster
  put_port /userdata/roms/ports /userdata/roms/ports
  put_pad platform-odroidgo3-joypad-event-joystick
  game_folder /userdata/roms/ports/vorteel
  helpers_finish= firmware_mark=
  run_case "control folder under XDG_DATA_HOME" 190000004b4800000011000000010000 / \
    /userdata/roms/ports/Vorteel.sh HOME=/userdata/system

  # A pad the helpers do not know: the whole database is its mapping, a file in
  # the game's folder, here one beside the launcher under a name with a space;
  # a mapping the environment brought must not reach the game beside it.
  clear_firmware
  as_arkos
  put_control /opt/system/Tools/PortMaster
  put_port "/roms/my ports" "/roms/my ports"
  game_folder "/roms/my ports/vorteel"
  helpers_finish=1 firmware_mark=/run/user/0/pulse
  run_case "unrecognised pad" file / "/roms/my ports/Vorteel.sh" HOME=/home/ark SDL_GAMECONTROLLERCONFIG=stale

  # No ports system at all, started by a relative path, with what a player's
  # environment may bring: a CDPATH that names another ports folder, a relative
  # XDG_DATA_HOME under which a control folder stands that must not be sourced,
  # and a slot linked to a missing file.
  clear_firmware
  put_port /roms/ports /roms/ports
  mkdir -p "$device/roms/decoy/ports" "$device/roms/PortMaster"
  echo 'exit 9' >"$device/roms/PortMaster/control.txt"
  game_folder /roms/ports/vorteel
  helpers_finish= firmware_mark= slot_link=1
  run_case "no control folder" none /roms ports/Vorteel.sh HOME=/root CDPATH=/roms/decoy XDG_DATA_HOME=.
  slot_link=
}

scripts/install-dependencies.sh port
# The zip from a clean port build: only the fetched and built libraries are kept.
rm -rf build/port-arm64/game build/port-armhf/game
scripts/build-port.sh
echo "The zip, as the catalogue and the installer see it:"
unpack_zip
check_catalogue
check_contents
check_rewritten
check_sizes
# A second build keeps its roots, and the libraries they hold were rewritten
# when the roots were laid out: the zip must still name them, well formed.
scripts/build-port.sh >/dev/null
unpack_zip
echo "Built again on the kept roots:"
check_rewritten

for arch in "${architectures[@]}"; do
  arch_start=$(date +%s)
  set_architecture "$arch"
  echo "On a bare Debian 11 $arch device ($device_arch):"
  register_emulator
  prepare_device
  check_elf_files
  scripts/check-hardening.sh "$unpacked/vorteel/vorteel.$device_arch" | sed 's/^/  /' ||
    fail "the $device_arch game is not hardened"
  run_cases
  echo "  $arch took $(($(date +%s) - arch_start)) s on the device."
done

echo "Port test took $(($(date +%s) - start)) s."
if [ "$failures" -ne 0 ]; then
  echo "$failures port checks failed."
  exit 1
fi
echo "Every port check passed."
