// The busline executable: the command line, the process's logs and signals, then the runner.
#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Crash_Report_List.h"
#include "app/Options.h"
#include "app/QuitSignals.h"
#include "app/Runner.h"
#include "content/ContentError.h"
#include "engine/Log.h"
#include "engine/UserDirs.h"
#include "platform/crash/Crash_Signals.h"

namespace {

// The run log in the state folder; a crash names it (or the --log file when there is no run log).
void OpenLogs(const app::Options& options) {
  if (const auto state = engine::user_dirs::StateHome()) engine::Log::OpenRunLog(*state / "busline");
  const std::string& runLog = engine::Log::RunLogPath();
  platform::crash::SetCrashLogPath(runLog.empty() ? options.logFile : runLog);
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: a crash from here on says so, with a backtrace (and a report once reporting is on).
  platform::crash::InstallCrashSignalHandler();
  app::Options options;
  if (const int status = app::ParseCommandLine(argc, argv, options, std::cout, std::cerr); status >= 0)
    return status;
  if (options.crashReports) return app::ListCrashReports(app::ResolveDataDir(options), std::cout);
  app::InstallQuitSignalHandlers();
  OpenLogs(options);
  try {
    app::Runner runner(options);
    return runner.Run();
  } catch (const content::ContentError& e) {
    // A scene's data file is broken: nothing of that scene was built; the run cannot go on.
    engine::Log::Errorf("{}", e.what());
    std::cerr << "busline: cannot build the scene: " << e.what() << '\n';
    return app::kExitUsage;
  } catch (const std::exception& e) {
    engine::Log::Errorf("uncaught error ended the run: {}", e.what());
    return app::kExitFailed;
  }
}
