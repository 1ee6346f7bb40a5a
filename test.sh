#!/usr/bin/env bash
# Builds Vorteel with AddressSanitizer and UBSan and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-dependencies.sh test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTEEL_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
cd build/test
ctest --output-on-failure -j"$(nproc)" --timeout 900

# Every case once more, all in one process: what one case leaves behind in the
# game's program-wide state must not change the cases after it.
echo "All tests in one process (output in build/test/one-process.log)"
if ! tests/vorteel_tests --gtest_brief=1 >one-process.log 2>&1; then
  grep -E -A12 'Failure|ERROR: AddressSanitizer|runtime error' one-process.log | head -n 200
  grep -E '^\[  FAILED  \]' one-process.log
  exit 1
fi
