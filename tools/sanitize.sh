#!/usr/bin/env bash
# The sanitizer stage: the dev build (AddressSanitizer and UndefinedBehaviorSanitizer, warnings as
# errors) runs the unit tests and the end-to-end scripts. Any sanitizer report fails its test (the
# sanitizers stop the process with an error exit), and so the stage.
set -uo pipefail
cd "$(dirname "$0")/.."
JOBS="${BUSLINE_JOBS:-4}"
fail() {
  echo "sanitizer stage FAILED: $*" >&2
  exit 1
}
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_string_checks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cmake --preset dev >/dev/null || fail "cannot configure the dev build"
cmake --build --preset dev -j "$JOBS" || fail "the dev build (ASan/UBSan) does not compile"
# The window tests draw through the system's GL libraries, which sanitizers do not see into; the bench
# format check needs a release build's speed, and so does the autoplay tour (its ten levels are the
# ten level scripts, which run here). Everything else runs: unit tests, scripts, command line.
ctest --preset dev -j "$JOBS" -E '^(window\.|bench\.|cli\.autoplay$)' ||
  fail "a unit test or end-to-end script failed under ASan/UBSan (the sanitizer's report is in its output above)"
echo "sanitizer stage passed"
