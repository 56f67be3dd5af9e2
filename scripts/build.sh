#!/usr/bin/env bash
# Installs what is missing, then configures and builds the program and its
# tests into build/ (or $KOX_BUILD_DIR).
#   build.sh            everything: the program, the tools, tests and benchmarks
#   build.sh --program  only the program and its autopilot, for scripts/run.sh
set -euo pipefail
targets=()
case "${1:-}" in
  --program) targets=(--target inst-kox kox-autopilot) ;;
  "") ;;
  *) echo "Usage: build.sh [--program]" >&2; exit 2 ;;
esac
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"

bash "$here/scripts/install-deps.sh"
mkdir -p "$build"
# KOX_WERROR=1 makes every warning an error (CI builds so); extra CMake
# options come in KOX_CMAKE_OPTIONS, the compiler's flags in place of the
# build type's in KOX_CXX_FLAGS.
cmake -S "$here" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${KOX_CXX_FLAGS:+"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$KOX_CXX_FLAGS"} \
  -DKOX_WERROR="${KOX_WERROR:-OFF}" ${KOX_CMAKE_OPTIONS:-} > "$build/configure.log" 2>&1 \
  || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
