#!/usr/bin/env bash
# The command the autopilot puts before the program (KOX_PROGRAM_WRAPPER) when
# scripts/demo.sh records the show: films the virtual display into
# $KOX_DEMO_RAW for as long as the program runs, then ends with its exit code.
#   demo-record.sh PROGRAM [ARGUMENT...]
set -uo pipefail
raw="${KOX_DEMO_RAW:?KOX_DEMO_RAW names the file to record into}"
fps="${KOX_DEMO_FPS:-15}"

# Lossless H.264 is cheap to encode and small for still screens. The recorder
# yields to the program so that the show keeps its own pace; the frames it
# misses then are filled in when the film is cut.
nice -n 10 ffmpeg -nostdin -loglevel error -y -f x11grab -framerate "$fps" -draw_mouse 0 \
  -video_size 1024x768 -i "$DISPLAY" -r "$fps" -c:v libx264 -preset ultrafast -qp 0 \
  -pix_fmt yuv444p -progress "$raw.progress" "$raw" &
recorder=$!
program=

finish() {
  # SIGINT makes ffmpeg write the end of the file; a file cut off unplayable
  # would lose the whole recording.
  kill -INT "$recorder" 2>/dev/null
  wait "$recorder" 2>/dev/null
  rm -f "$raw.progress"
}

# The autopilot ends this process, not the program, when it gives up; the
# program has no other way to learn of it.
stop() {
  [ -n "$program" ] && kill -TERM "$program" 2>/dev/null && wait "$program" 2>/dev/null
  finish
  exit 1
}
trap stop TERM INT HUP

# The program starts once the first frames are on film: ffmpeg takes about a
# second to begin, and the muxer writes the file itself in large blocks.
for _ in $(seq 100); do
  grep -q '^frame=[1-9]' "$raw.progress" 2>/dev/null && break
  kill -0 "$recorder" 2>/dev/null || { echo "demo-record.sh: ffmpeg could not record $DISPLAY" >&2; exit 1; }
  sleep 0.1
done

"$@" &
program=$!
wait "$program"
code=$?
program=
finish
exit "$code"
