#!/usr/bin/env bash
# Times the file search of the path services on a directory of 10 000 files
# and prints the figures beside those of find on the same tree.
#   scripts/bench-paths.sh [build-dir]      (default build-paths)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-paths}
runs=${KOX_FIND_RUNS:-30}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G "Unix Makefiles" >/dev/null
fi
cmake --build "$build" --target paths_bench -j2 >/dev/null

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
(cd "$tree" && seq -f 'file%05g.dat' 1 10000 | xargs touch)

# Mean wall time of one run of a command, in milliseconds.
mean_ms() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" > /dev/null; done
  end=$(date +%s%N)
  awk -v t="$((end - start))" -v n="$runs" 'BEGIN { printf "%.3f", t / n / 1e6 }' 
}

find "$tree" -maxdepth 1 -type f > /dev/null  # warm the caches
find_plain=$(mean_ms find "$tree" -maxdepth 1 -type f)
find_sizes=$(mean_ms find "$tree" -maxdepth 1 -type f -printf '%s %f\n')

json=$(KOX_BENCH_DIR="$tree" "$build/bin/paths_bench" --benchmark_format=json 2>/dev/null)
ours() {
  python3 -c '
import json, sys
data = json.load(sys.stdin)
for b in data["benchmarks"]:
    if b["name"] == sys.argv[1]:
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        print("%.3f" % (b["real_time"] * scale))
' "$1" <<< "$json"
}

row() {  # name, ours, find
  printf '%-40s %12s ms %12s ms %8s\n' "$1" "$2" "$3" "$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", a / b }')"
}

echo "Directory of 10 000 files: $tree ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-40s %15s %15s %8s\n' "" "ours" "find" "ratio"
row "MatchingFileExists *.* (first file)" "$(ours BM_MatchingFileExistsFirstFile)" "$find_plain"
row "MatchingFileExists *.NONE (reads all)" "$(ours BM_MatchingFileExistsNoMatch)" "$find_plain"
row "MatchingFileExists FILE09999.DAT" "$(ours BM_MatchingFileExistsUpperCasedName)" "$find_plain"
row "full listing *.* with sizes" "$(ours BM_FullListing)" "$find_plain"
row "full listing *.DAT with sizes" "$(ours BM_FullListingExtensionMask)" "$find_plain"
row "full listing *.* vs find -printf %s" "$(ours BM_FullListing)" "$find_sizes"
echo "find: 'find DIR -maxdepth 1 -type f', mean of $runs runs, process start included;"
echo "the last row compares with find reading every file's size as the listing does."
