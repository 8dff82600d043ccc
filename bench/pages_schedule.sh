#!/usr/bin/env bash
# Schedule page figures in headless Chromium against the harness: time from navigation to the week
# grid painted and the grid's scroll frame rate, with 50 and 5,000 events packed into the shown week
# and with 5,000 and 50,000 spread over the weeks around it.
# Usage: VANTORO_HARNESS=build/vantoro-harness bench/pages_schedule.sh
# (BENCH_COUNTS=50,5000 chooses the packed counts, BENCH_SPREAD=5000,50000 the spread ones.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export VANTORO_HARNESS=${VANTORO_HARNESS:-$root/build/vantoro-harness}
cd "$root/web"
exec sh "$root/tests/support/with-keyring.sh" npx vitest run --config "$root/bench/vitest.bench.config.mjs" --reporter verbose pages_schedule.bench.test.ts
