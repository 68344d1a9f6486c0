#!/usr/bin/env bash
# Takes the game's screenshots (the opening, a stop, the completion panel, driving in rain, night) with
# the release binary in a virtual display and writes them to docs/screenshots/. Each scene is one
# automation script in tools/screenshots/. Needs Xvfb; takes a few minutes under a software renderer.
#
#   tools/screenshots.sh [BUSLINE]   (default build/release/busline)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
binary=$(realpath "${1:-build/release/busline}")
out="$root/docs/screenshots"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {
  local script=$1
  shift
  echo "== $script"
  (cd "$out" && xvfb-run -a -s "-screen 0 1280x720x24" "$binary" --script "$root/tools/screenshots/$script" \
    --data-dir "$data/$script" --size 1280x720 --dt 0.05 --ads fill=1,latency=0.2,length=1 "$@")
}
shoot city_opening.busl --scene Bus_GamePlay_City --level 1 --bus 1
shoot offroad_day.busl --scene Bus_Game_Offroad --level 0 --bus 1
shoot city_rain.busl --scene Bus_GamePlay_City --level 2 --bus 2
shoot offroad_night.busl --scene Bus_Game_Offroad --level 0 --bus 3
ls -l "$out"
