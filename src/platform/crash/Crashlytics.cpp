/*
 * Keeps no option of its own: both static calls go to whatever Crash_Sdk::Instance() returns at
 * that moment.
 */
#include "platform/crash/Crashlytics.h"

#include "platform/crash/Crash_Sdk.h"

namespace platform::crash {

void Crashlytics::SetReportUncaughtExceptionsAsFatal(bool on) {
  Crash_Sdk::Instance().SetReportUncaughtExceptionsAsFatal(on);
}

bool Crashlytics::ReportUncaughtExceptionsAsFatal() {
  return Crash_Sdk::Instance().ReportsFatal();
}

}  // namespace platform::crash
