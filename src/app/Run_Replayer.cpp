/*
 * Plays a parsed recording on a World and finds the first place where the game does something
 * else. Attach comes first, so that the ad network's answers are taken from the recording. Then,
 * while HasFrames is true, BeforeFrame applies what was recorded and returns the length of the
 * frame to run, and AfterFrame moves on and compares digests. Finish gives the verdict. The
 * methods share a position in the frames and in the answers, and one divergence text that, once
 * set, ends the replay.
 */
#include "app/Run_Replayer.h"

#include <fmt/format.h>

#include "app/Replay_Actions.h"
#include "app/Run_Digest.h"
#include "engine/World.h"
#include "engine/ui/UiScreen.h"
#include "platform/crash/Crash_Report.h"

namespace app {
namespace {

using platform::ads::SimulatedAdNetwork;

std::string Describe(const SimulatedAdNetwork::LoadAnswer& a) {
  if (a.error) return fmt::format("error {}", a.error->GetCode());
  return a.nullResponse ? "a null answer" : "filled";
}

}  // namespace

Run_Replayer::Run_Replayer(Recording recording) : recording_(std::move(recording)) {
  // Headless until the recording says otherwise (its first screen line).
  screen_.network.hasWindow = false;
  // The answers move from their frames into one list in request order, and answersBy_ keeps the
  // running total at the end of each frame record. Records with 2, 0 and 1 answers give 2, 2 and
  // 3.
  for (Recorded_Frame& f : recording_.frames) {
    for (Recorded_Answer& a : f.answers) answers_.push_back(std::move(a));
    f.answers.clear();
    answersBy_.push_back(answers_.size());
  }
}

// The hook holds a pointer to this object and must not outlive it. This also means that an
// attached World has to be alive here.
Run_Replayer::~Run_Replayer() {
  if (world_) SimulatedAdNetwork::Of(*world_).SetAnswerHook(nullptr);
}

void Run_Replayer::Attach(engine::World& world) {
  world_ = &world;
  SimulatedAdNetwork::Of(world).SetAnswerHook(
      [this](platform::ads::AdKind kind, std::string_view unit, SimulatedAdNetwork::LoadAnswer& answer) {
        Answer(kind, unit, answer);
      });
}

bool Run_Replayer::HasFrames() const {
  return divergence_.empty() && next_ < recording_.frames.size();
}

// Keeps the first divergence, as those that follow are often only its results.
void Run_Replayer::Diverge(std::uint64_t frame, std::string what) {
  if (!divergence_.empty()) return;
  divergence_ = fmt::format("frame {}: {}", frame, what);
}

// Call only while HasFrames is true, since at() throws past the last record.
double Run_Replayer::BeforeFrame(engine::World& world) {
  const Recorded_Frame& f = recording_.frames.at(next_);
  // A record may stand for many frames. Its events are applied once, ahead of the first; input_
  // and screen_ then hold until a later record changes them.
  if (inRun_ == 0) {
    for (const engine::Journal_Entry& e : f.events) {
      if (Outcome done = ApplyRecordedAction(world, e); !done.ok) {
        // Frames are numbered from 1 and played_ has not been raised yet, so the frame about to
        // run is played_ + 1.
        Diverge(played_ + 1,
                fmt::format("before it, the recorded {} could not be done: {}", e.kind, done.Describe()));
        break;
      }
    }
    if (f.input) input_ = *f.input;
    if (f.screen) screen_ = *f.screen;
  }
  // Every frame, as the recorded one saw it (a window draws and sizes things in between).
  engine::Input::Of(world).Restore(input_);
  engine::ui::UiScreen::Of(world).size = {screen_.uiWidth, screen_.uiHeight};
  SimulatedAdNetwork::Of(world).RestoreScreen(screen_.network);
  return f.dt;
}

void Run_Replayer::Answer(platform::ads::AdKind kind, std::string_view unit,
                          SimulatedAdNetwork::LoadAnswer& answer) {
  // Returning early leaves the answer as the ad network passed it in. The same happens below when
  // the request does not match.
  if (!world_ || !divergence_.empty()) return;
  const std::string kindName(platform::ads::AdKindName(kind));
  if (answered_ >= answers_.size()) {
    Diverge(
        world_->time().frameCount,
        fmt::format("the game asked for a {} ad ({}) that the recorded run never asked for", kindName, unit));
    return;
  }
  const Recorded_Answer& recorded = answers_[answered_++];
  if (recorded.kind != kindName || recorded.unit != unit) {
    Diverge(world_->time().frameCount,
            fmt::format("the game asked for a {} ad ({}); the recorded run asked for a {} ad ({})", kindName,
                        unit, recorded.kind, recorded.unit));
    return;
  }
  answer = recorded.answer;
}

void Run_Replayer::AfterFrame(engine::World& world) {
  const Recorded_Frame& f = recording_.frames.at(next_);
  ++played_;
  // With a count of 3 the first two calls return here, and the third goes on to the checks, which
  // belong to the last frame of the record.
  if (++inRun_ < f.count) return;
  inRun_ = 0;
  // Tested before the digest, so a missing ad request is reported as such and not as a differing
  // state. The index is in range because answersBy_ never exceeds the size of answers_.
  if (answered_ < answersBy_.at(next_))
    Diverge(played_,
            fmt::format("by now the recorded run had asked for a {} ad ({}; {}), which this one has not",
                        answers_[answered_].kind, answers_[answered_].unit,
                        Describe(answers_[answered_].answer)));
  ++next_;
  if (f.check && divergence_.empty()) {
    if (StateDigest(world) == *f.check)
      lastMatch_ = played_;
    else
      Diverge(played_, fmt::format("the state differs from the recorded run's (it last matched at frame {})",
                                   lastMatch_));
  }
}

// Returns 0 when the end state matches, 1 on a divergence and 2 when the recording has no end to
// compare with. A different build is only noted and does not change the result.
int Run_Replayer::Finish(engine::World& world, std::ostream& out) {
  const Recording_Header& h = recording_.header;
  if (!h.build.empty() && h.build != platform::crash::BuildId())
    out << fmt::format("replay: recorded by build {}, played by build {}\n", h.build,
                       platform::crash::BuildId());
  // Trailing events came after the last frame, so they are applied only once all the records have
  // played, and before the digest below is taken.
  if (divergence_.empty() && next_ == recording_.frames.size()) {
    for (const engine::Journal_Entry& e : recording_.trailing) {
      if (Outcome done = ApplyRecordedAction(world, e); !done.ok) {
        Diverge(played_,
                fmt::format("after it, the recorded {} could not be done: {}", e.kind, done.Describe()));
        break;
      }
    }
  }
  if (!divergence_.empty()) {
    out << fmt::format("replay diverged at {}\n", divergence_);
    return 1;
  }
  const engine::World& w = world;
  const std::string scene =
      fmt::format("scene {} ({})", world.scenes().ActiveName(), world.scenes().ActiveIndex());
  if (!recording_.end) {
    out << fmt::format(
        "replay: the recording stops after frame {} without its end (the run was cut short: a crash or a "
        "kill); played those {} frames, to {}\n",
        recording_.frameCount, played_, scene);
    return 2;
  }
  const Recording_End& end = *recording_.end;
  const std::uint64_t state = StateDigest(world);
  if (end.frames == played_ && end.sceneIndex == world.scenes().ActiveIndex() && end.state == state) {
    out << fmt::format("replay matched: {} frames, {}, the same end state as the recorded run ({})\n",
                       played_, scene, end.reason);
    return 0;
  }
  out << fmt::format(
      "replay diverged at the end: the recorded run ended after {} frames in scene {} ({}) with state "
      "{:016x}; "
      "this one after {} frames in {} with state {:016x}\n",
      end.frames, end.sceneName, end.sceneIndex, end.state, w.time().frameCount, scene, state);
  return 1;
}

}  // namespace app
