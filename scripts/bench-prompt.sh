#!/usr/bin/env bash
# Figures of the prompt at the end of the show, for each terminal installed
# here (or those named as arguments): the time from the hand-off to the
# terminal taking the focus, and the program's CPU while the prompt is open.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
cmake --build "$build" --target prompt_handoff_run finale-harness -j"$(nproc)" > /dev/null
terminals=("$@")
if [ ${#terminals[@]} -eq 0 ]; then
  for t in gnome-terminal kgx konsole xfce4-terminal mate-terminal lxterminal qterminal terminator tilix \
           kitty alacritty urxvt xterm; do
    command -v "$t" > /dev/null && terminals+=("$t")
  done
fi
exec "$build/bin/prompt_handoff_run" "${terminals[@]}"
