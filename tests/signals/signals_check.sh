#!/usr/bin/env bash
# The binary's signals, from outside as a desktop session or a terminal sends them:
#   SIGTERM and SIGINT end the run through the orderly quit (status 128+N, said in the log);
#   SIGSEGV prints "busline crashed (signal 11); log: PATH" and a backtrace on stderr and in the log.
# Usage: signals_check.sh BUSLINE SCRIPT WORK
set -uo pipefail
busline=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
export XDG_STATE_HOME="$work/state"
log="$XDG_STATE_HOME/busline/busline.log"
fail() { echo "FAILED: $*" >&2; exit 1; }

# Starts a run, waits until its script is running, sends the signal, returns the exit status.
run_until_signal() {
  local signal=$1 name=$2
  "$busline" --headless --data-dir "$work/data-$name" --script "$script" >"$work/$name.out" 2>"$work/$name.err" &
  local pid=$!
  for _ in $(seq 1 200); do
    grep -q "waiting for a signal" "$work/$name.out" 2>/dev/null && break
    sleep 0.05
  done
  grep -q "waiting for a signal" "$work/$name.out" || { kill -KILL $pid; fail "$name: the run never started"; }
  kill "-$signal" $pid
  wait $pid
}

for signal in TERM INT; do
  run_until_signal $signal quit-$signal
  status=$?
  expected=$((128 + $(kill -l $signal)))
  [ $status -eq $expected ] || fail "SIG$signal: exit status $status, expected $expected"
  grep -q "quit on signal $(kill -l $signal) (SIG$signal)" "$log" || fail "SIG$signal: the log does not say why the run ended"
  echo "SIG$signal: orderly quit, status $status"
done

run_until_signal SEGV crash
status=$?
[ $status -eq 139 ] || fail "SIGSEGV: exit status $status, expected 139"
grep -q "^busline crashed (signal 11); log: $log\$" "$work/crash.err" || fail "SIGSEGV: no crash line on stderr: $(cat "$work/crash.err")"
grep -q "busline(" "$work/crash.err" || fail "SIGSEGV: no backtrace on stderr"
grep -q "busline crashed (signal 11); log: $log" "$log" || fail "SIGSEGV: the crash line is not in the log"
echo "SIGSEGV: crash line and backtrace on stderr and in the log"
echo "signals passed"
