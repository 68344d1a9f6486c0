// Recording a run and playing it back: a City level driven by key presses replays to the same coins,
// bus position and frame count; the recording's text, its errors and its version rule.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cmath>
#include <fstream>

#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Run_Recording.h"
#include "app/Runner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "platform/driver/Drive_Route.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TempDir.h"

namespace {

using app::Options;
using app::Runner;

// Length of one step in seconds, so loop limits such as 60 * 40 read as 40 seconds of frames.
constexpr double kFrame = 1.0 / 60.0;

// Gives an empty string when the file cannot be opened; the searches in the callers then fail the
// test.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Taps the one active button bound to operation, between frames, as a player would.
bool Tap(engine::World& world, std::string_view operation) {
  // The first match that can be pressed is clicked and its result returned. A button that is bound
  // but not yet interactable is passed over.
  for (engine::ui::Button* b : world.FindComponents<engine::ui::Button>())
    if (b->IsBoundTo(operation) && b->IsInteractable()) return b->Click();
  // No such button yet is an ordinary answer, so callers can ask again frame after frame until one
  // appears.
  return false;
}

// A player at the keyboard: holds the arrow keys to keep the bus on the level's route, at a walking
// pace, the way a person steers by eye (no built-in driver).
class Key_Player {
 public:
  // Called once a frame: finds the nearest route point, looks ahead along the route from it, and
  // turns the angle to that point into held arrow keys.
  void Keys(engine::World& world) {
    engine::Input& in = engine::Input::Of(world);
    platform::VehicleController* bus = platform::VehicleController::Active(world);
    platform::driver::Drive_Route* route = platform::driver::Drive_Route::Active(world);
    // With no bus, or a route too short to have a direction, the keys are released so that none
    // stays held from an earlier frame.
    if (!bus || !route || route->path.size() < 2) return Hold(in, {});
    const engine::Vec3 p = bus->Object().Position();
    const engine::Vec3 f = bus->Object().Forward();
    // The route point some 14 m on from the nearest one.
    std::size_t nearest = 0;
    // Distances are on the ground: route points are pairs of x and z, and height is ignored.
    float best = 1e30f;
    for (std::size_t i = 0; i < route->path.size(); ++i) {
      const float d = glm::distance(route->path[i], engine::Vec2(p.x, p.z));
      if (d < best) best = d, nearest = i;
    }
    // Adds up segment lengths until 14 m are passed or the route ends. With points 5 m apart the
    // sums are 5, 10 and 15, so the target is three points on; near the end it is the last point.
    std::size_t target = nearest;
    float along = 0;
    while (target + 1 < route->path.size() && along < 14) {
      along += glm::distance(route->path[target], route->path[target + 1]);
      ++target;
    }
    // The y of this pair is world z, which is why it is paired with f.z below.
    const engine::Vec2 to = route->path[target] - engine::Vec2(p.x, p.z);
    // Facing +z with the point at x = 1, this is 1 * 1 - 0 = 1, so the point is to the right.
    const float cross = f.z * to.x - f.x * to.y;  // > 0: the point is to the right
    // atan2 keeps the sign and also tells ahead from behind, so a point behind the bus still gives
    // a large angle and a turn.
    const float angle = std::atan2(cross, f.x * to.x + f.z * to.y);
    std::vector<std::string> keys;
    // There is no brake key: above this speed the bus just coasts until it is slow enough again.
    if (bus->Speed() < 7) keys.push_back("up");
    // Within 0.06 radians, about 3.4 degrees, neither key is held, which keeps the steering from
    // flipping from side to side on a straight.
    if (angle > 0.06f) keys.push_back("right");
    if (angle < -0.06f) keys.push_back("left");
    Hold(in, keys);
  }
  // Sends only the changes: a key already held is not pressed again, and one that is up is not
  // released. An empty list lets go of all three.
  void Hold(engine::Input& in, const std::vector<std::string>& keys) {
    for (const char* k : {"up", "left", "right"}) {
      const bool want = std::find(keys.begin(), keys.end(), k) != keys.end();
      if (want && !in.GetKey(k)) in.PressKey(k);
      if (!want && in.GetKey(k)) in.ReleaseKey(k);
    }
  }
};

struct Run_End {
  std::int32_t coins = 0;
  engine::Vec3 bus{0, 0, 0};
  std::uint64_t frames = 0;
};

// Without an active bus the position stays at zero, so two runs that both lack one compare equal
// on it.
Run_End EndOf(engine::World& world) {
  Run_End e;
  e.coins = world.store().GetInt("Bus_Coins");
  if (platform::VehicleController* bus = platform::VehicleController::Active(world))
    e.bus = bus->Object().Position();
  e.frames = world.time().frameCount;
  return e;
}

Options Headless(const testsupport::TempDir& dir) {
  Options o;
  o.headless = true;
  o.dataDir = (dir / "data").string();
  return o;
}

TEST(Replay, ACityLevelDrivenByKeysReplaysToTheSameCoinsBusPositionAndFrames) {
  engine::Log::SetEcho(false);
  testsupport::TempDir dir("replay");
  const std::string file = (dir / "run.busrec").string();
  // Declared outside the block so that it outlives the recording runner, which is destroyed before
  // the replay starts.
  Run_End recorded;
  {
    Options o = Headless(dir);
    o.scene = "Bus_GamePlay_City";
    o.level = 1;
    o.bus = 2;
    o.seed = 11;
    o.record = file;
    Runner run(o);
    ASSERT_EQ(run.Prepare(), app::kExitOk);
    engine::World& w = run.world();
    Key_Player player;
    auto step = [&](int frames, bool drive) {
      for (int i = 0; i < frames; ++i) {
        engine::Input& in = engine::Input::Of(w);
        // A press counts as new for one frame, so BeginFrame comes first, then the keys, then the
        // step that reads them.
        in.BeginFrame();
        if (drive) player.Keys(w);
        run.StepWorld(kFrame);
      }
    };
    // The tap is tried before each step and ends the loop when it succeeds; after 2400 frames the
    // loop gives up.
    for (int i = 0; i < 60 * 40 && !Tap(w, "SOn"); ++i) step(1, false);
    ASSERT_TRUE(Tap(w, "Engine_Powerup"));
    step(80, false);
    ASSERT_TRUE(Tap(w, "Seatbelt_Lock"));
    // Taken before driving, so coins already in the store do not count towards the checkpoints.
    const std::int32_t before = w.store().GetInt("Bus_Coins");
    // Until two checkpoints have paid (or two minutes have gone).
    for (int i = 0; i < 60 * 120 && w.store().GetInt("Bus_Coins") < before + 60; ++i) step(1, true);
    EXPECT_GE(w.store().GetInt("Bus_Coins"), before + 60) << "the keys never reached a checkpoint";
    // Lets go of the keys, so the recording also holds their release and 90 frames without the
    // player.
    player.Hold(engine::Input::Of(w), {});
    step(90, false);
    run.FinishRun();
    // Read after FinishRun, as the replay's is read after Run, so both describe a finished run.
    recorded = EndOf(w);
  }
  const std::string text = ReadAll(file);
  EXPECT_NE(text.find("input 0 0 0"), std::string::npos);
  EXPECT_NE(text.find("\"up\""), std::string::npos);  // the keys are in it
  // No built-in driver was started, so the coins were earned by the keys alone.
  EXPECT_EQ(text.find("drive-begin"), std::string::npos);

  Options o = Headless(dir);
  // Scene, level, bus and seed are not set here; the replay has to take them from the recording.
  o.replay = file;
  Runner replay(o);
  testing::internal::CaptureStdout();
  const int status = replay.Run();
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, app::kExitOk) << said;
  EXPECT_NE(said.find("replay matched"), std::string::npos) << said;
  const Run_End replayed = EndOf(replay.world());
  EXPECT_EQ(replayed.frames, recorded.frames);
  EXPECT_EQ(replayed.coins, recorded.coins);
  // Frames and coins must agree exactly, while the position may differ by less than a millimetre.
  EXPECT_LT(glm::distance(replayed.bus, recorded.bus), 0.001f);
  // The replay played on a store of its own: the recorded run's data directory is as it left it.
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "replays"));
}

}  // namespace

namespace {

// A short recorded run (a City level from its start for a few seconds, with taps), as text.
std::string Short_Recording(const testsupport::TempDir& dir) {
  const std::string file = (dir / "short.busrec").string();
  Options o = Headless(dir);
  o.scene = "Bus_GamePlay_City";
  o.seed = 3;
  o.record = file;
  Runner run(o);
  // EXPECT and not ASSERT, since a failing ASSERT returns without a value and does not compile in
  // a function that returns a string.
  EXPECT_EQ(run.Prepare(), app::kExitOk);
  engine::World& w = run.world();
  for (int i = 0; i < 60 * 40 && !Tap(w, "SOn"); ++i) {
    engine::Input::Of(w).BeginFrame();
    run.StepWorld(kFrame);
  }
  EXPECT_TRUE(Tap(w, "Engine_Powerup"));
  for (int i = 0; i < 400; ++i) {
    engine::Input& in = engine::Input::Of(w);
    in.BeginFrame();
    // Pressed once and never released, so the key stays held for the last 300 of the 400 frames.
    if (i == 100) in.PressKey("up");
    run.StepWorld(kFrame);
  }
  // The runner is still alive when the file is read, so the text must be complete once this
  // returns.
  run.FinishRun();
  return ReadAll(file);
}

struct Replayed {
  // Stays at -1 until Run has returned.
  int status = -1;
  std::string out, err;
};

// Plays text as a recording and gathers the exit status and both output streams. The file is
// overwritten on each call and closed before the runner opens it, so one test can try several
// texts in the same directory.
Replayed ReplayText(const testsupport::TempDir& dir, const std::string& text) {
  const std::filesystem::path file = dir / "edited.busrec";
  std::ofstream(file, std::ios::trunc) << text;
  Options o = Headless(dir);
  o.replay = file.string();
  Runner replay(o);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Replayed r;
  r.status = replay.Run();
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

// Changes the first match only. A missing one fails the test but hands the text back unchanged,
// because replace would throw on npos.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(Replay, ARecordingOfAnotherReplayVersionIsRefusedWithAClearMessage) {
  engine::Log::SetEcho(false);
  testsupport::TempDir dir("replay-version");
  const std::string text = Short_Recording(dir);
  // The newline is part of the pattern, so a version matches as a whole number and not as the
  // start of a longer one.
  const std::string current = fmt::format("replay-version {}\n", app::kReplayVersion);
  // One version older and one newer: both are refused, since the rule is equality and not a
  // minimum.
  for (int other : {app::kReplayVersion - 1, app::kReplayVersion + 1}) {
    const Replayed r = ReplayText(dir, Replaced(text, current, fmt::format("replay-version {}\n", other)));
    EXPECT_EQ(r.status, app::kExitUsage);
    EXPECT_NE(r.err.find(fmt::format("whose replays are version {}", other)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("replay it with the build that made it"), std::string::npos) << r.err;
  }
  // The same version plays.
  EXPECT_EQ(ReplayText(dir, text).status, app::kExitOk);
}

TEST(Replay, ACutShortRecordingPlaysAsFarAsItGoesAndSaysSo) {
  engine::Log::SetEcho(false);
  testsupport::TempDir dir("replay-cut");
  const std::string text = Short_Recording(dir);
  // Cut in the middle of a line, well into the frames: a run that died there.
  const std::size_t cut = text.rfind("frame ", text.size() / 2) + 3;
  // The text ends three characters into a "frame " line, so its last line is just "fra". The
  // frames before it still play, but the missing end makes the result a usage error.
  const Replayed r = ReplayText(dir, text.substr(0, cut));
  EXPECT_EQ(r.status, app::kExitUsage);
  EXPECT_NE(r.out.find("the recording stops after frame"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("without its end"), std::string::npos) << r.out;
}

TEST(Replay, ARunThatGoesAnotherWayIsCaughtAtTheNextCheck) {
  engine::Log::SetEcho(false);
  testsupport::TempDir dir("replay-astray");
  const std::string text = Short_Recording(dir);
  // The engine never started: the level goes another way from there.
  const std::size_t at = text.find("Engine_Powerup\"\n");
  ASSERT_NE(at, std::string::npos);
  // Steps back from the button's name to the start of its event line.
  const std::size_t begin = text.rfind("event ", at);
  std::string edited = text;
  // The 16 covers Engine_Powerup with its closing quote and newline, so the whole line goes and
  // the rest still parses.
  edited.erase(begin, at + 16 - begin);
  const Replayed r = ReplayText(dir, edited);
  // A failure and not a usage error: the recording reads correctly, but the run no longer follows
  // it.
  EXPECT_EQ(r.status, app::kExitFailed) << r.out << r.err;
  EXPECT_NE(r.out.find("replay diverged at frame"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the state differs from the recorded run's (it last matched at frame"),
            std::string::npos)
      << r.out;
}

TEST(RecordingFile, BadFilesAreRefusedNamingTheLineAndTheFault) {
  const std::string header =
      "busline-recording 1\nreplay-version 1\nbuild \"b\"\nseed 1\ndt 0.02\nclock 0\nram-mb 4096\nstart\n";
  struct Case {
    std::string text;
    std::string says;
  };
  // Each text is matched on a fragment of its message. The input case has ten values after the
  // word, one too few; the check case claims frame 5 when a single frame line came before it.
  const std::vector<Case> cases{
      {"", "not a busline recording (it is empty)"},
      {"hello\n", "not a busline recording"},
      {"busline-recording 2\n", "format 2; this build reads format 1 only"},
      {"busline-recording 1\nseed 1\nstart\n", "the header has no replay-version line"},
      {"busline-recording 1\nreplay-version 1\nseed x\n", "line 3: 'x' is not a whole number"},
      {"busline-recording 1\nreplay-version 1\n", "stops in its header"},
      {header + "frame -1\n", "line 9: a frame of -1 s"},
      {header + "event \"tap\" 1\n", "line 9: event takes"},
      {header + "input 0 0 0 1 2 3 4 \"\" \"\" \"\"\n", "line 9: input takes 11 values, not 10"},
      {header + "frame 0.02\nanswer \"banner\" \"u\" maybe\n", "line 10: an answer is filled, null or error"},
      {header + "frame 0.02\ncheck 5 00ff\n", "line 10: a check of frame 5 after frame 1"},
      {header + "jump 3\n", "line 9: 'jump' is not a line of a recording"},
      {header + "event \"tap\" 1 2 \"unclosed\n", "a string is not closed"},
      {header + "frames 0 0.02\n", "a frame count out of range"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseRecording(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n -> " << error;
  }
  // What the writer writes reads back.
  app::Recorded_Answer answer{"rewarded", "ca-app-pub-1/2", {}};
  // Quotes and a newline inside a message have to be escaped, because a recording is read line by
  // line.
  answer.answer.error = platform::ads::AdError{platform::ads::AdErrorCode::NoFill, "No \"fill\"\n", "d"};
  engine::Journal_Entry tap{"set-text", 42, 3, "Ayla \"A\"", {1.5, -2}, "Canvas/Name"};
  // The event stands before the frame line it belongs to and the answer after it, and both are
  // expected in frames[0]. The second frame line stands for three equal frames, so two entries
  // make 1 + 3 = 4 frames, as the final line says.
  const std::string text = header + app::EventLine(tap) + app::FrameLine(1, 0.25) + app::AnswerLine(answer) +
                           app::FrameLine(3, 1.0 / 60) +
                           "end quit\nfinal frames 4\nfinal scene 2 \"X\"\nfinal state 0a\n";
  std::string error;
  const std::optional<app::Recording> r = app::ParseRecording(text, &error);
  ASSERT_TRUE(r) << error;
  ASSERT_EQ(r->frames.size(), 2u);
  EXPECT_EQ(r->frameCount, 4u);
  const engine::Journal_Entry& e = r->frames[0].events.at(0);
  EXPECT_EQ(e.kind, "set-text");
  EXPECT_EQ(e.object, 42u);
  EXPECT_EQ(e.text, "Ayla \"A\"");
  EXPECT_EQ(e.values, (std::vector<double>{1.5, -2}));
  EXPECT_EQ(r->frames[0].answers.at(0).answer.error->Message, "No \"fill\"\n");
  // Compared exactly: the writer has to keep enough digits for the same double to come back, or
  // replayed steps would differ in length.
  EXPECT_EQ(r->frames[1].dt, 1.0 / 60);
  EXPECT_EQ(r->frames[1].count, 3u);
  ASSERT_TRUE(r->end);
  // The state is written in hexadecimal, so 0a reads as 10.
  EXPECT_EQ(r->end->state, 0x0au);
}

}  // namespace
