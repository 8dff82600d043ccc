#!/usr/bin/env bash
# Window control under a real window manager (openbox): maximise, restore, full screen, minimise,
# the minimum size against a resize, and dragging the window by the page's own title bar.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
under_x "$@"
JS=$DESKTOP_TESTS/js

start_wm
new_home
seed_past_first_run

# ---- desktop operations, seen by the page and by the X server
"$PROBE" --run "$JS/wm_ops.js" 2>"$SCRATCH/wm.err" &
pid=$!
wid=$(wait_window "$pid") || wid=""
iconic=""
for _ in $(seq 1 600); do
  if [ "$(sqlite3 "$DB" "select value from settings where key = 'wm-minimized'" 2>/dev/null)" == yes ]; then
    iconic=$(xprop -id "$wid" WM_STATE 2>/dev/null | grep -o 'window state: [A-Za-z]*' || true)
    break
  fi
  sleep 0.1
done
wait "$pid" || true
result=$(sed -n 's/^probe: result //p' "$SCRATCH/wm.err")
step() { jq -c ".steps.$1 | [.maximized, .width, .height]" <<<"$result"; }
heard() { jq -e "any(.events[]; . == $1)" >/dev/null <<<"$result"; }
expect_eq "window_maximize fills the screen and reports maximised" "[true,$SCREEN_W,$SCREEN_H]" "$(step maximize)"
expect_eq "window_unmaximize restores 1400 x 900" "[false,1400,900]" "$(step unmaximize)"
expect_eq "window_toggle_maximize maximises a restored window" "[true,$SCREEN_W,$SCREEN_H]" "$(step toggle_on)"
expect_eq "window_toggle_maximize restores a maximised window" "[false,1400,900]" "$(step toggle_off)"
expect_eq "window_set_fullscreen on covers the screen" "[false,$SCREEN_W,$SCREEN_H]" "$(step fullscreen_on)"
expect_eq "window_set_fullscreen off restores the window" "[false,1400,900]" "$(step fullscreen_off)"
expect_eq "window_minimize iconifies the window" "window state: Iconic" "$iconic"
expect_eq "window_unminimize brings it back" "[false,1400,900]" "$(step unminimize)"
expect_true "the page heard window-resized with maximized true" \
  heard "{maximized: true, width: $SCREEN_W, height: $SCREEN_H}"
expect_true "the page heard window-resized with the restored size" heard '{maximized: false, width: 1400, height: 900}'

# ---- the product window under the window manager
"$APP" 2>"$SCRATCH/app.err" &
pid=$!
wid=$(wait_window "$pid") || wid=""
sleep 4  # the page and its title bar
eval "$(xdotool getwindowgeometry --shell "$wid")"
x0=$X
y0=$Y
xdotool windowsize "$wid" 600 400
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
expect_true "a resize below 1100 x 700 stops at the minimum (${WIDTH}x${HEIGHT})" \
  test "$WIDTH" -ge 1100 -a "$HEIGHT" -ge 700
xdotool windowsize "$wid" 1400 900
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
x0=$X
y0=$Y
# Press on the page's title bar (top strip, away from its buttons) and drag.
xdotool mousemove $((X + 600)) $((Y + 12)) mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove_relative -- 10 8
  sleep 0.05
done
xdotool mouseup 1
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
expect_true "dragging the page's title bar moves the window (from $x0,$y0 to $X,$Y)" \
  test "$X" -ge $((x0 + 50)) -a "$Y" -ge $((y0 + 40))
stop "$pid"

finish
