#!/usr/bin/env bash
# Peak memory (VmHWM) of the program over the whole show, from the backdrop
# to the closing screen's music, played by the autopilot on a virtual
# display: once with an audio output (SDL's dummy driver, which plays into
# nothing, so the music is synthesized as on a machine with a sound card),
# once without one (a driver that does not exist, as on a server).
#   scripts/bench-show-memory.sh [build-dir]   (default build, or $KOX_BUILD_DIR)
# The soundfont is the system's default General MIDI set, or the one named
# by SDL_SOUNDFONTS (for example the 148 MB FluidR3_GM.sf2).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${KOX_BUILD_DIR:-$here/build}}"
cmake --build "$build" --target kox-autopilot inst-kox -j2 > /dev/null
command -v /usr/bin/time > /dev/null || { echo "needs GNU time (/usr/bin/time)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The command prompt opens in xterm, whichever terminal the system prefers:
# the autopilot knows how long xterm takes to come up and go, and the
# terminal is no part of the program's memory.
mkdir "$work/terminal"
ln -s "$(command -v xterm)" "$work/terminal/x-terminal-emulator"
soundfont="${SDL_SOUNDFONTS:-$(readlink -f /usr/share/sounds/sf2/default-GM.sf2 2> /dev/null || echo none)}"

# GNU time's maximum resident set size is the kernel's peak for the process,
# the same figure as VmHWM at its end.
peak() {
    local name=$1 driver=$2
    KOX_PROGRAM_WRAPPER="env SDL_AUDIODRIVER=$driver PATH=$work/terminal:$PATH /usr/bin/time -f %M -o $work/$name.kb" \
        "$build/bin/kox-autopilot" "$work/$name" > "$work/$name.out" 2>&1 || {
        echo "the show did not run through ($name):" >&2
        sed 's/^/  /' "$work/$name.out" >&2
        exit 1
    }
    tail -1 "$work/$name.kb"
}

with=$(peak output dummy)
without=$(peak silent kox-no-such-driver)
echo "Peak memory over the whole show ($(nproc) cores, soundfont $soundfont, $(du -m "$soundfont" 2> /dev/null | cut -f1) MB):"
printf '| %-28s | %9s |\n' "audio output" "VmHWM"
printf '|%s|%s|\n' "------------------------------" "-----------"
awk -v kb="$with" 'BEGIN { printf "| %-28s | %6.1f MB |\n", "dummy (music synthesized)", kb / 1024 }'
awk -v kb="$without" 'BEGIN { printf "| %-28s | %6.1f MB |\n", "none (silent)", kb / 1024 }'
