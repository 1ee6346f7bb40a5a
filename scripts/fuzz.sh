#!/usr/bin/env bash
# Builds the save-file loaders' fuzz targets with clang and runs each for the given
# number of seconds (60 by default) on the corpus kept in tests/fuzz/corpus.
# The seed files there are rewritten first by the game's own code, so they follow
# the save format; what the fuzzers find goes to build/fuzz/corpus, not into the
# tree. Usage: fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-dependencies.sh fuzz
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORTEEL_FUZZ=ON -DVORTEEL_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target profile_fuzzer high_scores_fuzzer fuzz_seeds

seeds=tests/fuzz/corpus
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# No assets: only the empty profile slots and the records folder are laid out.
scripts/lay-out-runtime.sh "$runtime/no-assets" "$runtime"
"$build/tests/fuzz/fuzz_seeds" "$runtime"
mkdir -p "$seeds/profile" "$seeds/high_scores"
cp "$runtime/profiles/profile01.txt" "$seeds/profile/empty-slot"
cp "$runtime/profiles/profile02.txt" "$seeds/profile/used-profile"
cp "$runtime/records/highscores1.txt" "$seeds/high_scores/starting-table"
cp "$runtime/records/highscores2.txt" "$seeds/high_scores/full-table"

for target in profile high_scores; do
  found="$build/corpus/$target"
  mkdir -p "$found"
  echo "== ${target}_fuzzer for $seconds s"
  # New inputs go to the first directory; crash files to the build directory.
  "$build/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/" "$found" "$seeds/$target"
done
