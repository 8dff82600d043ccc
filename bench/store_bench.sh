#!/bin/sh
# Builds and runs the store benchmark: ./bench/store_bench.sh [--large] [--reps N]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-store}
cmake -S "$root" -B "$build" -G Ninja -DVANTORO_DESKTOP=OFF >/dev/null
cmake --build "$build" -j2 --target store_bench
exec "$build/store_bench" "$@"
