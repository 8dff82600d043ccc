#!/usr/bin/env bash
# Creates a fresh database and loads the hosted-service shim and every team-space migration into it, in order.
# Usage: apply-backend.sh DBNAME   (connection from the PG* variables, e.g. inside with-pg.sh)
# Set VANTORO_NO_REALTIME=1 to load into a database without the realtime publication.
set -euo pipefail
[ "$#" -eq 1 ] || { echo "usage: $0 DBNAME" >&2; exit 2; }
db="$1"
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

psql -q -v ON_ERROR_STOP=1 -d postgres -c "drop database if exists \"$db\"" -c "create database \"$db\""
psql -q -X -v ON_ERROR_STOP=1 -d "$db" -f "$root/tests/support/supabase_shim.sql"
if [ "${VANTORO_NO_REALTIME:-}" = 1 ]; then
  psql -q -X -v ON_ERROR_STOP=1 -d "$db" -c 'drop publication supabase_realtime'
fi
# Each migration runs in one transaction, as the hosted service's command-line tool applies them.
for migration in "$root"/supabase/migrations/*.sql; do
  psql -q -X -1 -v ON_ERROR_STOP=1 -d "$db" -f "$migration" \
    || { echo "apply-backend: $(basename "$migration") failed" >&2; exit 1; }
done
