#!/usr/bin/env bash
# Starts and stops a private PostgreSQL cluster in a folder of its own, on a free loopback port, as an unprivileged user.
#
#   pg-cluster.sh start DIR   initialises DIR (if new), starts the server and prints shell exports:
#                             eval "$(pg-cluster.sh start "$dir")"
#   pg-cluster.sh stop DIR    stops the server of DIR (nothing happens when none runs)
#   pg-cluster.sh env DIR     prints the exports of a running cluster again
#
# The exports: PGHOST PGPORT PGUSER PGPASSWORD PGDATABASE DATABASE_URL VANTORO_PG_DIR.
# The superuser is "postgres" (as on the hosted service) with a random password for TCP; the
# socket folder inside DIR is reachable only by the cluster's user and root.
set -euo pipefail

usage() { echo "usage: $0 start|stop|env DIR" >&2; exit 2; }
[ "$#" -eq 2 ] || usage
action="$1"
dir="$(mkdir -p "$2" && cd "$2" && pwd)"
# The cluster's user may not be allowed into the caller's folder.
cd "$dir"

pg_bin="${VANTORO_PG_BIN:-}"
if [ -z "$pg_bin" ]; then
  for candidate in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
    [ -x "$candidate/initdb" ] && { pg_bin="$candidate"; break; }
  done
fi
[ -n "$pg_bin" ] && [ -x "$pg_bin/pg_ctl" ] || { echo "pg-cluster: PostgreSQL server binaries not found (install postgresql-15)" >&2; exit 2; }

# PostgreSQL refuses to run as root; as root, the cluster belongs to the "postgres" account
# (made by the Debian package) or else "nobody".
run_as=()
owner="$(id -un)"
if [ "$(id -u)" = 0 ]; then
  if id postgres >/dev/null 2>&1; then owner=postgres; else owner=nobody; fi
  run_as=(runuser -u "$owner" --)
fi

print_env() {
  local port password
  port="$(cat "$dir/port")"
  password="$(cat "$dir/password")"
  cat <<EOF
export PGHOST=127.0.0.1
export PGPORT=$port
export PGUSER=postgres
export PGPASSWORD=$password
export PGDATABASE=postgres
export DATABASE_URL=postgresql://postgres:$password@127.0.0.1:$port/postgres
export VANTORO_PG_DIR=$dir
EOF
}

port_is_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    chmod 700 "$dir"
    head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' >"$dir/password"
    mkdir -p "$dir/data" "$dir/sock"
    # The password file is read by initdb under the cluster's user, then removed.
    cp "$dir/password" "$dir/pwfile"
    [ "${#run_as[@]}" -eq 0 ] || chown -R "$owner" "$dir"
    "${run_as[@]}" "$pg_bin/initdb" -D "$dir/data" -U postgres --pwfile="$dir/pwfile" \
      --auth-local=trust --auth-host=scram-sha-256 --no-sync -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; rm -f "$dir/pwfile"; exit 1; }
    rm -f "$dir/pwfile"
  fi

  # Another process may take the port between the check and the start: try a few.
  local tries=0 port
  while :; do
    port=$((20000 + RANDOM % 20000))
    if port_is_free "$port"; then
      echo "$port" >"$dir/port"
      # Durability is of no use in a throwaway cluster; speed is.
      if "${run_as[@]}" "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
           -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories='$dir/sock' -c wal_level=logical -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
           start >/dev/null 2>&1; then
        break
      fi
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge 5 ]; then
      echo "pg-cluster: the server did not start; its log follows" >&2
      tail -n 20 "$dir/server.log" >&2 2>/dev/null || true
      exit 1
    fi
  done
  print_env
}

stop() {
  [ -f "$dir/data/postmaster.pid" ] || return 0
  "${run_as[@]}" "$pg_bin/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null 2>&1 \
    || "${run_as[@]}" "$pg_bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
}

case "$action" in
  start) start ;;
  stop) stop ;;
  env) [ -f "$dir/port" ] || { echo "pg-cluster: no cluster in $dir" >&2; exit 1; }; print_env ;;
  *) usage ;;
esac
