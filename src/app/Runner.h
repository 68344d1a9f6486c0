#pragma once
// Builds the game's World from the command line and runs it: headless at a fixed frame step, or in a
// window when there is a display; with a script, the auto player, or the player at the controls.
//
// Start-up: the store on the data directory, the device (memory, network), the seeded random source,
// the local clock, the simulated ad network's settings and the cross-scene selection are set before the
// first scene is built. `--scene X` (X other than 0) starts the way a launch does, then hands over:
// scene index 0 is built and runs its first frame with its SceneLoad switched off, so its service
// objects are created and kept exactly as at a launch, and then X is loaded in its place.
//
// Quit: the store is flushed (the game's own quit does so through the device's quit handler, and the
// runner flushes once more when the run ends).
//
// Recording and replay: with --record (and in a window always, into the data directory's replays/)
// the run is recorded frame by frame from the first scene on (Run_Recorder). With --replay the World
// is built as the recording's run was (its seed, options, clock, memory and store, on a store in memory
// that touches no saved game), started the same way, and then every frame comes from the recording
// (Run_Replayer); the window, if there is one, only shows it.

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Run_Recorder.h"
#include "app/Run_Replayer.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/LogHistory.h"

namespace engine {
class World;
}

namespace app {

class WindowHost;

// Exit statuses of the busline binary.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;  // also bad input: a script or level file that cannot be used

class Runner {
 public:
  explicit Runner(Options options);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // The whole run; returns the exit status. Errors that end the run are reported on stderr.
  int Run();

  // Builds the World and starts the first scene (done by Run). Returns kExitOk or the exit status.
  int Prepare();
  engine::World& world() { return *world_; }
  // One frame of the World with what came in before it (recorded when recording), then drawn; what the
  // loops of Run step with, and how a test drives a run of its own between Prepare and FinishRun.
  void StepWorld(double dt);
  // Ends the run: its recording's end is written and the store flushed (done by Run).
  void FinishRun();

 private:
  int ValidateOptions();
  void BuildWorld();
  void StartFirstScene(int sceneIndex);
  int RunScript();
  int RunAutoplay();
  int RunInteractive();
  void Frame(double dt);
  int RunReplay();
  int LoadReplay();
  int StartRecording();
  // A SIGTERM or SIGINT since the last frame: the game quits (QuitSignals.h).
  void ObeyQuitSignal();
  Outcome Relaunch(bool crash, const ResumePoint& point);

  // The log lines of this run (the script's "log~" searches them; a relaunch hands them on).
  engine::LogHistory runLog_;
  Options options_;
  std::string dataDir_;
  std::uint64_t seed_ = 1;
  int startScene_ = 0;
  Script script_;
  std::optional<ResumePoint> resume_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<WindowHost> window_;
  std::unique_ptr<Run_Recorder> recorder_;
  std::unique_ptr<Run_Replayer> replayer_;
  std::string endReason_ = "ended";  // how the run ended, for its recording
  bool wantWindow_ = false;          // not headless, and a display is there
  bool windowClosed_ = false;
  int quitSignal_ = 0;  // the signal that ended the run, or 0
};

}  // namespace app
