#!/usr/bin/env bash
# Runs every benchmark and prints its figures. None of them is a test: they
# report, they do not pass or fail.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"

bash "$here/scripts/build.sh" > /dev/null
echo "== idle scheduler and idle CPU use"
bash "$here/scripts/bench-idle.sh"
echo "== the wizard's fade and its CPU use"
bash "$here/scripts/bench-setup.sh"
echo "== path services against find"
bash "$here/scripts/bench-paths.sh"
echo "== sound and music playback"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" QT_QPA_PLATFORM=offscreen "$build/bin/audio_bench"
echo "== the infection screen's file list, per line"
QT_QPA_PLATFORM=offscreen "$build/bin/infect_bench"
echo "== the infection show over the real system directory: time of one step"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$build/bin/infect_show_run"
