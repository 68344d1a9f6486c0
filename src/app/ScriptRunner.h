#pragma once
// Runs a parsed automation script against a World. Frames advance only inside the waiting commands
// (wait, wait-frames, wait-until, autodrive); every other command acts at once, between two frames, as
// a player's tap would. Output: one line per command as it runs ("12 click Engine_Powerup"), a
// "FAIL line N: ..." line for each failure, and the last line "N passed, M failed" counting the expect
// commands. A failed expect lets the script go on; any other failed command (a click that cannot be
// taken, a wait-until that timed out, a piece missing from this build) ends it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "app/Conditions.h"
#include "app/PlatformLinks.h"
#include "app/ResumePoint.h"
#include "app/ScriptParser.h"

namespace engine {
class Input;
class World;
}  // namespace engine

namespace app {

// What the runner needs from whoever owns the frames.
struct ScriptHost {
  std::function<engine::World&()> world;
  double frameStep = 1.0 / 60.0;
  // Starts a new frame of input (headless: Input::BeginFrame; a window pumps its events here).
  std::function<void()> beginInput;
  // Runs one frame (and draws it, in a window).
  std::function<void()> runFrame;
  // Ends this process (crash: without flushing the store) and starts a new one that resumes at `point`.
  // Returns only when that could not be done (or, in tests, after the new World is in place).
  std::function<Outcome(bool crash, const ResumePoint& point)> relaunch;
  // Saves the next rendered frame; headless hosts report that it needs a window.
  std::function<Outcome(const std::string& file)> screenshot;
};

class ScriptRunner {
 public:
  ScriptRunner(ScriptHost host, const Script& script, std::ostream& out, ResumePoint resume = {});

  // Runs from the resume point to the end. Returns the exit status: 0 when every expect held and every
  // command could be done, else 1.
  int Run();

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  // Whether a command other than expect failed and ended the script.
  bool stopped() const { return stopped_; }

 private:
  Outcome Execute(const Command& c);
  Outcome Expect(const Command& c);
  Outcome WaitUntil(const Command& c);
  Outcome WaitFrames(std::int64_t frames);
  Outcome Autodrive(const Command& c);
  Outcome Set(const Command& c);
  Outcome Mark(const Command& c);
  Outcome Relaunch(const Command& c);
  Outcome Key(const Command& c);
  // Before each frame: the keys the script holds (those held `while` a condition, as it reads now),
  // and the expect-never conditions.
  void ApplyKeys(engine::Input& input);
  void CheckNever();
  void ForgetHeld();
  // One frame with the input the script holds. Fails once the game has quit.
  Outcome Frame();
  ResumePoint Snapshot(int nextLine);
  engine::World& world() { return host_.world(); }

  ScriptHost host_;
  const Script& script_;
  std::ostream& out_;
  ResumePoint resume_;
  ScriptMemory memory_;
  int passed_ = 0;
  int failed_ = 0;
  bool stopped_ = false;
  bool gameQuit_ = false;
  std::optional<double> pendingDrag_;  // drag-pointer for the next frame
  bool releasePointer_ = false;        // the frame after a drag lets go of the pointer
  std::optional<DriveInputs> heldDrive_;
  // Keys held by `press key`: no condition, or held only in frames where it holds.
  std::map<std::string, std::optional<Condition>> heldKeys_;
  std::vector<std::string> keysToRelease_;  // let go before the next frame
  struct Never {
    int line = 0;
    Condition condition;
  };
  std::vector<Never> nevers_;  // still watched; one that held is counted failed and dropped
};

}  // namespace app
