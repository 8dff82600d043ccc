#!/usr/bin/env bash
# A full-screen reminder in the product window under a window manager (openbox): the due event's
# notification reaches a real notification server, the window goes full screen and stays above a
# window activated after it, and dismissing with Escape gives the window back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
under_x "$@"

start_wm
new_home
seed_past_first_run

start_notification_server "$SCRATCH/monitor.txt"
daemon=$NOTIFY_DAEMON
monitor=$NOTIFY_MONITOR

state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null || true; }
# Client windows from bottom to top, as decimal ids.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | while read -r w; do
    [ -n "$w" ] && printf '%d\n' "$w"
  done
}
wait_state() { # window, pattern, present (1) or absent (0)
  for _ in $(seq 1 600); do
    if state "$1" | grep -q "$2"; then [ "$3" == 1 ] && return 0; else [ "$3" == 0 ] && return 0; fi
    sleep 0.1
  done
  return 1
}

"$APP" 2>"$SCRATCH/app.err" &
app=$!
wid=$(wait_window "$app") || wid=""
for _ in $(seq 1 300); do
  sqlite3 "$DB" "select 1 from schedule_events limit 0" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 3 # the page and its engine's first tick

# Another window, activated after the product window: the one a takeover has to rise above.
xmessage -geometry 500x200+100+100 "another application" &
other=$!
owid=$(xdotool search --sync --onlyvisible --class Xmessage 2>/dev/null | head -1) || owid=""
xdotool windowactivate --sync "$owid" 2>/dev/null || true
sleep 0.5
expect_eq "before the reminder the other window is on top" "$owid" "$(stacking | tail -1)"

# Due now: the engine's next tick (at most 30 s away) fires it.
now=$(date -u +%Y-%m-%dT%H:%M:%S.000Z)
stamp=$(date -u +%Y-%m-%dT%H:%M:%S.000+00:00)
sqlite3 "$DB" "insert into schedule_events (id, title, description, kind, start_iso, recurrence, notify_before_min,
  full_screen, os_notify, all_day, created_at, updated_at)
  values ('tk', 'Stand-up', null, 'meeting', '$now', 'none', 0, 1, 1, 0, '$stamp', '$stamp')"

expect_true "the window goes full screen when the reminder fires" wait_state "$wid" _NET_WM_STATE_FULLSCREEN 1
expect_true "the window is kept above others" wait_state "$wid" _NET_WM_STATE_ABOVE 1
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
expect_eq "the takeover window covers the screen" "${SCREEN_W}x${SCREEN_H}" "${WIDTH}x${HEIGHT}"
xdotool windowactivate "$owid" 2>/dev/null || true
sleep 1
expect_eq "activating the other window leaves the reminder on top" "$wid" "$(stacking | tail -1)"
expect_true "the notification reached the server with the event's title" grep -q 'string "Stand-up"' "$SCRATCH/monitor.txt"
expect_true "the notification carries the meeting line" grep -q 'string "Meeting starting."' "$SCRATCH/monitor.txt"
expect_true "the firing is stamped on the event" test -n "$(sqlite3 "$DB" "select last_fired_iso from schedule_events where id = 'tk'")"
[ -n "${TAKEOVER_SHOT:-}" ] && import -window root "$TAKEOVER_SHOT"

# Escape in the takeover dismisses it and gives the window back.
xdotool windowactivate --sync "$wid" 2>/dev/null || true
sleep 0.3
xdotool key Escape
expect_true "dismissing leaves full screen" wait_state "$wid" _NET_WM_STATE_FULLSCREEN 0
expect_true "dismissing stops keeping the window above" wait_state "$wid" _NET_WM_STATE_ABOVE 0
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
expect_eq "the window returns to its size" "1400x900" "${WIDTH}x${HEIGHT}"

stop "$other"
stop "$app"
stop "$monitor"
stop "$daemon"
finish
