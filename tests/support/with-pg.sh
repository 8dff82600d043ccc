#!/usr/bin/env bash
# Runs a command with a private PostgreSQL cluster that lives only as long as the command.
# Usage: with-pg.sh CMD [ARGS...]; CMD sees PGHOST PGPORT PGUSER PGPASSWORD PGDATABASE DATABASE_URL.
# The cluster is stopped and its folder removed on every exit, the command's status is kept.
set -euo pipefail
[ "$#" -gt 0 ] || { echo "usage: $0 CMD [ARGS...]" >&2; exit 2; }

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vantoro-pg.XXXXXX")"
starting=""
cleanup() {
  # A start still under way finishes first, so that the server it brings up is stopped too.
  if [ -n "$starting" ]; then wait "$starting" 2>/dev/null || true; fi
  "$here/pg-cluster.sh" stop "$scratch" || true
  rm -rf "$scratch" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"$here/pg-cluster.sh" start "$scratch" >"$scratch/exports" &
starting=$!
wait "$starting"
starting=""
eval "$(cat "$scratch/exports")"
status=0
"$@" || status=$?
exit "$status"
