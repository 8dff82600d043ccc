#!/usr/bin/env bash
# Runs the team-space backend tests: a private PostgreSQL cluster, a fresh database with the
# hosted-service shim and every migration, then every pgTAP file under supabase/tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

if [ -z "${VANTORO_PG_DIR:-}" ]; then
  exec "$root/tests/support/with-pg.sh" "$0" "$@"
fi
command -v pg_prove >/dev/null || { echo "backend tests: pg_prove not found (install libtap-parser-sourcehandler-pgtap-perl)" >&2; exit 2; }

# The migrations must also load where the realtime publication does not exist.
VANTORO_NO_REALTIME=1 "$root/tests/support/apply-backend.sh" vantoro_bare

"$root/tests/support/apply-backend.sh" vantoro_test
psql -q -X -v ON_ERROR_STOP=1 -d vantoro_test -f "$root/tests/backend/helpers.sql"

if [ "$#" -gt 0 ]; then files=("$@"); else files=("$root"/supabase/tests/*.sql); fi
pg_prove --failures -d vantoro_test "${files[@]}"
