#!/usr/bin/env bash
# Checks bench/count-arm-instructions.sh on a toy ARMv4T program whose
# instructions per frame follow from its structure, checks those figures against
# qemu running one instruction per block, and checks the counter's rules on
# hand-made logs: other threads, blocks that never ran, blocks translated again.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-dependencies.sh gp2x

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
toy=$work/toy
arm-none-eabi-gcc -march=armv4t -marm -nostdlib -static -o "$toy" tests/arm-counter/toy.S
counter=build/arm-counter/arm_instruction_counter
failures=0

fail() {
  echo "FAIL: $1" >&2
  diff <(echo "$2") <(echo "$3") >&2 || true
  failures=$((failures + 1))
}

# The toy's instructions, from toy.S:
#   a frame of loop length n: the marker (mov, 3 x (subs, bne), bx) 8, then
#   ldr, cmp, beq 3, the loop L(n), adr, mov, bx 3, the Thumb countdown
#   (movs, 4 x (subs, bne), bx) 10, and b, bl to the next marker entry 2:
#   26 + L(n). An odd loop value takes tst, bne, add, subs, bne (5) and an even
#   one tst, bne, add, b, subs, bne (6); n counts down to 1, so
#   L(n) = 5 * ceil(n / 2) + 6 * floor(n / 2).
#   Before the first frame: ldr, cmp, bleq (not taken), adr, bl = 5.
#   After the last marker entry: the marker 8, ldr, cmp, beq 3, then twice
#   mov, adr, mov, swi 8 and cmp, movls, movhi, swi 4 = 23.
read -r -a lengths <<<"$(sed -n '/^loop_lengths:/{n;s/[^0-9 ]//g;s/ 0$//;p}' tests/arm-counter/toy.S)"
frames=()
for n in "${lengths[@]}"; do frames+=($((26 + 5 * ((n + 1) / 2) + 6 * (n / 2)))); done
before=5 after=23

summary() {
  local from=$1 to=$2 total=0 max=0 at=0 i
  for ((i = from; i <= to; i++)); do
    total=$((total + frames[i - 1]))
    if ((frames[i - 1] > max)); then max=${frames[i - 1]} at=$i; fi
  done
  awk -v f="$from" -v t="$to" -v s="$total" -v m="$max" -v a="$at" \
    'BEGIN { printf "frames %d..%d: counted %d, mean %.1f, max %d at frame %d\n", f, t, t - f + 1, s / (t - f + 1), m, a }'
}

# Per-frame lines as the counter prints them; N stands for a figure that
# depends on timing (another thread's work, the wait for it to start).
expected() {
  local i
  for i in "${!frames[@]}"; do echo "frame $((i + 1)) ${frames[i]}"; done
  echo "before first frame: $3"
  echo "after last frame: $after"
  echo "other threads: $4"
  summary "$1" "$2"
}

# Where the expectation says N, any figure above 0 is taken.
blur() {
  local output=$1 expectation=$2 field
  for field in "before first frame" "other threads"; do
    if grep -qx "$field: N" <<<"$expectation"; then output=$(sed -E "s/^($field): [1-9][0-9]*$/\1: N/" <<<"$output"); fi
  done
  echo "$output"
}

# name, expected status (0 or 1 for any failure), expected standard output and
# error, then the script's arguments. Given --program-output, the program's
# output must be in that file.
check_run() {
  local name=$1 status=$2 expectation=$3 errors=$4 output actual=0
  shift 4
  rm -f "$work/program"
  output=$(bench/count-arm-instructions.sh "$@" 2>"$work/errors") || actual=1
  [ "$actual" = "$status" ] || fail "$name: status" "$status" "$actual"
  output=$(blur "$output" "$expectation")
  [ "$output" = "$expectation" ] || fail "$name" "$expectation" "$output"
  [ "$(cat "$work/errors")" = "$errors" ] || fail "$name: standard error" "$errors" "$(cat "$work/errors")"
  [[ " $* " != *" --program-output "* ]] || [ "$(cat "$work/program")" = "$toy_says"$'\n'"$toy_says" ] ||
    fail "$name: program output" "$toy_says"$'\n'"$toy_says" "$(cat "$work/program")"
}

toy_says="toy done"
to_file=(--program-output "$work/program")
check_run "mangled marker" 0 "$(expected 1 6 $before 0)" "" "${to_file[@]}" --marker _ZN3toy11frameMarkerEv "$toy"
check_run "demangled marker" 0 "$(expected 1 6 $before 0)" "" "${to_file[@]}" --marker 'toy::frameMarker()' "$toy"
check_run "bare marker name, frame range" 0 "$(expected 2 5 $before 0)" "" "${to_file[@]}" \
  --marker frameMarker --from 2 --to 5 "$toy"
check_run "second thread calling the marker" 0 "$(expected 1 6 N N)" "" "${to_file[@]}" --marker frameMarker "$toy" thread
check_run "program output passed through" 0 "$toy_says"$'\n'"$(expected 1 6 $before 0)" "$toy_says" \
  --marker frameMarker "$toy"
check_run "failing program" 1 "$(expected 1 6 $before 0)" "the program failed with status 1" "${to_file[@]}" \
  --marker frameMarker "$toy" fail now
check_run "range past the last frame" 1 "$(expected 1 6 $before 0 | grep -v '^frames ')" \
  "no complete frame in range 7..18446744073709551615 (6 complete)"$'\n'"the counter failed with status 1" \
  "${to_file[@]}" --marker frameMarker --from 7 "$toy"
check_run "unknown marker" 1 "" "noSuchFunction names 0 functions:" --marker noSuchFunction "$toy"

# With -singlestep every block is one instruction, so each exec line of cpu 0 is one.
marker=$(arm-none-eabi-nm "$toy" | awk '$3 == "_ZN3toy11frameMarkerEv" { print $1 }')
single_step() {
  QEMU_CPU=ti925t qemu-arm-static -singlestep -d exec -D "$work/single.log" "$toy" "$@" >/dev/null 2>&1
  awk -v marker="/$marker/" '
    !/^Trace 0:/ { next }
    index($0, marker) { frames[++n] = 0 }
    { if (n) frames[n]++; else before++ }
    END {
      for (i = 1; i < n; i++) print "frame " i " " frames[i]
      print "before first frame: " before + 0
      print "after last frame: " frames[n] + 0
    }' "$work/single.log"
}
lines=$((${#frames[@]} + 2))
for args in "" thread; do
  expectation=$(expected 1 6 $before 0 | sed -n "1,${lines}p")
  output=$(single_step $args | sed -n "1,${lines}p")
  [ -z "$args" ] || output=$(sed -E 's/^(before first frame): [0-9]+$/\1: '$before'/' <<<"$output")
  [ "$output" = "$expectation" ] || fail "single-step run ${args:-alone}" "$expectation" "$output"
done

# Hand-made logs in a short notation turned into qemu's:
#   in PC N      a translation of N instructions at PC
#   garbled PC N the same, where the disassembler gave up
#   run CPU H PC an execution by cpu CPU of the block with host code at H
#   stop H PC    the block at H was entered but not run
qemu_log() {
  awk '
    function hex8(digits) { return substr("00000000" digits, length(digits) + 1) }
    function listing(pc, n, i) {
      print "----------------"; print "IN: "
      for (i = 0; i < n; i++) print "0x" hex8(pc) ":  e1a00000  mov      r0, r0"
    }
    $1 == "in" { listing($2, $3); print "" }
    $1 == "garbled" { listing($2, $3); print "Disassembler disagrees with translator over instruction decoding"; print "" }
    $1 == "run" { print "Trace " $2 ": 0x" $3 " [00000480/" hex8($4) "/00000000/00000200] " }
    $1 == "stop" { print "Stopped execution of TB chain before 0x" $2 " [" hex8($3) "] " }'
}

# name | marker address | expected status | log | expected output, lines joined by "; "
while IFS='|' read -r name address status log expectation; do
  actual=0
  output=$(tr ';' '\n' <<<"$log" | qemu_log | "$counter" "$address" 2>/dev/null) || actual=$?
  output=$(paste -sd ';' <<<"$output" | sed 's/;/; /g')
  [ "$actual" = "$status" ] || fail "$name: status $actual" "" ""
  [ "$output" = "$expectation" ] || fail "$name" "$expectation" "$output"
done <<'EOF'
the latest translation counts|100|0|in 100 2;in 200 3;run 0 a 100;run 0 b 200;in 200 5;run 0 c 200;run 0 a 100;run 0 c 200|frame 1 10; before first frame: 0; after last frame: 7; other threads: 0; frames 1..1: counted 1, mean 10.0, max 10 at frame 1
a Thumb marker address is the even one|101|0|in 100 2;in 200 3;run 0 a 100;run 0 b 200;run 0 a 100|frame 1 5; before first frame: 0; after last frame: 2; other threads: 0; frames 1..1: counted 1, mean 5.0, max 5 at frame 1
another thread counts apart, its marker entries too|100|0|in 100 2;in 200 3;run 0 a 100;run 1 b 200;run 1 a 100;run 0 b 200;run 1 b 200;run 0 a 100|frame 1 5; before first frame: 0; after last frame: 2; other threads: 8; frames 1..1: counted 1, mean 5.0, max 5 at frame 1
a block stopped before it ran counts nothing, a marker entry neither|100|0|in 100 2;in 200 3;run 0 b 200;stop b 200;run 0 b 200;run 0 a 100;stop a 100;run 0 a 100;run 0 b 200;run 0 a 100;run 0 b 200;run 0 a 100|frame 1 5; frame 2 5; before first frame: 3; after last frame: 2; other threads: 0; frames 1..2: counted 2, mean 5.0, max 5 at frame 1
a stop is of the latest run of that block, here another thread's|100|0|in 100 2;in 200 3;run 0 a 100;run 0 b 200;run 1 b 200;stop b 200;run 0 a 100|frame 1 5; before first frame: 0; after last frame: 2; other threads: 0; frames 1..1: counted 1, mean 5.0, max 5 at frame 1
a block run but never translated fails|100|1|in 100 2;run 0 a 100;run 0 b 300;run 0 a 100|frame 1 2; before first frame: 0; after last frame: 2; other threads: 0; frames 1..1: counted 1, mean 2.0, max 2 at frame 1
a listing the disassembler gave up on fails|100|1|in 100 2;garbled 200 3;run 0 a 100;run 0 b 200;run 0 a 100|frame 1 5; before first frame: 0; after last frame: 2; other threads: 0; frames 1..1: counted 1, mean 5.0, max 5 at frame 1
no complete frame fails|100|1|in 100 2;in 200 3;run 0 b 200;run 0 a 100|before first frame: 3; after last frame: 2; other threads: 0
EOF

# What runs from an entry into the block at 200 to one into the block at 300 is
# counted apart, the end's own block with the frame, even where a frame begins
# inside the part (the second frame's marker block counts apart).
output=$(tr ';' '\n' <<<"in 100 2;in 200 3;in 300 4;run 0 a 100;run 0 b 200;run 0 c 300;run 0 b 200;run 0 a 100;run 0 c 300;run 0 a 100" |
  qemu_log | "$counter" --apart 200 300 100 2>/dev/null | paste -sd ';' | sed 's/;/; /g') || true
expectation="frame 1 6 apart 6; frame 2 4 apart 2; before first frame: 0; after last frame: 2; other threads: 0; frames 1..2: counted 2, mean 5.0, max 6 at frame 1; apart: mean 4.0, max 6 at frame 1; sum: mean 9.0, max 12 at frame 1"
[ "$output" = "$expectation" ] || fail "a part counted apart" "$expectation" "$output"

# What runs from an entry into the block at 200 to one into the block at 300 is
# left out of the frame and shown on its own.
output=$(tr ';' '\n' <<<"in 100 2;in 200 3;in 300 4;in 400 1;run 0 a 100;run 0 b 200;run 0 d 400;run 0 c 300;run 0 a 100;run 0 d 400;run 0 a 100" |
  qemu_log | "$counter" --leave-out 200 300 100 2>/dev/null | paste -sd ';' | sed 's/;/; /g') || true
expectation="frame 1 6 left-out 4; frame 2 3 left-out 0; before first frame: 0; after last frame: 2; other threads: 0; frames 1..2: counted 2, mean 4.5, max 6 at frame 1; left out: mean 2.0, max 4 at frame 1"
[ "$output" = "$expectation" ] || fail "a part left out" "$expectation" "$output"

if [ "$failures" -gt 0 ]; then
  echo "counter test: $failures failed" >&2
  exit 1
fi
echo "counter test: passed"
