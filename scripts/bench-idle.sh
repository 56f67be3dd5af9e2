#!/usr/bin/env bash
# Figures of the idle machinery: the cost of one idle pass in which nothing is
# due, and the program's CPU use over 10 s while it waits (the backdrop with the
# hardware search dialog, both idle), on a virtual display.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
cmake --build "$build" --target idle_bench inst-kox -j"$(nproc)" > /dev/null

"$build/bin/idle_bench" --benchmark_min_time=1

display=:$((50 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $program $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/bin/inst-kox" > /dev/null 2>&1 &
program=$!
sleep 2 # start-up, then only idle waiting until the search's first 10 s are over
ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep 10
after=$(ticks)
end=$(date +%s.%N)
awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { wall = e - s; cpu = t / hz; printf "idle CPU use: %.2f s of CPU in %.2f s = %.2f %% of one core\n", cpu, wall, 100 * cpu / wall }'
