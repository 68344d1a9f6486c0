#!/usr/bin/env bash
# Soak: N level runs (20 by default) one after another in one process, with the resident memory after
# each run and its growth per run (least squares from the third run on). Uses the release build.
#
#   tools/soak.sh [RUNS]
#
# Prints "soak run K done: X MB resident" per run (standard error), then the figures
# soak_runs, soak_rss_mb_first, soak_rss_mb_last and soak_rss_growth_kb_per_run.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-20}"
cmake --preset release >/dev/null
cmake --build --preset release -j "${BUSLINE_JOBS:-4}" --target busline-bench
BUSLINE_SOAK_RUNS="$RUNS" build/release/busline-bench soak
