#!/usr/bin/env bash
# Desktop services in the real window (probe build): the link rule and the URL opener with a
# stand-in default browser, notifications over the session bus, the resize event, native
# alert/confirm boxes and closing the window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
under_x "$@"
JS=$DESKTOP_TESTS/js

new_home
seed_past_first_run

# ---- link rule: a stand-in default browser records every URL the system is asked to open
OPENED=$SCRATCH/opened.txt
: >"$OPENED"
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
cat >"$SCRATCH/record-url" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$OPENED"
SCRIPT
chmod +x "$SCRATCH/record-url"
cat >"$XDG_DATA_HOME/applications/stand-in-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Stand-in browser
Exec=$SCRATCH/record-url %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;x-scheme-handler/tel;x-scheme-handler/ftp;
NoDisplay=true
DESKTOP
{
  echo "[Default Applications]"
  for s in http https mailto tel ftp; do echo "x-scheme-handler/$s=stand-in-browser.desktop"; done
} >"$XDG_CONFIG_HOME/mimeapps.list"

result=$(probe_run "$JS/link_rule_clicks.js")
sleep 1
expect_eq "link clicks never navigate the window away" true "$(jq -r .stayed <<<"$result")"
expected=$'https://example.invalid/blank\nmailto:founder@example.invalid\ntel:+15550100'
expect_eq "only new-window and Ctrl/Shift web links reach the system browser" "$expected" "$(sort -u "$OPENED" | sort -t: -k1,1)"

# The same rule under real mouse clicks with real modifier keys.
: >"$OPENED"
"$PROBE" --run "$JS/link_rule_targets.js" 2>"$SCRATCH/links.err" &
pid=$!
wid=$(wait_window "$pid") || wid=""
for _ in $(seq 1 300); do
  [ "$(sqlite3 "$DB" "select value from settings where key = 'links-ready'" 2>/dev/null)" == yes ] && break
  sleep 0.1
done
eval "$(xdotool getwindowgeometry --shell "${wid:-0}" 2>/dev/null || echo X=0 Y=0)"
at() { echo $((X + 650)) $((Y + $1 + 40)); }
xdotool mousemove $(at 100) click 1
sleep 0.3
xdotool mousemove $(at 220) keydown ctrl click 1 keyup ctrl
sleep 0.3
xdotool mousemove $(at 340) keydown alt click 1 keyup alt
sleep 0.3
xdotool mousemove $(at 460) keydown alt click 1 keyup alt
wait "$pid" || true
sleep 1
result=$(sed -n 's/^probe: result //p' "$SCRATCH/links.err")
expect_eq "real clicks: all four links were clicked" 4 "$(jq -r .clicks <<<"$result")"
expect_eq "real clicks: the window stays on its page" true "$(jq -r .stayed <<<"$result")"
expect_eq "real clicks: a new-window link and a Ctrl-click go out, Alt-clicks stay in the page" \
  $'https://example.invalid/trusted-blank\nhttps://example.invalid/trusted-ctrl' "$(sort -u "$OPENED")"

: >"$OPENED"
echo 'return await window.__vantoro.desktop("open_url", { url: "https://example.invalid/direct" });' >"$SCRATCH/open.js"
expect_eq "open_url answers null" null "$(probe_run "$SCRATCH/open.js")"
sleep 1
expect_eq "open_url hands the URL to the system browser" "https://example.invalid/direct" "$(cat "$OPENED")"

# ---- notifications: none without a notification server, then through a real one
result=$(probe_run "$JS/notify.js")
expect_eq "without a notification server the permission is denied" '"denied"' "$(jq -c .permission.value <<<"$result")"
expect_true "without a notification server showing one fails with a notification error" \
  grep -q '^"notification error: ' <<<"$(jq -c .shown.error <<<"$result")"

start_notification_server "$SCRATCH/monitor.txt"
daemon=$NOTIFY_DAEMON
monitor=$NOTIFY_MONITOR
sleep 0.5
result=$(probe_run "$JS/notify.js")
web=$(probe_run "$JS/notify_web.js")
sleep 0.5
stop "$monitor"
stop "$daemon"
expect_eq "with a notification server the permission is granted" '"granted"' "$(jq -c .permission.value <<<"$result")"
expect_eq "requesting the permission answers granted" '"granted"' "$(jq -c .requested.value <<<"$result")"
expect_eq "notification_show answers null" 'null' "$(jq -c .shown.value <<<"$result")"
expect_true "the notification reaches the server with its title and body" \
  grep -q 'string "Standup in 5 minutes"' "$SCRATCH/monitor.txt"
expect_true "the notification carries its body" grep -q 'string "Daily sync"' "$SCRATCH/monitor.txt"
expect_eq "the page's Notification.requestPermission is granted" '{"current":"granted","permission":"granted"}' \
  "$(jq -cS . <<<"$web")"
expect_true "a page's new Notification reaches the server" \
  grep -q 'string "Reminder from the page"' "$SCRATCH/monitor.txt"

# ---- the resize event: the page hears the new size
"$PROBE" --run "$JS/resize_wait.js" 2>"$SCRATCH/resize.err" &
pid=$!
wid=$(wait_window "$pid") || wid=""
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  # Alternate sizes: the page may start listening only after the first resize.
  if [ -n "$wid" ]; then
    xdotool windowsize "$wid" 1250 820 2>/dev/null || true
    sleep 0.3
    xdotool windowsize "$wid" 1200 800 2>/dev/null || true
  fi
  sleep 0.5
done
wait "$pid" || true
expect_eq "a resize is pushed to the page as window-resized" '{"height":800,"maximized":false,"width":1200}' \
  "$(sed -n 's/^probe: result //p' "$SCRATCH/resize.err" | jq -cS .)"

# ---- alert and confirm: native boxes that hold the page until answered
"$PROBE" --run "$JS/dialogs.js" 2>"$SCRATCH/dialogs.err" &
pid=$!
answered=0
for _ in $(seq 1 200); do
  kill -0 "$pid" 2>/dev/null || break
  boxes=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l || true)
  if [ "$boxes" -ge 2 ]; then
    box=$(xdotool search --onlyvisible --pid "$pid" | tail -1)
    sleep 0.3
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --clearmodifiers Escape
    answered=$((answered + 1))
    sleep 0.5
  fi
  sleep 0.1
done
wait "$pid" || true
result=$(sed -n 's/^probe: result //p' "$SCRATCH/dialogs.err")
expect_eq "confirm and alert each show a native box" 2 "$answered"
expect_eq "a dismissed confirm box answers false" false "$(jq -r .confirmed <<<"$result")"
expect_true "alert holds the page script until the box is closed" test "$(jq -r .alertWaitedMs <<<"$result")" -ge 300

# ---- file pickers and the message box: native GTK dialogs answered from the keyboard
# Runs page script $1 in the probe, answers each dialog that opens with the keys $2, then types
# text $3 and presses keys $4 when given, and prints the script's result.
answer_dialogs() {
  local js=$1 keys=$2 text=${3:-} after=${4:-} pid box err=$SCRATCH/dialog.err
  "$PROBE" --run "$js" 2>"$err" &
  pid=$!
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    if [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge 2 ]; then
      box=$(xdotool search --onlyvisible --pid "$pid" | tail -1)
      sleep 0.8
      xdotool windowfocus --sync "$box" 2>/dev/null || true
      # shellcheck disable=SC2086
      xdotool key --clearmodifiers --delay 60 $keys
      if [ -n "$text" ]; then
        sleep 0.5
        xdotool type --delay 20 "$text"
        sleep 0.5
        # shellcheck disable=SC2086
        xdotool key --clearmodifiers $after
      fi
      sleep 1
    fi
    sleep 0.1
  done
  wait "$pid" || true
  sed -n 's/^probe: result //p' "$err"
}
mkdir -p "$HOME/exports"
cat >"$SCRATCH/save.js" <<JS
return await window.__vantoro.desktop("dialog_save", {
  title: "Export database", defaultPath: "$HOME/exports/vantoro-backup.db",
  filters: [{ name: "SQLite database", extensions: ["db"] }] });
JS
expect_eq "the save picker answers the chosen path" "\"$HOME/exports/vantoro-backup.db\"" \
  "$(answer_dialogs "$SCRATCH/save.js" Return)"
expect_eq "a cancelled save picker answers null" null "$(answer_dialogs "$SCRATCH/save.js" Escape)"
echo "SQLite format 3" >"$HOME/exports/pick-me.db"
cat >"$SCRATCH/open.js" <<JS
return await window.__vantoro.desktop("dialog_open", { title: "Import database",
  filters: [{ name: "SQLite database", extensions: ["db"] }] });
JS
expect_eq "the open picker answers the file typed into it" "\"$HOME/exports/pick-me.db\"" \
  "$(answer_dialogs "$SCRATCH/open.js" ctrl+l "$HOME/exports/pick-me.db" Return)"
cat >"$SCRATCH/message.js" <<JS
return await window.__vantoro.desktop("dialog_message", { title: "Backup", message: "Export finished" });
JS
expect_eq "dialog_message answers null once the box is closed" null "$(answer_dialogs "$SCRATCH/message.js" Return)"

# ---- closing the window ends the process
set +e
timeout 60 "$PROBE" --run "$JS/close.js" 2>"$SCRATCH/close.err"
rc=$?
set -e
expect_eq "window_close ends the process with exit code 0" 0 "$rc"
expect_true "the page did not outlive its window" bash -c "! grep -q 'still running' '$SCRATCH/close.err'"

finish
