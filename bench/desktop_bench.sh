#!/usr/bin/env bash
# Desktop figures: stripped size of the executable with its embedded pages, cold start until the
# start page's first bridge call is answered, and bridge round trips in the real window.
# Usage: bench/desktop_bench.sh [runs]   (needs the vantoro and vantoro-probe targets built)
set -euo pipefail
# Binaries, the private X server and session bus, and stop(): the same as the desktop tests.
source "$(dirname "$0")/../tests/desktop/lib.sh"
RUNS=${1:-10}
under_x "$@"

work=$SCRATCH  # removed on exit by the test library
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

echo "== size"
cp "$BUILD/vantoro" "$work/vantoro"
strip "$work/vantoro"
size=$(stat -c %s "$work/vantoro")
dist=$(du -sb "$ROOT/web/dist" | cut -f1)
printf 'vantoro stripped: %d bytes (%.2f MB); web/dist uncompressed: %.2f MB; claim: 8 MB\n' \
  "$size" "$(echo "$size/1048576" | bc -l)" "$(echo "$dist/1048576" | bc -l)"

echo "== cold start: launch until the start page's first bridge call is answered ($RUNS runs)"
# first: a new user (no data folder); again: the same user's second launch.
for kind in first again; do
  : >"$work/in-process.txt"
  : >"$work/wall.txt"
  for i in $(seq 1 "$RUNS"); do
    home=$work/home-$kind-$i
    [ "$kind" == again ] && home=$work/home-again
    mkdir -p "$home"
    start=$(date +%s%N)
    HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache "$BUILD/vantoro-probe" 2>"$work/err-$kind-$i" &
    pid=$!
    deadline=$((start + 60000000000))
    until grep -q "first bridge answer" "$work/err-$kind-$i" 2>/dev/null; do
      kill -0 "$pid" 2>/dev/null || break
      [ "$(date +%s%N)" -lt "$deadline" ] || break
      sleep 0.005
    done
    end=$(date +%s%N)
    if grep -q "first bridge answer" "$work/err-$kind-$i"; then
      sed -n 's/.*first bridge answer after \([0-9.]*\) ms/\1/p' "$work/err-$kind-$i" >>"$work/in-process.txt"
      echo $(((end - start) / 1000000)) >>"$work/wall.txt"
      stop "$pid"
    else
      echo "run $i ($kind): no bridge answer within 60 s (still running: $(kill -0 "$pid" 2>/dev/null && echo yes || echo no)):"
      stop "$pid"
      grep -v -e dbus-daemon -e SpiRegistry "$work/err-$kind-$i" | tail -3
    fi
  done
  printf '%-6s launch: median %s ms wall clock (min %s, max %s); %s ms from main()\n' "$kind" \
    "$(median <"$work/wall.txt")" "$(sort -n "$work/wall.txt" | head -1)" "$(sort -n "$work/wall.txt" | tail -1)" \
    "$(median <"$work/in-process.txt")"
done

echo "== bridge round trips in the real window"
home=$work/home-again
HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache timeout 300 \
  "$BUILD/vantoro-probe" --run "$ROOT/bench/desktop_roundtrip.js" 2>"$work/err-roundtrip" || true
result=$(sed -n 's/^probe: result //p' "$work/err-roundtrip")
jq -r '"timer resolution in the page: \(.timer_resolution_ms) ms",
  (.results[] | "\(.label): median \(.median_ms * 1000 | round / 1000) ms per call, mean \(.mean_ms * 1000 | round / 1000) ms, p95 of batches \(.p95_batch_ms * 1000 | round / 1000) ms (\(.calls) calls)")' <<<"$result"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
