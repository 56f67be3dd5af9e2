#!/usr/bin/env bash
# Builds the fuzz target of the path services with clang's libFuzzer and the
# address and undefined-behaviour sanitizers, then runs it. Not part of the
# CMake build.
#   scripts/fuzz-paths.sh [seconds]      run time, 600 by default
# The build and the growing corpus go to $KOX_FUZZ_DIR (default build-fuzz).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
out=${KOX_FUZZ_DIR:-$here/build-fuzz}
mkdir -p "$out/corpus"

sources=(
  "$here/fuzz/PathsFuzzer.cpp"
  "$here/src/paths/PathFunctions.cpp"
  "$here/src/paths/DirStringList.cpp"
  "$here/src/paths/dos/DosEnvironment.cpp"
  "$here/src/paths/dos/DosView.cpp"
  "$here/src/paths/dos/DosFileSearch.cpp"
  "$here/src/paths/dos/DosPathResolver.cpp"
  "$here/src/paths/dos/DosWildcard.cpp"
  "$here/src/platform/system/NativeFiles.cpp"
  "$here/src/platform/system/NativeListing.cpp"
  "$here/src/platform/system/NativeName.cpp"
  "$here/src/platform/system/NativeProgramPath.cpp"
)
# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fPIC \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$here/src" -I"$here/tests" $(pkg-config --cflags Qt6Core) \
  "${sources[@]}" $(pkg-config --libs Qt6Core) -o "$out/paths_fuzzer"

cd "$out"
exec ./paths_fuzzer -max_total_time="$seconds" -max_len=512 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 corpus "$here/fuzz/corpus/paths"
