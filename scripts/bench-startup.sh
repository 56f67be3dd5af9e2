#!/usr/bin/env bash
# Start-up figures of the program against two floors, measured in one run and
# interleaved so that all three see the same machine: a minimal Qt Widgets
# window (the floor any Qt program stands on) and the same window playing a
# WAVE file through SDL_mixer (the floor of any Qt program with that sound).
# The figures: time from the start to the first painted backdrop (a pixel of
# the root window turning red, read from the X server), peak memory, and CPU
# use while idle. Prints the medians and the program's as a ratio to each
# floor. Without a sound server or card nothing plays; SDL_AUDIODRIVER=dummy
# gives the program and the floor with sound an output that plays into
# nothing.
#   scripts/bench-startup.sh [runs]      (9 by default)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
runs=${1:-9}
idle_seconds=${KOX_IDLE_SECONDS:-5}

cmake --build "$build" --target inst-kox kox-minimal-window kox-minimal-sound-window kox-first-paint -j"$(nproc)" > /dev/null

# The X server picks a free display itself and names it: other displays may
# come and go on a shared machine.
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$number" > /dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
display=:$(cat "$number")
DISPLAY=$display openbox > /dev/null 2>&1 &
wm=$!
sleep 1

results=$(mktemp)
for run in $(seq "$runs"); do
  for who in program floor sound; do
    case $who in
      program) command=("$build/bin/inst-kox") ;;
      floor) command=("$build/bin/kox-minimal-window") ;;
      # The program's waiting sound, the first it plays.
      sound) command=("$build/bin/kox-minimal-sound-window" "$build/bin/Inst_Kox.dat") ;;
    esac
    # The bottom row of the backdrop is pure red, as is the floor's window.
    figures=$(DISPLAY=$display "$build/bin/kox-first-paint" 1000 767 "$idle_seconds" "${command[@]}" 2> /dev/null) \
      || figures="-1 -1 -1"
    echo "$who $figures" >> "$results"
    sleep 0.5
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { awk -v who="$1" -v col="$2" '$1 == who { print $col }' "$results" | median; }

echo "Start-up figures, median of $runs runs each, interleaved ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-unset}):"
printf '| %-28s | %10s | %10s | %6s | %10s | %6s |\n' "figure" "inst-kox" "bare" "ratio" "with sound" "ratio"
printf '|%s|%s|%s|%s|%s|%s|\n' "------------------------------" "------------" "------------" "--------" "------------" "--------"
row() {
  local p f s
  p=$(figure program "$2")
  f=$(figure floor "$2")
  s=$(figure sound "$2")
  awk -v n="$1" -v p="$p" -v f="$f" -v s="$s" -v unit="$3" -v scale="$4" 'BEGIN {
    rf = (f > 0) ? sprintf("%5.2fx", p / f) : "  n/a"
    rs = (s > 0) ? sprintf("%5.2fx", p / s) : "  n/a"
    printf "| %-28s | %7.*f %-2s | %7.*f %-2s | %6s | %7.*f %-2s | %6s |\n", n, scale, p, unit, scale, f, unit, rf, scale, s, unit, rs }'
}
row "start to first paint" 2 ms 0
row "peak memory (VmHWM)" 3 kB 0
row "CPU while idle, % of a core" 4 "%" 2
rm -f "$results"
