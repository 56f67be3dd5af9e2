#!/usr/bin/env bash
# The README's test command on a busy machine: runs scripts/test.sh RUNS
# times in a row (default 3) while two CPU hogs (stress-ng) keep both cores
# of a 2-core machine busy, and prints the time of each run. Stops at the
# first failing run.
#   scripts/test-under-load.sh [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-3}"
bash "$here/scripts/install-deps.sh"
stress-ng --cpu 2 --cpu-method matrixprod --quiet &
hogs=$!
trap 'kill "$hogs" 2> /dev/null || true; wait "$hogs" 2> /dev/null || true' EXIT
times=()
for run in $(seq 1 "$runs"); do
  start=$(date +%s)
  echo "=== run $run of $runs, load $(cut -d' ' -f1-3 /proc/loadavg)"
  if ! bash "$here/scripts/test.sh"; then
    echo "run $run FAILED after $(( $(date +%s) - start )) s"
    exit 1
  fi
  times+=("$(( $(date +%s) - start ))")
  echo "=== run $run passed in ${times[-1]} s"
done
echo "All $runs runs passed under load; times: ${times[*]} s"
