/*
 * Turns the failures the engine catches into crash report files for one World, and answers whether
 * the machine can keep such reports. New settings are parsed as a whole before they replace the
 * old ones. Switching fatal reporting on arms the throw traces, hooks the World's failure observer
 * and hands the folder to the signal handler, whose state belongs to the whole process. From then
 * on a caught failure runs through Report, which gathers the scene, the hook and a stack and
 * passes them to WriteReport. The dependency check runs on a worker thread with its own copies of
 * what it needs.
 */
#include "platform/crash/Crash_Sdk.h"

#include <execinfo.h>
#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <future>

#include "engine/CaughtFailure.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/crash/Crash_Signals.h"
#include "platform/crash/Native_Stack.h"

namespace platform::crash {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEnvironment = "BUSLINE_CRASH_SDK";
constexpr int kMaxCap = 10000;

// The check itself, on a worker thread: it touches only the file system and its own stack.
DependencyStatus CheckDependencies(std::optional<DependencyStatus> forced, fs::path dir) {
  // A forced status answers before the file system is touched, so no folder or probe file is made.
  if (forced) return *forced;
  if (dir.empty()) return DependencyStatus::UnavailableMissing;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return DependencyStatus::UnavailablePermission;
  const fs::path probe = dir / ".write-check";
  {
    // The inner scope closes the probe file before it is removed below.
    std::ofstream out(probe, std::ios::trunc);
    out << "ok\n";
    if (!out) return DependencyStatus::UnavailablePermission;
  }
  fs::remove(probe, ec);
  void* frames[4];
  if (::backtrace(frames, 4) <= 0) return DependencyStatus::UnavailableOther;
  return DependencyStatus::Available;
}

}  // namespace

std::optional<Crash_Sdk_Settings> ParseCrashSdkSettings(std::string_view text, Crash_Sdk_Settings base,
                                                        std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Crash_Sdk_Settings> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    // The last item moves start to size + 1, which ends the loop. Empty text gives one empty item,
    // so base comes back unchanged; a trailing comma does no harm either.
    start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos)
      return fail(fmt::format("'{}' is not key=value", engine::Log::Escaped(item)));
    const std::string_view key = item.substr(0, eq);
    const std::string_view value = item.substr(eq + 1);
    if (key == "dependencies") {
      const std::optional<DependencyStatus> status = DependencyStatusNamed(value);
      if (!status)
        return fail(fmt::format("dependencies: no status named '{}'", engine::Log::Escaped(value)));
      base.dependencies = status;
    } else if (key == "cap") {
      int cap = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), cap);
      // from_chars stops at the first character it can't use, so the end test is what turns down
      // "12x", which would otherwise pass as 12. A number too big for an int shows up in ec.
      if (ec != std::errc() || end != value.data() + value.size() || cap < 1 || cap > kMaxCap)
        return fail(fmt::format("cap must be a whole number from 1 to {}", kMaxCap));
      base.cap = cap;
    } else if (key == "dir") {
      if (value.empty()) return fail("dir needs a folder");
      base.dir = fs::path(value);
    } else {
      return fail(fmt::format("unknown key '{}' (dependencies, cap, dir)", engine::Log::Escaped(key)));
    }
  }
  return base;
}

Crash_Sdk::Crash_Sdk(engine::World& world) : world_(world) {
  if (const char* env = std::getenv(kEnvironment); env && *env) {
    if (std::string error = Configure(env); !error.empty())
      engine::Log::Errorf("crash SDK: {}: {}; its settings are not used", kEnvironment, error);
  }
}

Crash_Sdk::~Crash_Sdk() {
  // The signal handler's folder is shared by the whole process, so an SDK whose reporting is off
  // leaves it alone.
  if (fatal_) {
    ArmThrowTraces(false);
    SetCrashReportsDir("");
  }
}

Crash_Sdk& Crash_Sdk::Of(engine::World& world) {
  if (Crash_Sdk* sdk = world.FindService<Crash_Sdk>()) return *sdk;
  return world.SetService(std::make_shared<Crash_Sdk>(world));
}

Crash_Sdk& Crash_Sdk::Instance() {
  return Of(engine::World::Running());
}

std::string Crash_Sdk::Configure(std::string_view text) {
  std::string error;
  // Parsing starts from a copy of the current settings, so a key the text doesn't name keeps its
  // value, and a bad item late in the text can't leave the earlier ones applied.
  const std::optional<Crash_Sdk_Settings> parsed = ParseCrashSdkSettings(text, settings_, &error);
  if (!parsed) return error;
  settings_ = *parsed;
  return {};
}

fs::path Crash_Sdk::ReportsDir() const {
  if (!settings_.dir.empty()) return settings_.dir;
  const fs::path& store = world_.store().FilePath();
  // A store at /data/save.json gives /data/crashes.
  return store.empty() ? fs::path() : store.parent_path() / "crashes";
}

Pending_Result<DependencyStatus> Crash_Sdk::CheckAndFixDependencies() {
  // ReportsDir() is worked out here, on the calling thread, so the worker never reads the World or
  // settings_.
  std::shared_future<DependencyStatus> future =
      std::async(std::launch::async, CheckDependencies, settings_.dependencies, ReportsDir()).share();
  return Pending_Result<DependencyStatus>(world_, std::move(future));
}

void Crash_Sdk::SetReportUncaughtExceptionsAsFatal(bool on) {
  if (on == fatal_) return;
  fatal_ = on;
  ArmThrowTraces(on);
  if (on) {
    world_.SetFailureObserver([this](const engine::CaughtFailure& failure) { Report(failure); });
    // The signal handler cannot make the folder when its moment comes: it is made now.
    std::error_code ec;
    if (!ReportsDir().empty()) fs::create_directories(ReportsDir(), ec);
    SetCrashReportsDir(ReportsDir().string());
    // Reports a signal left behind count against the cap as well.
    PruneReports(ReportsDir(), settings_.cap);
  } else {
    world_.SetFailureObserver(nullptr);
    SetCrashReportsDir("");
  }
}

void Crash_Sdk::Report(const engine::CaughtFailure& failure) {
  Crash_Report report;
  report.kind = "exception";
  report.clock = world_.clock().Now().ToIso();
  report.sceneName = world_.scenes().ActiveName();
  report.sceneIndex = world_.scenes().ActiveIndex();
  report.frame = world_.time().frameCount;
  report.hook = std::string(failure.hook);
  if (failure.component) {
    report.object = failure.component->Object().Path();
    report.component = failure.component->TypeName();
  }
  report.message = std::string(failure.message);
  report.recording = CrashRecordingPath();
  report.log = CrashLogPath();
  std::vector<void*> stack = ThrowSiteOf(failure.thrown);
  // The origin is decided before the next line refills an empty stack; the other way round, a
  // stack taken here could be labelled "throw".
  report.stackOrigin = stack.empty() ? "catch" : "throw";
  if (stack.empty()) stack = CaptureStack(1);
  report.stack = DescribeStack(stack);
  std::string error;
  if (std::optional<fs::path> file = WriteReport(ReportsDir(), std::move(report), settings_.cap, &error)) {
    ++written_;
    last_ = *file;
    engine::Log::Infof("crash report: {}", file->string());
  } else if (!writeErrorLogged_) {
    // Once: a full disk would otherwise add an error line to every failure after it.
    writeErrorLogged_ = true;
    engine::Log::Errorf("crash report could not be written: {}", error);
  }
}

}  // namespace platform::crash
