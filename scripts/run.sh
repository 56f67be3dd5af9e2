#!/usr/bin/env bash
# Sets everything up, builds, and starts the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"

bash "$here/scripts/build.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the
program cannot open its windows. Run it on a virtual display instead:

  xvfb-run -a -s '-screen 0 1024x768x24' $build/bin/inst-kox

(xvfb-run comes with the xvfb package, which the set-up has installed.)
MSG
  exit 1
fi
exec "$build/bin/inst-kox" "$@"
