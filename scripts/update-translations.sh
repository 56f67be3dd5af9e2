#!/usr/bin/env bash
# Brings the translations (assets/translations/*.ts) up to date with the texts
# marked in the code: new texts come in unfinished, texts gone from the code
# go. Translate the unfinished ones (Qt Linguist, or by hand in the .ts) and
# build: CMake compiles them with lrelease.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
cd "$here"
for ts in assets/translations/inst-kox_*.ts; do
  language="${ts##*_}"
  language="${language%.ts}"
  "$lupdate" -silent -locations none -no-obsolete -source-language ru -target-language "$language" \
    -extensions cpp,h src -ts "$ts"
done
