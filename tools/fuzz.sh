#!/usr/bin/env bash
# The libFuzzer targets in fuzz/ (built with Debian's clang): each runs for SECONDS (30 by default) and
# the stage fails on any crash, sanitizer report, leak, hang or memory blow-up.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]      e.g. tools/fuzz.sh 600 fuzz_store   for a longer run
#
# Corpora live in build/fuzz/corpus/<target> and grow from run to run; each run first adds the seeds
# (tests/scripts and tests/window for the script parser, assets/ for the level content reader, a store
# file the game writes itself, fuzz/seeds/command_line). A crashing input is kept as
# build/fuzz/crashes/<target>-crash-<hash>: run the target on that file alone to see it again.
set -uo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-${FUZZ_SECONDS:-30}}"
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(fuzz_script_parser fuzz_level_content fuzz_store fuzz_command_line fuzz_recording)
JOBS="${BUSLINE_JOBS:-4}"
OUT=build/fuzz

fail() {
  echo "fuzz stage FAILED: $*" >&2
  exit 1
}

cmake --preset fuzz >/dev/null || fail "cannot configure the fuzz build (is clang installed? tools/install-deps.sh)"
cmake --build --preset fuzz -j "$JOBS" || fail "the fuzz targets do not build"

# Seeds.
mkdir -p "$OUT/crashes" "$OUT/logs"
for t in "${TARGETS[@]}"; do mkdir -p "$OUT/corpus/$t"; done
seed() { [ -d "$OUT/corpus/$1" ] && cp -n "${@:2}" "$OUT/corpus/$1/" 2>/dev/null; true; }
seed fuzz_script_parser tests/scripts/*.busl tests/window/*.busl fuzz/seeds/*.busl
seed fuzz_level_content assets/levels/*.json
seed fuzz_command_line fuzz/seeds/command_line/*
seed fuzz_recording fuzz/seeds/recording/*
if [ -d "$OUT/corpus/fuzz_store" ]; then
  # A store file of the game's own, written by the real binary from a script.
  if [ ! -x build/ci/busline ]; then
    cmake --preset ci >/dev/null && cmake --build --preset ci -j "$JOBS" --target busline || fail "cannot build busline for the store seed"
  fi
  seed_dir=$(mktemp -d)
  if build/ci/busline --headless --data-dir "$seed_dir/data" --script fuzz/seeds/store_values.busl >"$OUT/logs/store_seed.log" 2>&1; then
    cp "$seed_dir/data/prefs.db" "$OUT/corpus/fuzz_store/game_store.db"
  else
    rm -rf "$seed_dir"
    fail "the store seed could not be written (see $OUT/logs/store_seed.log)"
  fi
  rm -rf "$seed_dir"
fi

max_len() {
  case "$1" in
    fuzz_script_parser) echo 16384 ;;
    fuzz_command_line) echo 4096 ;;
    *) echo 65536 ;;
  esac
}

run_one() {
  local t="$1"
  local log="$OUT/logs/$t.log"
  "$OUT/fuzz/$t" "$OUT/corpus/$t" -max_total_time="$SECONDS_EACH" -max_len="$(max_len "$t")" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$OUT/crashes/$t-" >"$log" 2>&1
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "---- $t (last lines of $log)" >&2
    tail -n 40 "$log" >&2
    echo "fuzz target $t FAILED (exit $rc): the input that broke it is in $OUT/crashes/ (run $OUT/fuzz/$t FILE)" >&2
    return 1
  fi
  echo "fuzz target $t: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" || echo "done")"
}

failed=0
running=0
for t in "${TARGETS[@]}"; do
  [ -x "$OUT/fuzz/$t" ] || fail "no fuzz target $t"
  run_one "$t" &
  running=$((running + 1))
  if [ $running -ge "$JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ $failed -eq 0 ] || fail "a fuzz target found a crash (see above)"
echo "fuzz stage passed: ${#TARGETS[@]} targets, ${SECONDS_EACH} s each"
