#!/usr/bin/env bash
# The whole reachable show under strace, on a virtual display with a window
# manager: the program must open no file for writing, create, rename or
# delete none, and start no process. Prints what it found and exits 1 when
# the program did any of it.
#
# The session is set up as a desktop sets one up: a private XDG_RUNTIME_DIR
# (without one, Qt itself creates /tmp/runtime-$USER). No sound server runs,
# and SDL picks its driver itself, as it does for a user.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
[ -x "$build/bin/inst-kox" ] || cmake --build "$build" --target inst-kox -j2 > /dev/null

work="$(mktemp -d)"
runtime="$work/runtime"
mkdir -m 700 "$runtime"
log="$work/strace.log"
display=:$((300 + RANDOM % 500))
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display openbox > /dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 150); do # until the window manager has announced itself
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && break
    sleep 0.1
done
sleep 0.2

env -u QT_QPA_PLATFORM -u SDL_AUDIODRIVER -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
    DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" \
    strace -f -qq -o "$log" -e trace=%file,%process,%desc,memfd_create -e signal=none \
    "$build/bin/inst-kox" > "$work/program.out" 2>&1 &
program=$!
pids+=($program)

export DISPLAY=$display
window() { # waits for a window by its exact title, prints its id
    for _ in $(seq 1 150); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window \"$1\"" >&2
    return 1
}
press() { xdotool windowactivate --sync "$1" > /dev/null 2>&1 || true; xdotool key --clearmodifiers "$2"; }

# The hardware search with its three found devices, then the program ends.
window "Поиск установленного оборудования..." > /dev/null
press "$(window "Найдено оборудование")" Return
sleep 1
keyboard=$(window "Найдено оборудование")
xdotool windowactivate --sync "$keyboard" > /dev/null 2>&1 || true
xdotool type --delay 50 104
press "$keyboard" Return
sleep 1
press "$(window "Найдено оборудование")" Escape
for _ in $(seq 1 150); do kill -0 "$program" 2> /dev/null || break; sleep 0.1; done
wait "$program" && code=0 || code=$?

# A successful call that writes to the file system, or starts a process.
writes='O_WRONLY|O_RDWR|O_CREAT|O_TRUNC'
changes='creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate|mknod|mknodat|chmod|fchmodat|chown|utimensat'
processes='execve|execveat|fork|vfork'
found="$work/found"
{
    grep -E "^[0-9]+ +(open|openat|openat2)\(" "$log" | grep -E "$writes" | grep -v ' = -1 ' || true
    grep -E "^[0-9]+ +($changes)\(" "$log" | grep -v ' = -1 ' || true
    grep -E "^[0-9]+ +($processes)\(" "$log" | tail -n +2 || true # the first is the program itself
    grep -E "^[0-9]+ +clone3?\(" "$log" | grep -v CLONE_THREAD || true
} > "$found"

echo "program exit code: $code; system calls traced: $(wc -l < "$log")"
echo "program output:"; sed 's/^/  /' "$work/program.out"
if [ -s "$found" ]; then
    echo "FOUND writes or processes:"
    sed 's/^/  /' "$found"
    exit 1
fi
echo "OK: no file opened for writing, created, renamed or deleted; no process started"
