#!/usr/bin/env bash
# The whole reachable show under strace: the autopilot drives the program
# through every screen that is built, on a virtual display with a window
# manager, while strace watches the program. The program must open no file
# for writing, create, rename or delete none, and start no process. Prints
# what it found and exits 1 when the program did any of it.
#
# The session is set up as a desktop sets one up: a private XDG_RUNTIME_DIR
# (without one, Qt itself creates /tmp/runtime-$USER). No sound server runs,
# and SDL picks its driver itself, as it does for a user.
#   scripts/strace-show.sh [build-dir]      (default build, or $KOX_BUILD_DIR)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${KOX_BUILD_DIR:-$here/build}}"
cmake --build "$build" --target kox-autopilot inst-kox -j2 > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
runtime="$work/runtime"
mkdir -m 700 "$runtime"
log="$work/strace.log"

export KOX_PROGRAM_WRAPPER="env -u SDL_AUDIODRIVER -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR=$runtime \
strace -f -qq -o $log -e trace=%file,%process,%desc,memfd_create -e signal=none"
if "$build/bin/kox-autopilot" "$work/screens" > "$work/autopilot.out" 2>&1; then
    driven="the whole show"
else
    driven="the show up to where the autopilot stopped: $(tail -1 "$work/autopilot.out")"
fi

# A successful call that writes to the file system, or starts a process.
writes='O_WRONLY|O_RDWR|O_CREAT|O_TRUNC'
changes='creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate'
changes+='|mknod|mknodat|chmod|fchmodat|chown|utimensat'
processes='execve|execveat|fork|vfork'
found="$work/found"
{
    grep -E "^[0-9]+ +(open|openat|openat2)\(" "$log" | grep -E "$writes" | grep -v ' = -1 ' || true
    grep -E "^[0-9]+ +($changes)\(" "$log" | grep -v ' = -1 ' || true
    grep -E "^[0-9]+ +($processes)\(" "$log" | tail -n +2 || true # the first is the program itself
    grep -E "^[0-9]+ +clone3?\(" "$log" | grep -v CLONE_THREAD || true
} > "$found"

echo "driven: $driven"
echo "output of the autopilot and the program:"
sed 's/^/  /' "$work/autopilot.out"
echo "system calls traced: $(wc -l < "$log"); screens: $(find "$work/screens" -name '*.png' | wc -l)"
if [ -s "$found" ]; then
    echo "FOUND writes or processes:"
    sed 's/^/  /' "$found"
    exit 1
fi
echo "OK: no file opened for writing, created, renamed or deleted; no process started"
