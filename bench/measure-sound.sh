#!/usr/bin/env bash
# Measures the generated tunes and sound effects as a listener's meter would, and
# prints each figure beside its goal; exits non-zero when one misses its goal.
#   tunes:   integrated loudness (EBU R128) at least -20 LUFS, true peak at most
#            -1 dBTP, at least 4 % of the energy above 2.5 kHz and at most 60 %
#            below 150 Hz, mono at 24000 Hz, at least 240 s long;
#   effects: mono 24000 Hz 16-bit, true peak at most -1 dBTP, and every effect
#            heard in play at least as loud as the loudest tune: its RMS over its
#            sounding length (leading and trailing parts under -40 dBFS cut off)
#            against the tune's RMS over the whole file.
# With a level number it then plays that level with the benchmark's autopilot at
# real time through SDL's disk audio driver, so the file holds what the mixer
# played, and prints that recording's figures (no goals: it is the in-play mix)
# and writes its spectrogram beside it.
# Usage: bench/measure-sound.sh [build directory] [level to record] [frames]
#        (the build directory defaults to build/release; the level's recording
#        needs the benchmark, built with -DVORTEEL_BENCH=ON; frames default 5000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
level=${2:-}
frames=${3:-5000}
assets=$build/assets
scripts/install-dependencies.sh sound
[ -d "$assets/music" ] || { echo "no generated assets under $assets: build $build first" >&2; exit 1; }

# Integrated loudness (LUFS) and true peak (dBTP) of a file, on one line.
loudness() {
  ffmpeg -hide_banner -nostats -i "$1" -af ebur128=peak=true -f null - 2>&1 |
    awk '/Summary:/ {s = 1} s && $1 == "I:" {i = $2} s && $1 == "Peak:" {p = $2} END {print i, p}'
}

# RMS level (dB) of a file through the given sox effects.
rms() {
  local file=$1
  shift
  sox "$file" -n "$@" stats 2>&1 | awk '/^RMS lev dB/ {print $4}'
}

# Share (percent) of the energy at level $1 dB against a whole at level $2 dB.
share() { awk -v part="$1" -v whole="$2" 'BEGIN {printf "%.1f", 100 * 10 ^ ((part - whole) / 10)}'; }

# Prints "yes" when the awk condition holds for the figure.
meets() { awk -v x="$1" "BEGIN {print (x $2) ? \"yes\" : \"NO\"}"; }

failures=0
verdict() {
  [ "$1" = yes ] && return 0
  failures=$((failures + 1))
  return 0
}

tunes=(music/gp2x/echohall.ogg music/gp2x/electro.ogg music/gp2x/vision.ogg music/gp2x/mirrorimage.ogg music/trump.ogg)
in_play=(avatar_gun enemy_gun double_fire triple_fire avatar_explode enemy_explode smart_bomb
  points_500 points_100 health_pack extra_bomb made_leaderboard)
in_menus=(toggle_sound affirm_sound)

for name in "${tunes[@]}" "${in_play[@]/#/sounds/gp2x/}" "${in_menus[@]/#/sounds/gp2x/}"; do
  case $name in *.ogg) file=$assets/$name ;; *) file=$assets/$name.wav ;; esac
  [ -f "$file" ] || { echo "missing $file: the generator did not write it" >&2; exit 1; }
done

echo "Tunes (goals: >= -20 LUFS, <= -1.0 dBTP, >= 4 % above 2.5 kHz, <= 60 % below 150 Hz, mono 24000 Hz, >= 240 s)"
echo
echo "| Tune | Length | Format | Loudness | True peak | RMS | Above 2.5 kHz | Below 150 Hz | Meets goals |"
echo "|---|---|---|---|---|---|---|---|---|"
loudest=-200
for tune in "${tunes[@]}"; do
  file=$assets/$tune
  read -r lufs peak < <(loudness "$file")
  whole=$(rms "$file")
  high=$(share "$(rms "$file" highpass 2500)" "$whole")
  low=$(share "$(rms "$file" lowpass 150)" "$whole")
  seconds=$(soxi -D "$file")
  format="$(soxi -c "$file") ch $(soxi -r "$file") Hz"
  ok=yes
  for check in "$(meets "$lufs" '>= -20')" "$(meets "$peak" '<= -1.0')" "$(meets "$high" '>= 4')" \
    "$(meets "$low" '<= 60')" "$(meets "$seconds" '>= 240')" "$([ "$format" = "1 ch 24000 Hz" ] && echo yes || echo NO)"; do
    [ "$check" = yes ] || ok=NO
  done
  verdict "$ok"
  loudest=$(awk -v a="$loudest" -v b="$whole" 'BEGIN {print (b > a) ? b : a}')
  printf '| %s | %.1f s | %s | %s LUFS | %s dBTP | %s dB | %s %% | %s %% | %s |\n' \
    "$tune" "$seconds" "$format" "$lufs" "$peak" "$whole" "$high" "$low" "$ok"
done

echo
echo "Effects (goals: mono 24000 Hz 16-bit, <= -1.0 dBTP; in play also an RMS of at least $loudest dB, the loudest tune's)"
echo
echo "| Effect | Length | Sounding | RMS over it | True peak | Heard in | Meets goals |"
echo "|---|---|---|---|---|---|---|"
trim=(silence 1 0.001 -40d reverse silence 1 0.001 -40d reverse)
effect_row() {
  local name=$1 where=$2 file lufs peak sounding_rms seconds sounding format ok
  file=$assets/sounds/gp2x/$name.wav
  read -r lufs peak < <(loudness "$file")
  sounding_rms=$(rms "$file" "${trim[@]}")
  seconds=$(soxi -D "$file")
  sounding=$(sox "$file" -n "${trim[@]}" stats 2>&1 | awk '/^Length s/ {print $3}')
  format="$(soxi -c "$file") $(soxi -r "$file") $(soxi -b "$file")"
  ok=$(meets "$peak" '<= -1.0')
  [ "$format" = "1 24000 16" ] || ok=NO
  if [ "$where" = play ] && [ "$(meets "$sounding_rms" ">= $loudest")" != yes ]; then ok=NO; fi
  verdict "$ok"
  printf '| %s | %.3f s | %.3f s | %s dB | %s dBTP | %s | %s |\n' "$name" "$seconds" "$sounding" "$sounding_rms" "$peak" "$where" "$ok"
}
for name in "${in_play[@]}"; do effect_row "$name" play; done
for name in "${in_menus[@]}"; do effect_row "$name" menus; done

if [ -n "$level" ]; then
  bench=$build/bench/vorteel_bench
  [ -x "$bench" ] || { echo "no benchmark at $bench: configure $build with -DVORTEEL_BENCH=ON and build it" >&2; exit 1; }
  raw=$(mktemp)
  trap 'rm -f "$raw"' EXIT
  recording=$build/sound-level-$level.wav
  echo
  echo "Recording level $level in play ($frames frames at real time, about $((frames * 12 / 1000)) s)..."
  # The disk driver writes what SDL 2 opened under the 1.2 layer (44100 Hz stereo,
  # signed 16-bit, both sides alike), one buffer per SDL_DISKAUDIODELAY ms: 3 ms
  # runs the sound a little slower than the game's clock, the nearest to real time.
  SDL_DISKAUDIODELAY=3 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw \
    "$bench" --level "$level" --frames "$frames" --real-time >/dev/null 2>&1 ||
    { echo "the benchmark failed to play level $level" >&2; exit 1; }
  sox -t raw -r 44100 -e signed -b 16 -c 2 -L "$raw" "$recording" remix 1 rate 24000
  sox "$recording" -n spectrogram -x 1200 -y 257 -z 90 -t "level $level in play" -o "${recording%.wav}.png"
  read -r lufs peak < <(loudness "$recording")
  whole=$(rms "$recording")
  echo
  echo "| Recording | Length | Loudness | True peak | RMS | Above 2.5 kHz | Below 150 Hz |"
  echo "|---|---|---|---|---|---|---|"
  printf '| %s | %.1f s | %s LUFS | %s dBTP | %s dB | %s %% | %s %% |\n' "$recording" "$(soxi -D "$recording")" "$lufs" \
    "$peak" "$whole" "$(share "$(rms "$recording" highpass 2500)" "$whole")" "$(share "$(rms "$recording" lowpass 150)" "$whole")"
  echo "spectrogram: ${recording%.wav}.png"
fi

echo
if [ "$failures" -gt 0 ]; then
  echo "$failures file(s) miss their goals" >&2
  exit 1
fi
echo "every tune and effect meets its goals"
