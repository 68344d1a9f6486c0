#!/usr/bin/env bash
# The store under SIGKILL, for longer than CI runs it: tools/store-kill.sh [CYCLES] (1,000 by default).
# A child process writes and flushes in a loop and is killed at random moments; after each kill the file
# must pass SQLite's integrity check and hold every flushed value. BUSLINE_KILL_SEED repeats a run.
# Uses the ci build (built here when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
CYCLES="${1:-1000}"
if [ ! -x build/ci/tests/store_kill_test ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci -j "${BUSLINE_JOBS:-4}" --target store_kill_test
fi
mkdir -p build/ci/tests/tmp
if ! BUSLINE_KILL_CYCLES="$CYCLES" BUSLINE_TEST_TMP="$PWD/build/ci/tests/tmp" build/ci/tests/store_kill_test; then
  echo "store kill test FAILED after SIGKILL: a flushed value was lost or the file was damaged (see above;" \
    "the BUSLINE_KILL_SEED it printed repeats the run)" >&2
  exit 1
fi
