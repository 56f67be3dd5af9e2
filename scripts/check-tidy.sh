#!/usr/bin/env bash
# Runs the checks of .clang-tidy over every source file of the program in
# src/, on the compile commands of the build in build/ (or $KOX_BUILD_DIR),
# which it configures when they are missing. Prints the findings and the
# time taken; exits 1 when there is a finding.
#   scripts/check-tidy.sh [FILE...]      (all of src/ by default)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOX_BUILD_DIR:-$here/build}"
cd "$here"
# The build's own configuration, with its compile commands written down. A
# build that wrote them already is left as it is: CI runs this beside the
# tests of that build, which a new configuration would rewrite under them.
mkdir -p "$build"
if [ ! -f "$build/compile_commands.json" ]; then
  if [ -f "$build/CMakeCache.txt" ]; then configure=(-B "$build"); else
    configure=(-S "$here" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KOX_CMAKE_OPTIONS:-}); fi
  cmake "${configure[@]}" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > "$build/configure-tidy.log" 2>&1 \
    || { cat "$build/configure-tidy.log"; exit 1; }
fi
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files 'src/*.cpp'); fi
start=$(date +%s)
status=0
# From a copy of the compile commands, which a configuration of the build
# beside this run cannot rewrite while clang-tidy reads them, and without the
# precompiled headers: GCC's are no use to clang, and each unit must compile
# on its own includes.
commands=$(mktemp -d)
trap 'rm -rf "$commands"' EXIT
sed -E 's# -Winvalid-pch -include [^ ]+/cmake_pch\.hxx##g' "$build/compile_commands.json" > "$commands/compile_commands.json"
run-clang-tidy -p "$commands" -j "$(nproc)" -quiet "${files[@]/#/$here/}" > "$build/tidy.log" 2>&1 || status=$?
grep -E '(warning|error): ' "$build/tidy.log" | sort -u || true
echo "clang-tidy: ${#files[@]} files in $(($(date +%s) - start)) s on $(nproc) cores, $([ $status -eq 0 ] && echo 'no finding' || echo 'findings above')."
exit $status
