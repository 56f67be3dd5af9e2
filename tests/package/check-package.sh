#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch directory and
# checks what it holds: the program with every asset file beside it, the
# launcher link, the desktop entry, the metadata for software centres, the
# icons and the manual page; and what it asks for.
set -euo pipefail
build=$1
id=$2 # the AppStream id, which names the desktop entry and the metadata
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$build"
cpack -G DEB -B "$scratch" > "$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/*.deb)
contents=$(dpkg-deb -c "$deb")
fail=0
expect() {
  if ! grep -qE "$1" <<< "$contents"; then
    echo "missing from the package: $1"
    fail=1
  fi
}
expect ' \./usr/lib/inst-kox/inst-kox$'
for asset in "$build"/bin/Inst_Kox.*; do
  expect " \./usr/lib/inst-kox/$(basename "$asset")\$"
done
expect ' \./usr/bin/inst-kox -> \.\./lib/inst-kox/inst-kox$'
expect " \./usr/share/applications/${id//./\\.}\.desktop\$"
expect " \./usr/share/metainfo/${id//./\\.}\.metainfo\.xml\$"
for size in 16 32 48 64; do
  expect " \./usr/share/icons/hicolor/${size}x${size}/apps/inst-kox\.png\$"
done
expect ' \./usr/share/man/man6/inst-kox\.6\.gz$'
# The page in the package is a manual page that speaks of the options.
page=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man6/inst-kox.6.gz | gzip -dc)
for text in '^\.TH INST-KOX 6' '\\-\\-help' '\\-\\-version' '\\-\\-lang' 'KOX_LANG'; do
  grep -qE -- "$text" <<< "$page" || { echo "the manual page lacks $text"; fail=1; }
done
# Installed, the metadata finds its desktop entry and the entry its icon.
dpkg-deb -x "$deb" "$scratch/root"
appstreamcli validate-tree --no-net "$scratch/root" > "$scratch/tree.log" 2>&1 \
  || { echo "appstreamcli validate-tree on the unpacked package:"; cat "$scratch/tree.log"; fail=1; }
control=$(dpkg-deb -f "$deb" Depends Recommends)
for need in libqt6widgets6 libsdl2-mixer-2.0-0 qt6-qpa-plugins timgm6mb-soundfont xterm; do
  grep -q "$need" <<< "$control" || { echo "the package does not name $need"; fail=1; }
done

exit "$fail"
