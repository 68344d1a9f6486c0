// The script runner against a small hand-built world: tap rules, waits and their limits, expect
// messages, marks, the store conditions and relaunch with and without a flush.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/AutoPlay.h"
#include "app/ScriptRunner.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/vehicle/BusBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestWorld.h"
#include "world/Traffic_Cars_Controls.h"

using namespace app;
using testing_support::FreshTempDir;
using testing_support::kFrame;

namespace {

// Shows its object's child "Late" after a delay of scaled time.
class ShowLater : public engine::Component {
 public:
  // Compared with scaled game time, so a time scale below 1 puts the moment off. Tests that watch
  // "Late" count on this default of 1.0, which is 60 frames at 1/60 s.
  double after = 1.0;
  engine::Ref<engine::GameObject> target;
  void Update() override {
    // The target is checked first because one wait case destroys "Late" at 0.25 s, before the
    // delay is up. Once the delay has passed, SetActive is called again in each later frame.
    if (target && GetWorld().time().time >= after) target->SetActive(true);
  }
};

// Runs an action on its World once, when scaled time reaches `at`.
class AtTime : public engine::Component {
 public:
  // Falls inside the 1 s limit of the waits that use it and before "Late" comes up at 1.0 s, so
  // the change lands while the runner is waiting.
  double at = 0.25;
  std::function<void(engine::World&)> action;
  void Update() override {
    // An empty action means either that none was set or that it has already run. Calling an empty
    // std::function would throw, so both cases leave here.
    if (!action || GetWorld().time().time < at) return;
    // The action is moved to a local and the member is cleared before the call, so it cannot run a
    // second time. The clearing is needed because a moved-from std::function is not guaranteed to
    // be empty.
    auto once = std::move(action);
    action = nullptr;
    once(GetWorld());
  }
};

// Remembers the "Mouse X" axis and whether the pointer was held, each frame.
class PointerProbe : public engine::Component {
 public:
  // Gets one entry per Update, in step with `held`, so index 0 is the first frame run and the size
  // shows how many frames the probe has seen.
  std::vector<float> mouseX;
  std::vector<bool> held;
  void Update() override {
    const engine::Input& input = engine::Input::Of(GetWorld());
    mouseX.push_back(input.GetAxis("Mouse X"));
    held.push_back(input.primaryHeld);
  }
};

// Remembers, each frame, whether the "up" key was held and whether it went down in that frame.
class KeyProbe : public engine::Component {
 public:
  // The two lists share an index. A key held for three frames gives three true entries in `held`
  // but one in `down`.
  std::vector<bool> held, down;
  void Update() override {
    const engine::Input& input = engine::Input::Of(GetWorld());
    held.push_back(input.GetKey("up"));
    down.push_back(input.GetKeyDown("up"));
  }
};

// avatar starts at -1 because 0 is a real argument of Select_Avatar. The scene's callbacks keep a
// reference to this object, so it must stay at the same address for as long as the world may call
// them.
struct Counters {
  int engine = 0, twice = 0, pedalDown = 0, pedalUp = 0, typed = 0, avatar = -1;
};

// A small scene: buttons bound to operations, a label, a form and a pedal.
void BuildScene(engine::World& world, Counters& n) {
  using namespace engine::ui;
  engine::World::BuildBatch batch(world);
  engine::GameObject& canvas = world.CreateObject("Canvas");

  // The object name and the operation name differ on purpose: "click Power_Button" finds this
  // button by name, "click Engine_Powerup()" by what is bound to it.
  auto& power = world.CreateObject("Power_Button", &canvas).AddComponent<Button>();
  power.Bind("Engine_Powerup", [&n] { ++n.engine; });

  // Only the panel's own flag is switched off. Seatbelt keeps its own flag on and is inactive
  // through its parent, which the messages and the dump have to tell apart.
  engine::GameObject& hidden = world.CreateObject("Hidden_Panel", &canvas);
  hidden.SetActive(false);
  world.CreateObject("Seatbelt", &hidden).AddComponent<Button>().Bind("Seatbelt_Lock", [] {});

  // Active but not interactable, so a tap is refused for a different reason than on the hidden
  // button.
  auto& locked = world.CreateObject("Locked", &canvas).AddComponent<Button>();
  locked.interactable = false;
  locked.Bind("Locked_Op", [] {});

  // Two active buttons share one operation, which makes "click Twice()" ambiguous. The counter
  // would show it if either were tapped.
  for (const char* name : {"Twice_A", "Twice_B"})
    world.CreateObject(name, &canvas).AddComponent<Button>().Bind("Twice", [&n] { ++n.twice; });

  world.CreateObject("Coins_Text", &canvas).AddComponent<Text>("1100 coins");

  // Buttons bound to one operation with an integer argument each.
  for (int i = 0; i < 2; ++i)
    world.CreateObject("Avatar_Image[" + std::to_string(i) + "]", &canvas)
        .AddComponent<Button>()
        .Bind(BindingWith("Select_Avatar", i), [&n, i] { n.avatar = i; });

  // Counts change events, not characters: typing "Ann Lee" with one command must raise this by 1.
  auto& field = world.CreateObject("Name_Field", &canvas).AddComponent<InputField>();
  field.onValueChanged.AddListener([&n](const std::string&) { ++n.typed; });

  engine::GameObject& group = world.CreateObject("Gender_Group", &canvas);
  auto& toggleGroup = group.AddComponent<ToggleGroup>();
  for (const char* name : {"Male", "Female"})
    world.CreateObject(name, &group).AddComponent<Toggle>().SetGroup(&toggleGroup);

  // Range 0 to 1, starting at 1. The binding gives the slider an operation name although it takes
  // no tap, which lets the tests ask for it with click and toggle and see it refused.
  world.CreateObject("Volume_Slider", &canvas).AddComponent<Slider>(0.0f, 1.0f, 1.0f).AddBinding("Volume");

  // Only the pointer-down entry is given an operation name. "release Brake_Down()" therefore finds
  // the relay through its down entry and then fires the up entry.
  auto& pedal = world.CreateObject("Brake_Pedal", &canvas).AddComponent<PointerClickRelay>();
  pedal.AddEntry(
      PointerEventKind::PointerDown, [&n] { ++n.pedalDown; }, "Brake_Down");
  pedal.AddEntry(PointerEventKind::PointerUp, [&n] { ++n.pedalUp; });

  engine::GameObject& late = world.CreateObject("Late", &canvas);
  late.SetActive(false);
  // The timer sits on a root object of its own, outside Canvas. The re-parenting case also uses
  // "Timer" as the new parent of Coins_Text.
  auto& show = world.CreateObject("Timer").AddComponent<ShowLater>();
  show.target = &late;
  // Has no control on it, so it also serves as the object for which an "interactable" condition
  // finds nothing to ask.
  world.CreateObject("Probe").AddComponent<PointerProbe>();
  world.CreateObject("Keys").AddComponent<KeyProbe>();
}

// A test may call Run several times. The world, its store, the counters and frames_ carry over
// from one call to the next, while the script and the output are replaced.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is made once per test and used again by NewWorld, so what was flushed to disk
    // can be read after a relaunch.
    dataDir_ = FreshTempDir("script-runner");
    NewWorld();
  }

  // Replaces the world and builds the scene again. Pointers and references into the old world are
  // dead afterwards and have to be looked up anew. The frame count is left alone, so a test that
  // measures frames sets it to zero itself.
  void NewWorld() {
    engine::WorldDef def;
    def.dataDir = dataDir_;
    // The new world is constructed before the assignment destroys the old one, so anything it
    // should read from disk must have been flushed before this line.
    world_ = std::make_unique<testing_support::TestWorld>(def);
    // Assigned in place, which keeps the address the scene's callbacks capture, and done before
    // BuildScene so that the counts start from a clean state.
    counters_ = Counters{};
    BuildScene(**world_, counters_);
  }

  // Runs script text; returns the exit status, with the output in out_.
  int Run(const std::string& text) {
    script_ = ParseScript(text);
    // A parse error is reported with its first reason and the run goes on. The fatal ASSERT macros
    // cannot be used here, since they need a function that returns void.
    EXPECT_TRUE(script_.errors.empty()) << (script_.errors.empty() ? "" : script_.errors[0].reason);
    ScriptHost host;
    // Looks the world up on each call. A reference captured once would dangle after a relaunch has
    // replaced world_.
    host.world = [this]() -> engine::World& { return world_->world(); };
    host.frameStep = kFrame;
    host.beginInput = [this] { engine::Input::Of(world_->world()).BeginFrame(); };
    // Each frame the runner asks for is counted here, so frames_ times kFrame is the game's real
    // time spent, also across several runs and relaunches.
    host.runFrame = [this] {
      world_->world().RunFrame(kFrame);
      ++frames_;
    };
    // Stands in for a process restart: the flush must come first, while the old store still
    // exists, and a crash skips it so that unflushed values are lost. The same runner then goes on
    // with the new world; the resume point is only kept for the tests to look at.
    host.relaunch = [this](bool crash, const ResumePoint& point) {
      if (!crash) world_->world().store().Flush();
      resumed_ = point;
      NewWorld();
      return Outcome::Ok();
    };
    // Emptied for each run, so Printed sees the output of the latest script and not that of an
    // earlier one.
    out_.str("");
    ScriptRunner runner(std::move(host), script_, out_);
    return runner.Run();
  }

  // A plain substring search. Expected texts may stop early, as "held at 1.0" does, to leave out
  // digits or details that do not matter.
  bool Printed(const std::string& text) const { return out_.str().find(text) != std::string::npos; }
  engine::World& world() { return world_->world(); }

  std::filesystem::path dataDir_;
  std::unique_ptr<testing_support::TestWorld> world_;
  Counters counters_;
  Script script_;
  std::ostringstream out_;
  // Neither Run nor NewWorld resets this.
  int frames_ = 0;
  std::optional<ResumePoint> resumed_;
};

TEST_F(ScriptRunnerTest, EachCommandIsPrintedAndTheLastLineCountsExpects) {
  EXPECT_EQ(Run("# tap it\nclick Power_Button\nexpect Coins_Text text \"1100 coins\"\n"), 0);
  EXPECT_EQ(counters_.engine, 1);
  EXPECT_EQ(out_.str(),
            "2 click Power_Button\n3 expect Coins_Text text \"1100 coins\"\n1 passed, 0 failed\n");
}

TEST_F(ScriptRunnerTest, ClickRules) {
  struct Case {
    std::string line;
    std::string failure;  // empty: the tap is taken
  };
  const std::vector<Case> cases = {
      {"click Power_Button", ""},
      {"click Engine_Powerup()", ""},
      {"click Seatbelt", "Seatbelt is inactive (parent Hidden_Panel is inactive)"},
      {"click Seatbelt_Lock()",
       "no active button is bound to Seatbelt_Lock (inactive: Canvas/Hidden_Panel/Seatbelt)"},
      {"click Locked", "Locked is not interactable"},
      {"click Locked_Op()", "Canvas/Locked (bound to Locked_Op) is not interactable"},
      {"click Twice()", "2 active buttons are bound to Twice: Canvas/Twice_A, Canvas/Twice_B"},
      {"click Nobody()", "no button is bound to Nobody"},
      {"click Ghost", "no object named Ghost"},
      {"click Coins_Text", "Coins_Text has no button, toggle or pointer-click relay"},
      {"click Brake_Down()", ""},
      {"click Male", ""},
      {"click Select_Avatar(1)", ""},
      {"click Select_Avatar(7)", "no button is bound to Select_Avatar(7)"},
      {"click Select_Avatar()", "no button is bound to Select_Avatar"},
      // A control bound to the operation that takes no tap is refused, not tapped.
      {"click Volume()",
       "Canvas/Volume_Slider (bound to Volume) has no button, toggle or pointer-click relay"},
  };
  // The cases share one world and run in order. The counters checked after the loop therefore add
  // up over the whole table.
  for (const Case& c : cases) {
    const int status = Run(c.line + "\n");
    if (c.failure.empty()) {
      EXPECT_EQ(status, 0) << c.line << "\n" << out_.str();
    } else {
      EXPECT_EQ(status, 1) << c.line;
      EXPECT_TRUE(Printed("FAIL line 1: " + c.line + ": " + c.failure)) << out_.str();
      EXPECT_TRUE(Printed("script stopped at line 1"));
    }
  }
  EXPECT_EQ(counters_.engine, 2);  // by name and by operation; no refused tap reached it
  // Comes from "click Brake_Down()": a tap on a relay fires its pointer-down entry.
  EXPECT_EQ(counters_.pedalDown, 1);
  // The argument is part of the lookup. (1) reaches the second avatar button, while (7) and the
  // empty brackets match neither button and leave this value alone.
  EXPECT_EQ(counters_.avatar, 1);
}

TEST_F(ScriptRunnerTest, AFailedCommandStopsTheScript) {
  // A command that cannot be carried out ends the script, unlike an expect that fails. The third
  // line is neither run nor echoed, so the engine count stays at 1.
  EXPECT_EQ(Run("click Power_Button\nclick Locked\nclick Power_Button\n"), 1);
  EXPECT_EQ(counters_.engine, 1);
  EXPECT_FALSE(Printed("3 click"));
  // The totals count expects, so a refused click appears in neither number. Only the exit status
  // and the FAIL line show it.
  EXPECT_TRUE(Printed("0 passed, 0 failed"));
}

TEST_F(ScriptRunnerTest, FormControlsAndPedals) {
  EXPECT_EQ(Run("type Name_Field \"Ann Lee\"\n"
                "expect Name_Field text \"Ann Lee\"\n"
                "toggle Female on\n"
                "expect Female interactable true\n"
                "slide Volume_Slider 0.25\n"
                "press Brake_Pedal\n"
                "release Brake_Pedal\n"),
            0)
      << out_.str();
  // The whole text arrives as a single change event.
  EXPECT_EQ(counters_.typed, 1);
  EXPECT_EQ(counters_.pedalDown, 1);
  EXPECT_EQ(counters_.pedalUp, 1);
  auto* female = world().FindUnique("Female")->GetComponent<engine::ui::Toggle>();
  auto* male = world().FindUnique("Male")->GetComponent<engine::ui::Toggle>();
  EXPECT_TRUE(female->isOn());
  EXPECT_FALSE(male->isOn());
  EXPECT_FLOAT_EQ(world().FindUnique("Volume_Slider")->GetComponent<engine::ui::Slider>()->value(), 0.25f);

  // Every control command also finds its control by the operation bound to it.
  EXPECT_EQ(Run("slide Volume() 0.5\npress Brake_Down()\nrelease Brake_Down()\n"), 0) << out_.str();
  EXPECT_FLOAT_EQ(world().FindUnique("Volume_Slider")->GetComponent<engine::ui::Slider>()->value(), 0.5f);
  EXPECT_EQ(Run("slide Volume_Slider 1e300\n"), 0) << out_.str();  // beyond a float: clamped, not UB
  EXPECT_FLOAT_EQ(world().FindUnique("Volume_Slider")->GetComponent<engine::ui::Slider>()->value(), 1.0f);
  // The counters run on from the first script: one press and one release by name, then one of each
  // by operation, make 2.
  EXPECT_EQ(counters_.pedalDown, 2);
  EXPECT_EQ(counters_.pedalUp, 2);
  // The slider is found through its operation but has no toggle, so the command is refused with
  // the object's path in the message.
  EXPECT_EQ(Run("toggle Volume() on\n"), 1);
  EXPECT_TRUE(Printed("Canvas/Volume_Slider (bound to Volume) has no toggle")) << out_.str();

  // The group keeps one toggle on: a tap cannot switch the last one off.
  EXPECT_EQ(Run("toggle Female off\n"), 1);
  EXPECT_TRUE(Printed("Female stayed on"));
}

TEST_F(ScriptRunnerTest, WaitUntilAdvancesFramesUntilItHoldsOrTimesOut) {
  EXPECT_EQ(Run("wait-until Late active within 2\n"), 0) << out_.str();
  // "Late" comes up at 1.0 s, about 60 frames in. Two frames of slack allow for the order in which
  // the timer and the condition are looked at.
  EXPECT_NEAR(frames_ * kFrame, 1.0, 2 * kFrame);

  NewWorld();
  frames_ = 0;
  EXPECT_EQ(Run("wait-until Late active within 0.5\nexpect Late active\n"), 1);
  // 0.5 s at 1/60 s per frame is 30 frames; the wait gives up exactly there and not a frame later.
  EXPECT_EQ(frames_, 30);
  EXPECT_TRUE(
      Printed("FAIL line 1: wait-until Late active within 0.5: Late active did not hold within 0.5 s: "
              "found inactive (its own flag is off)"))
      << out_.str();
  // A wait that times out is a failed command, so the expect after it is not reached.
  EXPECT_FALSE(Printed("2 expect"));
}

TEST_F(ScriptRunnerTest, AWaitSeesNamesChangeUnderItAsAFreshLookupWould) {
  // A wait keeps the object it found between frames; whatever changes the names under it mid-wait
  // must give what a fresh lookup gives.
  struct Case {
    const char* name;
    std::function<void(engine::World&)> change;
    const char* script;
    int exit;
    const char* printed;
  };
  // The first two start with "Late" found and then lose it or make it ambiguous, so a kept object
  // must not be trusted blindly. The last two start with a name or path that matches nothing, so
  // an early miss must not be final either.
  const std::vector<Case> cases = {
      {"destroyed", [](engine::World& w) { w.Destroy(*w.FindUnique("Late")); },
       "wait-until Late active within 1\n", 1, "found no object named Late"},
      {"a second of the name", [](engine::World& w) { w.CreateObject("Late"); },
       "wait-until Late active within 1\n", 1, "found Late matches 2 objects"},
      {"renamed into the name", [](engine::World& w) { w.FindUnique("Coins_Text")->SetName("Ready"); },
       "wait-until Ready active within 1\nexpect Ready text \"1100 coins\"\n", 0, "1 passed, 0 failed"},
      {"re-parented away from the path",
       [](engine::World& w) { w.FindUnique("Coins_Text")->SetParent(w.FindUnique("Timer")); },
       "wait-until Timer/Coins_Text active within 1\nexpect Timer/Coins_Text text \"1100 coins\"\n", 0,
       "1 passed, 0 failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    frames_ = 0;
    // Each case needs a fresh world, because the action changes names for good. It fires at 0.25
    // s, about 15 frames into the wait.
    auto& at = world().CreateObject("Changer").AddComponent<AtTime>();
    at.action = c.change;
    EXPECT_EQ(Run(c.script), c.exit) << out_.str();
    EXPECT_TRUE(Printed(c.printed)) << out_.str();
  }
}

TEST_F(ScriptRunnerTest, WaitsCountRealFrameTime) {
  world().time().timeScale = 0;  // real time goes on at a time scale of 0
  EXPECT_EQ(Run("wait 0.5\nwait-frames 3\n"), 0);
  // 0.5 s is 30 frames, plus the 3 asked for by number. Had the wait used scaled time it would not
  // have ended.
  EXPECT_EQ(frames_, 33);
  // A wait no run could finish is refused at once (its frame count would not fit a counter).
  EXPECT_EQ(Run("wait 1e300\n"), 1);
  EXPECT_TRUE(Printed("FAIL line 1: wait 1e300: 1e+300 s is too long a wait")) << out_.str();
  // Unchanged from the run before: the oversized wait was refused without running a frame.
  EXPECT_EQ(frames_, 33);
}

TEST_F(ScriptRunnerTest, AFailedExpectNamesTheConditionAndWhatWasFoundAndGoesOn) {
  EXPECT_EQ(Run("expect Late active\n"
                "expect Coins_Text text \"0 coins\"\n"
                "expect Coins_Text text~ \"coins\"\n"
                "expect not Ghost active\n"
                "expect Probe interactable true\n"),
            1);
  // The message of a failed expect starts with the condition itself, without the word "expect",
  // whereas a failed command is quoted whole.
  EXPECT_TRUE(Printed("FAIL line 1: Late active: found inactive (its own flag is off)\n"));
  EXPECT_TRUE(Printed("FAIL line 2: Coins_Text text \"0 coins\": found \"1100 coins\"\n"));
  // A condition on a missing object fails, and so does its `not`: a misspelt name never passes.
  EXPECT_TRUE(Printed("FAIL line 4: not Ghost active: found no object named Ghost\n"));
  EXPECT_TRUE(Printed(
      "FAIL line 5: Probe interactable true: found no button, toggle, slider or input field on Probe"));
  EXPECT_TRUE(Printed("1 passed, 4 failed\n"));
}

TEST_F(ScriptRunnerTest, DragPointerHoldsThePointerForTheNextFrame) {
  // The drag runs no frame of its own. It takes effect in the first of the three frames that
  // follow, so the probe holds three entries and not four.
  EXPECT_EQ(Run("drag-pointer 4\nwait-frames 3\n"), 0);
  auto* probe = world().FindUnique("Probe")->GetComponent<PointerProbe>();
  EXPECT_EQ(probe->mouseX, (std::vector<float>{4, 0, 0}));
  EXPECT_EQ(probe->held, (std::vector<bool>{true, false, false}));
}

TEST_F(ScriptRunnerTest, PrefMarksAndStoreConditions) {
  EXPECT_EQ(Run("set pref int Bus_Coins 100\n"
                "mark pref Bus_Coins\n"
                "expect pref int Bus_Coins +0\n"
                "expect disk int Bus_Coins 100\n"
                "expect pref int Bus_Coins +5\n"
                "expect pref int Missing_Key +0\n"
                "expect pref absent Gender\n"
                "expect disk string Bus_Coins \"100\"\n"
                "set pref string User_Name \"Ann\"\n"
                "expect pref int User_Name 5\n"
                "expect pref string Bus_Coins \"100\"\n"
                "expect pref string Gender \"Male\"\n"),
            1);
  EXPECT_TRUE(Printed("FAIL line 5: pref int Bus_Coins +5: found 100 (marked 100, so +0)"));
  EXPECT_TRUE(Printed("FAIL line 6: pref int Missing_Key +0: found no earlier mark pref Missing_Key"));
  EXPECT_TRUE(Printed("FAIL line 8: disk string Bus_Coins \"100\": found the integer 100 on disk"));
  // A value of the other type reads as the default, and the message says what is really stored.
  EXPECT_TRUE(Printed("FAIL line 10: pref int User_Name 5: found the string \"Ann\" (reads 0)"));
  EXPECT_TRUE(Printed("FAIL line 11: pref string Bus_Coins \"100\": found the integer 100 (reads \"\")"));
  // The reading is the same empty text as for a value of the wrong type; the words in brackets
  // tell a missing key from one that holds an integer.
  EXPECT_TRUE(Printed("FAIL line 12: pref string Gender \"Male\": found \"\" (absent)"));
  EXPECT_TRUE(Printed("3 passed, 6 failed")) << out_.str();
}

// Stored integers are shown exactly, whatever their size.
TEST_F(ScriptRunnerTest, FailedStoreConditionsShowWholeIntegers) {
  // 2147483647 is the largest 32-bit integer. Printed as a double with a stream's default six
  // digits it would read 2.14748e+09, so a wrong path through floating point would show in these
  // messages.
  EXPECT_EQ(Run("set pref int Bus_Coins 2147483647\n"
                "set pref int CurrentDay -1234567\n"
                "expect pref int Bus_Coins 5\n"
                "expect disk int Bus_Coins 5\n"
                "expect disk int CurrentDay 5\n"),
            1);
  EXPECT_TRUE(Printed("FAIL line 3: pref int Bus_Coins 5: found 2147483647\n")) << out_.str();
  EXPECT_TRUE(Printed("FAIL line 4: disk int Bus_Coins 5: found 2147483647\n")) << out_.str();
  EXPECT_TRUE(Printed("FAIL line 5: disk int CurrentDay 5: found -1234567\n")) << out_.str();
}

TEST_F(ScriptRunnerTest, UnflushedValuesAreOnlyInMemoryUntilAFlush) {
  // Writes to the store directly, which changes the value in memory only. "set pref" would also
  // have put it on disk.
  world().store().SetInt("Bus_Coins", 30);
  EXPECT_EQ(Run("expect pref int Bus_Coins 30\nexpect disk absent Bus_Coins\n"), 0) << out_.str();
}

TEST_F(ScriptRunnerTest, RelaunchFlushesUnlessItCrashes) {
  world().store().SetInt("Bus_Coins", 30);
  EXPECT_EQ(Run("relaunch crash\nexpect pref absent Bus_Coins\n"), 0) << out_.str();

  // The relaunch above replaced the world, so this goes through world() again and reaches the new
  // store.
  world().store().SetInt("Bus_Coins", 40);
  EXPECT_EQ(
      Run("mark pref Bus_Coins\nrelaunch\nexpect pref int Bus_Coins 40\nexpect pref int Bus_Coins +0\n"), 0)
      << out_.str();
  ASSERT_TRUE(resumed_.has_value());
  EXPECT_EQ(resumed_->nextLine, 3);
  EXPECT_EQ(resumed_->memory.prefMarks.at("Bus_Coins"), 40);
}

TEST_F(ScriptRunnerTest, TheRunnerPicksUpAtTheResumePoint) {
  ResumePoint point;
  point.nextLine = 3;
  point.passed = 2;
  point.failed = 1;
  script_ = ParseScript("click Power_Button\nrelaunch\nexpect Coins_Text text~ \"coins\"\n");
  ScriptHost host;
  host.world = [this]() -> engine::World& { return world_->world(); };
  host.runFrame = [this] { world_->world().RunFrame(kFrame); };
  ScriptRunner runner(std::move(host), script_, out_, point);
  EXPECT_EQ(runner.Run(), 1);  // the failure carried over still fails the run
  EXPECT_EQ(counters_.engine, 0);
  // The first two lines are neither run nor echoed, line numbers still count from the top of the
  // script, and the new pass is added to the two carried over.
  EXPECT_EQ(out_.str(), "3 expect Coins_Text text~ \"coins\"\n3 passed, 1 failed\n");
}

TEST_F(ScriptRunnerTest, ResumePointsRoundTrip) {
  ResumePoint p;
  p.nextLine = 12;
  p.passed = 3;
  p.failed = 1;
  p.memory.prefMarks["Bus_Coins"] = -50;
  p.memory.adMarks["banner"] = 2;
  p.memory.adRequestsBefore["app-open"] = 1;
  p.clockEpochSeconds = 1.8e9;
  p.ramMb = 1024;
  p.online = false;
  // Contains commas and equals signs, which must come back as they went in.
  p.adSettings = "fill=0,latency=0.5";
  p.logFd = 5;
  std::string error;
  const std::optional<ResumePoint> back = DecodeResumePoint(EncodeResumePoint(p), &error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->nextLine, 12);
  EXPECT_EQ(back->failed, 1);
  EXPECT_EQ(back->memory.prefMarks.at("Bus_Coins"), -50);
  EXPECT_EQ(back->memory.adRequestsBefore.at("app-open"), 1);
  // Compared exactly: 1.8e9 is a whole number that a double holds without rounding, so a text form
  // with too few digits would show up.
  EXPECT_EQ(back->clockEpochSeconds, 1.8e9);
  EXPECT_EQ(back->online, false);
  EXPECT_EQ(back->adSettings, p.adSettings);
  EXPECT_EQ(back->logFd, 5);
  // A text with fields left out is refused, not filled up with defaults.
  EXPECT_FALSE(DecodeResumePoint("{\"nextLine\": 1}", &error).has_value());
}

TEST_F(ScriptRunnerTest, SetCommandsReachTheWorld) {
  EXPECT_EQ(Run("set time-scale 0.5\n"
                "expect time-scale 0.5\n"
                "set online false\n"
                "set ram-mb 512\n"
                "set clock 2026-12-23T10:00:00\n"
                "set clock +2h\n"
                "set next-random-int 3\n"
                "log \"hello\"\n"),
            0)
      << out_.str();
  EXPECT_EQ(world().device().Reachability(), engine::NetworkReachability::NotReachable);
  EXPECT_EQ(world().device().SystemMemoryMb(), 512);
  // "+2h" moves on from the time set one line earlier: 10:00 becomes 12:00.
  EXPECT_EQ(world().clock().Now().ToIso(), "2026-12-23T12:00:00");
  // The value set by the script is what this call gives, in place of a random one.
  EXPECT_EQ(world().random().Range(0, 10), 3);
  // The command is echoed with its line number first, then the logged text stands on a line of its
  // own.
  EXPECT_TRUE(Printed("8 log \"hello\"\nhello\n"));
}

TEST_F(ScriptRunnerTest, LogConditionSeesLinesSinceTheStart) {
  // Logged before the script begins, so the condition must look at earlier lines too. A `not` can
  // pass here because a log condition names no object that could be missing.
  engine::Log::Info("the bus arrived at stop 2");
  EXPECT_EQ(Run("expect log~ \"arrived at stop\"\nexpect not log~ \"departed\"\n"), 0) << out_.str();
}

TEST_F(ScriptRunnerTest, DumpShowsTheTreeWithStates) {
  EXPECT_EQ(Run("dump Canvas\n"), 0);
  // Two spaces stand for one level below the dumped object, so the leading blanks in these texts
  // check the depth: Seatbelt, two levels down, has four.
  EXPECT_TRUE(Printed("  Power_Button [active]")) << out_.str();
  EXPECT_TRUE(Printed("Button bound=Engine_Powerup"));
  EXPECT_TRUE(Printed("  Hidden_Panel [inactive]"));
  EXPECT_TRUE(Printed("    Seatbelt [inactive: parent]"));
  EXPECT_TRUE(Printed("Text \"1100 coins\""));
  EXPECT_EQ(Run("dump Ghost\n"), 1);
}

TEST_F(ScriptRunnerTest, DriveHoldsInputsOnTheActiveBusUntilReleased) {
  // Run before a bus exists, to see the command refused. The bus is built only after this.
  EXPECT_EQ(Run("drive throttle 1\n"), 1);
  EXPECT_TRUE(Printed("no bus is being driven"));

  {
    engine::World::BuildBatch batch(world());
    engine::GameObject& ground = world().CreateObject("Ground");
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0, just below where the bus
    // starts.
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(engine::Vec3(200, 1, 200));
    platform::BuildBus(world(), "Bus", {.position = {0, 0.1f, 0}});
  }
  auto* bus = world().FindUnique("Bus")->GetComponent<platform::VehicleController>();
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(Run("drive throttle 0.5 steer -0.25\n"
                "wait-frames 2\n"
                "drive brake 1\n"
                "wait-frames 2\n"),
            0)
      << out_.str();
  // The second drive changed only the brake: the throttle and steer it left out are still held.
  EXPECT_FLOAT_EQ(bus->CurrentInput().throttle, 0.5f);
  EXPECT_FLOAT_EQ(bus->CurrentInput().steer, -0.25f);
  EXPECT_FLOAT_EQ(bus->CurrentInput().brake, 1.0f);

  // A separate script with a new runner, yet the release still clears what the earlier script left
  // on the bus.
  EXPECT_EQ(Run("drive release\nwait-frames 2\n"), 0);
  EXPECT_FLOAT_EQ(bus->CurrentInput().throttle, 0.0f);
}

TEST_F(ScriptRunnerTest, AutodriveHandsTheControlsToTheDriverUntilItArrives) {
  {
    engine::World::BuildBatch batch(world());
    engine::GameObject& ground = world().CreateObject("Ground");
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(engine::Vec3(200, 1, 200));
    platform::BuildBus(world(), "Bus", {.position = {0, 0.1f, 0}});
  }
  auto* bus = world().FindUnique("Bus")->GetComponent<platform::VehicleController>();
  // A stand-in driver: arrives after `arriveAfter` steps, or gives up on a tag it does not know.
  struct Log {
    int steps = 0, ends = 0, arriveAfter = 5;
    std::string tag;
    std::vector<float> throttleSeen;
  };
  // Shared, because the three callbacks registered on the world each keep a copy and the test
  // reads the same log afterwards.
  auto log = std::make_shared<Log>();
  // A World carries only the driver registered on it.
  EXPECT_EQ(Run("autodrive\n"), 1);
  EXPECT_TRUE(Printed("not available in this build: the built-in driver (autodrive)")) << out_.str();
  AutoDriver standIn{
      .begin =
          [log](engine::World&, std::string_view tag) {
            // The tag is copied into a string, since the view need not outlive this call.
            // Resetting the steps lets each autodrive start its count anew.
            log->tag = tag;
            log->steps = 0;
            return tag == "Nowhere" ? Outcome::Error("no volume tagged Nowhere") : Outcome::Ok();
          },
      .step =
          [log, bus](engine::World&, std::string* detail) {
            // Records what the bus is being given at the time of the step, which is how the test
            // sees that the script's own throttle was let go.
            log->throttleSeen.push_back(bus->CurrentInput().throttle);
            *detail = "on the way";
            // Never finishes, so the time limit has to end it. The detail set above is what the
            // time-out message shows in brackets.
            if (log->tag == "Stuck") return PlayStatus::Running;
            if (log->tag == "Lost") {
              *detail = "off the route";
              return PlayStatus::Failed;
            }
            // Counts before comparing, so with arriveAfter at 5 the fifth step reports Done.
            return ++log->steps >= log->arriveAfter ? PlayStatus::Done : PlayStatus::Running;
          },
      .end = [log](engine::World&) { ++log->ends; },
  };
  RegisterAutoDriver(world(), std::move(standIn));

  // A held throttle is let go when the driver takes over, and does not come back after it arrives.
  EXPECT_EQ(Run("drive throttle 1\nwait-frames 2\nautodrive\nwait-frames 2\n"), 0) << out_.str();
  ASSERT_GE(log->throttleSeen.size(), 3u);
  // Looks at the last step, not the first, which leaves the bus a few steps to take over the
  // released input.
  EXPECT_FLOAT_EQ(log->throttleSeen.back(), 0.0f);
  EXPECT_FLOAT_EQ(bus->CurrentInput().throttle, 0.0f);
  EXPECT_EQ(log->ends, 1);

  EXPECT_EQ(Run("autodrive to Lost\n"), 1);
  EXPECT_TRUE(Printed("FAIL line 1: autodrive to Lost: the driver gave up: off the route")) << out_.str();
  EXPECT_EQ(Run("autodrive to Nowhere\n"), 1);
  EXPECT_TRUE(Printed("no volume tagged Nowhere")) << out_.str();
  // Set to zero so that the frames checked below belong to the "Stuck" run alone. 600 s at 1/60 s
  // are 36000 frames.
  frames_ = 0;
  EXPECT_EQ(Run("autodrive to Stuck\n"), 1);
  EXPECT_TRUE(Printed("the bus did not reach a volume tagged Stuck within 600 s (on the way)")) << out_.str();
  EXPECT_NEAR(frames_ * kFrame, 600.0, 2 * kFrame);
  EXPECT_EQ(log->ends, 3);  // after arriving, giving up and the time limit; not when it could not begin
}

TEST_F(ScriptRunnerTest, RigidBodyConditions) {
  {
    engine::World::BuildBatch batch(world());
    auto& body = world().CreateObject("Crate").AddComponent<engine::Rigidbody>();
    body.drag = 100;
    body.isKinematic = true;
  }
  EXPECT_EQ(Run("expect Crate drag 100\n"
                "expect Crate kinematic true\n"
                "expect Crate drag 0.05\n"
                "expect Coins_Text kinematic false\n"),
            1);
  EXPECT_TRUE(Printed("FAIL line 3: Crate drag 0.05: found 100"));
  // An object without a body fails even "kinematic false": what is missing does not count as
  // false.
  EXPECT_TRUE(Printed("FAIL line 4: Coins_Text kinematic false: found no rigid body on Coins_Text"));
  EXPECT_TRUE(Printed("2 passed, 2 failed"));
}

TEST_F(ScriptRunnerTest, OwnActiveFlagAndTrafficCarConditions) {
  // Declared outside the block so that the flags can be set after the build batch has ended.
  Traffic_Cars_Controls* car = nullptr;
  {
    engine::World::BuildBatch batch(world());
    engine::GameObject& street = world().CreateObject("Street");
    engine::GameObject& parked = world().CreateObject("Parked_Car", &street);
    car = &parked.AddComponent<Traffic_Cars_Controls>();
    // Switches off the parent only. Parked_Car is then inactive while its own flag stays on, so
    // "active-self" and "inactive" hold for it together.
    street.SetActive(false);
  }
  // The flags are set by hand, and the script has no waits, so no frame runs that could change
  // them before they are checked.
  car->isMoving = false;
  car->isStoppedByPlayer = true;
  EXPECT_EQ(Run("expect Parked_Car active-self\n"
                "expect Parked_Car inactive\n"
                "expect Street inactive-self\n"
                "expect Parked_Car inactive-self\n"
                "expect Parked_Car stopped\n"
                "expect Parked_Car moving\n"
                "expect Coins_Text moving\n"),
            1);
  EXPECT_TRUE(
      Printed("FAIL line 4: Parked_Car inactive-self: found its own flag is on; inactive (parent Street"));
  EXPECT_TRUE(
      Printed("FAIL line 6: Parked_Car moving: found stopped (held by the bus in its trigger volume)"));
  EXPECT_TRUE(Printed("FAIL line 7: Coins_Text moving: found no traffic car on Coins_Text"));
  EXPECT_TRUE(Printed("4 passed, 3 failed"));
}

TEST_F(ScriptRunnerTest, AfterTheGameQuitOnlyChecksAndRelaunchGoOn) {
  {
    engine::World::BuildBatch batch(world());
    engine::World* w = &world();
    world().device().SetQuitHandler([w] { w->store().Flush(); });
    world().CreateObject("Quit_Yes").AddComponent<engine::ui::Button>().Bind("Quit", [w] {
      w->store().SetInt("Bus_Coins", 7);
      w->device().Quit();
    });
  }
  EXPECT_EQ(Run("click Quit_Yes\n"
                "wait-frames 1\n"
                "expect disk int Bus_Coins 7\n"
                "wait-frames 1\n"),
            1);
  EXPECT_TRUE(Printed("FAIL line 4: wait-frames 1: the game has quit; only relaunch can go on"));
  EXPECT_TRUE(Printed("1 passed, 0 failed"));

  // A new script on the game that has quit may begin with relaunch. The new world runs frames
  // again and reads the 7 from the shared data directory.
  EXPECT_EQ(Run("relaunch\nwait-frames 1\nexpect pref int Bus_Coins 7\n"), 0) << out_.str();
}

TEST_F(ScriptRunnerTest, KeysAreHeldUntilReleasedOrWhileTheirConditionHolds) {
  // A reference into the present world, good only until NewWorld is called further down.
  const auto& keys = *world().FindUnique("Keys")->GetComponent<KeyProbe>();
  EXPECT_EQ(Run("press key up\nwait-frames 3\nrelease key up\nwait-frames 2\n"), 0) << out_.str();
  // Pressing and releasing run no frames themselves: the three and two waited frames give exactly
  // five entries.
  EXPECT_EQ(keys.held, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(keys.down, (std::vector<bool>{true, false, false, false, false}))
      << "one key-down, in the first frame";

  // "Late" comes up after 1 s of game time: the key is held only in the frames after that.
  NewWorld();
  const auto& later = *world().FindUnique("Keys")->GetComponent<KeyProbe>();
  EXPECT_EQ(Run("press key up while Late active\nwait 1.5\n"), 0) << out_.str();
  // front() and back() on an empty vector are undefined, so the test must stop here if no frame
  // was seen.
  ASSERT_FALSE(later.held.empty());
  EXPECT_FALSE(later.held.front());
  EXPECT_TRUE(later.held.back());
  // 1.5 s are 90 frames and "Late" comes up about 60 frames in. The key stays down for the rest,
  // yet there must be one key-down, not one per frame.
  EXPECT_EQ(std::count(later.down.begin(), later.down.end(), true), 1);
}

TEST_F(ScriptRunnerTest, ExpectNeverFailsOnceInTheFirstFrameItHoldsAndPassesOtherwise) {
  // The label reads "1100 coins": its number is what `number` compares.
  EXPECT_EQ(Run("expect-never Late active\nwait 0.5\n"
                "expect Coins_Text number above 1099.5 and Coins_Text number below 1100.5\n"),
            0)
      << out_.str();
  // The watch on "Late" ends with the script at 0.5 s, before it could come up, and counts as one
  // pass. The two conditions joined by "and" count as one more.
  EXPECT_TRUE(Printed("2 passed, 0 failed")) << out_.str();

  NewWorld();
  EXPECT_EQ(Run("expect-never Late active\nwait 2\nexpect Late active\n"), 1);
  // The condition goes on holding for about another second of the wait, but only the first moment
  // is reported.
  EXPECT_TRUE(Printed("FAIL line 1: expect-never Late active: held at 1.0")) << out_.str();
  EXPECT_TRUE(Printed("1 passed, 1 failed")) << "counted once, and the script went on: " << out_.str();
}

TEST_F(ScriptRunnerTest, ABusDrivenByKeysSeesTheCarAheadAndIsWedgedAgainstIt) {
  {
    engine::World::BuildBatch batch(world());
    engine::GameObject& ground = world().CreateObject("Ground");
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(engine::Vec3(200, 1, 200));
    platform::BuildBus(world(), "Bus", {.position = {0, 0.1f, 0}});
    // A heavy parked car across the way, 20 m ahead.
    engine::GameObject& car = world().CreateObject("Parked_Car");
    // The name plays no part in spotting the car by itself; the tag marks the object as one, and
    // the message then gives the object's name.
    car.SetTag("Car");
    car.SetPosition({0, 1, 20});
    car.AddComponent<engine::BoxCollider>(engine::Vec3(8, 2, 2));
  }
  EXPECT_EQ(Run("expect not Bus car-ahead 30\n"
                "expect Bus car-ahead 15 and not Bus wedged 0.1\n"
                "expect-never Bus wedged 2\n"
                "press key up\n"
                "wait-until Bus car-ahead 3 within 20\n"
                "expect not Bus wedged 0.1\n"
                "wait 8\n"),
            1);
  EXPECT_TRUE(Printed("FAIL line 1: not Bus car-ahead 30: found Parked_Car")) << out_.str();
  EXPECT_FALSE(Printed("FAIL line 2")) << out_.str();
  // Had this wait timed out, the script would have stopped there and the wedged check would have
  // had no time to hold.
  EXPECT_FALSE(Printed("FAIL line 5")) << out_.str();
  EXPECT_TRUE(Printed("FAIL line 3: expect-never Bus wedged 2: held at")) << out_.str();
  EXPECT_TRUE(Printed("pushed without moving for 2.0")) << out_.str();
}

}  // namespace
