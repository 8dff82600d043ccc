#!/usr/bin/env bash
# Benchmarks the client's main team-space reads on 100,000 rows per table in a private PostgreSQL cluster.
# Usage: bench/backend_bench.sh  (prints the fill time, mean times per read and the plans)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${VANTORO_PG_DIR:-}" ]; then
  exec "$root/tests/support/with-pg.sh" "$0" "$@"
fi

"$root/tests/support/apply-backend.sh" vantoro_bench
started=$(date +%s%N)
psql -q -X -v ON_ERROR_STOP=1 -d vantoro_bench -f "$root/bench/backend_fill.sql"
echo "fill: $(( ($(date +%s%N) - started) / 1000000 )) ms"
psql -q -X -v ON_ERROR_STOP=1 -d vantoro_bench -f "$root/bench/backend_queries.sql"
