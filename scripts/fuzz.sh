#!/usr/bin/env bash
# Builds the fuzz targets of every parser of our own (fuzz/*Fuzzer.cpp) with
# clang's libFuzzer and the address and undefined-behaviour sanitizers, then
# runs them on their seed corpora (fuzz/corpus/TARGET). Not part of the CMake
# build; the test command runs `--smoke`.
#   scripts/fuzz.sh [SECONDS [TARGET...]]   each target for SECONDS (600 by
#                                           default), all of them unless named
#   scripts/fuzz.sh --smoke                 each for a few seconds, stops at
#                                           the first finding
#   scripts/fuzz.sh --list                  the targets' names
# KOX_FUZZ_JOBS=N runs N targets at a time (1 by default). The build, the
# growing corpora and any crashing inputs go to $KOX_FUZZ_DIR (default
# build-fuzz): build-fuzz/TARGET/crash-* reproduces with
#   build-fuzz/TARGET_fuzzer build-fuzz/TARGET/crash-...
# For longer runs: scripts/fuzz.sh 3600, or KOX_FUZZ_JOBS=$(nproc) nice
# scripts/fuzz.sh 36000 midi soundfont.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out=${KOX_FUZZ_DIR:-$here/build-fuzz}
src=$here/src

declare -A sources=(
  [paths]="fuzz/PathsFuzzer.cpp src/paths/PathFunctions.cpp src/paths/DirStringList.cpp src/paths/dos/DosEnvironment.cpp src/paths/dos/DosView.cpp
    src/paths/dos/DosFileSearch.cpp src/paths/dos/DosPathResolver.cpp src/paths/dos/DosWildcard.cpp
    src/platform/system/NativeFiles.cpp src/platform/system/NativeListing.cpp src/platform/system/NativeName.cpp
    src/platform/system/NativeProgramPath.cpp"
  [midi]="fuzz/MidiFileFuzzer.cpp src/platform/audio/MidiFile.cpp"
  [soundfont]="fuzz/SoundFontExcerptFuzzer.cpp src/platform/audio/SoundFontExcerpt.cpp"
  [wav]="fuzz/WavFuzzer.cpp src/platform/audio/AudioWav.cpp"
  [nativename]="fuzz/NativeNameFuzzer.cpp src/platform/system/NativeName.cpp"
  [programinformation]="fuzz/ProgramInformationFuzzer.cpp src/platform/system/CommandPrompt.cpp
    src/platform/system/FileIo.cpp src/platform/system/NativeName.cpp src/platform/system/StartEnvironment.cpp
    src/platform/system/TerminalCatalog.cpp src/platform/system/TerminalWatch.cpp src/platform/system/X11Connection.cpp"
  [commandline]="fuzz/CommandLineFuzzer.cpp src/platform/app/CommandLine.cpp src/platform/app/Translation.cpp"
  [screenlayout]="fuzz/ScreenLayoutFuzzer.cpp tests/e2e/ScreenLayout.cpp"
)
# The largest input each takes, and the Qt modules it links.
declare -A max_len=([paths]=512 [midi]=65536 [soundfont]=65536 [wav]=4096 [nativename]=1024
  [programinformation]=4096 [commandline]=1024 [screenlayout]=256)
declare -A modules=([programinformation]="Qt6Gui xcb")
targets=(paths midi soundfont wav nativename programinformation commandline screenlayout)

seconds=600
smoke=false
case "${1:-}" in
  --list) printf '%s\n' "${targets[@]}"; exit 0 ;;
  --smoke) smoke=true; seconds=3; shift ;;
  '') ;;
  *) seconds=$1; shift ;;
esac
if [ $# -gt 0 ]; then targets=("$@"); fi
for target in "${targets[@]}"; do
  [ -n "${sources[$target]:-}" ] || { echo "fuzz.sh: no target '$target' (--list names them)" >&2; exit 2; }
done

# One makefile for every target: each source compiles once, again only when
# it or a header it includes changed.
mkdir -p "$out/obj"
launcher=$(command -v ccache || true)
cxxflags="-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined \
  -I$src -I$here/tests -I$here/tests/e2e $(pkg-config --cflags Qt6Core Qt6Gui xcb)"
{
  echo "CXX := $launcher clang++"
  echo "CXXFLAGS := $cxxflags"
  echo ".PHONY: all"
  echo "all: $(for t in "${targets[@]}"; do printf '%s ' "${t}_fuzzer"; done)"
  declare -A seen=()
  for target in "${targets[@]}"; do
    objects=()
    for source in ${sources[$target]}; do
      object="obj/$(echo "$source" | tr / _).o"
      objects+=("$object")
      if [ -z "${seen[$object]:-}" ]; then
        seen[$object]=1
        printf '%s: %s\n\t$(CXX) $(CXXFLAGS) -MMD -MP -c $< -o $@\n' "$object" "$here/$source"
      fi
    done
    printf '%s_fuzzer: %s\n\tclang++ -fsanitize=fuzzer,address,undefined $^ %s -o $@\n' "$target" "${objects[*]}" \
      "$(pkg-config --libs Qt6Core ${modules[$target]:-})"
  done
  echo "-include obj/*.d"
} > "$out/Makefile"
make -s -C "$out" -j"${KOX_FUZZ_BUILD_JOBS:-$(nproc)}"

run() {
  local target=$1
  mkdir -p "$out/$target"
  local options=(-max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=10 -rss_limit_mb=2048
    -artifact_prefix="$out/$target/" -print_final_stats=1)
  if $smoke; then
    # The seeds and a few seconds of mutations, into a corpus of its own
    # that starts afresh, so that every run does the same small work.
    rm -rf "$out/$target/smoke" && mkdir -p "$out/$target/smoke"
    "$out/${target}_fuzzer" "${options[@]}" "$out/$target/smoke" "$here/fuzz/corpus/$target" \
      > "$out/$target/smoke.log" 2>&1 || { tail -40 "$out/$target/smoke.log"; echo "fuzz.sh: $target found a fault" >&2; return 1; }
    echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$target/smoke.log" | grep -o '[0-9]*$') runs, no finding"
  else
    mkdir -p "$out/$target/corpus"
    "$out/${target}_fuzzer" "${options[@]}" "$out/$target/corpus" "$here/fuzz/corpus/$target" \
      > "$out/$target/run.log" 2>&1 || { tail -40 "$out/$target/run.log"; echo "fuzz.sh: $target found a fault" >&2; return 1; }
    echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$target/run.log" | grep -o '[0-9]*$') runs in ${seconds} s, no finding"
  fi
}

export -f run
status=0
if [ "${KOX_FUZZ_JOBS:-1}" -gt 1 ]; then
  pids=()
  for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$KOX_FUZZ_JOBS" ]; do wait -n || status=1; done
    run "$target" & pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
else
  for target in "${targets[@]}"; do run "$target" || status=1; done
fi
exit $status
