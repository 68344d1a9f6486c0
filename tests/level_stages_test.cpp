// The timed stage sequences: opening and skip, engine start, seatbelt, hostess, en-route, middle and
// closing cut-scenes.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "platform/vehicle/CameraRig.h"
#include "route/Bus_Offline_Player.h"
#include "route/Offroad_Player.h"
#include "state/Scene_List.h"
#include "state/Stored_Keys.h"
#include "support/Level_Fixture.h"

using content::Level_Mode;
using testing_support::Level_Options;
using testing_support::Level_Run;
using Kind = testing_support::Fake_Ads_Facade::Kind;

namespace {

// Reads the component's own enabled flag, which is separate from whether the RC_Camera object is
// active. The pointer is used unchecked, so the scene must hold an RC_Camera with a Camera
// component.
bool CameraEnabled(Level_Run& run) {
  return run.Find("RC_Camera").GetComponent<engine::Camera>()->Enabled();
}

// The route handler starts the stop sequences on its own object, the bus.
engine::Component& Handler_Object(Level_Run& run) {
  // Which component starts a sequence matters: the running count is kept per component, and the
  // last test here asks for it on this handler, not on the controller that made the task.
  if (run.City()) return *run.Bus().GetComponent<Bus_Offline_Player>();
  return *run.Bus().GetComponent<Offroad_Player>();
}

// The panel opens at 2 s and closes after the mode's own wait, so at 27 s in the City and 25 s
// off-road. Each change is checked about 0.05 s before and after it is due, which pins the moment
// without relying on an exact frame.
TEST(Opening, InstructionsAtTwoSecondsAndWeatherPanelAfterTheModesWait) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    SCOPED_TRACE(mode == Level_Mode::City ? "City" : "Off-road");
    Level_Run run({.mode = mode, .level = 1});
    const double wait = mode == Level_Mode::City ? 25 : 23;
    EXPECT_TRUE(run.Active("Bus_All_Level"));
    if (mode == Level_Mode::Offroad) {
      EXPECT_TRUE(run.Self("First_Station[1]"));
    }
    run.Seconds(1.95);
    EXPECT_FALSE(run.Self("Instruction_Panel"));
    run.Seconds(0.1);
    EXPECT_TRUE(run.Self("Instruction_Panel"));
    EXPECT_TRUE(run.Self("Telling_Instruction[1]"));
    EXPECT_TRUE(run.Self("Skip"));
    EXPECT_TRUE(run.Sound(6).isPlaying());  // the narration runs with the panel
    // The run stands at 2.05 s here, so this stops at 26.95 s in the City and 24.95 s off-road,
    // the last check before the panel closes.
    run.Seconds(wait - 0.1);
    EXPECT_TRUE(run.Self("Instruction_Panel"));
    run.Seconds(0.1);
    EXPECT_FALSE(run.Self("Instruction_Panel"));
    EXPECT_FALSE(run.Self("Telling_Instruction[1]"));
    EXPECT_FALSE(run.Self("Skip"));
    EXPECT_FALSE(run.Self("First_Scene[1]"));
    EXPECT_FALSE(run.Sound(6).isPlaying());
    EXPECT_TRUE(run.Self("First_Checkpoint[1]"));
    EXPECT_TRUE(run.Self("Season_Panel"));
    EXPECT_FALSE(CameraEnabled(run));  // only a weather choice, a skip or the engine start enables it
  }
}

// After the click at 5 s nothing shows for about one second, then the loading panel covers the
// scene for about two more. The instruction panel stays up behind it and goes together with it, a
// little over 3 s after the click.
TEST(Opening, SkipAtFiveSecondsCutsTheInstructionWaitShort) {
  Level_Run run({.mode = Level_Mode::City, .level = 0});
  run.Seconds(5);
  ASSERT_TRUE(run.Click("S"));
  run.Seconds(1.0);
  EXPECT_FALSE(run.Self("Loading"));
  run.Seconds(0.05);
  EXPECT_TRUE(run.Self("Loading"));
  EXPECT_FALSE(run.Sound(6).isPlaying());
  // Counted once the loading panel is already up, so the two extra banners expected below must be
  // asked for while it shows or as it closes. Banners from before that do not matter.
  const int banners = run.Ads().Count(Kind::Banner);
  run.Seconds(1.95);
  EXPECT_TRUE(run.Self("Instruction_Panel"));
  run.Seconds(0.1);
  EXPECT_FALSE(run.Self("Loading"));
  EXPECT_FALSE(run.Self("Instruction_Panel"));
  EXPECT_FALSE(run.Self("Skip"));
  EXPECT_FALSE(run.Self("First_Scene[0]"));
  EXPECT_TRUE(run.Self("First_Checkpoint[0]"));
  EXPECT_TRUE(run.Self("Season_Panel"));
  EXPECT_TRUE(CameraEnabled(run));
  EXPECT_EQ(run.Ads().Count(Kind::Banner), banners + 2);

  // The opening's own last step never comes: the panel closed by a choice stays closed.
  ASSERT_TRUE(run.Click("SOn"));
  // The run is at about 8.1 s, so 30 s more passes the 27 s mark where an opening that still ran
  // would show Season_Panel again.
  run.Seconds(30);
  EXPECT_FALSE(run.Self("Season_Panel"));
}

// The counterpart of the City skip, which adds two banners. The count is taken straight after S(),
// before any time passes, so it covers the whole skip: the wait, the loading and the weather
// panel.
TEST(Opening, OffroadSkipShowsNoBanners) {
  Level_Run run({.mode = Level_Mode::Offroad, .level = 0});
  run.Seconds(3);
  run.offroad().S();
  const int banners = run.Ads().Count(Kind::Banner);
  run.Seconds(3.1);
  EXPECT_TRUE(run.Self("Season_Panel"));
  EXPECT_EQ(run.Ads().Count(Kind::Banner), banners);
}

// The press itself only starts sound 7 and, off-road, the shared Traffic object. The controls, the
// hostess, the camera and the other sounds follow in one later step, between 0.95 s and 1.05 s
// after the press.
TEST(EngineStart, ControlsPeopleAndEngineSoundComeOnOneSecondLater) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    SCOPED_TRACE(mode == Level_Mode::City ? "City" : "Off-road");
    // Level and bus differ on purpose in the checks below: the hostess is picked by bus, entry 3,
    // and the people and City traffic by level, entry 2. Mixing up the two indexes would fail
    // here.
    Level_Run run({.mode = mode, .level = 2, .bus = 3});
    ASSERT_TRUE(run.Click("Engine_Powerup"));
    EXPECT_TRUE(run.Sound(7).isPlaying());
    if (mode == Level_Mode::Offroad) {
      EXPECT_TRUE(run.Self("Traffic"));
    }
    run.Seconds(0.95);
    EXPECT_FALSE(run.Self("RC_Control"));
    run.Seconds(0.1);
    EXPECT_TRUE(run.Self("RC_Control"));
    EXPECT_FALSE(run.Self("Engine_Startup"));
    EXPECT_TRUE(run.Self("Player_Inside_Hostess[3]"));
    // Sound 0 is the seatbelt warning, which keeps on until the belt is fastened, and sound 5 is
    // the one the cut-scenes silence and bring back.
    EXPECT_TRUE(run.Sound(0).isPlaying());
    EXPECT_TRUE(run.Sound(5).isPlaying());
    EXPECT_TRUE(CameraEnabled(run));
    EXPECT_FLOAT_EQ(level_platform::MaxEngineSoundVolume(run.Bus()), 0.85f);
    const auto& rig = *run.Find("RC_Camera_Cover").GetComponent<platform::CameraRig>();
    EXPECT_FLOAT_EQ(rig.tpsDistance, 22.5f);
    EXPECT_FLOAT_EQ(rig.tpsHeight, 5.5f);
    if (mode == Level_Mode::City) {
      EXPECT_TRUE(run.Self("LW_People[2]"));
      EXPECT_TRUE(run.Self("LW_Traffic[2]"));
    } else {
      EXPECT_TRUE(run.Self("Level_People[2]"));
    }
  }
}

// A second press neither cancels nor replaces the first. With presses at 0 s and 0.5 s the two
// starts finish at 1.0 s and 1.5 s, each turning the controls on by itself.
TEST(EngineStart, PressedTwiceRunsBothStarts) {
  Level_Run run({.mode = Level_Mode::City});
  auto& city = run.city();
  city.Engine_Powerup();
  run.Seconds(0.5);
  city.Engine_Powerup();
  run.Seconds(0.55);
  EXPECT_TRUE(run.Self("RC_Control"));
  // The player hides the controls; the second start brings them back half a second later.
  run.Find("RC_Control").SetActive(false);
  // Moves from 1.05 s to 1.55 s, just past the end of the second start, so only that one can have
  // shown the controls again.
  run.Seconds(0.5);
  EXPECT_TRUE(run.Self("RC_Control"));
  EXPECT_TRUE(run.Sound(7).isPlaying());
}

// The skip at 3 s takes effect at 4.01 s, while the engine start pressed at 3.5 s is due at 4.5 s.
// The stop comes first and ends the pending start along with the opening, so none of its later
// effects appear.
TEST(EngineStart, SkipDuringTheFirstSecondEndsTheEngineStart) {
  Level_Run run({.mode = Level_Mode::City, .level = 0});
  run.Seconds(3);
  run.city().S();  // the opening stops 1.01 s from now
  run.Seconds(0.5);
  run.city().Engine_Powerup();
  run.Seconds(3);
  EXPECT_FALSE(run.Self("RC_Control"));
  EXPECT_FALSE(run.Self("Player_Inside_Hostess[0]"));
  EXPECT_TRUE(run.Self("Engine_Startup"));
  EXPECT_FLOAT_EQ(level_platform::MaxEngineSoundVolume(run.Bus()), 0);
  // A fresh press after the skip has run its course works as usual, so the skip ends only what was
  // running and does not block later starts.
  run.city().Engine_Powerup();
  run.Seconds(1.05);
  EXPECT_TRUE(run.Self("RC_Control"));
}

TEST(Seatbelt, FasteningStopsTheWarning) {
  Level_Run run({});
  run.city().Engine_Powerup();
  // The warning begins one second after the press, so the belt is fastened only once there is a
  // warning to stop.
  run.Seconds(1.1);
  ASSERT_TRUE(run.Sound(0).isPlaying());
  ASSERT_TRUE(run.Click("Seatbelt_Lock"));
  EXPECT_FALSE(run.Sound(0).isPlaying());
  EXPECT_TRUE(run.Sound(1).isPlaying());
  EXPECT_TRUE(run.Self("Seatbelt_ON"));
  EXPECT_FALSE(run.Self("Seatbelt_OFF"));
}

TEST(MiddleCutScene, BusThreeUsesOnlyItsOwnSets) {
  // Bus sets are named from 1 but the chosen bus counts from 0, so bus 2 owns the Bus_3 sets,
  // while the hostess and Object_Motion entries use 2 directly. The index in brackets of a set is
  // the level.
  Level_Run run({.mode = Level_Mode::City, .level = 1, .bus = 2});
  auto& city = run.city();
  // The open door, the drag of 100 and the changed view are set by hand so that the sequence has
  // something to undo. With the values it leaves behind already in place, the checks would prove
  // nothing.
  run.Find("Object_Motion[2]").GetComponent<engine::Animator>()->SetBool("Door_Open", true);
  level_platform::SetDrag(run.Bus(), 100);
  auto& rig = *run.Find("RC_Camera_Cover").GetComponent<platform::CameraRig>();
  rig.SetView(platform::CameraRig::kThirdPerson + 1);  // the player had picked another view
  // The first step runs inside StartSequence, so the view, the sets and the silenced sound are
  // checked before any time passes. The remaining work waits 23 s.
  Handler_Object(run).StartSequence(city.Master_Second());
  EXPECT_EQ(rig.cameraMode, platform::CameraRig::kThirdPerson);
  EXPECT_FLOAT_EQ(rig.tpsDistance, 22.5f);
  EXPECT_FLOAT_EQ(rig.tpsHeight, 5.5f);
  EXPECT_TRUE(run.Self("Bus_Middle_Car_3[1]"));
  EXPECT_TRUE(run.Self("Second_Scene[1]"));
  EXPECT_FALSE(run.Sound(5).isPlaying());
  run.Seconds(22.95);
  EXPECT_TRUE(run.Self("Bus_Middle_Car_3[1]"));
  EXPECT_FALSE(run.Self("Bus_3_Sit[1]"));
  run.Seconds(0.1);
  EXPECT_FALSE(run.Self("Bus_Middle_Car_3[1]"));
  EXPECT_TRUE(run.Self("Bus_3_Sit[1]"));
  EXPECT_FALSE(run.Find("Object_Motion[2]").GetComponent<engine::Animator>()->GetBool("Door_Open"));
  EXPECT_FALSE(run.Self("Second_Scene[1]"));
  EXPECT_TRUE(run.Self("Second_Checkpoint[1]"));
  EXPECT_TRUE(run.Self("RC_Control"));
  EXPECT_TRUE(run.Self("Player_Inside_Hostess[2]"));
  EXPECT_FLOAT_EQ(level_platform::Drag(run.Bus()), 0.05f);
  EXPECT_FALSE(run.Sound(2).isPlaying());  // the City cuts the door sound at once
  EXPECT_TRUE(run.Sound(5).isPlaying());
  EXPECT_TRUE(run.Self("LW_People[1]"));
  // Compares addresses: the route must point at the very Second_Item object of this level, not at
  // one that merely looks the same.
  EXPECT_EQ(level_platform::RouteDestination(run.Find("Routes")), &run.Find("Second_Item[1]"));
  // No other bus's sets were touched, nor any end set, nor bus 3's sets of other levels.
  for (int k = 1; k <= 5; ++k)
    for (int i = 0; i < 5; ++i) {
      // True for one pair out of 25, Bus_3_Sit[1]. The middle and end sets must be off for that
      // pair too, since the middle set is hidden again when the cut-scene ends.
      const bool own = k == 3 && i == 1;
      EXPECT_EQ(run.Self(fmt::format("Bus_{}_Sit[{}]", k, i)), own) << k << " " << i;
      EXPECT_FALSE(run.Self(fmt::format("Bus_Middle_Car_{}[{}]", k, i))) << k << " " << i;
      EXPECT_FALSE(run.Self(fmt::format("Bus_End_Car_{}[{}]", k, i))) << k << " " << i;
    }
}

TEST(MiddleCutScene, OffroadWaitsTwentyTwoSecondsAndFreesTheBus) {
  Level_Run run({.mode = Level_Mode::Offroad, .level = 0, .bus = 1});
  auto& offroad = run.offroad();
  // The bus is held and the traffic switched on by hand, as no engine start runs here. Otherwise
  // the release of the bus and the hiding of the traffic could not be told from the starting
  // state.
  level_platform::SetKinematic(run.Bus(), true);
  run.Find("Traffic").SetActive(true);
  Handler_Object(run).StartSequence(offroad.Master_Second());
  EXPECT_FALSE(run.Self("Traffic"));
  EXPECT_FALSE(run.Self("LW_People_Cover"));
  // One second less than in the City: the off-road second step is due at 22 s.
  run.Seconds(22.05);
  EXPECT_TRUE(run.Self("Bus_2_Sit[0]"));
  EXPECT_FALSE(level_platform::IsKinematic(run.Bus()));
  EXPECT_TRUE(run.Sound(2).isPlaying());  // off-road the door sound plays on
  EXPECT_TRUE(run.Self("Traffic"));
  EXPECT_TRUE(run.Self("LW_People_Cover"));
  EXPECT_TRUE(run.Self("Second_Station[0]"));
  EXPECT_FALSE(run.Self("Level_People[0]"));
}

TEST(ClosingCutScene, UnlockFlagAtOnceThenCompletionPanelAfterTwentyTwoSeconds) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    SCOPED_TRACE(mode == Level_Mode::City ? "City" : "Off-road");
    Level_Run run({.mode = mode, .level = 2, .bus = 0});
    // The flag carries the number of the level being finished, 2. The menu reads the same flag to
    // mark level 2 completed and to open level 3.
    const std::string key = Stored_Keys::Numbered(
        mode == Level_Mode::City ? Stored_Keys::UnlockLevel_City : Stored_Keys::UnlockLevel_Offroad, 2);
    engine::Task closing =
        mode == Level_Mode::City ? run.city().Master_Third() : run.offroad().Master_Third();
    // The run as the end stop finds it: engine on, people and traffic out.
    if (mode == Level_Mode::City)
      run.city().Engine_Powerup();
    else
      run.offroad().Engine_Powerup();
    run.Seconds(1.1);
    ASSERT_TRUE(run.Sound(5).isPlaying());
    Handler_Object(run).StartSequence(std::move(closing));
    // Checked before any time passes, so the flag belongs to the first step and does not depend on
    // the player watching the cut-scene to its end.
    EXPECT_EQ(run.w().store().GetInt(key), 1);
    EXPECT_FALSE(run.Sound(5).isPlaying());
    if (mode == Level_Mode::City) {
      EXPECT_FALSE(run.Self("LW_People[2]"));
      EXPECT_FALSE(run.Self("LW_Traffic[2]"));
    } else {
      EXPECT_FALSE(run.Self("LW_People_Cover"));
      EXPECT_FALSE(run.Self("Traffic"));
    }
    EXPECT_TRUE(run.Self("Third_Scene[2]"));
    EXPECT_TRUE(run.Self("Bus_End_Car_1[2]"));
    // Counted from the start of the cut-scene, the checks fall at 19.95 s and 20.05 s around the
    // funfare, then at 21.95 s and 22.05 s around the completion panel.
    run.Seconds(19.95);
    EXPECT_FALSE(run.Self("Funfare"));
    run.Seconds(0.1);
    EXPECT_TRUE(run.Self("Funfare"));
    EXPECT_FALSE(run.Self("Complete_Panel"));
    // Taken after the funfare, so the single interstitial expected below must come with the panel
    // or in the two seconds before it.
    const int interstitials = run.Ads().Count(Kind::Interstitial);
    run.Seconds(1.9);
    EXPECT_FALSE(run.Self("Complete_Panel"));
    run.Seconds(0.1);
    EXPECT_TRUE(run.Self("Complete_Panel"));
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0);
    EXPECT_EQ(run.Ads().Count(Kind::Interstitial), interstitials + 1);
    EXPECT_FALSE(run.Self("Bus_End_Car_1[2]"));
    EXPECT_TRUE(run.Self("Third_Scene[2]"));  // stays on behind the panel
    EXPECT_FLOAT_EQ(level_platform::Drag(run.Bus()), 0.05f);
    EXPECT_TRUE(run.Click("Next_Bus_Level"));
  }
}

// Leaves 5 s into the cut-scene, long before its 22 s end. The flag is read from the disk and not
// from memory, because a value can be set in the store without having been flushed yet.
TEST(ClosingCutScene, UnlockFlagIsSavedWhenThePlayerLeavesDuringTheCutScene) {
  Level_Run run({.mode = Level_Mode::City, .level = 2, .onDisk = true});
  const std::string key = Stored_Keys::Numbered(Stored_Keys::UnlockLevel_City, 2);
  Handler_Object(run).StartSequence(run.city().Master_Third());
  run.Seconds(5);
  run.city().Pause();
  ASSERT_TRUE(run.Click("Home"));
  run.Seconds(4.1);
  EXPECT_EQ(run.w().scenes().ActiveIndex(), Scene_List::Profile_Index);
  EXPECT_EQ(run.w().store().ReadOnDisk(key), engine::StoreValue(1));
}

TEST(Pedestrians, StopSwitchByLevel) {
  struct Case {
    int level;
    std::vector<std::pair<int, bool>> after;  // Level_People entries after one switch
  };
  // Level 0 hands over from entry 0 to entry 1, level 3 turns its own entry on, and levels 1, 2
  // and 4 turn theirs off.
  for (const Case& c : {Case{0, {{0, false}, {1, true}}}, Case{1, {{1, false}}}, Case{2, {{2, false}}},
                        Case{3, {{3, true}}}, Case{4, {{4, false}}}}) {
    Level_Run run({.mode = Level_Mode::City, .level = c.level});
    SCOPED_TRACE(c.level);
    // Entry 3 starts off and the others on, so that the entry each level switches begins in the
    // opposite state.
    for (int i = 0; i < 5; ++i) run.Find(fmt::format("Level_People[{}]", i)).SetActive(i != 3);
    run.city().People_Revolve_ES();
    for (auto [index, on] : c.after) EXPECT_EQ(run.Self(fmt::format("Level_People[{}]", index)), on) << index;
  }
  // A second call must not act as a toggle: level 0 still ends with entry 0 off and entry 1 on.
  Level_Run twice({.mode = Level_Mode::City, .level = 0});
  twice.city().People_Revolve_ES();
  twice.city().People_Revolve_ES();
  EXPECT_FALSE(twice.Self("Level_People[0]"));
  EXPECT_TRUE(twice.Self("Level_People[1]"));
}

TEST(Hostess, OffroadButtonThreeTimesHidesShowsHides) {
  Level_Run run({.mode = Level_Mode::Offroad, .bus = 4});
  run.offroad().Hostess_Show();
  run.offroad().Engine_Powerup();
  run.Seconds(1.1);  // the controls (with the hostess button) are up
  // The engine start has put the hostess on board, so the first click hides her and leaves the
  // counter at 2. The second shows her and resets it to 0, and the third, starting from 0, hides
  // her again.
  ASSERT_TRUE(run.Click("Hostess"));
  EXPECT_FALSE(run.Self("Player_Inside_Hostess[4]"));
  EXPECT_EQ(run.offroad().HA.Map_System.Hostess_B_clickCount, 2);
  ASSERT_TRUE(run.Click("Hostess"));
  EXPECT_TRUE(run.Self("Player_Inside_Hostess[4]"));
  EXPECT_EQ(run.offroad().HA.Map_System.Hostess_B_clickCount, 0);
  ASSERT_TRUE(run.Click("Hostess"));
  EXPECT_FALSE(run.Self("Player_Inside_Hostess[4]"));
}

TEST(EnRouteCutScene, TagNumberPicksTheCutSceneForFifteenSeconds) {
  // The level is 4 while the sequence is Level_3_Part_1, so the check on Extra_Scene[2] shows that
  // the scene does not follow the level. The people and traffic brought back at the end do, as
  // entry 4.
  Level_Run run({.mode = Level_Mode::City, .level = 4});
  level_platform::SetDrag(run.Bus(), 100);
  run.Find("RC_Control").SetActive(false);
  Handler_Object(run).StartSequence(run.city().Level_3_Part_1());
  EXPECT_TRUE(run.Self("Extra_Scene[2]"));
  EXPECT_FALSE(run.Self("LW_People[4]"));
  run.Seconds(14.95);
  EXPECT_TRUE(run.Self("Extra_Scene[2]"));
  run.Seconds(0.1);
  EXPECT_FALSE(run.Self("Extra_Scene[2]"));
  EXPECT_TRUE(run.Self("RC_Control"));
  EXPECT_TRUE(run.Self("LW_People[4]"));
  EXPECT_TRUE(run.Self("LW_Traffic[4]"));
  // No engine start ran in this test, so the sequence itself must have started this sound.
  EXPECT_TRUE(run.Sound(5).isPlaying());
  EXPECT_FLOAT_EQ(level_platform::Drag(run.Bus()), 0.05f);
}

TEST(Sequences, AMissingSceneObjectAbandonsTheStepWithOneErrorLine) {
  Level_Run run({.mode = Level_Mode::City});
  run.AllowErrors();
  // The error count is shared by the whole process, so the test compares against a starting value
  // instead of zero.
  const std::size_t errors = engine::Log::ErrorCount();
  // Cleared before the 2 s step that uses it. That step fails at this reference, and Skip, which
  // it would have turned on as well, stays off.
  run.city().HA.SILO.Instruction_Panel.Set(nullptr);
  run.Seconds(2.1);
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
  EXPECT_FALSE(run.Self("Skip"));  // the rest of that step did not run
}

// The stop cut-scenes run on the bus while they act on the controller: a controller that goes during
// the wait ends the sequence with the error line, not with a read of freed memory.
TEST(Sequences, AStopCutSceneWhoseControllerIsGoneEndsWithOneErrorLine) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    SCOPED_TRACE(mode == Level_Mode::City ? "City" : "Off-road");
    Level_Run run({.mode = mode, .level = 1});
    run.AllowErrors();
    engine::Component& handler = Handler_Object(run);
    // The cast to the base type gives both branches a common type; the two controllers are
    // different classes and could not otherwise meet in one conditional expression.
    engine::Component& controller = run.City() ? static_cast<engine::Component&>(run.city()) : run.offroad();
    // Copied while the controller still exists, because the expected error line is built after it
    // has been destroyed.
    const std::string type = controller.TypeName();
    handler.StartSequence(run.City() ? run.city().Master_Second() : run.offroad().Master_Second());
    ASSERT_TRUE(run.Self("Second_Scene[1]"));
    run.w().Destroy(controller.Object());
    // Long enough for both modes, whose second steps are due at 23 s and 22 s.
    run.Seconds(23.1);
    EXPECT_EQ(engine::Log::CountSinceMark("sequence step failed: its target " + type + " was destroyed"), 1u);
    EXPECT_TRUE(run.Self("Second_Scene[1]"));  // the first step stays done, the second never ran
    EXPECT_FALSE(run.Self("Second_Checkpoint[1]"));
    EXPECT_EQ(run.w().sequences().RunningCountOf(handler), 0u);
  }
}

}  // namespace
