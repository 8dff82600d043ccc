#!/usr/bin/env bash
# The command bridge in the real window (probe build): the page reaches the host, answers and
# refusals, desktop operations, the security policy, and local storage kept between launches.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
under_x "$@"
JS=$DESKTOP_TESTS/js

new_home
seed_past_first_run

# The page's own first call: the probe reports when it has been answered.
"$PROBE" 2>"$SCRATCH/first.err" &
pid=$!
expect_true "the start page's first bridge call is answered" wait_line "$SCRATCH/first.err" "first bridge answer" "$pid"
stop "$pid"

report_cases bridge "$(probe_run "$JS/bridge_cases.js")"
expect_eq "db_path_str is the file in this user's data folder" "\"$DB\"" \
  "$(echo 'return await window.__vantoro.invoke("db_path_str");' >"$SCRATCH/path.js" && probe_run "$SCRATCH/path.js")"
expect_eq "local storage is still there on the next launch" '"kept"' "$(probe_run "$JS/storage_read.js")"

finish
