#!/usr/bin/env bash
# The whole show under strace: the autopilot drives the program through
# every screen, on a virtual display with a window manager, while strace
# watches the program. The program must open no file for writing, create,
# rename or delete none, except the command prompt's two temporary files,
# which must be gone at the end; it may start no process but the terminal of
# the command prompt. Prints what it found and exits 1 when the program did
# anything else.
#
# The show runs without XDG_RUNTIME_DIR, as on a bare X server or over ssh,
# where the toolkit would make a runtime folder of its own in /tmp (with
# KOX_STRACE_BOTH=1 once more as a desktop sets a session up, with a private
# one). No sound server runs, and SDL picks its driver itself, as it does for
# a user.
#   scripts/strace-show.sh [build-dir]      (default build, or $KOX_BUILD_DIR)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${KOX_BUILD_DIR:-$here/build}}"
cmake --build "$build" --target kox-autopilot inst-kox -j2 > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
runtime="$work/runtime"
mkdir -m 700 "$runtime"
# The show's own terminal, whatever the machine has made its default: xterm
# ends with its window, where a terminal server (gnome-terminal's) would
# outlive the show and keep strace waiting for it.
mkdir "$work/bin"
ln -s "$(command -v xterm)" "$work/bin/x-terminal-emulator"
failed=0

# show NAME ENV-ARGUMENTS: one run of the whole show under strace, judged.
show() {
    local name=$1 environment=$2
    local log="$work/$name.log" found="$work/$name.found" out="$work/$name.out"
    # The program in a folder of this show's own, where it writes the
    # prompt's temporary files: shows and tests beside it have theirs.
    local folder="$work/$name-program"
    export KOX_AUTOPILOT_PROGRAM_FOLDER="$folder"
    # --seccomp-bpf: the kernel stops the program only at the calls traced,
    # not at every call; the trace is the same, four times faster.
    export KOX_PROGRAM_WRAPPER="env -u SDL_AUDIODRIVER -u DBUS_SESSION_BUS_ADDRESS $environment PATH=$work/bin:$PATH \
strace -f -qq --seccomp-bpf -o $log -e trace=%file,%process,memfd_create -e signal=none"
    # Reading is slower under strace: give each stage of the show more time.
    export KOX_AUTOPILOT_PATIENCE_MS=300000
    local whole=1 driven
    if "$build/bin/kox-autopilot" "$work/$name-screens" > "$out" 2>&1; then
        driven="the whole show"
    else
        whole=0
        driven="the show up to where the autopilot stopped: $(tail -1 "$out")"
    fi

    # Only the program's own threads are judged: the terminal that the finale
    # starts, and the user's shell in it, are the user's, not ours. The
    # program's threads are its first process and every clone of it made
    # with CLONE_THREAD. The two temporary files of the command prompt are
    # the only files it may write, and it must delete them again; the
    # terminal is the only process it may start, and only after it wrote
    # them.
    merged "$log" | judge "$folder" > "$found"
    for leftover in "$folder"/Temp\$\$\$\$.*; do
        [ -e "$leftover" ] && echo "left behind: $leftover" >> "$found"
    done

    echo "== $name: driven: $driven"
    echo "output of the autopilot and the program:"
    sed 's/^/  /' "$out"
    echo "system calls traced: $(wc -l < "$log"); screens: $(find "$work/$name-screens" -name '*.png' | wc -l)"
    if [ -s "$found" ]; then
        echo "FOUND writes or processes:"
        sed 's/^/  /' "$found"
        failed=1
    elif [ "$whole" = 1 ]; then
        echo "OK: no file opened for writing, created, renamed or deleted but the two temporary files, which are gone; no process started but the terminal"
    fi
    [ "$whole" = 1 ] || failed=1
}

# A call that another thread's call interrupts in the log is written in two
# lines, "<unfinished ...>" and "<... NAME resumed>"; joined again, each call
# is judged whole, with its arguments and its result.
merged() {
    awk '
    / <unfinished \.\.\.>$/ { line = $0; sub(/ <unfinished \.\.\.>$/, "", line); pending[$1] = line; next }
    $2 == "<..." && $4 ~ /^resumed>/ && ($1 in pending) {
        rest = $0; sub(/^[0-9]+ +<\.\.\. [^ ]+ resumed> ?/, "", rest)
        print pending[$1] rest; delete pending[$1]; next
    }
    { print }
    END { for (pid in pending) print pending[pid] }' "$1"
}

# judge FOLDER: the temporary files count as the prompt's only in the
# program's folder; written anywhere else they are writes like any other.
judge() {
    local folder
    folder="$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')"
    KOX_TEMPORARY="\"$folder/"'Temp\$\$\$\$\.(PIF|BAT)"' awk '
    BEGIN { temporary = ENVIRON["KOX_TEMPORARY"] }
    function pid_of(line) { split(line, f, " "); return f[1] }
    function result(line,   r) { r = line; sub(/.*\) += /, "", r); return r + 0 }
    NR == 1 { program[pid_of($0)] = 1 }
    {
        pid = pid_of($0)
        if (!(pid in program)) next
        if ($0 ~ /[0-9]+ +clone3?\(/ && $0 !~ /resumed/) {
            # A thread is pending only while its clone is unfinished; a
            # process start (posix_spawn: CLONE_VFORK) clears what is pending.
            if ($0 ~ /CLONE_THREAD/) { if ($0 ~ /unfinished/) pending_thread[pid] = 1 }
            else { starts++; start_line[starts] = $0; delete pending_thread[pid] }
        }
        if ($0 ~ /clone3?\(.*= [0-9]+$/ || $0 ~ /clone3? resumed>.*= [0-9]+$/) {
            if ($0 ~ /CLONE_THREAD/ || ($0 ~ /resumed/ && pending_thread[pid])) program[result($0)] = 1
            if ($0 ~ /resumed/) delete pending_thread[pid]
        }
        if ($0 ~ /^[0-9]+ +(fork|vfork|execve|execveat)\(/ && NR > 1) { starts++; start_line[starts] = $0 }
        failed = ($0 ~ / = -1 /)
        if (failed) next
        if ($0 ~ /^[0-9]+ +(open|openat|openat2)\(/ && $0 ~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/) {
            if ($0 ~ temporary) wrote_temporary = 1; else print "write: " $0
        }
        if ($0 ~ /^[0-9]+ +(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate|mknod|mknodat|chmod|fchmodat|chown|utimensat)\(/) {
            if ($0 ~ temporary && $0 ~ /unlink/) deleted_temporary++; else print "change: " $0
        }
    }
    END {
        if (starts > 0 && !wrote_temporary)
            for (i = 1; i <= starts; i++) print "process: " start_line[i]
        if (starts > 2) print "more than one terminal start (" starts " forks)"
    }'
}

# One whole show per test run: without a runtime folder, where the program
# has the most reason to make one. KOX_STRACE_BOTH=1 adds the run with it.
if [ "${KOX_STRACE_BOTH:-0}" = 1 ]; then
    show with-runtime-dir "XDG_RUNTIME_DIR=$runtime"
fi
show without-runtime-dir "-u XDG_RUNTIME_DIR"
exit "$failed"
