#!/bin/sh
# Runs the customers/decisions/build-log page benchmark against the built harness.
# Usage: bench/pages_workspace_b.sh [path/to/vantoro-harness]   (BENCH_RUNS=n repeats per figure)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
VANTORO_HARNESS=${1:-${VANTORO_HARNESS:-$here/build/vantoro-harness}} exec node "$here/bench/pages_workspace_b.mjs"
