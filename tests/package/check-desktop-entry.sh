#!/usr/bin/env bash
# Checks the desktop entry with desktop-file-validate; anything it says, even
# a hint, fails the test.
set -euo pipefail
entry=$1
command -v desktop-file-validate > /dev/null \
  || { echo "desktop-file-validate is missing (Debian package desktop-file-utils, which scripts/install-deps.sh installs)"; exit 1; }
status=0
said=$(desktop-file-validate "$entry" 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ -n "$said" ]; then
  echo "desktop-file-validate $entry (exit code $status):"
  echo "$said"
  exit 1
fi
echo "desktop-file-validate: $entry is valid"
