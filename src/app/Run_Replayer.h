#pragma once
// Plays a recorded run back (`--replay FILE`), frame for frame: before each frame the recorded actions
// go in through the same operations that took them first, the input and the screen are put back as
// the frame saw them, and the frame runs for its recorded length; the ad network gives the recorded
// answers. The state is compared at every recorded check and at the end. The first difference ends the
// replay with the frame it showed in ("diverged"), as does an action that cannot be taken.

#include <cstdint>
#include <ostream>
#include <string>

#include "app/Run_Recording.h"

namespace engine {
class World;
}

namespace app {

class Run_Replayer {
 public:
  explicit Run_Replayer(Recording recording);
  ~Run_Replayer();
  Run_Replayer(const Run_Replayer&) = delete;
  Run_Replayer& operator=(const Run_Replayer&) = delete;

  const Recording& recording() const { return recording_; }

  // Takes over the World's ad answers from now on.
  void Attach(engine::World& world);
  // Frames are left to play and nothing has gone astray.
  bool HasFrames() const;
  // Puts the next frame's actions, input and screen in; returns its length.
  double BeforeFrame(engine::World& world);
  void AfterFrame(engine::World& world);

  std::uint64_t FramesPlayed() const { return played_; }
  bool Diverged() const { return !divergence_.empty(); }
  const std::string& Divergence() const { return divergence_; }

  // The outcome, printed; returns the exit status (0: the recording's end state, 1: astray, 2: the
  // recording stops before its end).
  int Finish(engine::World& world, std::ostream& out);

 private:
  void Diverge(std::uint64_t frame, std::string what);
  void Answer(platform::ads::AdKind kind, std::string_view unit,
              platform::ads::SimulatedAdNetwork::LoadAnswer& answer);

  Recording recording_;
  engine::World* world_ = nullptr;
  std::size_t next_ = 0;     // the recorded frame (or run) in play
  std::uint64_t inRun_ = 0;  // frames of it already played
  std::uint64_t played_ = 0;
  engine::Input::State input_;
  Recorded_Screen screen_;
  // Every recorded answer in request order (a load may be asked for before the first frame, while the
  // first scene is built), and how many of them the run had asked for by the end of each frame entry.
  std::vector<Recorded_Answer> answers_;
  std::vector<std::size_t> answersBy_;
  std::size_t answered_ = 0;
  std::uint64_t lastMatch_ = 0;  // the last frame whose state was checked and matched
  std::string divergence_;
};

}  // namespace app
