#!/usr/bin/env bash
# Counts the ARMv4T instructions of each frame of a static ARM binary run under
# qemu-user, a frame running from one entry into the marker function to the next.
# Prints one line per frame, then a summary over frames N to M.
# Usage: bench/count-arm-instructions.sh [--from N] [--to M] [--marker SYMBOL]
#          [--apart BEGIN END] [--leave-out BEGIN END] [--program-output FILE] BINARY [ARGS...]
# SYMBOL is a function's mangled or demangled name, or its bare name when only one
# function has it (default presentFrame); so are BEGIN and END, between whose
# entries the main thread's instructions are counted apart (--apart) or left out
# of the frame (--leave-out), frame by frame. The
# program's standard output and error go to FILE when given. The program's
# environment passes through.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  sed -n 's/^# \{0,1\}//; 5,6p' "$0" >&2
  exit 2
}

range=() marker=presentFrame program_output= apart=() left_out=()
while [ $# -gt 0 ]; do
  case $1 in
    --from | --to) [ $# -ge 2 ] || usage; range+=("$1" "$2"); shift 2 ;;
    --apart) [ $# -ge 3 ] || usage; apart=("$2" "$3"); shift 3 ;;
    --leave-out) [ $# -ge 3 ] || usage; left_out=("$2" "$3"); shift 3 ;;
    --marker) [ $# -ge 2 ] || usage; marker=$2; shift 2 ;;
    --program-output) [ $# -ge 2 ] || usage; program_output=$2; shift 2 ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || usage
binary=$1
shift

"$root/scripts/install-dependencies.sh" gp2x

# The counter is rebuilt whenever its source is newer than the built one.
counter=$root/build/arm-counter/arm_instruction_counter
source=$root/bench/arm_instruction_counter.cpp
if [ ! -x "$counter" ] || [ "$source" -nt "$counter" ]; then
  mkdir -p "$(dirname "$counter")"
  # Built aside and moved in, so that a run alongside never starts a half-written one.
  g++ -std=c++20 -O2 -Wall -Wextra -Werror -o "$counter.$$" "$source"
  mv "$counter.$$" "$counter"
fi

# The address of the one function named $2 in $1: nm's plain and demangled
# listings come in the same order, so each line pairs both names of a symbol.
marker_address() {
  paste -d '\n' <(arm-none-eabi-nm "$1") <(arm-none-eabi-nm -C "$1") | awk -v wanted="$2" '
    NR % 2 == 1 { mangled = substr($0, 12); next }
    $2 !~ /^[TtWw]$/ { next }
    {
      demangled = substr($0, 12)
      bare = demangled; sub(/\(.*/, "", bare)
      tail = "::" wanted
      if (mangled == wanted || demangled == wanted || bare == wanted ||
          substr(bare, length(bare) - length(tail) + 1) == tail) { found[$1] = found[$1] " " demangled }
    }
    END {
      for (address in found) { count++; print address }
      if (count != 1) {
        printf "%s names %d functions:", wanted, count > "/dev/stderr"
        for (address in found) printf "\n  %s%s", address, found[address] > "/dev/stderr"
        print "" > "/dev/stderr"
        exit 1
      }
    }'
}
address=$(marker_address "$binary" "$marker")
if [ ${#apart[@]} -gt 0 ]; then
  range+=(--apart "$(marker_address "$binary" "${apart[0]}")" "$(marker_address "$binary" "${apart[1]}")")
fi
if [ ${#left_out[@]} -gt 0 ]; then
  range+=(--leave-out "$(marker_address "$binary" "${left_out[0]}")" "$(marker_address "$binary" "${left_out[1]}")")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/log"
# The script holds the FIFO open for writing (opening it both ways never blocks)
# until qemu has ended, so that the counter sees the end of the log only then,
# even if qemu opens it late or never.
# shellcheck disable=SC2094  # both ends of the FIFO, on purpose
exec 3<>"$work/log" 4<"$work/log"
"$counter" "${range[@]}" "$address" - <&4 3>&- 4<&- &
counter_pid=$!

if [ -n "$program_output" ]; then exec 5>"$program_output" 6>&5; else exec 5>&1 6>&2; fi
program_status=0
QEMU_CPU=ti925t qemu-arm-static -d in_asm,nochain,exec -D "$work/log" "$binary" "$@" >&5 2>&6 3>&- 4<&- 5>&- 6>&- ||
  program_status=$?
exec 3>&- 4<&- 5>&- 6>&-
counter_status=0
wait "$counter_pid" || counter_status=$?

[ "$program_status" -eq 0 ] || echo "the program failed with status $program_status" >&2
[ "$counter_status" -eq 0 ] || echo "the counter failed with status $counter_status" >&2
[ "$program_status" -eq 0 ] && [ "$counter_status" -eq 0 ]
