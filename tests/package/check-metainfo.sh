#!/usr/bin/env bash
# Checks the AppStream metadata as a software centre reads it, without the
# network: appstreamcli's errors and warnings fail the test (its pedantic
# hints are shown and do not). Then what the validator cannot know: the file
# is named by its id, it has a release for the project's version, the desktop
# entry it launches is there, and its screenshots are the files of
# packaging/screenshots/, every one of them.
set -euo pipefail
packaging=$1
id=$2
version=$3
metainfo=$packaging/$id.metainfo.xml

command -v appstreamcli > /dev/null \
  || { echo "appstreamcli is missing (Debian package appstream, which scripts/install-deps.sh installs)"; exit 1; }
appstreamcli validate --no-net --pedantic --explain "$metainfo"

fail=0
grep -q "<id>$id</id>" "$metainfo" || { echo "the metadata's id is not $id"; fail=1; }
grep -q "<release version=\"$version\"" "$metainfo" || { echo "no release for the project's version $version"; fail=1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || { echo "the metadata does not launch $id.desktop"; fail=1; }
[ -f "$packaging/$id.desktop" ] || { echo "no desktop entry $id.desktop beside the metadata"; fail=1; }

shown=$( (grep -o '<image[ >][^<]*</image>' "$metainfo" || true) | sed 's|</image>||; s|.*/||' | sort)
files=$(cd "$packaging/screenshots" && (ls -- *.png 2> /dev/null || true) | sort)
if [ -z "$shown" ]; then
  echo "the metadata shows no screenshot"
  fail=1
fi
if [ "$shown" != "$files" ]; then
  echo "the screenshots named in the metadata and the files of packaging/screenshots/ differ:"
  diff <(echo "$shown") <(echo "$files") || true
  fail=1
fi
exit "$fail"
