#!/usr/bin/env bash
# Times the file search of the path services on a directory of 10 000 files
# and prints the figures beside those of find on the same tree.
#   scripts/bench-paths.sh [build-dir]      (default build, or $KOX_BUILD_DIR)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${KOX_BUILD_DIR:-$here/build}}
runs=${KOX_FIND_RUNS:-30}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G "Unix Makefiles" >/dev/null
fi
cmake --build "$build" --target paths_bench -j2 >/dev/null

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
(cd "$tree" && seq -f 'file%05g.dat' 1 10000 | xargs touch)

# Mean wall and CPU (user + system) time of one run of a command, in
# milliseconds: "wall cpu". CPU time holds steadier on a busy machine.
mean_ms() {
  local start end cpu
  start=$(date +%s%N)
  cpu=$( { TIMEFORMAT='%3U %3S'; time (for _ in $(seq "$runs"); do "$@" > /dev/null; done) ; } 2>&1 )
  end=$(date +%s%N)
  awk -v t="$((end - start))" -v n="$runs" -v c="$cpu" \
    'BEGIN { split(c, p, " "); printf "%.3f %.3f", t / n / 1e6, (p[1] + p[2]) * 1000 / n }'
}

find "$tree" -maxdepth 1 -type f > /dev/null  # warm the caches
find_plain=$(mean_ms find "$tree" -maxdepth 1 -type f)
find_sizes=$(mean_ms find "$tree" -maxdepth 1 -type f -printf '%s %f\n')

csv=$(KOX_BENCH_DIR="$tree" "$build/bin/paths_bench" --benchmark_format=csv 2>/dev/null)
# Our "wall cpu" of one benchmark, in milliseconds.
ours() {
  # name,iterations,real_time,cpu_time,time_unit,...; times in milliseconds
  awk -F, -v name="\"$1\"" '$1 == name {
      scale = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "s") ? 1e3 : 1
      printf "%.3f %.3f\n", $3 * scale, $4 * scale
  }' <<< "$csv"
}

row() {  # name, "ours wall cpu", "find wall cpu"
  awk -v name="$1" -v a="$2" -v b="$3" 'BEGIN {
    split(a, o, " "); split(b, f, " ")
    printf "%-38s %10.3f %10.3f %6.2f   %10.3f %10.3f %6.2f\n", name, o[1], f[1], o[1] / f[1], o[2], f[2], o[2] / f[2]
  }'
}

echo "Directory of 10 000 files: $tree ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-38s %10s %10s %6s   %10s %10s %6s\n' "milliseconds per run" "ours" "find" "ratio" "ours CPU" "find CPU" "ratio"
row "MatchingFileExists *.* (first file)" "$(ours BM_MatchingFileExistsFirstFile)" "$find_plain"
row "MatchingFileExists *.NONE (reads all)" "$(ours BM_MatchingFileExistsNoMatch)" "$find_plain"
row "MatchingFileExists FILE09999.DAT" "$(ours BM_MatchingFileExistsUpperCasedName)" "$find_plain"
row "full listing *.* with sizes" "$(ours BM_FullListing/all)" "$find_plain"
row "full listing *.DAT with sizes" "$(ours BM_FullListing/dat)" "$find_plain"
row "full listing *.* vs find -printf %s" "$(ours BM_FullListing/all)" "$find_sizes"
echo "find: 'find DIR -maxdepth 1 -type f', mean of $runs runs, process start included;"
echo "the last row compares with find reading every file's size as the listing does."
