#!/usr/bin/env bash
# Films the whole show as the autopilot plays it on a virtual display and
# makes of it a short video and an animated picture for the README:
#
#   scripts/demo.sh [OUTPUT_DIR]      (default build/demo)
#
# writes OUTPUT_DIR/inst-kox-demo.webm (VP9, 1024x768, 15 fps) and
# OUTPUT_DIR/inst-kox-demo.gif (1024 px wide, 10 fps, pixel for pixel). Everything plays at its
# real speed, except that a stretch where the screen stays still for more
# than 3 s keeps only its first second; each cut is marked for a second with
# how much was left out ("▶▶ 12 s"). It installs what is missing (ffmpeg
# too), builds, and takes the autopilot's few minutes plus a few of encoding.
#
# KOX_BIN_DIR: a directory that already holds inst-kox, kox-autopilot and the
# asset files beside them; nothing is built then.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
out="${1:-$build/demo}"
fps=15
gif_fps=10
gif_width=1024 # the screen's own width: the bitmap text stays sharp
gif_limit=$((5 * 1024 * 1024))
still=3 # seconds without change that make a cut
keep=1  # seconds of each still stretch that stay
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

fail() {
  echo "demo.sh: $*" >&2
  exit 1
}

bash "$here/scripts/install-deps.sh" --demo
if [ -n "${KOX_BIN_DIR:-}" ]; then
  bin="$(cd "$KOX_BIN_DIR" && pwd)"
else
  bash "$here/scripts/build.sh" --program
  bin="$build/bin"
fi
command -v ffmpeg > /dev/null && command -v ffprobe > /dev/null \
  || fail "ffmpeg is missing: scripts/install-deps.sh --demo installs it"
[ -x "$bin/kox-autopilot" ] && [ -x "$bin/inst-kox" ] || fail "no kox-autopilot and inst-kox in $bin"
[ -r "$font" ] || fail "the font $font is missing (package fonts-dejavu-core)"

work="$(mktemp -d)"
child=
# Whatever runs now ends with this script: the autopilot takes its display,
# window manager, recorder and program with it.
cleanup() {
  if [ -n "$child" ]; then
    kill -TERM "$child" 2> /dev/null || true
    wait "$child" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# run LOG COMMAND...: in the background, so that the traps above can end it.
run() {
  local log=$1
  shift
  "$@" > "$log" 2>&1 &
  child=$!
  local code=0
  wait "$child" || code=$?
  child=
  return "$code"
}

# ffmpeg at a lower priority: the machine may be busy with other work. A
# command, not a function, so that run's child is ffmpeg itself.
encode=(nice -n 10 ffmpeg -nostdin -hide_banner -loglevel error -y)

echo "Recording the show on a virtual display (a few minutes)..."
export KOX_DEMO_RAW="$work/raw.mkv" KOX_DEMO_FPS="$fps"
export KOX_PROGRAM_WRAPPER="\"$here/scripts/demo-record.sh\""
run "$work/autopilot.log" "$bin/kox-autopilot" "$work/screens" \
  || fail "the autopilot failed; its last words:
$(tail -n 5 "$work/autopilot.log")"
[ -s "$work/raw.mkv" ] || fail "nothing was recorded"
raw_seconds="$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/raw.mkv")"

# The backdrop's grey ИНСТАЛЛ panel in the top left corner blinks for as long
# as the show runs, so that the screen is never still. In that corner only
# what is near white counts: the panel and the dark backdrop behind it look
# the same then, while the command prompt's white window, which opens there,
# still shows every letter typed.
echo "Finding the still stretches..."
run "$work/freeze.log" "${encode[@]}" -i "$work/raw.mkv" -filter_complex \
  "split[a][b];[b]crop=460:116:0:0,lutyuv=y='if(gt(val,220),235,16)':u=128:v=128[c];[a][c]overlay,freezedetect=n=0.001:d=0.5,metadata=mode=print:file=$work/freeze.txt" \
  -an -f null - \
  || fail "ffmpeg could not read the recording: $(cat "$work/freeze.log")"
touch "$work/freeze.txt"

# From the still stretches, the parts that stay (for select) and one mark for
# each cut (drawtext), at its time in the cut video. The film begins with the
# first change on the screen, the program's first picture, and a stretch
# still at the very end ends it after its first second. The recorder misses
# frames when the machine is busy; fps fills the gaps so that counting frames
# keeps the real time.
awk -v end="$raw_seconds" -v keep="$keep" -v still="$still" -v fps="$fps" -v font="$font" '
  /freeze_start=/ { split($0, kv, "="); start = kv[2] }
  /freeze_end=/   { split($0, kv, "="); cut(start, kv[2]); start = "" }
  function part(from, to) {
    parts = parts (parts == "" ? "" : "+") sprintf("between(t,%.3f,%.3f)", from, to)
    shown += to - from
  }
  function cut(from, to) {
    if (from < 0.1) { cursor = to; return }
    if (to - from <= still) return
    part(cursor, from + keep)
    marks = marks sprintf(",drawtext=fontfile=%s:text=\x27▶▶ %d s\x27:fontsize=26:fontcolor=white" \
      ":box=1:boxcolor=black@0.65:boxborderw=8:x=w-tw-24:y=h-th-24:enable=\x27between(t,%.3f,%.3f)\x27",
      font, to - from - keep + 0.5, shown, shown + 1)
    cursor = to
  }
  END {
    if (start != "" && end - start > still) end = start + keep
    part(cursor, end)
    printf "fps=%d,select=\x27%s\x27,setpts=N/(%d*TB)%s\n", fps, parts, fps, marks
  }' "$work/freeze.txt" > "$work/cut.filter"
cuts="$(grep -o 'drawtext' "$work/cut.filter" | wc -l)"

echo "Cutting $cuts still stretches short..."
run "$work/cut.log" "${encode[@]}" -i "$work/raw.mkv" -filter_script:v "$work/cut.filter" \
  -c:v libx264 -preset ultrafast -qp 0 -pix_fmt yuv444p "$work/cut.mkv" \
  || fail "ffmpeg could not cut the recording: $(cat "$work/cut.log")"

echo "Encoding the video and the animated picture..."
run "$work/webm.log" "${encode[@]}" -i "$work/cut.mkv" -c:v libvpx-vp9 -crf 36 -b:v 0 -deadline good \
  -cpu-used 4 -row-mt 1 -pix_fmt yuv420p -an "$work/inst-kox-demo.webm" \
  || fail "ffmpeg could not encode the video: $(cat "$work/webm.log")"
# One palette for the whole picture; only the rectangle that changed is
# stored for each frame, which keeps still dialogs almost free. Scaled, if
# at all, by nearest pixels, and not dithered: the screens are flat colours
# and bitmap text, which blur and dither noise would make unreadable.
run "$work/gif.log" "${encode[@]}" -i "$work/cut.mkv" -filter_complex \
  "fps=$gif_fps,scale=$gif_width:-1:flags=neighbor,split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse=dither=none:diff_mode=rectangle" \
  "$work/inst-kox-demo.gif" \
  || fail "ffmpeg could not make the animated picture: $(cat "$work/gif.log")"

gif_size=$(stat -c %s "$work/inst-kox-demo.gif")
[ "$gif_size" -le "$gif_limit" ] \
  || echo "demo.sh: the animated picture has $((gif_size / 1024)) KB, more than a README should carry" >&2

# Only finished files reach the output, so that a stopped run leaves no half.
mkdir -p "$out"
mv "$work/inst-kox-demo.webm" "$work/inst-kox-demo.gif" "$out/"
final_seconds="$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$out/inst-kox-demo.webm")"
printf 'Recorded %.0f s; %d still stretches cut short, %.0f s remain.\n' "$raw_seconds" "$cuts" "$final_seconds"
for file in "$out/inst-kox-demo.webm" "$out/inst-kox-demo.gif"; do
  printf '%8s  %s\n' "$(du -h "$file" | cut -f1)" "$file"
done
