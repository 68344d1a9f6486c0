#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test (unit tests, the
# end-to-end automation scripts through the real binary, and the window test under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
JOBS="${BUSLINE_JOBS:-$(nproc)}"
cmake --preset ci
cmake --build --preset ci -j "$JOBS"
ctest --preset ci -j "$JOBS"
