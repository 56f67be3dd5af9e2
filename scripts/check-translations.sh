#!/usr/bin/env bash
# Fails when a translation (assets/translations/*.ts) is behind the code: a
# text marked in the code that it lacks, one it keeps that the code no longer
# has, or one left unfinished. scripts/update-translations.sh brings it up to
# date. LUPDATE names the tool when it is not where Debian puts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$here"
status=0
for ts in assets/translations/inst-kox_*.ts; do
  language="${ts##*_}"
  language="${language%.ts}"
  cp "$ts" "$work/current.ts"
  "$lupdate" -silent -locations none -no-obsolete -source-language ru -target-language "$language" \
    -extensions cpp,h src -ts "$work/current.ts"
  if ! cmp -s "$ts" "$work/current.ts"; then
    echo "$ts is behind the code (run scripts/update-translations.sh):"
    diff -u "$ts" "$work/current.ts" || true
    status=1
  fi
  if grep -nE 'type="(unfinished|obsolete|vanished)"' "$ts"; then
    echo "$ts has texts without a finished translation"
    status=1
  fi
done
exit $status
