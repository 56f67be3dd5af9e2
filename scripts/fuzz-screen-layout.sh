#!/usr/bin/env bash
# The fuzz target of the autopilot's screen options alone (scripts/fuzz.sh has
# them all).
#   scripts/fuzz-screen-layout.sh [seconds]      run time, 300 by default
exec bash "$(dirname "$0")/fuzz.sh" "${1:-300}" screenlayout
