#pragma once
// Records a run as it is played (`--record FILE`, and every run in the window): the header (seed,
// options, clock, device, the store as it was), then frame by frame what came in before the frame (the
// input journal's actions, the input state and the screen when they changed) and the frame's length,
// the ad network's answers decided in it, and now and then a digest of the state; at the end, how the
// run ended and its end state. Each frame is on disk before it runs, so a crash leaves a recording
// that replays up to the crash.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Run_Recording.h"

namespace engine {
class World;
}

namespace app {

// A digest of the state every this many frames.
inline constexpr std::uint64_t kCheckEvery = 300;

class Run_Recorder {
 public:
  // Writes the header to path (replacing the file) and starts the World's input journal; nullptr with
  // *error when the file cannot be written.
  static std::unique_ptr<Run_Recorder> Start(engine::World& world, const std::string& path,
                                             const Recording_Header& header, std::string* error);
  ~Run_Recorder();
  Run_Recorder(const Run_Recorder&) = delete;
  Run_Recorder& operator=(const Run_Recorder&) = delete;

  void BeforeFrame(engine::World& world, double dt);
  void AfterFrame(engine::World& world);
  // Writes the end and closes the file; nothing more is recorded.
  void Finish(engine::World& world, std::string_view reason);

  const std::string& Path() const { return path_; }
  std::uint64_t Frames() const { return frames_; }

  // The header of a run about to be recorded on this World, as the World is now.
  static Recording_Header HeaderFor(engine::World& world);

 private:
  Run_Recorder(engine::World& world, std::string path, int fd);
  void Write(const std::string& text);
  void Stop();

  engine::World* world_;
  std::string path_;
  int fd_ = -1;
  std::uint64_t frames_ = 0;
  std::optional<engine::Input::State> lastInput_;
  std::optional<Recorded_Screen> lastScreen_;
  std::vector<Recorded_Answer> answers_;
  bool finished_ = false;
};

// The screen as a frame sees it.
Recorded_Screen CurrentScreen(engine::World& world);

// Where the window's own recording of a new run goes: the data directory's replays/ (made when
// missing), "run-<UTC time>-<pid>.busrec".
std::string NewDefaultRecordingPath(const std::string& dataDir);
// Keeps the newest `keep` of those recordings, by name (their time), and removes the others.
void PruneDefaultRecordings(const std::string& dataDir, int keep);

}  // namespace app
