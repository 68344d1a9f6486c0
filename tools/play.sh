#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game: in a window when a display
# exists, otherwise the headless autoplay demo. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The profile and menu scenes are not built yet (scene index 1 is an empty stand-in), so without
  # arguments a player starts at the first City level with the first bus.
  [ $# -gt 0 ] || set -- --scene Bus_GamePlay_City --level 0 --bus 0
  exec ./build/release/busline "$@"
else
  exec ./build/release/busline --headless --autoplay "$@"
fi
