#!/usr/bin/env bash
# The fuzz target of the path services alone (scripts/fuzz.sh has them all).
#   scripts/fuzz-paths.sh [seconds]      run time, 600 by default
exec bash "$(dirname "$0")/fuzz.sh" "${1:-600}" paths
