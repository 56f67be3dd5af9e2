#!/usr/bin/env bash
# Figures of the wizard's fade: the cost of one BlendSkeletonRow call and of
# the picture update per pass, and the program's CPU use over 10 s with the
# wizard open and fading, on a virtual display. Reaching the wizard takes the
# hardware search (about 30 s), answered with xdotool as a user would.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
cmake --build "$build" --target setup_bench inst-kox -j"$(nproc)" > /dev/null

QT_QPA_PLATFORM=offscreen "$build/bin/setup_bench" --benchmark_min_time=1

display=:$((50 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
program=
manager=
trap 'kill $program $manager $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
openbox > /dev/null 2>&1 &
manager=$!
sleep 1
SDL_AUDIODRIVER=dummy "$build/bin/inst-kox" > /dev/null 2>&1 &
program=$!

# The id of the visible window with exactly this caption, waiting up to $2 s.
window() {
  local id
  for _ in $(seq $(($2 * 10))); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}
press() { xdotool windowactivate --sync "$1" > /dev/null 2>&1; xdotool key --clearmodifiers "$2"; }
gone() { while xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1; do sleep 0.1; done; }

found="Найдено оборудование"
press "$(window "$found" 15)" Return # the monitor
gone "$found"
keyboard=$(window "$found" 15)
xdotool windowactivate --sync "$keyboard" > /dev/null 2>&1
xdotool type --delay 50 104
press "$keyboard" Return
gone "$found"
press "$(window "$found" 15)" Escape # the processor
window "Virus Wizard" 10 > /dev/null
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep 10
after=$(ticks)
end=$(date +%s.%N)
awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { wall = e - s; cpu = t / hz; printf "CPU use with the wizard fading: %.2f s of CPU in %.2f s = %.2f %% of one core\n", cpu, wall, 100 * cpu / wall }'
