#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game: in a window when a display
# exists, otherwise the headless autoplay demo. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# The game alone: the run and build packages, and only the busline binary (the release preset leaves
# the tests out, and the benchmarks are a target of their own), so a second start builds nothing.
./tools/install-deps.sh run build
JOBS="${BUSLINE_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target busline
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Without arguments the game starts from its beginning: the splash, the profile, then the menu.
  exec ./build/release/busline "$@"
else
  exec ./build/release/busline --headless --autoplay "$@"
fi
