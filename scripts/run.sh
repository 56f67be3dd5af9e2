#!/usr/bin/env bash
# Sets everything up, builds the program (and its autopilot, nothing else: the
# tests are the test command's), and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"

bash "$here/scripts/build.sh" --program

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  show="$build/show"
  cat >&2 <<MSG
There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the
program cannot open its windows for you. Instead, it now plays the whole show
on a virtual display of its own, driven by an autopilot, and saves a
screenshot of every screen and one contact sheet of them all into:

  $show

To run it yourself on a virtual display:

  xvfb-run -a -s '-screen 0 1024x768x24' $build/bin/inst-kox
MSG
  rm -rf "$show"
  exec "$build/bin/kox-autopilot" "$@" -- "$show"
fi
exec "$build/bin/inst-kox" "$@"
