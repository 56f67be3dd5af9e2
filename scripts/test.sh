#!/usr/bin/env bash
# Sets everything up, builds, and runs every test. Widget tests use Qt's
# offscreen platform; the whole-program tests start their own virtual display.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"

bash "$here/scripts/build.sh"
cd "$build"
# Two tests more than there are cores: the whole-program tests spend most of
# their time waiting for the show's own clock.
ctest --output-on-failure -j"$(($(nproc) + 2))" --timeout 600
