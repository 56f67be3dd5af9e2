#!/usr/bin/env bash
# Sets everything up, builds, and runs every test. Widget tests use Qt's
# offscreen platform; the whole-program tests start their own virtual display.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"

bash "$here/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
