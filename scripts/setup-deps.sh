#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need (as root).
set -euo pipefail
packages=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev
  qt6-webengine-dev
  qt6-svg-dev libqt6svg6 breeze-icon-theme
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libssl-dev zlib1g-dev libxlsxwriter-dev libfreexl-dev libminizip-dev libshp-dev pxlib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils
  xvfb openbox xdotool x11-utils imagemagick
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
