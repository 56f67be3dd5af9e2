#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Safe to run again: it asks apt only for what is missing.
#   install-deps.sh          what the build, the program and the tests need
#   install-deps.sh --demo   that and what scripts/demo.sh needs besides
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config dpkg-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libsdl2-mixer-dev libxcb1-dev
  # the show's translations: lupdate and lrelease, and CMake's LinguistTools
  qt6-l10n-tools qt6-tools-dev
  # run: a General MIDI soundfont for the music, fonts that render Cyrillic,
  # Wine's free bitmap "MS Sans Serif" that the screens were laid out for
  timgm6mb-soundfont fonts-liberation fonts-dejavu-core fonts-wine
  # tests: unit tests, benchmarks, a virtual display with a window manager
  # (and a second one, to see the frames alike under both)
  libgtest-dev libgmock-dev libbenchmark-dev
  libfluidsynth-dev
  xvfb xauth openbox icewm xdotool x11-utils imagemagick strace time
  # screens laid out as two monitors (xrandr) and scaled to 200 % (xrdb)
  x11-xserver-utils
  # the finale opens a real terminal; the whole-program tests use xterm,
  # which in a UTF-8 locale wants the X fonts' Unicode "fixed" and says so
  xterm xfonts-base
  # the whole-program tests on Wayland desktops, through each compositor's
  # XWayland: weston (and its screenshot tool), and mutter, which wants a
  # D-Bus session of its own
  weston mutter xwayland dbus-daemon
  # and sway with foot, a Wayland-native terminal: grim takes its
  # screenshots, xhost lets the test into its XWayland
  sway foot grim x11-xserver-utils
  # and mutter with gnome-terminal, a Wayland client there too (KWin with
  # konsole and qtwayland5 are tested where they are installed)
  gnome-terminal
  # CI checks the formatting with the clang-format of .clang-format and the
  # code with the checks of .clang-tidy; the load test of the test command
  # runs CPU hogs beside it
  clang-format clang-tidy stress-ng
  # the fuzz targets of our parsers: clang with libFuzzer and the sanitizers
  clang libclang-rt-14-dev
  # the prompt knows the old commands in these shells too
  zsh fish
  # the packaging tests validate the metadata for software centres and the
  # desktop entry (appstreamcli, desktop-file-validate); appstream-util is
  # not needed
  appstream desktop-file-utils
  # the package test builds the Debian package from debian/ as Debian does
  # (dpkg-buildpackage with debhelper) and has lintian judge it; man-db
  # renders the manual page for lintian's check of it
  debhelper lintian man-db
)

# for scripts/demo.sh: ffmpeg films the show and cuts it. Only on request: it
# brings dozens of codec libraries that neither the build nor CI needs.
case "${1:-}" in
  --demo) packages+=(ffmpeg) ;;
  "") ;;
  *) echo "Usage: install-deps.sh [--demo]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
