#!/usr/bin/env bash
# Builds the bridge fuzz target with clang and runs it: `scripts/fuzz.sh seeds` runs every seed once
# (a regression check, as the test suite does); `scripts/fuzz.sh [SECONDS]` fuzzes for that long
# (default 60) starting from the seeds, keeping what it finds in build-fuzz/corpus.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VANTORO_FUZZ_BUILD_DIR:-$here/build-fuzz}"
CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORO_FUZZ=ON \
  -DVANTORO_DESKTOP=OFF -DVANTORO_TESTS=OFF -DVANTORO_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target bridge_request_fuzz
fuzz="$build/bridge_request_fuzz"

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
cp "$here"/tests/fuzz/seeds/* "$seeds/"
node "$here/tests/fuzz/make_seeds.mjs" "$seeds"

if [ "${1:-}" = seeds ]; then
  # Each file run whole, once: the large seeds exceed the lengths the fuzzer itself would try.
  exec "$fuzz" -rss_limit_mb=4096 "$seeds"/*
fi
mkdir -p "$build/corpus"
exec "$fuzz" -max_total_time="${1:-60}" -rss_limit_mb=4096 -timeout=10 "$build/corpus" "$here/tests/fuzz/seeds"
