#pragma once
// Our crash-reporting SDK, one per World (a World service): the dependency check, the switch that
// reports the exceptions the engine catches as fatal crashes, and the reports themselves.
//
//   - The dependency check (FirebaseApp::CheckAndFixDependenciesAsync) looks, away from the main
//     thread, at what reporting needs: a reports folder that can be created and written (the data
//     directory's "crashes/") and a working stack walker. Its answer comes to the main thread in the
//     next frame. A setting can make it answer a status of its choice ("dependencies=NAME").
//   - With fatal reporting on (Crashlytics::SetReportUncaughtExceptionsAsFatal), every exception the
//     engine catches around a hook, a sequence step or a main-thread callback becomes a report
//     (Crash_Report.h): the engine's recovery is unchanged, the report comes on top. The signal handler
//     (Crash_Signals.h) then writes its reports into the same folder.
//
// Settings ("key=value,..."), from the environment variable BUSLINE_CRASH_SDK when the SDK is first
// used, or from Configure():
//   dependencies=NAME   the dependency check answers this status (Available, UnavailableMissing, ...)
//   cap=N               reports kept (default 50; the oldest go first)
//   dir=PATH            the reports folder (default: the data directory's crashes/)

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crash/Crash_Report.h"
#include "platform/crash/DependencyStatus.h"
#include "platform/crash/Pending_Result.h"

namespace engine {
class World;
struct CaughtFailure;
}  // namespace engine

namespace platform::crash {

struct Crash_Sdk_Settings {
  std::optional<DependencyStatus> dependencies;  // the check's answer when set
  int cap = kDefaultReportCap;
  std::filesystem::path dir;  // empty: the data directory's crashes/
};

class Crash_Sdk {
 public:
  explicit Crash_Sdk(engine::World& world);
  ~Crash_Sdk();
  Crash_Sdk(const Crash_Sdk&) = delete;
  Crash_Sdk& operator=(const Crash_Sdk&) = delete;

  // The World's SDK (created on first use, with the environment's settings).
  static Crash_Sdk& Of(engine::World& world);
  // The SDK of the World that runs, for the static surface (FirebaseApp, Crashlytics).
  static Crash_Sdk& Instance();

  // Returns "" or the error; on an error nothing changes.
  std::string Configure(std::string_view text);
  void SetReportsDir(std::filesystem::path dir) { settings_.dir = std::move(dir); }
  const Crash_Sdk_Settings& Settings() const { return settings_; }
  // Where reports go: the dir setting, else the data directory's crashes/ (empty with an in-memory store).
  std::filesystem::path ReportsDir() const;

  Pending_Result<DependencyStatus> CheckAndFixDependencies();

  void SetReportUncaughtExceptionsAsFatal(bool on);
  bool ReportsFatal() const { return fatal_; }

  // Reports written by this SDK, and the last one.
  int ReportsWritten() const { return written_; }
  const std::optional<std::filesystem::path>& LastReport() const { return last_; }

 private:
  void Report(const engine::CaughtFailure& failure);

  engine::World& world_;
  Crash_Sdk_Settings settings_;
  bool fatal_ = false;
  int written_ = 0;
  bool writeErrorLogged_ = false;
  std::optional<std::filesystem::path> last_;
};

// The settings text as a record; nullopt with *error for a bad one.
std::optional<Crash_Sdk_Settings> ParseCrashSdkSettings(std::string_view text, Crash_Sdk_Settings base,
                                                        std::string* error);

}  // namespace platform::crash
