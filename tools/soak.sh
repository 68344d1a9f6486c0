#!/usr/bin/env bash
# Soak: N level runs (30 by default: three tours of the five City and five Off-road levels) one after
# another in one process, with the resident memory after each run and its growth per run (each run
# against the same level one tour later). Uses the release build.
#
#   tools/soak.sh [RUNS]
#
# Prints "soak run K done: X MB resident" per run (standard error), then the figures
# soak_runs, soak_rss_mb_first, soak_rss_mb_last and soak_rss_growth_kb_per_run.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-30}"
cmake --preset release >/dev/null
cmake --build --preset release -j "${BUSLINE_JOBS:-4}" --target busline-bench
BUSLINE_SOAK_RUNS="$RUNS" build/release/busline-bench soak
