/*
 * Plays a parsed script command by command, echoing each one before it runs. Run loops over the
 * commands and Execute dispatches them: most act on the World at once, while the waiting ones call
 * Frame repeatedly, the one place that calls host_.runFrame. Key, drag and drive commands leave
 * their state in members that Frame feeds to the engine ahead of each frame. Expect and
 * expect-never results go into passed_ and failed_ without ending the script, whereas a failed
 * Outcome ends it. Relaunch packs the tallies, marks and device state into a ResumePoint, so that
 * a later runner can carry on at the next line.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/AutoPlay.h"
#include "app/Dump.h"
#include "app/UiActions.h"
#include "content/ContentError.h"
#include "engine/Input.h"
#include "engine/Input_Journal.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace app {
namespace {

// Measured in frame steps, not wall-clock time: at a step of 1/60 s this allows about 36000
// frames.
constexpr double kAutodriveLimitSeconds = 600;

}  // namespace

// --- The runner ------------------------------------------------------------------------------------

ScriptRunner::ScriptRunner(ScriptHost host, const Script& script, std::ostream& out, ResumePoint resume)
    : host_(std::move(host)),
      script_(script),
      out_(out),
      resume_(std::move(resume)),
      memory_(resume_.memory),
      passed_(resume_.passed),
      failed_(resume_.failed) {}

int ScriptRunner::Run() {
  for (const Command& c : script_.commands) {
    // After a relaunch the whole script is loaded again; lines already played are passed over
    // without being echoed or counted.
    if (c.line < resume_.nextLine) continue;
    out_ << c.line << ' ' << c.source << '\n';
    // Flushed before the command runs, so the line is already out if the command ends the process,
    // as a relaunch may.
    out_.flush();
    Outcome result;
    try {
      result = Execute(c);
    } catch (const content::ContentError&) {
      // A level file the game cannot build from ends the run as bad input, not as a failed check.
      throw;
    } catch (const std::exception& e) {
      // Any other exception becomes a failed Outcome, so the tally below is still printed and the
      // exit status is 1.
      result = Outcome::Error(fmt::format("the game raised an uncaught error: {}", e.what()));
    }
    if (!result.ok) {
      out_ << fmt::format("FAIL line {}: {}: {}\n", c.line, c.source, result.Describe());
      out_ << fmt::format("script stopped at line {}\n", c.line);
      stopped_ = true;
      break;
    }
  }
  // What was watched to the end and never held passed.
  passed_ += static_cast<int>(nevers_.size());
  // Emptied once credited, so no watch can be counted twice.
  nevers_.clear();
  out_ << fmt::format("{} passed, {} failed\n", passed_, failed_);
  out_.flush();
  // A script that stopped early returns 1 even when failed_ is 0, because only expect and
  // expect-never raise that count.
  return failed_ > 0 || stopped_ ? 1 : 0;
}

Outcome ScriptRunner::Execute(const Command& c) {
  engine::World& w = world();
  switch (c.kind) {
    case CommandKind::Wait: {
      // Rounds up to whole frames, so the wait is not cut short: 0.51 s at 1/60 s is 30.6 and
      // becomes 31 frames. The 1e-9 absorbs division error; a quotient a hair above 30 would
      // otherwise cost a 31st frame.
      const double frames = std::ceil(c.number / host_.frameStep - 1e-9);
      // Far beyond any run (and beyond what a frame counter holds).
      if (frames > 1e15)
        return Outcome::Error(fmt::format("{:.6g} s is too long a wait at a frame step of {:.6g} s", c.number,
                                          host_.frameStep));
      return WaitFrames(static_cast<std::int64_t>(frames));
    }
    case CommandKind::WaitFrames:
      return WaitFrames(static_cast<std::int64_t>(c.number));
    case CommandKind::WaitUntil:
      return WaitUntil(c);
    case CommandKind::Expect:
      return Expect(c);
    case CommandKind::Click:
      // The showing ad is closed directly only when the World has no object of this name; if one
      // exists, even an inactive one, the click goes the ordinary way and reports what blocks it.
      if (c.name == "AdClose" && w.FindAll(c.name).empty()) return CloseShowingAd(w);
      return ClickNamed(w, c.name);
    case CommandKind::Press:
    case CommandKind::Release:
      return PressNamed(w, c.name, c.kind == CommandKind::Press);
    case CommandKind::PressKey:
    case CommandKind::ReleaseKey:
      return Key(c);
    case CommandKind::ExpectNever:
      // The check right after registering means a condition that already holds fails here, before
      // another frame runs.
      nevers_.push_back({c.line, *c.condition});
      CheckNever();
      return Outcome::Ok();
    case CommandKind::Type:
      return TypeInto(w, c.name, c.text);
    case CommandKind::Toggle:
      return SetToggle(w, c.name, c.flag);
    case CommandKind::Slide:
      return SetSlider(w, c.name, c.number);
    case CommandKind::Drive: {
      // Inputs the command leaves out keep what is held.
      DriveInputs merged = heldDrive_.value_or(DriveInputs{0.0, 0.0, 0.0});
      if (c.drive.throttle) merged.throttle = c.drive.throttle;
      if (c.drive.steer) merged.steer = c.drive.steer;
      if (c.drive.brake) merged.brake = c.drive.brake;
      Outcome held = HoldVehicleInputs(w, merged);
      // Remembered only once the vehicle has accepted it, so a refused command leaves the earlier
      // inputs held. With throttle 1 held, a command giving only steer 0.5 sends throttle 1, steer
      // 0.5, brake 0.
      if (held.ok) heldDrive_ = merged;
      return held;
    }
    case CommandKind::DriveRelease:
      heldDrive_.reset();
      return ReleaseVehicleInputs(w);
    // Drags issued between two frames add up: 3 and then 4 reach the next frame as 7. Nothing
    // touches the input until Frame consumes the sum.
    case CommandKind::DragPointer:
      // The axis is a float: keep the sum where a float can hold it.
      pendingDrag_ = std::clamp(pendingDrag_.value_or(0.0) + c.number, -1e30, 1e30);
      return Outcome::Ok();
    case CommandKind::Autodrive:
      return Autodrive(c);
    case CommandKind::Relaunch:
      return Relaunch(c);
    case CommandKind::MarkPref:
    case CommandKind::MarkAdRequests:
      return Mark(c);
    case CommandKind::Dump: {
      if (c.name.empty()) {
        DumpWorld(w, out_);
        return Outcome::Ok();
      }
      std::string error;
      const engine::GameObject* o = FindObject(w, c.name, &error);
      if (!o) return Outcome::Error(error);
      DumpSubtree(*o, out_);
      return Outcome::Ok();
    }
    case CommandKind::Screenshot:
      return host_.screenshot ? host_.screenshot(c.name) : Outcome::Error("screenshot needs window mode");
    case CommandKind::Log:
      out_ << c.text << '\n';
      return Outcome::Ok();
    // The remaining kinds are settings; Set answers with an error for a kind it does not know
    // either.
    default:
      return Set(c);
  }
}

// Returns Ok even when the condition did not hold: a failed Outcome would make Run stop, while a
// failed expectation is only counted and reported.
Outcome ScriptRunner::Expect(const Command& c) {
  const ConditionResult r = Evaluate(world(), *c.condition, memory_);
  if (r.held) {
    ++passed_;
    return Outcome::Ok();
  }
  ++failed_;
  out_ << fmt::format("FAIL line {}: {}: found {}\n", c.line, c.condition->source, r.found);
  return Outcome::Ok();
}

// Evaluates before running a frame, so a condition that already holds costs no time, and a limit
// of 0 still gets one look. With a limit of 1 s and a step of 0.25 s it looks five times and runs
// four frames.
Outcome ScriptRunner::WaitUntil(const Command& c) {
  double waited = 0;
  while (true) {
    const ConditionResult r = Evaluate(world(), *c.condition, memory_);
    if (r.held) return Outcome::Ok();
    // A condition that cannot be evaluated ends the wait at once instead of using up the time
    // limit.
    if (r.unavailable) return Outcome::Error(r.found);
    // The slack covers rounding in the running sum: ten steps of 0.1 add up to slightly less than
    // 1, which would otherwise allow an eleventh frame.
    if (waited >= c.within - 1e-9)
      return Outcome::Error(fmt::format("{} did not hold within {} s: found {}", c.condition->source,
                                        fmt::format("{:.6g}", c.within), r.found));
    if (Outcome frame = Frame(); !frame.ok) return frame;
    waited += host_.frameStep;
  }
}

Outcome ScriptRunner::WaitFrames(std::int64_t frames) {
  for (std::int64_t i = 0; i < frames; ++i)
    if (Outcome frame = Frame(); !frame.ok) return frame;
  return Outcome::Ok();
}

// Alternates one driver step with one frame until the driver reports Done or Failed, a frame fails
// or the limit runs out. Once begin has succeeded, each return path calls end first; a new exit
// from the loop must do the same.
Outcome ScriptRunner::Autodrive(const Command& c) {
  engine::World& w = world();
  const AutoDriver* driver = BuiltInAutoDriver(w);
  if (!driver) return Outcome::Missing("the built-in driver (autodrive)");
  // The driver takes the controls: what `drive` held is let go, so it neither fights the driver nor
  // drives the bus on from the stop once the driver is done.
  if (heldDrive_) {
    heldDrive_.reset();
    ReleaseVehicleInputs(w);
  }
  if (Outcome begun = driver->begin(w, c.name); !begun.ok) return begun;
  std::string detail;
  for (double driven = 0; driven < kAutodriveLimitSeconds; driven += host_.frameStep) {
    const PlayStatus status = driver->step(w, &detail);
    if (status == PlayStatus::Done) {
      driver->end(w);
      return Outcome::Ok();
    }
    if (status == PlayStatus::Failed) {
      driver->end(w);
      return Outcome::Error(fmt::format("the driver gave up: {}", detail));
    }
    if (Outcome frame = Frame(); !frame.ok) {
      driver->end(w);
      return frame;
    }
  }
  driver->end(w);
  return Outcome::Error(
      fmt::format("the bus did not reach {} within {} s ({})",
                  c.name.empty() ? std::string("the next stop") : "a volume tagged " + c.name,
                  kAutodriveLimitSeconds, detail));
}

// Order matters here. beginInput opens the frame's input, then the held pointer, vehicle and key
// states are applied on top of it, and only then does the game run. CheckNever comes before
// runFrame, so it sees the world as the last frame and the commands since left it.
Outcome ScriptRunner::Frame() {
  if (gameQuit_) return Outcome::Error("the game has quit; only relaunch can go on");
  engine::World& w = world();
  if (host_.beginInput) host_.beginInput();
  engine::Input& input = engine::Input::Of(w);
  // The release comes before a new press, so drags in consecutive frames arrive as separate
  // presses and not as one long hold.
  if (releasePointer_) {
    input.ReleasePrimary();
    releasePointer_ = false;
  }
  if (pendingDrag_) {
    input.PressPrimary();
    input.mouseX = static_cast<float>(*pendingDrag_);
    pendingDrag_.reset();
    releasePointer_ = true;
  }
  // The held inputs follow the active bus; between scenes there may be none for a frame or two.
  if (heldDrive_) HoldVehicleInputs(w, *heldDrive_);
  ApplyKeys(input);
  CheckNever();
  host_.runFrame();
  // The frame in which the game quits still counts as run; the next call is the one that fails.
  if (w.device().QuitRequested()) gameQuit_ = true;
  return Outcome::Ok();
}

// Only records the change; ApplyKeys delivers it in the next frame. Pressing a held key again
// replaces its condition. A press followed by a release before any frame runs leaves just the
// release, so the game never sees that press.
Outcome ScriptRunner::Key(const Command& c) {
  if (c.kind == CommandKind::PressKey) {
    heldKeys_[c.name] = c.condition;
    return Outcome::Ok();
  }
  heldKeys_.erase(c.name);
  keysToRelease_.push_back(c.name);
  return Outcome::Ok();
}

void ScriptRunner::ApplyKeys(engine::Input& input) {
  // Applied after the frame's input has begun, so a press is seen as this frame's key-down.
  for (const std::string& key : keysToRelease_) input.ReleaseKey(key);
  keysToRelease_.clear();
  // Releases were sent first, so a key let go and pressed again between two frames ends up down. A
  // key with a condition is pressed or released afresh in each frame, following what the condition
  // reads now.
  for (const auto& [key, when] : heldKeys_) {
    const bool hold = !when || Evaluate(world(), *when, memory_).held;
    if (hold)
      input.PressKey(key);
    else
      input.ReleaseKey(key);
  }
}

// A watch is erased the first time its condition holds, so it adds at most one failure however
// long the condition lasts. erase returns the following element, which is why the iterator
// advances only on the other path.
void ScriptRunner::CheckNever() {
  for (auto it = nevers_.begin(); it != nevers_.end();) {
    const ConditionResult r = Evaluate(world(), it->condition, memory_);
    if (!r.held) {
      ++it;
      continue;
    }
    ++failed_;
    out_ << fmt::format("FAIL line {}: expect-never {}: held at {:.2f} s of game time: found {}\n", it->line,
                        it->condition.source, world().time().time, r.found);
    it = nevers_.erase(it);
  }
}

// Unbroken watches are credited as passed here, so this has to run before Snapshot copies passed_.
void ScriptRunner::ForgetHeld() {
  heldKeys_.clear();
  keysToRelease_.clear();
  // A watch is this process's: the next one starts without it.
  passed_ += static_cast<int>(nevers_.size());
  nevers_.clear();
}

Outcome ScriptRunner::Set(const Command& c) {
  engine::World& w = world();
  // A recorded run keeps the settings a script makes as they are made (a replay makes them again).
  const auto note = [&w](std::string kind, std::string text, double value, std::string second = {}) {
    engine::Input_Journal::Note(w, {std::move(kind), 0, 0, std::move(text), {value}, std::move(second)});
  };
  switch (c.kind) {
    case CommandKind::SetTimeScale:
      note("time-scale", {}, c.number);
      w.time().timeScale = c.number;
      return Outcome::Ok();
    case CommandKind::SetOnline:
      note("online", {}, c.flag ? 1 : 0);
      w.device().SetReachability(c.flag ? engine::NetworkReachability::ViaLocalNetwork
                                        : engine::NetworkReachability::NotReachable);
      return Outcome::Ok();
    case CommandKind::SetClock:
      note("clock", c.text, 0);
      // Precondition: c.text parses as a date-time, since the result is dereferenced directly.
      w.clock().Set(*engine::DateTime::Parse(c.text));
      return Outcome::Ok();
    case CommandKind::SetClockRelative:
      note("clock-move", {}, c.number);
      w.clock().Move(c.number);
      return Outcome::Ok();
    case CommandKind::SetApp:
      return SendAppState(w, c.flag);
    case CommandKind::SetRamMb:
      note("ram-mb", {}, static_cast<int>(c.number));
      w.device().SetSystemMemoryMb(static_cast<int>(c.number));
      return Outcome::Ok();
    case CommandKind::SetNextRandomInt:
      note("next-random-int", {}, static_cast<int>(c.number));
      w.random().ForceNextInt(static_cast<int>(c.number));
      return Outcome::Ok();
    case CommandKind::SetPrefInt:
    case CommandKind::SetPrefString:
      if (c.kind == CommandKind::SetPrefInt)
        note("pref-int", c.name, static_cast<std::int32_t>(c.number));
      else
        note("pref-string", c.name, 0, c.text);
      if (c.kind == CommandKind::SetPrefInt)
        w.store().SetInt(c.name, static_cast<std::int32_t>(c.number));
      else
        w.store().SetString(c.name, c.text);
      // The value is already in the store when the flush is tried, so an error here is about the
      // disk copy only.
      return w.store().Flush() ? Outcome::Ok() : Outcome::Error("the store could not be written to disk");
    case CommandKind::SetAds: {
      // Noted only after it succeeds, so a rejected configuration does not enter the journal.
      Outcome configured = ConfigureAdNetwork(w, c.text);
      if (configured.ok) note("ads", c.text, 0);
      return configured;
    }
    default:
      return Outcome::Error("not a command");
  }
}

Outcome ScriptRunner::Mark(const Command& c) {
  if (c.kind == CommandKind::MarkPref) {
    // A preference that is not set is marked as 0.
    memory_.prefMarks[c.name] = world().store().GetInt(c.name, 0);
    return Outcome::Ok();
  }
  memory_.adMarks[c.name] = AdRequestsSinceRunBegan(world(), memory_, c.name);
  return Outcome::Ok();
}

// Covers what the runner itself knows; Relaunch adds clock, memory, network and ad settings. The
// counts are read through memory_ and not through the copy being rewritten.
ResumePoint ScriptRunner::Snapshot(int nextLine) {
  ResumePoint p;
  p.nextLine = nextLine;
  p.passed = passed_;
  p.failed = failed_;
  p.memory = memory_;
  // Requests counted so far become the base the next process adds its own to.
  for (std::string_view kind : {"banner", "interstitial", "rewarded", "rewarded-interstitial", "app-open"}) {
    const std::string k(kind);
    p.memory.adRequestsBefore[k] = AdRequestsSinceRunBegan(world(), memory_, k);
  }
  return p;
}

Outcome ScriptRunner::Relaunch(const Command& c) {
  if (!host_.relaunch) return Outcome::Error("this host cannot relaunch");
  engine::World& w = world();
  ForgetHeld();  // keys and watches are this process's; the counts go to the next
  ResumePoint point = Snapshot(c.line + 1);
  point.clockEpochSeconds = w.clock().NowEpochSeconds();
  point.ramMb = w.device().SystemMemoryMb();
  point.online = w.device().Reachability() != engine::NetworkReachability::NotReachable;
  point.adSettings = AdNetworkSettingsText(w);
  // The World behind w may be replaced during this call, so nothing below uses w.
  Outcome done = host_.relaunch(c.flag, point);
  if (!done.ok) return done;
  // A host that relaunches in place (tests) hands over a new World; the script goes on in it.
  gameQuit_ = false;
  // Input still pending or held was meant for the old World and must not leak into the new one's
  // first frame.
  pendingDrag_.reset();
  releasePointer_ = false;
  heldDrive_.reset();
  return Outcome::Ok();
}

}  // namespace app
