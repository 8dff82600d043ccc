#!/usr/bin/env bash
# Runs every desktop end-to-end test file (each in its own Xvfb and session bus) and sums them up.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
total_pass=0
total_fail=0
broken=0
for t in "$here"/*_test.sh; do
  echo "== $(basename "$t")"
  # The file's own exit status is summed up through its summary line below.
  out=$("$t" 2>&1 | grep -v -e '^dbus-daemon' -e 'SpiRegistry daemon' || true)
  echo "$out"
  line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' <<<"$out" | tail -1 || true)
  if [ -z "$line" ]; then
    broken=$((broken + 1))
    echo "FAIL - $(basename "$t") ended without a summary"
    continue
  fi
  total_pass=$((total_pass + $(cut -d' ' -f1 <<<"$line")))
  total_fail=$((total_fail + $(cut -d' ' -f3 <<<"$line")))
done
total_fail=$((total_fail + broken))
echo "$total_pass passed, $total_fail failed"
[ "$total_fail" -eq 0 ]
