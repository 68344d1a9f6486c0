#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (only those that are missing):
# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz targets. Xvfb and Mesa's
# software renderer (llvmpipe) run the window tests and busline-bench's start-up figures (first_frame_ms,
# rss_mb_window): the bench starts an Xvfb of its own when DISPLAY is unset.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libbullet-dev libsqlite3-dev
  libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
  clang libclang-rt-dev clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root, or install sudo, to install them." >&2
    exit 1
  fi
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
