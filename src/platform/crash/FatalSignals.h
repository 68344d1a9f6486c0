#pragma once
// The process's one handler of fatal signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL). It prints
//   busline crashed (signal 11); log: /home/me/.local/state/busline/busline.log
// and a backtrace on standard error and at the end of the log, then lets the signal end the process
// as it would have (the exit status and any core dump stay the system's). Everything it does after
// the signal is async-signal-safe: no allocation, no stdio, no locks; the log is reopened by path
// with open(2) and written with write(2). It runs on a stack of its own, so a stack overflow is
// reported too.
//
// Crash reports of the simulated crash-reporting SDK hook in here (a report written by the same
// handler), so there is only ever one handler of these signals in the process.

#include <string_view>

namespace platform::crash {

// Installs the handler (again: replaces nothing, the same handler stays). Call once at start-up.
void InstallFatalSignalHandler();

// The log the crash line names and appends to; "" for none ("log: none"). Copied into a fixed
// buffer, so a path longer than 4095 bytes is cut there.
void SetCrashLogPath(std::string_view path);

}  // namespace platform::crash
