#!/usr/bin/env bash
# Figures of the idle machinery:
#  - the cost of one idle pass in which nothing is due;
#  - per screen of the show (the quiet hardware search, the custom dialog's
#    countdown, the infection reading C:\USR\BIN, the grave's pause and its
#    animation): the program's CPU, the X server's CPU, idle passes per
#    second, frames per second reaching the screen and passes per frame
#    (kox-pace-run, on a virtual display of its own; screenshots go to
#    $KOX_PACE_OUT, build/pace by default);
#  - the infection's duration over /usr/bin (infect_show_run).
#
#   bench-idle.sh [PROGRAM]   another inst-kox binary (an older build, to
#                             compare); by default this build's
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
cmake --build "$build" --target idle_bench inst-kox kox-pace-run kox_pass_counter infect_show_run \
  -j"$(nproc)" > /dev/null
program="$(realpath "${1:-$build/bin/inst-kox}")"
out="${KOX_PACE_OUT:-$build/pace}"

"$build/bin/idle_bench" --benchmark_min_time=1

echo
echo "Per screen, $program:"
KOX_PASS_COUNTER="$build/bench/shell/libkox_pass_counter.so" \
KOX_FRAME_COUNTER="$here/bench/shell/count_frames.py" \
  "$build/bin/kox-pace-run" "$program" "$out"

echo
echo "The infection over /usr/bin, $(dirname "$program")/infect_show_run:"
run="$(dirname "$program")/infect_show_run"
[ -x "$run" ] || run="$build/bin/infect_show_run"
xvfb-run -a -s '-screen 0 1024x768x24' env SDL_AUDIODRIVER=dummy "$run" 'C:\USR\BIN' | grep -v '^  box'
