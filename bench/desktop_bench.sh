#!/usr/bin/env bash
# Desktop figures, each side by side with a bare WebKitGTK window (bench/bare_window, hardware
# drawing off as in our window without a GPU), pairs interleaved in one run:
#   launch until the first bridge answer (new user, then the same user again, past the first run so
#   the shell shows), CPU while idle with the shell shown over IDLE_S seconds, 10 by default (app
#   and its web processes, and the X server), memory (PSS of the process tree), a small and a
#   1,000-row round trip; plus the stripped size and per-command round trips. Idle CPU is also set
#   beside the bare window showing a one-second clock (`--clock`): the shell must redraw its clock
#   every second, and without a GPU every WebKitGTK frame has a cost of its own.
# Usage: [IDLE_S=30] bench/desktop_bench.sh [pairs]   (needs vantoro, vantoro-probe, bare-window, vantoro-harness)
set -euo pipefail
# Binaries, the private X server and session bus, and stop(): the same as the desktop tests.
source "$(dirname "$0")/../tests/desktop/lib.sh"
PAIRS=${1:-10}
under_x "$@"
BARE=$BUILD/bare-window
HARNESS=$BUILD/vantoro-harness
IDLE_S=${IDLE_S:-10}  # a longer window resolves idle CPU finer than 100 Hz ticks over 10 s
for bin in "$BARE" "$HARNESS"; do [ -x "$bin" ] || { echo "missing $bin" >&2; exit 2; }; done

work=$SCRATCH  # removed on exit by the test library
stats() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.2f %.2f %.2f\n", m, a[1], a[NR]}'; }
tick=$(getconf CLK_TCK)

# Every process below $1, itself included.
tree() {
  local pids=$1 next=$1 kids
  while [ -n "$next" ]; do
    kids=$(for p in $next; do pgrep -P "$p" || true; done | tr '\n' ' ')
    pids="$pids $kids"
    next=$kids
  done
  echo "$pids"
}
cpu_ticks() { # pids...
  local total=0 p
  for p in "$@"; do
    [ -r "/proc/$p/stat" ] || continue
    total=$((total + $(sed 's/^.*) //' "/proc/$p/stat" | awk '{print $12 + $13}')))
  done
  echo "$total"
}
pss_kb() { # pids...
  local p
  for p in "$@"; do awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || true; done | awk '{s+=$1} END {print s+0}'
}
# Our own X server (other sessions may run theirs): the one serving $DISPLAY.
xserver=$(pgrep -f "^Xvfb $DISPLAY( |$)" | head -1 || true)

# One launch: waits for the first bridge answer; "idle" also measures idle CPU and memory.
# Prints: wall_ms [cpu_percent x_percent pss_mb]
launch() { # side home mode(first|idle)
  local side=$1 home=$2 mode=$3 err="$work/err-$1-$RANDOM" pid start end pattern
  mkdir -p "$home"
  start=$(date +%s%N)
  if [ "$side" == ours ]; then
    HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache "$PROBE" 2>"$err" &
    pattern="probe: first bridge answer"
  else
    local flags=()
    [ "$side" == clock ] && flags=(--clock)
    HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache "$BARE" "${flags[@]}" 2>"$err" &
    pattern="bare: first bridge answer"
  fi
  pid=$!
  local deadline=$((start + 60000000000))
  until grep -q "$pattern" "$err" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || break
    [ "$(date +%s%N)" -lt "$deadline" ] || break
    sleep 0.005
  done
  end=$(date +%s%N)
  if ! grep -q "$pattern" "$err"; then
    echo "$side: no bridge answer within 60 s" >&2
    stop "$pid"
    echo "nan"
    return
  fi
  local wall=$(((end - start) / 1000000))
  if [ "$mode" == idle ]; then
    sleep 3  # the start page settles: fonts, first data
    local pids c0 x0 c1 x1 pss
    pids=$(tree "$pid")
    c0=$(cpu_ticks $pids); x0=$(cpu_ticks $xserver)
    sleep "$IDLE_S"
    pids=$(tree "$pid")
    c1=$(cpu_ticks $pids); x1=$(cpu_ticks $xserver)
    pss=$(pss_kb $pids)
    echo "$wall $(echo "scale=2; 100 * ($c1 - $c0) / $tick / $IDLE_S" | bc) $(echo "scale=2; 100 * ($x1 - $x0) / $tick / $IDLE_S" | bc) $(echo "scale=1; $pss / 1024" | bc)"
  else
    echo "$wall"
  fi
  stop "$pid"
}

echo "== size"
cp "$BUILD/vantoro" "$work/vantoro"
strip "$work/vantoro"
size=$(stat -c %s "$work/vantoro")
dist=$(du -sb "$ROOT/web/dist" | cut -f1)
printf 'vantoro stripped: %d bytes (%.2f MB); web/dist uncompressed: %.2f MB\n' \
  "$size" "$(echo "$size/1048576" | bc -l)" "$(echo "$dist/1048576" | bc -l)"

# The second launches open into the shell (profile done, Today shown), as a returning user sees it;
# the first launches show the first-run welcome.
DATA_DIR=$work/again-ours/data/dev.orlek.vantoro seed_past_first_run

echo "== $PAIRS interleaved pairs (ours, then the bare window)"
for i in $(seq 1 "$PAIRS"); do
  for side in ours bare; do
    launch "$side" "$work/first-$side-$i" first >>"$work/first-$side.txt"
    read -r wall cpu x pss < <(launch "$side" "$work/again-$side" idle)
    echo "$wall" >>"$work/again-$side.txt"
    echo "$cpu" >>"$work/cpu-$side.txt"
    echo "$x" >>"$work/x-$side.txt"
    echo "$pss" >>"$work/pss-$side.txt"
  done
  read -r _ cpu _ _ < <(launch clock "$work/again-clock" idle)
  echo "$cpu" >>"$work/cpu-clock.txt"
  printf '.'
done
echo

print_rows() {
  printf '%-48s %-24s %-24s %s\n' "figure (median, min..max)" "Vantoro" "bare window" "ratio"
  row "launch to first bridge answer, new user" first ms
  row "launch to first bridge answer, second launch" again ms
  row "CPU while idle ($IDLE_S s), % of a core" cpu "%"
  row "  the same, bare window with a one-second clock" cpu "%" clock
  row "X server CPU meanwhile, % of a core" x "%"
  row "PSS of the process tree" pss MB
}
row() { # label file-stem unit [baseline side, bare by default]
  local om omin omax bm bmin bmax
  read -r om omin omax < <(stats <"$work/$2-ours.txt")
  read -r bm bmin bmax < <(stats <"$work/$2-${4:-bare}.txt")
  printf '%-48s %-24s %-24s %s\n' "$1" "$om $3 ($omin..$omax)" "$bm $3 ($bmin..$bmax)" \
    "$(echo "scale=2; if ($bm > 0) $om / $bm else 0" | bc)x"
}
print_rows

# The large answer: 1,000 interviews of about 3.6 KB each; the bare window hands back the same bytes.
home=$work/again-ours
db=$home/data/dev.orlek.vantoro/vantoro.db
sqlite3 "$db" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
  INSERT INTO interviews (id, agent_name, raw_transcript, created_at, updated_at)
  SELECT printf('bench-%04d', i), 'Agent ' || i, substr(replace(hex(zeroblob(1800)), '00', 'lorem ipsum '), 1, 3500),
         '2026-01-01T00:00:00.000+00:00', '2026-01-01T00:00:00.000+00:00' FROM n"
"$HARNESS" --data-dir "$home/data/dev.orlek.vantoro" --port 0 --key benchkey >"$work/harness.out" 2>&1 &
hpid=$!
wait_line "$work/harness.out" "ready" "$hpid"
hurl=$(sed -n 's/^vantoro-harness ready \(\S*\)\/ .*/\1/p' "$work/harness.out")
curl -s "$hurl/invoke" -H 'content-type: application/json' -d '{"key":"benchkey","cmd":"interviews_list","args":{}}' |
  jq -c .ok >"$work/blob.json"
stop "$hpid"
printf 'large answer: %d rows, %.2f MB of JSON\n' "$(jq length "$work/blob.json")" "$(echo "$(stat -c %s "$work/blob.json")/1048576" | bc -l)"
for i in $(seq 1 "$PAIRS"); do
  r=$(HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache timeout 120 "$PROBE" --run "$ROOT/bench/reply_roundtrip.js" 2>&1 |
    sed -n 's/^probe: result //p')
  jq -r .small_ms <<<"$r" >>"$work/small-ours.txt"; jq -r .large_ms <<<"$r" >>"$work/large-ours.txt"
  r=$(timeout 120 "$BARE" --reply-file "$work/blob.json" --run "$ROOT/bench/reply_roundtrip.js" 2>&1 | sed -n 's/^bare: result //p')
  jq -r .small_ms <<<"$r" >>"$work/small-bare.txt"; jq -r .large_ms <<<"$r" >>"$work/large-bare.txt"
done

echo
print_rows
row "app_version round trip" small ms
row "interviews_list, 1,000 rows, round trip" large ms

echo
echo "== bridge round trips per command in the real window"
home=$work/again-ours
HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache timeout 300 \
  "$PROBE" --run "$ROOT/bench/desktop_roundtrip.js" 2>"$work/err-roundtrip" || true
result=$(sed -n 's/^probe: result //p' "$work/err-roundtrip")
jq -r '"timer resolution in the page: \(.timer_resolution_ms) ms",
  (.results[] | "\(.label): median \(.median_ms * 1000 | round / 1000) ms per call, mean \(.mean_ms * 1000 | round / 1000) ms, p95 of batches \(.p95_batch_ms * 1000 | round / 1000) ms (\(.calls) calls)")' <<<"$result"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
