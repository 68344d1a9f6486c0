#!/usr/bin/env bash
# Renders the game's icon (assets/icons/busline.svg) into the PNG sizes the desktop's hicolor theme
# and the window use (assets/icons/busline-SIZE.png). Edit the SVG, run this, commit both; the build
# only copies the files. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "icons: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" assets/icons/busline.svg -o "assets/icons/busline-$size.png"
done
echo "icons: assets/icons/busline-{16,24,32,48,64,128,256}.png"
