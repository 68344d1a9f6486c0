#pragma once
// The crash-reporting SDK's app object, static in shape as the real SDK's is: it reaches the SDK of
// the World that runs (Crash_Sdk::Instance()).

#include "platform/crash/DependencyStatus.h"
#include "platform/crash/Pending_Result.h"

namespace platform::crash {

class FirebaseApp {
 public:
  // Checks (and, where it can, fixes) what the SDK needs, away from the main thread; the pending
  // result's continuation runs on the main thread in the next frame.
  static Pending_Result<DependencyStatus> CheckAndFixDependenciesAsync();
  // The SDK's default app: one per World.
  static FirebaseApp& DefaultInstance();
};

}  // namespace platform::crash
