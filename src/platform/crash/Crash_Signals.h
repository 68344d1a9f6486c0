#pragma once
// The process's one handler of crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT). When one
// comes it prints "busline crashed (signal N); log: PATH" and a native backtrace to standard error and
// to the log file, writes a minimal crash report into the reports folder (when crash reporting is on),
// and then lets the signal end the process as it would have without a handler (status 128+N, a core
// dump where the system keeps them). Everything it does is async-signal-safe: what it needs is copied
// into fixed buffers beforehand by the setters below, and it writes with write(2) alone.
//
// Who calls what: the binary installs the handler first thing; the log sink says where its file is
// (SetCrashLogPath); the crash SDK names the reports folder once fatal reporting is on; the recorder
// names the run's recording. The frame, scene, hook and component come from engine::g_breadcrumbs.

#include <string>
#include <string_view>

namespace platform::crash {

// Installs the handler on an alternate stack (a stack overflow still gets its report). Once per
// process; later calls do nothing.
void InstallCrashSignalHandler();
bool CrashSignalHandlerInstalled();

// The run's log file ("" for none). The handler appends its lines to it through a descriptor opened
// here, so it needs no allocation when the crash comes.
void SetCrashLogPath(std::string_view path);
std::string CrashLogPath();
// Where signal reports go ("" for nowhere: crash reporting is off).
void SetCrashReportsDir(std::string_view dir);
// The recording of this run, named in every report ("" for none).
void SetCrashRecordingPath(std::string_view path);
std::string CrashRecordingPath();

}  // namespace platform::crash
