#!/usr/bin/env bash
# Schedule page figures in headless Chromium against the harness: time from navigation to the week
# grid painted with 50 and 5,000 events, and the grid's scroll frame rate.
# Usage: VANTORO_HARNESS=build/vantoro-harness bench/pages_schedule.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export VANTORO_HARNESS=${VANTORO_HARNESS:-$root/build/vantoro-harness}
cd "$root/web"
exec sh "$root/tests/support/with-keyring.sh" npx vitest run --config "$root/bench/vitest.bench.config.mjs" --reporter verbose pages_schedule.bench.test.ts
