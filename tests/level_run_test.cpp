// The level run: level start, device tiers, heads-up display, pause and back, restart, home, next level,
// coins.
#include <gtest/gtest.h>

#include <limits>

#include "engine/Input.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "menu/Bus_Offline_Main_Menu.h"
#include "route/Bus_Offline_Player.h"
#include "state/Scene_List.h"
#include "state/Stored_Keys.h"
#include "support/Level_Fixture.h"

using content::Level_Mode;
using testing_support::Level_Options;
using testing_support::Level_Run;
using Kind = testing_support::Fake_Ads_Facade::Kind;

namespace {

float FarClip(Level_Run& run) {
  return run.Find("RC_Camera").GetComponent<engine::Camera>()->farClip;
}
bool CameraEnabled(Level_Run& run) {
  return run.Find("RC_Camera").GetComponent<engine::Camera>()->Enabled();
}

// 59.99 must give 59 seconds, not a rounded 60, and 3600 must give 60 minutes, since the text has
// no hours part.
TEST(FormatTime, MinutesAndSecondsRoundedDown) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "00 mint 00 sec"}, Case{59.99f, "00 mint 59 sec"}, Case{60, "01 mint 00 sec"},
                        Case{75.4f, "01 mint 15 sec"}, Case{3600, "60 mint 00 sec"}}) {
    // Each mode's controller has its own FormatTime, so both are held to the same table.
    EXPECT_EQ(Weather_Change_And_Gameplay::FormatTime(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(Offroad_Gameplay::FormatTime(c.seconds), c.text) << c.seconds;
  }
}

TEST(LevelStart, PlacesTheSelectedBusAtTheLevelStartInBothModes) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    // Level and bus count from 0: this is the fourth level, whose objects carry the index [3],
    // with the third bus, Player[2].
    Level_Run run({.mode = mode, .level = 3, .bus = 2});
    engine::GameObject& bus = run.Bus();
    EXPECT_TRUE(bus.ActiveSelf());
    EXPECT_FALSE(run.Self("Player[0]"));
    EXPECT_FALSE(run.Self("Player[4]"));
    const engine::Vec3 start = run.Find("First_Position[3]").Position();
    EXPECT_NEAR(glm::distance(bus.Position(), start), 0, 1e-4);
    EXPECT_TRUE(run.w().device().KeepScreenAwake());
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1);
    EXPECT_DOUBLE_EQ(run.w().time().timeScale, 1);
    EXPECT_FLOAT_EQ(level_platform::MaxEngineSoundVolume(bus), 0);  // silent until the engine starts
    EXPECT_FALSE(CameraEnabled(run));
    EXPECT_TRUE(run.Self("Bus_Sound"));
    EXPECT_EQ(level_platform::RouteDestination(run.Find("Routes")), &run.Find("First_Item[3]"));
    // The opening's first step ran in the same frame.
    EXPECT_TRUE(run.Active("First_Scene[3]"));
    EXPECT_TRUE(run.Active("Levels[3]"));
    EXPECT_FALSE(run.Self("Levels[2]"));
    // Banners 0 and 1, in the mode's order.
    auto& requests = run.Ads().requests;
    // The count is asserted, not just expected, because the next two lines index into the list.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].index, mode == Level_Mode::City ? 0 : 1);
    EXPECT_EQ(requests[1].index, mode == Level_Mode::City ? 1 : 0);
  }
}

// Both limits are strict. 4096 MB still counts as too little for people and traffic, and 3072 MB
// as too little for the long view and the minimap; one megabyte more switches each of them on.
TEST(DeviceTiers, StrictThresholdsInBothModes) {
  struct Case {
    int mb;
    bool people;
    bool detail;
  };
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad})
    for (const Case& c : {Case{4097, true, true}, Case{4096, false, true}, Case{3073, false, true},
                          Case{3072, false, false}, Case{2048, false, false}}) {
      Level_Run run({.mode = mode, .level = 1, .memoryMb = c.mb});
      SCOPED_TRACE(testing::Message() << (mode == Level_Mode::City ? "City " : "Off-road ") << c.mb << " MB");
      EXPECT_EQ(run.Self("LW_People_Cover"), c.people);
      EXPECT_FLOAT_EQ(FarClip(run), c.detail ? 200.0f : 130.0f);
      EXPECT_EQ(run.Self("Minimap"), c.detail);
      // Level_People does not follow the memory size: it is on in the City and off in Off-road at
      // all five sizes. Trees_Grass goes with the lower limit, like the minimap.
      if (mode == Level_Mode::City) {
        EXPECT_EQ(run.Self("LW_Traffic_Cover"), c.people);
        EXPECT_TRUE(run.Self("Level_People[1]"));
      } else {
        EXPECT_EQ(run.Self("Traffic"), c.people);
        EXPECT_EQ(run.Self("Trees_Grass"), c.detail);
        EXPECT_FALSE(run.Self("Level_People[1]"));
      }
    }
}

TEST(HeadsUpDisplay, PlayTimeCountsWhilePausedAndFreezesOnTheCompletionPanel) {
  Level_Run run({.mode = Level_Mode::City, .level = 0});
  auto& label = *run.Find("Display_Time").GetComponent<engine::ui::Text>();
  // Pausing silences the sound and shows the panel but leaves the play clock running, so the 61
  // seconds below still reach the label.
  run.city().Pause();
  run.Seconds(61);
  EXPECT_EQ(label.text, "Total Time Played: 01 mint 01 sec");
  EXPECT_TRUE(run.Self("Pause_Panel"));
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0);

  // The panel is switched on directly, without a finished route, so its being active is enough to
  // stop the clock. The frame after it lets the level notice before the frozen value is taken.
  run.Find("Complete_Panel").SetActive(true);
  run.Frames(1);
  const float frozen = run.city().HA.Map_System.Play_Time;
  const std::string shown = label.text;
  run.Seconds(30);
  EXPECT_FLOAT_EQ(run.city().HA.Map_System.Play_Time, frozen);
  EXPECT_EQ(label.text, shown);
}

TEST(HeadsUpDisplay, CoinLabelFollowsTheStoreEveryFrame) {
  Level_Run run({});
  // Written straight to the store, behind the level's back: one frame later the label has to show
  // it without being told.
  run.w().store().SetInt(Stored_Keys::Bus_Coins, 731);
  run.Frames(1);
  EXPECT_EQ(run.Find("Coins").GetComponent<engine::ui::Text>()->text, "731");
}

TEST(PauseResume, ResumeLeavesDragAtPointFifteenNotTheCutSceneValue) {
  Level_Run run({.mode = Level_Mode::City, .level = 0, .bus = 1});
  auto& city = run.city();
  city.Pause();
  EXPECT_FLOAT_EQ(level_platform::Drag(run.Bus()), 100);
  EXPECT_FALSE(run.Self("RC_Control"));
  // Counted after the pause, so the two extra banners checked below come from the resume alone.
  const int banners = run.Ads().Count(Kind::Banner);
  city.Resume();
  EXPECT_FLOAT_EQ(level_platform::Drag(run.Bus()), 0.15f);
  EXPECT_TRUE(run.Self("RC_Control"));
  EXPECT_FALSE(run.Self("Pause_Panel"));
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1);
  EXPECT_EQ(run.Ads().Count(Kind::Banner), banners + 2);

  // An en-route cut-scene's end sets the cut-scene value instead.
  run.Bus().GetComponent<Bus_Offline_Player>()->StartSequence(city.Level_1_Part_1());
  // 15.1 seconds carry the sequence past its end. The drag it leaves is 0.05, a third of what a
  // resume leaves, so the two ways back to driving must not be merged into one value.
  run.Seconds(15.1);
  EXPECT_FLOAT_EQ(level_platform::Drag(run.Bus()), 0.05f);
}

TEST(PauseResume, OffroadPauseAsksForAnInterstitialAndResumeForNoBanner) {
  Level_Run run({.mode = Level_Mode::Offroad, .level = 0});
  // Taken before the pause, so the check after the resume shows that neither step asked for a
  // banner. In the City a resume asks for two.
  const int banners = run.Ads().Count(Kind::Banner);
  run.offroad().Pause();
  EXPECT_EQ(run.Ads().Count(Kind::Interstitial), 1);
  run.offroad().Resume();
  EXPECT_EQ(run.Ads().Count(Kind::Banner), banners);
  EXPECT_FLOAT_EQ(level_platform::Drag(run.Bus()), 0.15f);
}

// Back (Esc or a controller's Start in the window) works the level's pause through its own buttons: it
// pauses, then resumes, and does nothing while the pause button takes no taps (the weather panel is up,
// so pause is not offered; or the button is switched off).
TEST(PauseResume, BackPausesAndResumesThroughTheLevelsButtons) {
  for (const Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    Level_Run run({.mode = mode});
    // The weather panel comes up some time after the level starts. A negative result means it
    // never did, and the checks below would then prove nothing.
    ASSERT_GE(run.SecondsUntil([&] { return run.Active("Season_Panel"); }), 0);
    engine::Input& input = engine::Input::Of(run.w());
    // The result tells whether the action was taken up; false here means the level ignored it.
    EXPECT_FALSE(input.TriggerAction(engine::Input::kBack));
    EXPECT_FALSE(run.Active("Pause_Panel"));
    // Choosing a weather closes the panel, and from then on pause is offered.
    ASSERT_TRUE(run.Click("SOn"));
    EXPECT_TRUE(input.TriggerAction(engine::Input::kBack));
    EXPECT_TRUE(run.Active("Pause_Panel"));
    EXPECT_FLOAT_EQ(level_platform::Drag(run.Bus()), 100);
    EXPECT_TRUE(input.TriggerAction(engine::Input::kBack));
    EXPECT_FALSE(run.Active("Pause_Panel"));
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1);

    // The level is running again here and no panel is up, so only the switched-off button can be
    // what stops the action.
    run.Find("Pause").GetComponent<engine::ui::Button>()->interactable = false;
    EXPECT_FALSE(input.TriggerAction(engine::Input::kBack));
    EXPECT_FALSE(run.Active("Pause_Panel"));
  }
}

// Turning away from the window (focus lost, minimised) pauses as back does, but never resumes: a
// level already paused stays paused, and where pause is not offered nothing happens.
TEST(PauseResume, TurningAwayPausesThroughThePauseButtonAndNeverResumes) {
  for (const Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    Level_Run run({.mode = mode});
    ASSERT_GE(run.SecondsUntil([&] { return run.Active("Season_Panel"); }), 0);
    engine::Input& input = engine::Input::Of(run.w());
    EXPECT_FALSE(input.TriggerAction(engine::Input::kPause)) << "the weather panel is up: no pause offered";
    ASSERT_TRUE(run.Click("SOn"));
    EXPECT_TRUE(input.TriggerAction(engine::Input::kPause));
    EXPECT_TRUE(run.Active("Pause_Panel"));
    EXPECT_FLOAT_EQ(level_platform::Drag(run.Bus()), 100);
    // The action is still reported as taken although nothing changes, so a true result does not
    // mean that the level has just been paused.
    EXPECT_TRUE(input.TriggerAction(engine::Input::kPause));
    EXPECT_TRUE(run.Active("Pause_Panel")) << "a second turn-away must not resume";
  }
}

TEST(NextLevel, AdvancesUpToTheLastLevelThenGoesToTheProfileScene) {
  Level_Run run({.mode = Level_Mode::City, .level = 3, .bus = 4, .onDisk = true});
  run.w().store().SetInt(Stored_Keys::Bus_Coins, 5);
  // A refused click returns false. The method is therefore called directly below, which skips the
  // button and its panel.
  ASSERT_TRUE(run.Click("Next_Bus_Level") == false);  // the completion panel is not up yet
  run.city().Next_Bus_Level();
  EXPECT_TRUE(run.Self("Loading"));
  // The checks at 3.9 and 4.1 seconds bracket a wait of four seconds, and the level number must
  // not move before it is over. The extra frame lets the scene change take effect.
  run.Seconds(3.9);
  EXPECT_EQ(Bus_Offline_Main_Menu::Level_No, 3);
  run.Seconds(0.2);
  run.Frames(1);
  EXPECT_EQ(Bus_Offline_Main_Menu::Level_No, 4);
  EXPECT_EQ(run.SceneName(), Scene_List::City);
  // The coins were only set in the store, so finding them on disk shows that moving on saves.
  EXPECT_EQ(run.w().store().ReadOnDisk(Stored_Keys::Bus_Coins), engine::StoreValue(5));
  // The reloaded run starts at the fifth level with the same bus.
  // (The bus settles on its springs, a few centimetres.)
  EXPECT_NEAR(glm::distance(run.Find("Player[4]").Position(), run.Find("First_Position[4]").Position()), 0,
              0.15);
  EXPECT_FALSE(run.Self("Loading"));

  // The run now stands at index 4, the last level, so the number stays as it is and the profile
  // scene opens instead. The controller is fetched again because the scene was reloaded.
  run.city().Next_Bus_Level();
  run.Seconds(4.1);
  run.Frames(1);
  EXPECT_EQ(Bus_Offline_Main_Menu::Level_No, 4);
  EXPECT_EQ(run.w().scenes().ActiveIndex(), Scene_List::Profile_Index);
}

TEST(NextLevel, OffroadAdvancesItsOwnIndexUpToTheSameLastLevel) {
  Level_Run run({.mode = Level_Mode::Offroad, .level = 2});
  // Set apart from the Off-road index on purpose: if the wrong counter were advanced, this one
  // would turn from 1 to 2.
  Bus_Offline_Main_Menu::Level_No = 1;
  run.offroad().Next_Bus_Level();
  run.Seconds(4.2);
  EXPECT_EQ(Bus_Offline_Main_Menu::Offroad_No, 3);
  EXPECT_EQ(Bus_Offline_Main_Menu::Level_No, 1);
  EXPECT_EQ(run.SceneName(), Scene_List::Offroad);
  // Off-road shares the bound: index 4 is the last level, after it the profile scene.
  run.offroad().Next_Bus_Level();
  run.Seconds(4.2);
  EXPECT_EQ(Bus_Offline_Main_Menu::Offroad_No, 4);
  EXPECT_TRUE(run.Active("First_Scene[4]"));
  run.offroad().Next_Bus_Level();
  run.Seconds(4.2);
  EXPECT_EQ(Bus_Offline_Main_Menu::Offroad_No, 4);
  EXPECT_EQ(run.w().scenes().ActiveIndex(), Scene_List::Profile_Index);
}

TEST(Coins, DoubleCoinsStopAtTheTopOfTheStoredInteger) {
  Level_Run run({.onDisk = true});
  // Five below the top, while the bonus is 1200: a plain addition would overflow a signed integer,
  // so the sum has to be capped.
  run.w().store().SetInt(Stored_Keys::Bus_Coins, std::numeric_limits<std::int32_t>::max() - 5);
  run.city().C2X_Coin();
  EXPECT_EQ(run.w().store().GetInt(Stored_Keys::Bus_Coins), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(run.w().store().ReadOnDisk(Stored_Keys::Bus_Coins),
            engine::StoreValue(std::numeric_limits<std::int32_t>::max()));
}

TEST(Coins, DoubleCoinsTwiceAddsTwentyFourHundredAndSaves) {
  Level_Run run({.onDisk = true});
  run.w().store().SetInt(Stored_Keys::Bus_Coins, 100);
  // Called directly, the method pays on each call, 100 + 1200 + 1200 = 2500. Paying only once is
  // the button's rule, tested below.
  run.city().C2X_Coin();
  run.city().C2X_Coin();
  EXPECT_EQ(run.w().store().GetInt(Stored_Keys::Bus_Coins), 2500);
  EXPECT_EQ(run.w().store().ReadOnDisk(Stored_Keys::Bus_Coins), engine::StoreValue(2500));
}

// The completion panel's button asks for a rewarded ad first (behind the level's ad gate); the reward
// pays the double coins once and takes the button away. An ad without its reward pays nothing and
// leaves the button for another try.
TEST(Coins, DoubleCoinsButtonPaysOnceAfterARewardedAd) {
  using Kind = testing_support::Fake_Ads_Facade::Kind;
  for (const Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    Level_Run run({.mode = mode, .onDisk = true});
    run.w().store().SetInt(Stored_Keys::Bus_Coins, 100);
    run.Find("Complete_Panel").SetActive(true);
    // The next random draw is fixed before each click, so the outcome of the ad gate does not hang
    // on chance.
    run.w().random().ForceNextInt(1);
    ASSERT_TRUE(run.Click("C2X_Coin"));
    // Long enough for the gate to finish and the ad to be requested.
    run.Seconds(0.3);
    EXPECT_EQ(run.Ads().Count(Kind::RewardedInterstitial), 1);
    EXPECT_EQ(run.w().store().GetInt(Stored_Keys::Bus_Coins), 100) << "no reward, no coins";
    EXPECT_TRUE(run.Active("C2X_Coin"));

    // Until now the fake showed ads without granting the reward, which is the case of an ad that
    // pays nothing.
    run.Ads().grantRewards = true;
    run.w().random().ForceNextInt(1);
    ASSERT_TRUE(run.Click("C2X_Coin"));
    run.w().random().ForceNextInt(1);
    // The click itself is accepted, so the drop shows only in the numbers below: two ads in all,
    // one from the first try and one from this, and 100 + 1200 = 1300 coins. A second payment
    // would give 2500.
    ASSERT_TRUE(run.Click("C2X_Coin")) << "a tap while the gate runs is dropped";
    run.Seconds(0.3);
    EXPECT_EQ(run.Ads().Count(Kind::RewardedInterstitial), 2);
    EXPECT_EQ(run.w().store().GetInt(Stored_Keys::Bus_Coins), 1300);
    EXPECT_EQ(run.w().store().ReadOnDisk(Stored_Keys::Bus_Coins), engine::StoreValue(1300));
    EXPECT_FALSE(run.Active("C2X_Coin")) << "used: gone";
  }
}

TEST(LeavingTheLevel, HomeWaitsFourSecondsAndSavesWhileCityRestartReloadsAtOnceWithoutSaving) {
  {
    Level_Run run({.mode = Level_Mode::City, .onDisk = true});
    run.w().store().SetInt(Stored_Keys::Bus_Coins, 42);
    run.city().Home();
    EXPECT_TRUE(run.Self("Loading"));
    EXPECT_EQ(run.Ads().Count(Kind::Interstitial), 1);
    // 3.95 and then 4.05 seconds bracket the wait. Up to its end the scene is unchanged and
    // nothing has been written to disk.
    run.Seconds(3.95);
    EXPECT_EQ(run.SceneName(), Scene_List::City);
    EXPECT_FALSE(run.w().store().ReadOnDisk(Stored_Keys::Bus_Coins).has_value());
    run.Seconds(0.1);
    EXPECT_EQ(run.w().scenes().ActiveIndex(), Scene_List::Profile_Index);
    EXPECT_EQ(run.w().store().ReadOnDisk(Stored_Keys::Bus_Coins), engine::StoreValue(42));
  }
  {
    // The earlier run ended with its block, so two runs never exist side by side. Level 2 is
    // chosen so that a restart falling back to the first level would be noticed.
    Level_Run run({.mode = Level_Mode::City, .level = 2, .onDisk = true});
    run.w().store().SetInt(Stored_Keys::Bus_Coins, 42);
    const engine::ObjectId before = run.city().Object().Id();  // ids are never reused, addresses may be
    const int banners = run.Ads().Count(Kind::Banner);
    run.city().Restart();
    EXPECT_EQ(run.Ads().Count(Kind::Banner), banners + 2);
    EXPECT_FALSE(run.Self("Loading"));
    // Far less than the four seconds of the other ways out, and the loading screen stays off: a
    // City restart does not wait.
    run.Seconds(0.55);
    EXPECT_EQ(run.SceneName(), Scene_List::City);
    EXPECT_NE(run.city().Object().Id(), before);  // a fresh run
    // Setting a value does not write it to disk, and this restart does not save either, so the 42
    // coins are in the store only.
    EXPECT_FALSE(run.w().store().ReadOnDisk(Stored_Keys::Bus_Coins).has_value());
    EXPECT_EQ(Bus_Offline_Main_Menu::Level_No, 2);
  }
  {
    Level_Run run({.mode = Level_Mode::Offroad});
    // The scene name is the same before and after a restart, so only a changed object id shows
    // that the level was really loaded again.
    const engine::ObjectId before = run.offroad().Object().Id();
    run.offroad().Restart();
    EXPECT_TRUE(run.Self("Loading"));
    EXPECT_EQ(run.Ads().Count(Kind::Interstitial), 1);
    // Off-road restarts the slow way, with the loading screen, an interstitial and the four-second
    // wait: the old controller is still there at 3.9 seconds and replaced by 4.1.
    run.Seconds(3.9);
    EXPECT_EQ(run.offroad().Object().Id(), before);
    run.Seconds(0.2);
    EXPECT_NE(run.offroad().Object().Id(), before);
    EXPECT_EQ(run.SceneName(), Scene_List::Offroad);
  }
}

}  // namespace
