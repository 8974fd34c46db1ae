#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the program need.
# Run as root or through sudo; running it twice is harmless.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  # the sanitizer build and the fuzz programs: clang with its sanitizer and libFuzzer runtimes
  clang libclang-rt-dev
  # toolkit
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  # data store
  libsqlite3-dev sqlite3 libsodium-dev
  # documents
  libhpdf-dev libzint-dev libdeflate-dev libpoppler-qt6-dev
  # fonts: icons and the word mark
  fonts-material-design-icons-iconfont fonts-roboto fontconfig libfontconfig-dev
  # the flags of the language chips
  fonts-noto-color-emoji
  # tests: GoogleTest, a real X server, documents read back
  libgtest-dev libgmock-dev xvfb xauth x11-utils xdotool poppler-utils zbar-tools
  # the host program: X11 window properties; a private session bus for its tests
  libxcb1-dev dbus-daemon
  imagemagick
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
