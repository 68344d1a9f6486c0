#include "app/Runner.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AutoPlay.h"
#include "app/CommandLine.h"
#include "app/QuitSignals.h"
#include "app/RunLogChannel.h"
#include "app/WindowHost.h"
#include "content/Assets_Dir.h"
#include "content/ContentError.h"
#include "content/Scene_Registry.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/ads/EngineAdHost.h"
#include "platform/crash/Crash_Sdk.h"
#include "platform/crash/Crash_Signals.h"
#include "state/Cross_Scene_Selection.h"
#include "state/SceneLoad.h"

namespace app {
namespace {

constexpr double kMaxRealFrame = 0.25;
constexpr int kKeptRecordings = 5;  // the window's own recordings in replays/

int UsageError(const std::string& message) {
  std::cerr << "busline: " << message << "\n(see busline --help)\n";
  return kExitUsage;
}

// The scenes a --scene may name, so a typo shows what was meant.
std::string UnknownSceneMessage(const engine::Scenes& scenes, const std::string& asked) {
  std::string names;
  for (int i = 0; i < scenes.Count(); ++i)
    names += fmt::format("{}{} {}", i ? ", " : "", i,
                         scenes.At(i)->name.empty() ? "(unnamed)" : scenes.At(i)->name);
  return fmt::format("--scene: no scene '{}'; the scenes are: {}", asked, names);
}

std::uint64_t SeedFromClock() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Every descriptor but the handed-over log closes when the process image is replaced, so the new
// process opens the store afresh and no lock of the old connection lingers.
void CloseDescriptorsOnExec(int keep) {
  std::error_code ec;
  std::vector<int> fds;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    const std::string name = entry.path().filename().string();
    char* end = nullptr;
    const long fd = std::strtol(name.c_str(), &end, 10);
    if (end && *end == '\0' && fd > 2 && fd != keep) fds.push_back(static_cast<int>(fd));
  }
  for (int fd : fds) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

}  // namespace

Runner::Runner(Options options) : options_(std::move(options)) {}

Runner::~Runner() = default;

int Runner::Run() {
  if (const int status = Prepare(); status != kExitOk) return status;
  int status = kExitOk;
  try {
    if (replayer_) {
      status = RunReplay();
    } else if (!options_.script.empty()) {
      status = RunScript();
      endReason_ = "script";
    } else if (options_.autoplay || !window_) {
      // Headless without a script, the auto player shows the game.
      status = RunAutoplay();
      endReason_ = "autoplay";
    } else {
      status = RunInteractive();
      endReason_ = windowClosed_ ? "window-closed" : "quit";
    }
  } catch (const content::ContentError&) {
    // A level file that cannot be built from ends the run as a quit would: what the player did before
    // the load is written, then the binary reports the file.
    endReason_ = "bad-level-data";
    FinishRun();
    throw;
  }
  FinishRun();
  // A signal's quit ends the run with the status a shell expects of that signal.
  return quitSignal_ != 0 ? 128 + quitSignal_ : status;
}

int Runner::ValidateOptions() {
  if (const std::optional<std::string> error = CheckOptions(options_)) return UsageError(*error);
  // Checked before anything is built; the World's network takes them once it exists.
  if (!options_.ads.empty()) {
    if (Outcome set = CheckAdNetworkSettings(options_.ads); !set.ok)
      return UsageError("--ads: " + set.Describe());
  }
  if (!options_.logFile.empty() && !std::ofstream(options_.logFile, std::ios::app))
    return UsageError(fmt::format("--log: cannot write to {}", options_.logFile));
  if (!options_.resume.empty()) {
    std::string error;
    resume_ = DecodeResumePoint(options_.resume, &error);
    if (!resume_) return UsageError(fmt::format("--resume: {}", error));
  }
  if (!options_.script.empty()) {
    script_ = ParseScriptFile(options_.script);
    if (!script_.errors.empty()) {
      for (const ParseError& e : script_.errors) std::cerr << fmt::format("line {}: {}\n", e.line, e.reason);
      return kExitUsage;
    }
  }
  if (!options_.replay.empty()) return LoadReplay();
  return kExitOk;
}

int Runner::LoadReplay() {
  std::string error;
  std::optional<Recording> recording = ReadRecording(options_.replay, &error);
  if (!recording) return UsageError(fmt::format("--replay {}: {}", options_.replay, error));
  const Recording_Header& h = recording->header;
  if (h.replayVersion != kReplayVersion)
    return UsageError(fmt::format(
        "--replay {}: this recording was made by a build whose replays are version {} (build {}); this build "
        "plays version {} only, and its frames would not come out the same: replay it with the build that "
        "made it",
        options_.replay, h.replayVersion, h.build.empty() ? "unknown" : h.build, kReplayVersion));
  // The run is built as the recorded one was.
  options_.dt = h.dt;
  options_.scene = h.scene;
  options_.level = h.level;
  options_.bus = h.bus;
  options_.ads = h.ads;
  options_.offline = h.offline;
  options_.seed = h.seed;
  options_.ramMb = h.ramMb;
  Options recorded = options_;
  recorded.replay.clear();
  if (const std::optional<std::string> bad = CheckOptions(recorded); bad)
    return UsageError(
        fmt::format("--replay {}: the recorded settings are not usable: {}", options_.replay, *bad));
  if (Outcome ads = CheckAdNetworkSettings(options_.ads); !ads.ok)
    return UsageError(
        fmt::format("--replay {}: the recorded ad settings: {}", options_.replay, ads.Describe()));
  replayer_ = std::make_unique<Run_Replayer>(std::move(*recording));
  return kExitOk;
}

int Runner::Prepare() {
  if (const int status = ValidateOptions(); status != kExitOk) return status;
  if (!options_.logFile.empty()) {
    engine::Log::SetFile(options_.logFile);
    // A crash appends its lines to the run log (main.cpp), or to this file when there is none.
    if (engine::Log::RunLogPath().empty()) platform::crash::SetCrashLogPath(options_.logFile);
  }
  if (!resume_) runLog_.Mark();
  if (resume_ && resume_->logFd >= 0) {
    resume_->memory.earlierLog = TakeOverRunLog(resume_->logFd);
    resume_->logFd = -1;
  }
  std::error_code tempError;
  if (const auto temp = std::filesystem::temp_directory_path(tempError); !tempError)
    RemoveStaleRunLogFiles(temp);
  dataDir_ = std::filesystem::absolute(ResolveDataDir(options_)).string();
  const content::Assets_Location assets = content::Find_Assets();
  engine::Log::Infof("busline {}: data directory {}; game data {} ({})", BUSLINE_VERSION, dataDir_,
                     assets.dir.string(), assets.how);
  if (assets.how == "not found")
    engine::Log::Errorf("no game data: set BUSLINE_ASSETS_DIR, or install the game (its data belongs in {})",
                        assets.dir.string());
  seed_ = options_.seed.value_or(options_.script.empty() ? SeedFromClock() : 1);
  // A run seeded from the clock says its seed, so its random draws can be had again.
  if (!options_.seed && options_.script.empty())
    engine::Log::Infof("random seed {} from the clock (--seed {} repeats its draws)", seed_, seed_);

  wantWindow_ = !options_.headless && WindowHost::DisplayAvailable();
  if (!options_.headless && !wantWindow_) engine::Log::Info("running headless: no display");
  BuildWorld();
  if (!world_->store().Saving())
    engine::Log::Errorf("progress will not be saved in this run: the store {} cannot be opened",
                        world_->store().FilePath().string());
  // The ad network reads its settings before the boot scene's services start their requests.
  if (!options_.ads.empty()) ConfigureAdNetwork(*world_, options_.ads);
  if (resume_ && !resume_->adSettings.empty()) ConfigureAdNetwork(*world_, resume_->adSettings);
  content::RegisterGameScenes(world_->scenes());
  startScene_ = options_.scene.empty() ? 0 : world_->scenes().Resolve(options_.scene);
  if (startScene_ < 0 || resume_) {
    if (startScene_ < 0) return UsageError(UnknownSceneMessage(world_->scenes(), options_.scene));
    startScene_ = 0;  // a relaunch starts from scene index 0
  }
  if (wantWindow_) {
    std::string why;
    window_ = WindowHost::Open(*world_, options_, &why);
    if (!window_) engine::Log::Infof("running headless: {}", why);
  }
  if (replayer_) {
    replayer_->Attach(*world_);
  } else if (const int status = StartRecording(); status != kExitOk) {
    return status;
  }
  StartFirstScene(startScene_);
  return kExitOk;
}

int Runner::StartRecording() {
  std::string path = options_.record;
  const bool byDefault = path.empty();
  if (byDefault) {
    // Headless runs are recorded when asked; every run in the window is, into replays/.
    if (!window_) return kExitOk;
    path = NewDefaultRecordingPath(dataDir_);
  }
  engine::World& world = *world_;
  Recording_Header h = Run_Recorder::HeaderFor(world);
  h.seed = seed_;
  h.dt = options_.dt;
  h.scene = options_.scene;
  h.level = options_.level;
  h.bus = options_.bus;
  h.ads = AdNetworkSettingsText(world);
  h.offline = world.device().Reachability() == engine::NetworkReachability::NotReachable;
  h.window = window_ != nullptr;
  std::string error;
  recorder_ = Run_Recorder::Start(world, path, h, &error);
  if (!recorder_) {
    if (!byDefault) return UsageError(fmt::format("--record: {}", error));
    engine::Log::Errorf("recording: {}; this run is not recorded", error);
    return kExitOk;
  }
  if (byDefault) PruneDefaultRecordings(dataDir_, kKeptRecordings);
  platform::crash::SetCrashRecordingPath(path);  // every crash report of this run names it
  engine::Log::Infof("recording this run to {} (busline --replay {} plays it back)", path, path);
  return kExitOk;
}

int Runner::RunReplay() {
  engine::World& world = *world_;
  while (replayer_->HasFrames() && !windowClosed_ && quitSignal_ == 0) Frame(options_.dt);
  if ((windowClosed_ || quitSignal_ != 0) && replayer_->HasFrames()) {
    std::cout << fmt::format("replay stopped: {} after frame {} of {}\n",
                             windowClosed_ ? "the window was closed" : fmt::format("signal {}", quitSignal_),
                             replayer_->FramesPlayed(), replayer_->recording().frameCount);
    return kExitFailed;
  }
  return replayer_->Finish(world, std::cout);
}

void Runner::BuildWorld() {
  engine::WorldDef def;
  def.seed = seed_;
  def.dataDir = dataDir_;
  // Without a window, web addresses are logged rather than handed to a desktop that is not there.
  def.device.headless = !wantWindow_;
  def.device.systemMemoryMb = options_.ramMb.value_or(0);
  if (options_.offline) def.device.reachability = engine::NetworkReachability::NotReachable;
  if (resume_) {
    if (resume_->ramMb) def.device.systemMemoryMb = *resume_->ramMb;
    if (resume_->online)
      def.device.reachability = *resume_->online ? engine::NetworkReachability::ViaLocalNetwork
                                                 : engine::NetworkReachability::NotReachable;
  }
  // A replay plays on a store in memory: it never writes the player's saved game.
  if (replayer_) def.dataDir.clear();
  world_ = std::make_unique<engine::World>(def);
  engine::World& world = *world_;
  // The ad network draws its fills from the run's seed (an ads "seed=" setting wins).
  platform::ads::AttachSimulatedAds(world, seed_);
  world.device().SetQuitHandler([&world] { world.store().Flush(); });
  if (replayer_) {
    const Recording_Header& h = replayer_->recording().header;
    world.clock().SetEpochSeconds(h.clock);
    for (const auto& [key, value] : h.store) {
      if (const auto* i = std::get_if<std::int32_t>(&value))
        world.store().SetInt(key, *i);
      else
        world.store().SetString(key, std::get<std::string>(value));
    }
    // A crash the replay brings back is reported where the player's crashes are.
    platform::crash::Crash_Sdk::Of(world).SetReportsDir(std::filesystem::path(dataDir_) / "crashes");
  } else if (resume_ && resume_->clockEpochSeconds) {
    world.clock().Set(engine::DateTime::FromEpochSeconds(*resume_->clockEpochSeconds));
  } else if (!options_.clock.empty()) {
    world.clock().Set(*engine::DateTime::Parse(options_.clock));
  }
  // The cross-scene selection a level scene started directly plays with (a relaunch starts at 0).
  if (!resume_) {
    Cross_Scene_Selection::Selection& selection = Cross_Scene_Selection::Of(world);
    if (options_.level) selection.Level_No = selection.Offroad_No = *options_.level;
    if (options_.bus) selection.B_Choice = *options_.bus;
  }
  InstallBuiltInPlayers(world);
}

void Runner::StartFirstScene(int sceneIndex) {
  engine::World& world = *world_;
  world.LoadImmediately(0);
  if (sceneIndex == 0) return;
  // The boot scene's first frame runs as at a launch (kept objects, service start-ups); only its
  // SceneLoad stays off, so the requested scene takes the place of scene index 1.
  for (SceneLoad* loader : world.FindComponents<SceneLoad>(true)) loader->SetEnabled(false);
  Frame(options_.dt);
  world.LoadImmediately(sceneIndex);
}

void Runner::ObeyQuitSignal() {
  const int signal = PendingQuitSignal();
  if (signal == 0 || quitSignal_ != 0) return;
  quitSignal_ = signal;
  engine::Log::Infof("quit on signal {} ({}): the game quits as the player's quit does", signal,
                     signal == SIGINT    ? "SIGINT"
                     : signal == SIGTERM ? "SIGTERM"
                                         : "signal");
  world_->device().Quit();
}

void Runner::Frame(double dt) {
  engine::World& world = *world_;
  if (replayer_) {
    // The window only shows a replay: what the player does there does not reach the game. A quit signal
    // stops the replay between frames.
    if (const int signal = PendingQuitSignal(); signal != 0) quitSignal_ = signal;
    if (window_ && !windowClosed_ && !window_->PumpQuitOnly()) windowClosed_ = true;
    if (!replayer_->HasFrames() || quitSignal_ != 0) return;
    const double recorded = replayer_->BeforeFrame(world);
    world.RunFrame(recorded);
    replayer_->AfterFrame(world);
    if (window_ && !windowClosed_) {
      window_->Render(world);
      window_->PaceFrame();
    }
    return;
  }
  ObeyQuitSignal();
  if (window_) {
    if (!windowClosed_ && !window_->PumpEvents(world)) {
      windowClosed_ = true;
      world.device().Quit();  // closing the window is the player quitting
    }
  } else {
    engine::Input::Of(world).BeginFrame();
  }
  // Minimised, the game waits with the window (PumpEvents waited for an event): no frame, no drawing.
  if (window_ && !windowClosed_ && window_->Minimised()) return;
  StepWorld(dt);
}

void Runner::StepWorld(double dt) {
  engine::World& world = *world_;
  if (recorder_) recorder_->BeforeFrame(world, dt);
  world.RunFrame(dt);
  if (recorder_) recorder_->AfterFrame(world);
  if (window_ && !windowClosed_) {
    window_->Render(world);
    window_->PaceFrame();
  }
}

int Runner::RunScript() {
  engine::World& world = *world_;
  ScriptHost host;
  host.world = [this]() -> engine::World& { return *world_; };
  host.frameStep = options_.dt;
  host.beginInput = [this, &world] {
    ObeyQuitSignal();
    if (!window_) {
      engine::Input::Of(world).BeginFrame();
    } else if (!windowClosed_ && !window_->PumpEvents(world)) {
      windowClosed_ = true;
      world.device().Quit();
    }
  };
  host.runFrame = [this] { StepWorld(options_.dt); };
  host.relaunch = [this](bool crash, const ResumePoint& point) { return Relaunch(crash, point); };
  host.screenshot = [this, &world](const std::string& file) {
    if (!window_ || windowClosed_) return Outcome::Error("screenshot needs window mode");
    return window_->Screenshot(world, file);
  };
  ScriptRunner runner(std::move(host), script_, std::cout, resume_.value_or(ResumePoint{}));
  return runner.Run();
}

int Runner::RunAutoplay() {
  const AutoPlayer* player = BuiltInAutoPlayer(*world_);
  if (!player) {
    std::cerr << "busline: not available in this build: the built-in player (--autoplay)\n";
    return kExitFailed;
  }
  engine::World& world = *world_;
  if (Outcome begun = player->begin(world); !begun.ok) {
    std::cerr << "busline: autoplay: " << begun.Describe() << '\n';
    return kExitFailed;
  }
  auto last = std::chrono::steady_clock::now();
  // What the player last said it moves on to, for a failure that gives no reason of its own.
  std::string detail, progress = "the first City level";
  while (!world.device().QuitRequested()) {
    detail.clear();
    const PlayStatus status = player->step(world, &detail);
    if (status == PlayStatus::Done) return kExitOk;
    if (status == PlayStatus::Failed) {
      std::cerr << "busline: autoplay failed: "
                << (detail.empty() ? fmt::format("no reason given (last: {})", progress) : detail) << '\n';
      return kExitFailed;
    }
    if (!detail.empty()) progress = detail;
    double dt = options_.dt;
    if (window_) {
      const auto now = std::chrono::steady_clock::now();
      dt = std::min(kMaxRealFrame, std::chrono::duration<double>(now - last).count());
      last = now;
    }
    Frame(dt);
  }
  return kExitOk;
}

int Runner::RunInteractive() {
  engine::World& world = *world_;
  auto last = std::chrono::steady_clock::now();
  while (!world.device().QuitRequested() && !windowClosed_) {
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::min(kMaxRealFrame, std::chrono::duration<double>(now - last).count());
    last = now;
    Frame(dt);
  }
  return kExitOk;
}

void Runner::FinishRun() {
  if (!world_) return;
  if (recorder_) {
    recorder_->Finish(
        *world_, world_->device().QuitRequested() && endReason_ != "window-closed" ? "quit" : endReason_);
    platform::crash::SetCrashRecordingPath("");
  }
  world_->store().Flush();
}

Outcome Runner::Relaunch(bool crash, const ResumePoint& point) {
  // A quit flushes the store; a crash leaves whatever was never flushed unwritten.
  if (!crash) world_->store().Flush();
  // The recording is of this process: it ends here, and the new process is not recorded into it.
  if (recorder_) recorder_->Finish(*world_, "relaunch");
  Options next = options_;
  next.record.clear();
  next.dataDir = dataDir_;
  next.seed = seed_;
  next.scene.clear();
  next.level.reset();
  next.bus.reset();
  // The clock, memory, network and ad settings travel in the resume point.
  next.clock.clear();
  next.ramMb.reset();
  next.offline = false;
  ResumePoint carried = point;
  carried.logFd = HandOverRunLog(point.memory.earlierLog);
  next.resume = EncodeResumePoint(carried);
  std::vector<std::string> args = next.ToArguments();
  std::vector<char*> argv;
  std::string self = "busline";
  argv.push_back(self.data());
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::cout.flush();
  std::fflush(nullptr);
  CloseDescriptorsOnExec(carried.logFd);
  ::execv("/proc/self/exe", argv.data());
  const int error = errno;
  if (carried.logFd >= 0) ::close(carried.logFd);
  errno = error;
  return Outcome::Error(fmt::format("could not start the new process: {}", std::strerror(errno)));
}

}  // namespace app
