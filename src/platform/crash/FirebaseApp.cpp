/*
 * Hands the dependency check to the SDK, and looks the default app up in the running World at each
 * call.
 */
#include "platform/crash/FirebaseApp.h"

#include "engine/World.h"
#include "platform/crash/Crash_Sdk.h"

namespace platform::crash {

Pending_Result<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
  return Crash_Sdk::Instance().CheckAndFixDependencies();
}

FirebaseApp& FirebaseApp::DefaultInstance() {
  return engine::World::Running().GetOrCreateService<FirebaseApp>();
}

}  // namespace platform::crash
