#!/usr/bin/env bash
# Builds the GP2X system-call layer (gp2x/runtime) and its tests for the
# console and runs them under qemu as an ARMv4T core (ti925t), which decodes
# the old ABI's system calls as the console's 2.4 kernel does. Also runs the
# programs whose whole life is the test (exit status, output, exec), and checks
# the binaries with scripts/check-gp2x-binary.sh.
# Usage: scripts/gp2x-runtime-test.sh [GoogleTest filter]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/gp2x/runtime-test

scripts/install-dependencies.sh gp2x

cmake -S tests/gp2x -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/gp2x/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

echo "== binaries"
programs=(runtime_test lifecycle exit_with_threads replace replaced)
scripts/check-gp2x-binary.sh "${programs[@]/#/$build/}" || fail "binary check"
# Our own objects, one by one: the merged attributes of a program could hide one.
while read -r object; do
  arm-none-eabi-readelf -A "$object" | grep -q 'Tag_CPU_arch: v4T$' || fail "$object is not built for ARMv4T"
done < <(find "$build/runtime" -name '*.obj')
# The check must catch what the console cannot run.
if report=$(scripts/check-gp2x-binary.sh "$build/not_for_the_console" 2>&1); then
  fail "the binary check passed a program for ARMv5TE with new-ABI calls"
else
  for expected in "swi 0x9000NN" "did not exist in Linux 2.4" "beyond ARMv4T" "not built for ARMv4T"; do
    grep -q "$expected" <<<"$report" || fail "the binary check did not report '$expected' for not_for_the_console"
  done
fi

# Files whose status the tests know: made here, by the host.
fixtures=$build/fixtures
rm -rf "$fixtures"
mkdir -p "$fixtures"
head -c 12345 /dev/zero | tr '\0' 'k' >"$fixtures/known"
chmod 0640 "$fixtures/known"
touch -m -d @1234567890.5 "$fixtures/known"
touch -a -d @1000000000 "$fixtures/known"
ln -s known "$fixtures/link-to-known"
ln -s loop "$fixtures/loop"

run() {
  env QEMU_CPU=ti925t GP2X_TEST_FIXTURES="$fixtures" GP2X_TEST_MARK=present \
    timeout "$@"
}

work=$build/work
rm -rf "$work"
mkdir -p "$work"

echo "== runtime_test"
filter=${1:-*}
(cd "$work" && run 900 qemu-arm-static "$build/runtime_test" --gtest_filter="$filter" | tee "$build/runtime_test.log") ||
  fail "runtime_test"
# A test that ends the whole process, even with status 0, leaves no summary.
grep -q '^\[  PASSED  \]' "$build/runtime_test.log" || fail "runtime_test ended before its summary"

echo "== programs"
# name | expected status | expected output | program and arguments
cases=(
  "lifecycle|3|constructed main one two atexit destroyed|lifecycle one two"
  "exit when main returns, a thread asleep|7||exit_with_threads main-returns"
  "exit over two spinning threads|6||exit_with_threads main-exits-over-spinning"
  "exit over a thread blocked in read|5||exit_with_threads main-exits-over-read"
  "exit from a thread, main waiting|9||exit_with_threads thread-exits"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name expected_status expected_output command <<<"$entry"
  read -r -a words <<<"$command"
  status=0
  output=$(cd "$work" && run 30 qemu-arm-static "$build/${words[0]}" "${words[@]:1}" | tr '\n' ' ') || status=$?
  output=${output% }
  [ "$status" -eq "$expected_status" ] || fail "$name: exit status $status, wanted $expected_status (124: still running)"
  [ "$output" = "$expected_output" ] || fail "$name: printed '$output', wanted '$expected_output'"
  echo "$name: status $status"
done

# execv hands the new program to the host kernel, which needs qemu registered
# to start an ARM program, opened once ('F') as the port test has it.
misc=/proc/sys/fs/binfmt_misc
[ -e "$misc/register" ] || mount -t binfmt_misc binfmt_misc "$misc"
[ -e "$misc/qemu-arm" ] || cat /usr/lib/binfmt.d/qemu-arm.conf >"$misc/register"
status=0
output=$(cd "$work" && run 30 qemu-arm-static "$build/replace" "$build/replaced") || status=$?
[ "$status" -eq 4 ] || fail "execv: exit status $status, wanted the replacement's 4"
[ "$output" = "replaced: kept open, close-on-exec closed" ] || fail "execv: printed '$output'"
echo "execv: status $status, '$output'"

if [ "$failures" -gt 0 ]; then
  echo "gp2x runtime: $failures check(s) failed"
  exit 1
fi
echo "gp2x runtime: every check passed"
