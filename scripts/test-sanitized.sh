#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitized/ (or $KOX_SANITIZED_BUILD_DIR)
# and runs the unit and widget tests there; the whole-program tests, which
# watch timing on a real display, are left to the plain build. Warnings are
# not errors here: the sanitizers' instrumentation makes GCC warn wrongly of
# uninitialized values inside the standard library.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_SANITIZED_BUILD_DIR:-$here/build-sanitized}"

# Only what the unit tests need, and quickly: no benchmarks or whole-program
# tests, no optimization (the instrumented code compiles in half the time of
# -O1's, and the sanitizers find at -O0 all they find optimized; only the
# tests run slower), line tables alone for the backtraces, and the gold
# linker where there is one.
linker=
if ld.gold --version > /dev/null 2>&1; then linker="-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold"; fi
KOX_BUILD_DIR="$build" KOX_WERROR=OFF KOX_CXX_FLAGS="-O0 -g1 -DNDEBUG" \
  KOX_CMAKE_OPTIONS="-DKOX_SANITIZE=ON -DKOX_BUILD_BENCHMARKS=OFF -DKOX_WHOLE_PROGRAM_TESTS=OFF $linker" \
  bash "$here/scripts/build.sh"
cd "$build"
# Leaks are not judged: the toolkit and fontconfig keep caches for the life
# of the process by design. Every other finding ends the test.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure -j"$(nproc)" --timeout 600 -L unit
