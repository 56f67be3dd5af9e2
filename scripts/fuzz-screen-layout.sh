#!/usr/bin/env bash
# Builds the fuzz target of the autopilot's screen options with clang's
# libFuzzer and the address and undefined-behaviour sanitizers, then runs it.
# Not part of the CMake build.
#   scripts/fuzz-screen-layout.sh [seconds]      run time, 300 by default
# The build and the growing corpus go to $KOX_FUZZ_DIR (default build-fuzz).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
out=${KOX_FUZZ_DIR:-$here/build-fuzz}
mkdir -p "$out/corpus-screen-layout"

# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fPIC \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$here/tests/e2e" $(pkg-config --cflags Qt6Core) \
  "$here/fuzz/ScreenLayoutFuzzer.cpp" "$here/tests/e2e/ScreenLayout.cpp" \
  $(pkg-config --libs Qt6Core) -o "$out/screen_layout_fuzzer"

cd "$out"
exec ./screen_layout_fuzzer -max_total_time="$seconds" -max_len=256 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 corpus-screen-layout "$here/fuzz/corpus/screen-layout"
