#!/usr/bin/env bash
# The shell in the product's own web view: its fixed sizes in CSS pixels.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
under_x "$@"
JS=$DESKTOP_TESTS/js
new_home
seed_past_first_run

report_cases shell "$(probe_run "$JS/shell_sizes.js")"

finish
