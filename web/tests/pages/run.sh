#!/bin/sh
# Runs the page tests inside a private Secret Service (storing the AI key needs one), unless the
# caller already provides it.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${VANTORO_TEST_KEYRING:-}" != "1" ]; then
  exec sh "$here/../tests/support/with-keyring.sh" sh "$here/tests/pages/run.sh" "$@"
fi
cd "$here"
exec npx vitest run --config vitest.pages.config.ts "$@"
