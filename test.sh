#!/usr/bin/env bash
# Builds Vorteel with AddressSanitizer and UBSan and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-dependencies.sh test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTEEL_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
cd build/test
ctest --output-on-failure -j"$(nproc)" --timeout 900
