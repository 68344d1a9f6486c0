#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test, stage by stage:
#   0. the format check: every .cpp and .h as .clang-format lays it out (tools/format.sh fixes it);
#   1. the ci build: unit tests, the end-to-end automation scripts through the real binary, the window
#      test under Xvfb, the command line and the store kill test (50 SIGKILL cycles);
#   2. tools/sanitize.sh: the unit tests and scripts again under ASan and UBSan (the dev preset);
#   3. tools/fuzz.sh: every libFuzzer target for 30 s (FUZZ_SECONDS to change it).
# Each stage says what failed; the first failing stage ends the run with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
JOBS="${BUSLINE_JOBS:-$(nproc)}"
# No more than four compile or test jobs: the machine may be shared.
[ "$JOBS" -le 4 ] || JOBS=4
export BUSLINE_JOBS="$JOBS"
stage() {
  echo "==== $1"
}
stage "format"
./tools/format.sh --check
stage "ci build and tests"
cmake --preset ci
cmake --build --preset ci -j "$JOBS"
if ! ctest --preset ci -j "$JOBS"; then
  echo "ci stage FAILED: a unit test, script or command-line test failed (see above)" >&2
  exit 1
fi
stage "sanitizers"
./tools/sanitize.sh
stage "fuzzing"
./tools/fuzz.sh "${FUZZ_SECONDS:-30}"
echo "==== every stage passed"
