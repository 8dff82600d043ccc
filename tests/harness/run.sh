#!/usr/bin/env bash
# Runs the harness tests against BUILD_DIR/vantoro-harness: the HTTP smoke test, then the unchanged
# pages in headless Chromium. Inside a private keyring session when the helper for it exists.
# Usage: tests/harness/run.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${1:-$repo/build}"

export VANTORO_HARNESS="$build/vantoro-harness"
if [ ! -x "$VANTORO_HARNESS" ]; then
  echo "harness tests: $VANTORO_HARNESS is not built" >&2
  exit 1
fi

wrap=()
[ -x "$repo/tests/support/with-keyring.sh" ] && wrap=("$repo/tests/support/with-keyring.sh")
exec "${wrap[@]}" node --test "$here/smoke.mjs" "$here/chromium_check.mjs"
