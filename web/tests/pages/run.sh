#!/bin/sh
# Runs the page tests inside a private Secret Service (storing the AI key needs one) and with
# PostgreSQL for the backend stand-in, unless the caller already provides them.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${VANTORO_TEST_KEYRING:-}" != "1" ]; then
  exec sh "$here/../tests/support/with-keyring.sh" sh "$here/tests/pages/run.sh" "$@"
fi
# The team-space pages need PostgreSQL with the migrated template the backend stand-in copies.
if [ -z "${VANTORO_STANDIN_TEMPLATE:-}" ]; then
  exec "$here/../tests/backend-stand-in/with-backend.sh" sh "$here/tests/pages/run.sh" "$@"
fi
cd "$here"
exec npx vitest run --config vitest.pages.config.ts "$@"
