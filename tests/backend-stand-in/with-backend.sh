#!/usr/bin/env bash
# Runs a command with PostgreSQL and a template database holding the auth shim and every team-space
# migration; stand-ins copy the template. The command sees VANTORO_STANDIN_TEMPLATE and the PG* variables.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ -z "${VANTORO_PG_DIR:-}" ]; then
  exec "$root/tests/support/with-pg.sh" "$0" "$@"
fi
"$root/tests/support/apply-backend.sh" vantoro_standin_template
export VANTORO_STANDIN_TEMPLATE=vantoro_standin_template
exec "$@"
