#!/bin/sh
# Builds and runs the bridge decoding benchmark: ./bench/bridge_bench.sh [--reps N]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2 --target bridge_bench
exec "$build/bridge_bench" "$@"
