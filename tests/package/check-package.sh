#!/usr/bin/env bash
# Builds the Debian package as Debian builds it, with dpkg-buildpackage from
# a copy of the source tree (debian/rules builds the program's targets only,
# not the tests and benchmarks), and checks what it holds: the program with
# every asset file beside it, the link in /usr/games, the desktop entry, the
# metadata for software centres, the icons, the manual page, the copyright
# and changelog; what it asks for; and what lintian says of it.
# The copy lies at the same place every time, so that ccache, where the build
# uses it, finds the objects of the run before.
set -euo pipefail
source=$1
build=$2
id=$3 # the AppStream id, which names the desktop entry and the metadata
work=$build/package-test
rm -rf "$work"
mkdir -p "$work/inst-kox"
if git -C "$source" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$source" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -C "$work/inst-kox" -xf -
else
  tar -C "$source" --exclude='./build*' -cf - . | tar -C "$work/inst-kox" -xf -
fi

# ccache keeps a unit that uses a precompiled header only when told that
# the header's macros and time stamps may pass unchecked: the program's
# precompiled header holds nothing but system headers.
if command -v ccache > /dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros"
fi
start=$(date +%s)
# Without debug information (-g0) and its -dbgsym package: the objects are
# the same but for it, and the build takes some 30 % less CPU time.
(cd "$work/inst-kox" && DEB_CXXFLAGS_APPEND=-g0 DEB_BUILD_OPTIONS="parallel=$(nproc) noautodbgsym" \
  dpkg-buildpackage -us -uc -b) > "$work/build.log" 2>&1 \
  || { tail -n 80 "$work/build.log"; echo "dpkg-buildpackage failed; its whole output is in $work/build.log"; exit 1; }
echo "dpkg-buildpackage took $(($(date +%s) - start)) s"
deb=$(ls "$work"/inst-kox_*.deb)
contents=$(dpkg-deb -c "$deb")
fail=0
expect() {
  if ! grep -qE "$1" <<< "$contents"; then
    echo "missing from the package: $1"
    fail=1
  fi
}
expect ' \./usr/lib/games/inst-kox/inst-kox$'
for asset in "$build"/bin/Inst_Kox.*; do
  expect " \./usr/lib/games/inst-kox/$(basename "$asset")\$"
done
expect ' \./usr/games/inst-kox -> \.\./lib/games/inst-kox/inst-kox$'
expect " \./usr/share/applications/${id//./\\.}\.desktop\$"
expect " \./usr/share/metainfo/${id//./\\.}\.metainfo\.xml\$"
for size in 16 32 48 64 128 256; do
  expect " \./usr/share/icons/hicolor/${size}x${size}/apps/inst-kox\.png\$"
done
expect ' \./usr/share/man/man6/inst-kox\.6\.gz$'
expect ' \./usr/share/doc/inst-kox/copyright$'
expect ' \./usr/share/doc/inst-kox/changelog\.gz$'
if grep -qE ' \./usr/bin/' <<< "$contents"; then
  echo "a game does not go into /usr/bin"
  fail=1
fi
# The page in the package is a manual page that speaks of the options, the
# way out and the files the program writes.
page=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man6/inst-kox.6.gz | gzip -dc)
for text in '^\.TH INST-KOX 6 "[0-9]{4}-[0-9]{2}-[0-9]{2}"' '\\-\\-help' '\\-\\-version' '\\-\\-lang' 'KOX_LANG' \
  'XDG_RUNTIME_DIR' 'F10'; do
  grep -qE -- "$text" <<< "$page" || { echo "the manual page lacks $text"; fail=1; }
done
# Installed, the metadata finds its desktop entry and the entry its icon.
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate-tree --no-net "$work/root" > "$work/tree.log" 2>&1 \
  || { echo "appstreamcli validate-tree on the unpacked package:"; cat "$work/tree.log"; fail=1; }
# Beyond the libraries the program links, what it opens by name: SDL_mixer,
# FluidSynth and a soundfont; a terminal is only recommended.
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libsdl2-mixer-2.0-0 libfluidsynth3 timgm6mb-soundfont qt6-qpa-plugins; do
  grep -q "$need" <<< "$depends" || { echo "the package does not depend on $need"; fail=1; }
done
grep -q 'x-terminal-emulator' <<< "$(dpkg-deb -f "$deb" Recommends)" \
  || { echo "the package does not recommend a terminal"; fail=1; }
# lintian at its default level has nothing to say (root's own warning aside).
status=0
said=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
said=$(grep -v 'running with root privileges is not recommended' <<< "$said" || true)
if [ "$status" -ne 0 ] || [ -n "$said" ]; then
  echo "lintian on $(basename "$deb") (exit code $status):"
  echo "$said"
  fail=1
fi
# The copy and its build are big; ccache keeps what a next run can use.
[ "$fail" -ne 0 ] || rm -rf "$work/inst-kox" "$work/root"
exit "$fail"
