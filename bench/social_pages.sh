#!/usr/bin/env bash
# Team-space page figures in headless Chromium against the harness and the backend stand-in: time from
# navigation to the messages list and thread and to the forum's posts with 50 and 10,000 rows, and from
# one person's insert to its arrival on the other's page.
# Usage: VANTORO_HARNESS=build/vantoro-harness bench/social_pages.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export VANTORO_HARNESS=${VANTORO_HARNESS:-$root/build/vantoro-harness}
cd "$root/web"
exec sh "$root/tests/support/with-keyring.sh" "$root/tests/backend-stand-in/with-backend.sh" \
  npx vitest run --config "$root/bench/vitest.bench.config.mjs" --reporter verbose social_pages.bench.test.ts
