#!/usr/bin/env bash
# The real executable's start-up: data folder and database on first launch, the same file on the
# second, the window as the user sees it, and start-up failures that stop the process.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
under_x "$@"

SHOTS=${VANTORO_SHOTS:-/tmp/shots}

# ---- first launch on a machine without the data folder
new_home
[ ! -e "$XDG_DATA_HOME" ] || fail "fresh home has no data folder"
"$APP" 2>"$SCRATCH/first.err" &
pid=$!
wid=$(wait_window "$pid") || wid=""
expect_true "first launch shows a window" test -n "$wid"
for _ in $(seq 1 100); do [ -s "$DB" ] && break; sleep 0.1; done
expect_true "data folder dev.orlek.vantoro is created" test -d "$DATA_DIR"
expect_true "vantoro.db is created in it" test -s "$DB"
expect_eq "database has the 14 tables" 14 "$(count_tables "$DB")"
expect_eq "database has the 13 named indexes" 13 "$(count_named_indexes "$DB")"
expect_eq "journal is write-ahead" wal "$(sqlite3 "$DB" 'pragma journal_mode')"

if [ -n "$wid" ]; then
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  expect_eq "window is 1400 x 900" "1400x900" "${WIDTH}x${HEIGHT}"
  expect_eq "window is centred" "$(((SCREEN_W - 1400) / 2)),$(((SCREEN_H - 900) / 2))" "$X,$Y"
  props=$(xprop -id "$wid")
  # Motif hints: flags 0x2 (decorations given), decorations 0 (none).
  expect_true "window has no native decorations" grep -q '_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0' <<<"$props"
  expect_true "window cannot be made smaller than 1100 x 700" \
    grep -q 'program specified minimum size: 1100 by 700' <<<"$props"
  expect_true "window title is Vantoro" grep -q '^_NET_WM_NAME(UTF8_STRING) = "Vantoro"' <<<"$props"
  expect_true "window label is main" grep -q '^WM_WINDOW_ROLE(STRING) = "main"' <<<"$props"

  # The page draws itself: wait until the window shows more than a flat background.
  mkdir -p "$SHOTS"
  colours=0
  for _ in $(seq 1 60); do
    import -window root "$SCRATCH/shot.png"
    colours=$(convert "$SCRATCH/shot.png" -crop "1400x900+$X+$Y" +repage -format '%k' info:)
    [ "$colours" -gt 200 ] && break
    sleep 0.5
  done
  sleep 1
  import -window root "$SHOTS/desktop-start.png"
  expect_true "the start page is drawn in the window ($colours colours)" test "$colours" -gt 200
fi
stop "$pid"

# ---- second launch: the same file, opened unchanged; the command line plays no part
schema_before=$(schema_dump "$DB")
sqlite3 "$DB" "insert into settings(key, value) values ('left_by_hand', 'still here')"
"$APP" --help --display=:4242 --data-dir "$SCRATCH/elsewhere" 2>"$SCRATCH/second.err" &
pid=$!
wid=$(wait_window "$pid") || wid=""
expect_true "second launch shows a window" test -n "$wid"
sleep 2
expect_true "second launch is still running" kill -0 "$pid"
expect_true "command-line arguments are ignored" test ! -e "$SCRATCH/elsewhere" -a ! -s "$SCRATCH/second.err"
stop "$pid"
expect_eq "schema is unchanged by the second launch" "$schema_before" "$(schema_dump "$DB")"
expect_eq "a row written between launches is still there" "still here" \
  "$(sqlite3 "$DB" "select value from settings where key = 'left_by_hand'")"

# ---- failures stop start-up with a non-zero exit and nothing written
# Runs the product; sets RC and ERR; fails the case if it is still up after 30 s.
run_to_exit() {
  local out=$SCRATCH/fail.err
  set +e
  timeout 30 "$APP" 2>"$out"
  RC=$?
  set -e
  ERR=$(grep -v '^dbus-daemon' "$out" || true)
}

# name | how the data folder is broken | expected stderr prefix
cases=(
  "vantoro.db is a directory|dir|open db: "
  "vantoro.db is not a database|garbage|open db: "
  "the data folder cannot be created|blocked|resolve db path: "
)
for c in "${cases[@]}"; do
  IFS='|' read -r name how prefix <<<"$c"
  new_home
  case $how in
    dir) mkdir -p "$DB" ;;
    garbage) mkdir -p "$DATA_DIR" && head -c 8192 /dev/urandom >"$DB" && cp "$DB" "$SCRATCH/garbage.copy" ;;
    blocked) mkdir -p "$HOME" && echo "a file, not a folder" >"$HOME/data" ;;
  esac
  before=$(cd "$HOME" && find . | sort)
  run_to_exit
  expect_true "$name: exit code is non-zero" test "$RC" -ne 0 -a "$RC" -ne 124
  expect_eq "$name: stderr begins \"$prefix\"" "$prefix" "${ERR:0:${#prefix}}"
  # The cache folder is left out: the GL driver keeps its shader cache there, whoever draws.
  after=$(cd "$HOME" && find . | grep -v "^./cache" | sort)
  expect_eq "$name: nothing is written" "$(grep -v "^./cache" <<<"$before")" "$after"
  if [ "$how" == garbage ]; then
    expect_true "$name: the file is left as it was" cmp -s "$DB" "$SCRATCH/garbage.copy"
  fi
  expect_true "$name: no window stays up" test -z "$(xdotool search --onlyvisible --name '^Vantoro$' 2>/dev/null || true)"
done

finish
