#!/usr/bin/env bash
# Team chat figures in headless Chromium against the harness and the backend stand-in: navigation to
# the chat shown with 50 and 10,000 messages, scrolling back through the history, and the time from
# one person's insert to its arrival on the other's page.
# Usage: VANTORO_HARNESS=build/vantoro-harness bench/team_chat.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export VANTORO_HARNESS=${VANTORO_HARNESS:-$root/build/vantoro-harness}
cd "$root/web"
exec sh "$root/tests/support/with-keyring.sh" "$root/tests/backend-stand-in/with-backend.sh" \
  npx vitest run --config "$root/bench/vitest.bench.config.mjs" --reporter verbose team_chat.bench.test.ts
