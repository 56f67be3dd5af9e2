#!/usr/bin/env bash
# Start-up figures of the program against the floor, a minimal Qt Widgets
# window, measured in one run and interleaved so that both see the same
# machine: time from the start to the first painted backdrop (a pixel of the
# root window turning red, read from the X server), peak memory, and CPU use
# while idle. Prints the medians and each as a ratio to the floor.
#   scripts/bench-startup.sh [runs]      (6 by default)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
runs=${1:-6}
idle_seconds=${KOX_IDLE_SECONDS:-5}

cmake --build "$build" --target inst-kox kox-minimal-window kox-first-paint -j"$(nproc)" > /dev/null

display=:$((150 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox > /dev/null 2>&1 &
wm=$!
sleep 1

results=$(mktemp)
for run in $(seq "$runs"); do
  for who in program floor; do
    if [ "$who" = program ]; then command=("$build/bin/inst-kox"); else command=("$build/bin/kox-minimal-window"); fi
    # The bottom row of the backdrop is pure red, as is the floor's window.
    figures=$(DISPLAY=$display "$build/bin/kox-first-paint" 1000 767 "$idle_seconds" "${command[@]}" 2> /dev/null) \
      || figures="-1 -1 -1"
    echo "$who $figures" >> "$results"
    sleep 0.5
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { awk -v who="$1" -v col="$2" '$1 == who { print $col }' "$results" | median; }

echo "Start-up figures, median of $runs runs each, interleaved ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)):"
printf '| %-28s | %10s | %10s | %6s |\n' "figure" "inst-kox" "floor" "ratio"
printf '|%s|%s|%s|%s|\n' "------------------------------" "------------" "------------" "--------"
row() {
  local p f
  p=$(figure program "$2")
  f=$(figure floor "$2")
  awk -v n="$1" -v p="$p" -v f="$f" -v unit="$3" -v scale="$4" 'BEGIN {
    ratio = (f > 0) ? sprintf("%5.2fx", p / f) : "  n/a"
    printf "| %-28s | %7.*f %-2s | %7.*f %-2s | %6s |\n", n, scale, p, unit, scale, f, unit, ratio }'
}
row "start to first paint" 2 ms 0
row "peak memory (VmHWM)" 3 kB 0
row "CPU while idle, % of a core" 4 "%" 2
rm -f "$results"
