# Shared helpers of the desktop end-to-end tests: binaries, X and D-Bus session, temporary homes,
# launching and waiting, pass/fail counting. Sourced by every *_test.sh.

DESKTOP_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$DESKTOP_TESTS/../.." && pwd)
BUILD=${VANTORO_BUILD_DIR:-$ROOT/build-desktop}
APP=$BUILD/vantoro
PROBE=$BUILD/vantoro-probe
SCREEN_W=1600
SCREEN_H=1000

# Each test file runs inside its own X server and session bus, never the user's.
under_x() {
  if [ -z "${VANTORO_UNDER_X:-}" ]; then
    exec env VANTORO_UNDER_X=1 NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 ${SCREEN_W}x${SCREEN_H}x24" \
      dbus-run-session -- bash "$0" "$@"
  fi
}

for bin in "$APP" "$PROBE"; do
  if [ ! -x "$bin" ]; then
    echo "missing $bin (build the vantoro and vantoro-probe targets)" >&2
    exit 2
  fi
done

PASSED=0
FAILED=0
pass() { PASSED=$((PASSED + 1)); echo "ok   - $1"; }
fail() { FAILED=$((FAILED + 1)); echo "FAIL - $1${2:+ ($2)}"; }
expect_eq() { # name expected actual
  if [ "$2" == "$3" ]; then pass "$1"; else fail "$1" "expected [$2], got [$3]"; fi
}
expect_true() { # name command...
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}
finish() {
  echo "$PASSED passed, $FAILED failed"
  [ "$FAILED" -eq 0 ]
}

SCRATCH=$(mktemp -d /tmp/vantoro-desktop-test.XXXXXX)
cleanup_scratch() {
  local pid
  for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
  rm -rf "$SCRATCH"
}
trap cleanup_scratch EXIT

# A fresh user home; sets HOME and the XDG folders for everything started afterwards.
new_home() {
  local h
  h=$(mktemp -d "$SCRATCH/home.XXXXXX")
  export HOME=$h XDG_DATA_HOME=$h/data XDG_CONFIG_HOME=$h/config XDG_CACHE_HOME=$h/cache
  DATA_DIR=$XDG_DATA_HOME/dev.orlek.vantoro
  DB=$DATA_DIR/vantoro.db
}

# Makes the current home's store a workspace past its first run (profile and tour done, the data
# reset passed), through the harness on the same data folder, so the window opens into the shell.
seed_past_first_run() {
  local harness=$BUILD/vantoro-harness out line url key pid pair
  if [ ! -x "$harness" ]; then
    echo "missing $harness (build the vantoro-harness target)" >&2
    exit 2
  fi
  out=$(mktemp "$SCRATCH/harness.XXXXXX")
  "$harness" --data-dir "$DATA_DIR" --port 0 >"$out" 2>&1 &
  pid=$!
  wait_line "$out" "^vantoro-harness ready " "$pid" || { cat "$out" >&2; exit 2; }
  line=$(grep "^vantoro-harness ready " "$out")
  url=$(cut -d' ' -f3 <<<"$line")
  url=${url%/}
  key=${line##*key=}
  for pair in profile_complete=1 onboarding_tour_complete=1 data_reset_version=0.1.2; do
    jq -cn --arg key "$key" --arg k "${pair%%=*}" --arg v "${pair#*=}" \
      '{key: $key, cmd: "setting_set", args: {key: $k, value: $v}}' |
      curl -fsS -H 'content-type: application/json' --data-binary @- "$url/invoke" >/dev/null
  done
  stop "$pid"
}

# Waits for a visible window of process $1; prints its id.
wait_window() {
  local pid=$1 wid=""
  for _ in $(seq 1 300); do
    wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -n "$wid" ] && echo "$wid"
}

# Waits until file $1 exists and holds a line matching $2 (or the process $3 ends).
wait_line() {
  for _ in $(seq 1 600); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    [ -n "${3:-}" ] && ! kill -0 "$3" 2>/dev/null && { grep -q -- "$2" "$1" 2>/dev/null; return; }
    sleep 0.1
  done
  return 1
}

# Stops a process started by the test and waits for it. A TERM that arrives while the web engine
# starts up can go unanswered, so KILL follows after a few seconds.
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 1 50); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Runs a page script in the probe window; prints the script's JSON result (empty on failure).
# Extra arguments go to the probe.
probe_run() {
  local js=$1 err
  shift
  err=$(mktemp "$SCRATCH/probe.XXXXXX")
  timeout 90 "$PROBE" --run "$js" "$@" 2>"$err" || true
  sed -n 's/^probe: result //p' "$err" | tail -1
  if ! grep -q '^probe: result ' "$err"; then
    echo "probe output:" >&2
    grep -v '^dbus-daemon' "$err" | tail -5 >&2
  fi
}

# Turns a page script's case table ([[name, ok, detail], ...]) into pass/fail lines.
report_cases() { # label json
  if [ -z "$2" ] || [ "$(jq -r 'type' <<<"$2")" != "array" ]; then
    fail "$1: page script gave no case table" "$2"
    return
  fi
  local n i name ok detail
  n=$(jq 'length' <<<"$2")
  for ((i = 0; i < n; i++)); do
    name=$(jq -r ".[$i][0]" <<<"$2")
    ok=$(jq -r ".[$i][1]" <<<"$2")
    detail=$(jq -c ".[$i][2]" <<<"$2")
    if [ "$ok" == "true" ]; then pass "$1: $name"; else fail "$1: $name" "$detail"; fi
  done
}

# Starts openbox and waits until it manages the screen; a missing openbox fails the file.
start_wm() {
  if ! command -v openbox >/dev/null; then
    fail "openbox is installed (the window manager these tests run under)"
    finish
    exit 1
  fi
  openbox --sm-disable >/dev/null 2>&1 &
  # A loaded machine can take several seconds to bring it up; a window shown before it manages
  # windows is never maximised or iconified.
  for _ in $(seq 1 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox started within 30 s"
}

# Starts a real notification server on the session bus (pid in $NOTIFY_DAEMON) and records every
# Notify call it gets into $1 (pid in $NOTIFY_MONITOR).
start_notification_server() {
  /usr/lib/notification-daemon/notification-daemon --replace >/dev/null 2>&1 &
  NOTIFY_DAEMON=$!
  for _ in $(seq 1 100); do
    gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.NameHasOwner \
      org.freedesktop.Notifications 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    >"$1" 2>/dev/null &
  NOTIFY_MONITOR=$!
}

schema_dump() { sqlite3 "$1" ".schema"; }
count_tables() { sqlite3 "$1" "select count(*) from sqlite_master where type='table' and name not like 'sqlite_%'"; }
count_named_indexes() { sqlite3 "$1" "select count(*) from sqlite_master where type='index' and name not like 'sqlite_%'"; }
