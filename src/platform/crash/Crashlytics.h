#pragma once
// The crash reporter's options, static in shape as the real SDK's are (the SDK of the World that runs).

namespace platform::crash {

class Crashlytics {
 public:
  // Reports every exception the engine catches as a fatal crash (off by default).
  static void SetReportUncaughtExceptionsAsFatal(bool on);
  static bool ReportUncaughtExceptionsAsFatal();
};

}  // namespace platform::crash
