#!/usr/bin/env bash
# The infection's duration over the same files, this build's against another
# inst-kox build (an older one, to compare), interleaved so that both see the
# same machine: the reading from the infection screen's start to its first
# crash box in the whole program (kox-pace-run, on a virtual display of its
# own), and the whole show over C:\USR\BIN (infect_show_run, beside each
# program). Prints every round and the medians.
#   bench-infection.sh OTHER_PROGRAM [runs]      (9 by default)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
[ $# -ge 1 ] || { echo "Usage: bench-infection.sh OTHER_PROGRAM [runs]" >&2; exit 2; }
other="$(realpath "$1")"
runs=${2:-9}
cmake --build "$build" --target inst-kox kox-pace-run kox_pass_counter infect_show_run -j"$(nproc)" > /dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

results="$out/results"
for run in $(seq "$runs"); do
  for who in this other; do
    case $who in
      this) program="$build/bin/inst-kox" ;;
      other) program="$other" ;;
    esac
    reading=$(KOX_PASS_COUNTER="$build/bench/shell/libkox_pass_counter.so" \
      KOX_FRAME_COUNTER="$here/bench/shell/count_frames.py" \
      "$build/bin/kox-pace-run" "$program" "$out/pace" --infection 2> /dev/null \
      | awk -F'|' '/infection, reading/ { gsub(/[ s]/, "", $3); print $3 }')
    show=$(xvfb-run -a -s '-screen 0 1024x768x24' env SDL_AUDIODRIVER=dummy \
      "$(dirname "$program")/infect_show_run" 'C:\USR\BIN' 2> /dev/null \
      | awk '/^show took/ { print $3 }')
    echo "$who ${reading:--1} ${show:--1}" | tee -a "$results"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { awk -v who="$1" -v col="$2" '$1 == who { print $col }' "$results" | median; }
echo "The infection, median of $runs runs each, interleaved ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)):"
printf '| %-40s | %8s | %8s | %7s |\n' "figure" "this" "other" "ratio"
printf '|%s|%s|%s|%s|\n' "------------------------------------------" "----------" "----------" "---------"
for column in "2 start of the infection to its first crash" "3 the whole show over /usr/bin"; do
  set -- $column
  col=$1; shift
  awk -v n="$*" -v t="$(figure this "$col")" -v o="$(figure other "$col")" 'BEGIN {
    printf "| %-40s | %6.2f s | %6.2f s | %6.3fx |\n", n, t, o, (o > 0) ? t / o : 0 }'
done
