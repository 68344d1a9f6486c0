/*
 * Sets up crash reporting in two steps: Start launches the dependency check, and a continuation on
 * the main thread acts on its answer.
 */
#include "services/CrashlyticsInit.h"

#include "engine/Log.h"
#include "platform/crash/Crashlytics.h"
#include "platform/crash/FirebaseApp.h"

void CrashlyticsInit::Start() {
  using namespace platform::crash;
  // The lambda captures nothing, so it does not rely on this component when the answer comes.
  FirebaseApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
      [](const Pending_Result<DependencyStatus>& task) {
        const DependencyStatus dependencyStatus = task.Result();
        if (dependencyStatus == DependencyStatus::Available) {
          FirebaseApp& app = FirebaseApp::DefaultInstance();
          (void)app;  // the SDK's default app exists from here on; reporting needs nothing more of it
          Crashlytics::SetReportUncaughtExceptionsAsFatal(true);
        } else {
          engine::Log::Errorf("Could not resolve all Firebase dependencies: {}", NameOf(dependencyStatus));
        }
      });
}
