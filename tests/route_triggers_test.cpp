// The route handlers' reactions to the tagged volumes along a level's route (both modes).

#include <gtest/gtest.h>

#include <limits>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiQuery.h"
#include "level/Level_Platform.h"
#include "platform/vehicle/CameraRig.h"
#include "state/Stored_Keys.h"
#include "support/Route_Fixture.h"

using namespace testing_support;
using content::Level_Mode;

namespace {

// A key that was never written reads as 0, so a test that sets no balance starts from zero coins.
std::int32_t Coins(Level_Run& run) {
  return run.w().store().GetInt(Stored_Keys::Bus_Coins, 0);
}
// Reads the balance as the last flush left it, not the value held in memory. An empty result means
// the key is not on disk at all, which is different from a stored 0. The stored value must be a
// 32-bit integer, because std::get throws for another type.
std::optional<std::int32_t> Coins_On_Disk(Level_Run& run) {
  const auto v = run.w().store().ReadOnDisk(Stored_Keys::Bus_Coins);
  if (!v) return std::nullopt;
  return std::get<std::int32_t>(*v);
}

}  // namespace

TEST(Route_Triggers, CheckpointCoinsWaitForTheNextFlush) {
  Level_Run run({.mode = Level_Mode::City, .level = 1, .bus = 2, .onDisk = true});
  // Set and flushed, so that memory and disk both start at 100. A disk value still at 100 after
  // the checkpoints then shows that neither of them wrote.
  run.w().store().SetInt(Stored_Keys::Bus_Coins, 100);
  run.w().store().Flush();
  Enter(run, Route_Volume(run, 0, 1, "Checkpoint_Volume_1"));
  Enter(run, Route_Volume(run, 0, 1, "Checkpoint_Volume_2"));
  // Each of the two checkpoints pays 30: 100 + 30 + 30 = 160.
  EXPECT_EQ(Coins(run), 160);
  EXPECT_EQ(Coins_On_Disk(run), 100) << "no flush at a checkpoint";

  // The middle stop: the door button flushes, and the coins are on disk from then on.
  Enter(run, Route_Volume(run, 0, 1, "Mid_Volume"));
  // The door button appears only when the black-out ends, about 1.5 s after the stop is entered,
  // so a click before that would find nothing to press.
  run.Seconds(1.6);
  ASSERT_TRUE(run.Click("Door_On_Middel"));
  // Still 160, because the middle stop of level 1 charges nothing. The press writes what the
  // checkpoints had left in memory.
  EXPECT_EQ(Coins_On_Disk(run), 160);
}

TEST(Route_Triggers, FinishPaysExactly1100AndFlushesAtOnceInBothModes) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    Level_Run run({.mode = mode, .level = 3, .bus = 4, .onDisk = true});
    // Deliberately not flushed: the 1107 on disk below can then only come from the flush that the
    // finish does itself.
    run.w().store().SetInt(Stored_Keys::Bus_Coins, 7);
    Enter(run, Route_Volume(run, 1, 3, "Finish_Volume"));
    EXPECT_EQ(Coins(run), 1107);
    EXPECT_EQ(Coins_On_Disk(run), 1107);
    EXPECT_FALSE(run.Self("Second_Checkpoint[3]")) << "the second leg's route objects are switched off";
    EXPECT_TRUE(run.Active("Black_Screen"));
    // The bus is already on the finish pose here, although the test has not let any seconds pass
    // for the black-out.
    EXPECT_NEAR(glm::length(run.Bus().Position() - run.Find("Third_Position[3]").Position()), 0.0f, 1e-3f);
    // A drag of 100 is how these tests recognise a held brake; the driving value is 0.05.
    EXPECT_NEAR(level_platform::Drag(run.Bus()), 100.0f, 1e-4f);
  }
}

TEST(Route_Triggers, MiddleStopButtonFaceByCityLevel) {
  struct Case {
    int level;
    const char* face;
    int coins;  // from 0 on entering the stop
    // The pedestrians switched at the stop: entries of Level_People and the state they end in.
    std::vector<std::pair<int, bool>> people;
  };
  // Only level 4 takes money: from a balance of 0 it ends at -50, so the charge does not need the
  // coins to be there. Level 0 switches two pedestrians, one off and one on, and level 3 switches
  // its pedestrian on, while the other levels switch theirs off.
  const Case cases[] = {{0, "Door_Icon", 0, {{0, false}, {1, true}}},
                        {1, "Door_Icon", 0, {{1, false}}},
                        {2, "Fuel_Icon", 0, {{2, false}}},
                        {3, "Door_Icon", 0, {{3, true}}},
                        {4, "Money_Icon", -50, {{4, false}}}};
  for (const Case& c : cases) {
    Level_Run run({.mode = Level_Mode::City, .level = c.level, .bus = 0});
    const auto people = [&run](int i) -> engine::GameObject& {
      return run.Find("Level_People[" + std::to_string(i) + "]");
    };
    // Each pedestrian is first put in the opposite of its expected state. Otherwise one that
    // already stood right in the scene would pass without the stop doing anything.
    for (const auto& [i, on] : c.people) people(i).SetActive(!on);
    Enter(run, Route_Volume(run, 0, c.level, "Mid_Volume"));
    for (const auto& [i, on] : c.people)
      EXPECT_EQ(people(i).ActiveSelf(), on) << "level " << c.level << ": Level_People[" << i << "]";
    EXPECT_EQ(run.SpriteOn("Middel_Door"), c.face) << "level " << c.level;
    EXPECT_EQ(Coins(run), c.coins) << "level " << c.level << ": charged on entering, before the press";
    EXPECT_FALSE(run.Active("Middel_Door")) << "the button waits for the black-out";
    // Just past the end of the black-out: the off-road test below still finds the cover at 1.45 s
    // and finds it gone at 1.55 s.
    run.Seconds(1.52);
    EXPECT_TRUE(run.Active("Middel_Door"));
    EXPECT_FALSE(run.Active("Black_Screen"));
    // The end of the black-out alone does not bring RC_Control back; it stays off while the door
    // button is showing.
    EXPECT_FALSE(run.Active("RC_Control"));
    EXPECT_FALSE(run.Self("First_Checkpoint[" + std::to_string(c.level) + "]"));
  }
}

// Coins stop at the 32-bit limits wherever the bus adds or takes them; the level-4 charge still goes
// below zero from a small balance.
TEST(Route_Triggers, CoinsStopAtTheLimitsOfTheStoredInteger) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    Level_Mode mode;
    int level;
    int leg;
    const char* volume;
    std::int32_t before, after;
  };
  // The finish pays 1100, so kMax - 100 would overshoot by 1000 and kMax - 1099 by exactly one. A
  // checkpoint's 30 takes kMax - 10 over by 20, and the charge of 50 takes kMin + 10 under by 40.
  // The last row, 20 - 50 = -30, shows that the lower stop is the integer's limit and not zero.
  const Case cases[] = {
      {Level_Mode::City, 3, 1, "Finish_Volume", kMax - 100, kMax},
      {Level_Mode::Offroad, 3, 1, "Finish_Volume", kMax - 1099, kMax},
      {Level_Mode::City, 1, 0, "Checkpoint_Volume_1", kMax - 10, kMax},
      {Level_Mode::City, 4, 0, "Mid_Volume", kMin + 10, kMin},
      {Level_Mode::City, 4, 0, "Mid_Volume", 20, -30},
  };
  for (const Case& c : cases) {
    Level_Run run({.mode = c.mode, .level = c.level, .bus = 0});
    run.w().store().SetInt(Stored_Keys::Bus_Coins, c.before);
    Enter(run, Route_Volume(run, c.leg, c.level, c.volume));
    EXPECT_EQ(Coins(run), c.after) << c.volume << " from " << c.before;
  }
}

TEST(Route_Triggers, GuardPostRaisedInsideAndLoweredOnLeavingEvenWithoutEntering) {
  Level_Run run({.mode = Level_Mode::City, .level = 0, .bus = 1});
  // Found by level and tag, so the test does not depend on the volume's name or on the leg it
  // stands on.
  auto& guard = Route_Volume_Tagged(run, 0, "Guard_Room");
  auto& a = *run.Find("Object_Motion[5]").GetComponent<engine::Animator>();
  auto& b = *run.Find("Object_Motion[6]").GetComponent<engine::Animator>();
  // Both flags are raised by hand. With no Enter before the Leave they would otherwise be down
  // already, and the first two checks would prove nothing.
  a.SetBool("Guard", true);
  b.SetBool("Guard", true);
  Leave(run, guard);  // never entered in this run
  EXPECT_FALSE(a.GetBool("Guard"));
  EXPECT_FALSE(b.GetBool("Guard"));
  Enter(run, guard);
  EXPECT_TRUE(a.GetBool("Guard"));
  EXPECT_TRUE(b.GetBool("Guard"));
}

TEST(Route_Triggers, OffroadGuardRoomNudgesTheWheelPostAndRestoresIt) {
  Level_Run run({.mode = Level_Mode::Offroad, .level = 2, .bus = 3});
  auto& guard = Route_Volume_Tagged(run, 2, "Guard_Room");
  engine::GameObject& post = run.Find("P[3]");
  // The nudge is measured from the height the post has in the scene, so the test holds no absolute
  // height and can check that leaving brings back the same value.
  const float before = post.Position().y;
  Enter(run, guard);
  EXPECT_NEAR(post.Position().y, before - 0.2f, 1e-4f);
  Leave(run, guard);
  EXPECT_NEAR(post.Position().y, before, 1e-4f);
  // Checkpoint and cut-scene tags mean nothing off-road.
  run.w().store().SetInt(Stored_Keys::Bus_Coins, 5);
  // Made by hand because the off-road route files hold no checkpoint volumes that the bus could
  // enter.
  engine::GameObject& stray = run.w().CreateObject("Stray_Checkpoint");
  stray.SetTag("Checkpoint");
  stray.AddComponent<engine::BoxCollider>(engine::Vec3(1), engine::Vec3(0), true);
  Enter(run, stray);
  // A checkpoint that paid here would give 5 + 30 = 35.
  EXPECT_EQ(Coins(run), 5);
}

TEST(Route_Triggers, OffroadBusKinematicFromTheStopUntilTheBlackOutEnds) {
  for (const char* stop : {"Mid_Volume", "Finish_Volume"}) {
    Level_Run run({.mode = Level_Mode::Offroad, .level = 0, .bus = 0});
    // The first letter tells the two stops apart: the middle one is on leg 0, the finish on leg 1.
    Enter(run, Route_Volume(run, stop[0] == 'M' ? 0 : 1, 0, stop));
    EXPECT_TRUE(level_platform::IsKinematic(run.Bus())) << stop;
    // 1.45 s and then 0.1 s more bracket the end of the black-out, so a bus released clearly early
    // or late fails one side or the other.
    run.Seconds(1.45);
    EXPECT_TRUE(level_platform::IsKinematic(run.Bus())) << stop;
    EXPECT_TRUE(run.Active("Black_Screen"));
    run.Seconds(0.1);
    EXPECT_FALSE(level_platform::IsKinematic(run.Bus())) << stop;
    EXPECT_FALSE(run.Active("Black_Screen"));
    EXPECT_NEAR(level_platform::Drag(run.Bus()), 100.0f, 1e-4f) << "the brake stays on";
    EXPECT_TRUE(run.Active(stop[0] == 'M' ? "Middel_Door" : "End_Door"));
  }
}

TEST(Route_Triggers, OffroadMiddleDoorButtonShowsUnderTheCover) {
  Level_Run run({.mode = Level_Mode::Offroad, .level = 1, .bus = 0});
  Enter(run, Route_Volume(run, 0, 1, "Mid_Volume"));
  EXPECT_TRUE(run.Active("Middel_Door"));
  EXPECT_TRUE(run.Active("Black_Screen"));
  // The cover is drawn (and hit) after the door panel, so it lies on top of the button.
  const engine::GameObject* cover = &run.Find("Black_Screen");
  const engine::GameObject* panel = &run.Find("Main_Door_Panel");
  int coverAt = -1, panelAt = -1, n = 0;
  // The counter runs over every drawn item, so each index is a place in the draw order, and a
  // later item covers an earlier one.
  for (const auto& item : engine::ui::UiDrawOrder(run.w(), {1280, 720})) {
    if (item.object == cover) coverAt = n;
    if (item.object == panel) panelAt = n;
    ++n;
  }
  // A panel that is not drawn keeps -1, and then any drawn cover would pass the comparison below.
  // A cover that is not drawn keeps -1 too and fails that comparison.
  ASSERT_GE(panelAt, 0);
  EXPECT_GT(coverAt, panelAt);
}

TEST(Route_Triggers, Dummy0FollowsTheChaseViewOnly) {
  Level_Run run({.mode = Level_Mode::City, .level = 0, .bus = 2});
  auto* rig = run.Find("RC_Camera_Cover").GetComponent<platform::CameraRig>();
  ASSERT_NE(rig, nullptr);
  Enter(run, Route_Volume(run, 0, 0, "Mid_Volume"));
  run.Seconds(1.6);
  rig->SetView(1);  // cockpit
  // The board follows the view once per frame, so the new view needs one frame to take effect.
  run.Frames(1);
  EXPECT_FALSE(On_Bus(run, "Dummy0").ActiveSelf());
  ASSERT_TRUE(run.Click("Door_On_Middel"));
  EXPECT_TRUE(On_Bus(run, "Dummy0").ActiveSelf()) << "the door button shows it";
  // The player picks another view right away (the middle cut-scene chose the chase view); whatever
  // switched the board on, every view but the chase view hides it again by the next frame.
  for (int view = 1; view < platform::CameraRig::kViewCount; ++view) {
    // Switched on again for every view, so each check sees the board being hidden and not merely
    // left off by the round before. View 0, the chase view, is skipped by starting at 1.
    On_Bus(run, "Dummy0").SetActive(true);
    rig->SetView(view);
    run.Frames(1);
    EXPECT_FALSE(On_Bus(run, "Dummy0").ActiveSelf()) << "view " << view;
  }
  rig->SetView(platform::CameraRig::kThirdPerson);
  run.Frames(1);
  // Nothing in the test switches the board on this time; the return to the chase view does it.
  EXPECT_TRUE(On_Bus(run, "Dummy0").ActiveSelf());
}

TEST(Route_Triggers, DirectionHintsPlayTheirClip) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    Level_Run run({.mode = mode, .level = 0, .bus = 0});
    auto& sound = *run.Find("Direction_Sound").GetComponent<engine::AudioSource>();
    for (const char* tag : {"Left", "Right", "Straight"}) {
      // Silence first, so that isPlaying below can only come from this hint and not from the clip
      // of the previous tag.
      sound.Stop();
      Enter(run, Route_Volume_Tagged(run, 0, tag));
      ASSERT_NE(sound.clip, nullptr);
      EXPECT_EQ(sound.clip->name, std::string(tag) + "_Direction");
      EXPECT_TRUE(sound.isPlaying());
    }
    // A hint needs nothing of the level controller: it plays even with the handler's FHNS unset.
    if (mode == Level_Mode::City)
      City_Handler(run).FHNS.Set(nullptr);
    else
      Offroad_Handler(run).FHNS.Set(nullptr);
    sound.Stop();
    // Log checks look only at what follows this mark, so a mention of FHNS below must come from
    // this one Enter.
    engine::Log::MarkHistory();
    Enter(run, Route_Volume_Tagged(run, 0, "Left"));
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(sound.clip->name, "Left_Direction");
    EXPECT_FALSE(engine::Log::HistoryContains("FHNS"));
  }
}

TEST(Route_Triggers, EnRouteCutSceneStopsTheBusAndRunsOnTheHandler) {
  Level_Run run({.mode = Level_Mode::City, .level = 2, .bus = 1});
  // The tag carries the level counted from one, so level 2 has L3P1, while the scene object it
  // shows, Extra_Scene[2], counts from zero.
  engine::GameObject& volume = Route_Volume_Tagged(run, 2, "L3P1");
  Enter(run, volume);
  EXPECT_FALSE(volume.ActiveSelf()) << "its marker is switched off, so it fires once";
  EXPECT_FALSE(run.Active("RC_Control"));
  EXPECT_NEAR(level_platform::Drag(run.Bus()), 100.0f, 1e-4f);
  EXPECT_TRUE(run.Active("Extra_Scene[2]"));
  run.city().Master_Skip();  // stops the controller's own sequences only
  // The cut-scene has to end by itself in this time and hand the bus back. Had it run as one of
  // the controller's sequences, the skip above would have ended it and nothing would switch
  // Extra_Scene[2] off.
  run.Seconds(15.1);
  EXPECT_FALSE(run.Active("Extra_Scene[2]"));
  EXPECT_TRUE(run.Active("RC_Control"));
  EXPECT_NEAR(level_platform::Drag(run.Bus()), 0.05f, 1e-4f);
}

TEST(Route_Triggers, RouteVolumesAreTriggersThatRaysIgnore) {
  Level_Run run({.mode = Level_Mode::City, .level = 0, .bus = 0});
  int volumes = 0;
  for (int leg = 0; leg < 2; ++leg)
    for (engine::GameObject* v :
         run.Find(leg == 0 ? "First_Checkpoint[0]" : "Second_Checkpoint[0]").Children()) {
      auto* collider = v->GetComponent<engine::Collider>();
      ASSERT_NE(collider, nullptr) << v->Path();
      EXPECT_TRUE(collider->IsTrigger());
      EXPECT_EQ(v->Layer(), engine::kLayerIgnoreRaycast);
      ++volumes;
    }
  // Guards the loop itself: with no children under the two roots, every check above would be
  // skipped and the test would still pass.
  EXPECT_GT(volumes, 10);
}
