// The garage of the menu scene: browsing the five buses with the drive-out and drive-in, buying with
// coins, the rewarded unlock, the labels, entering and leaving with the orbit camera, and the bus the
// next level drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "state/Stored_Keys.h"
#include "support/Menu_Fixture.h"
#include "world/Bus_Offline_Camera_Moving.h"

using namespace engine;
using testing_support::Menu_Options;
using testing_support::Menu_Run;

namespace {

std::string Owned_Key(int bus) {
  return Stored_Keys::Numbered(Stored_Keys::Vehicle_No, bus);
}

std::string Indexed(const char* field, int i) {
  return std::string(field) + "[" + std::to_string(i) + "]";
}

// The menu up to the main menu, with this balance and these buses owned (flushed, as a session left it).
Menu_Options With(std::int32_t coins, std::initializer_list<int> owned = {}, bool onDisk = false) {
  Menu_Options o;
  o.onDisk = onDisk;
  std::vector<int> buses(owned);
  o.stored = [coins, buses](Store& s) {
    s.SetInt(Stored_Keys::Bus_Coins, coins);
    for (int bus : buses) s.SetInt(Owned_Key(bus), 1);
    s.Flush();
  };
  return o;
}

struct Garage : Menu_Run {
  explicit Garage(Menu_Options o) : Menu_Run(std::move(o)) {
    To_Reward_Panel();
    To_Main_Menu();
  }
  // One arrow tap and the transition's rest.
  void Step(const char* arrow) {
    EXPECT_TRUE(Click(arrow)) << arrow;
    Seconds(0.15);
  }
  Animator& Bus_Animator(int i) { return *Find(Indexed("BusAnimators", i)).GetComponent<Animator>(); }
};

}  // namespace

// The arrows do nothing at the ends and are not interactable there; during a transition every button
// rests and a second arrow tap is ignored.
TEST(GarageBrowse, TheArrowsStopAtTheEndsAndRestDuringATransition) {
  Garage m(With(0));
  m.Click("Garage_Move");
  EXPECT_EQ(m.B_Choice(), 0);
  EXPECT_FALSE(m.Interactable("Left_B"));
  EXPECT_TRUE(m.Interactable("Right_B"));
  m.menu().Left();
  EXPECT_FALSE(m.menu().IsAnimating);
  EXPECT_EQ(m.B_Choice(), 0);

  m.menu().Right();
  m.menu().Right();
  EXPECT_TRUE(m.menu().IsAnimating);
  EXPECT_EQ(m.B_Choice(), 1) << "the second tap came during the transition";
  for (const char* button : {"Left_B", "Right_B", "Selected_B", "Buy_B", "Ad_B"})
    EXPECT_FALSE(m.Interactable(button)) << button;
  m.Seconds(0.15);
  EXPECT_FALSE(m.menu().IsAnimating);
  EXPECT_TRUE(m.Interactable("Left_B"));
  EXPECT_TRUE(m.Interactable("Buy_B"));
  EXPECT_FALSE(m.Interactable("Selected_B")) << "bus 1 is not owned";

  for (int i = 0; i < 3; ++i) m.Step("Right");
  EXPECT_EQ(m.B_Choice(), 4);
  EXPECT_FALSE(m.Interactable("Right_B"));
  m.menu().Right();
  EXPECT_FALSE(m.menu().IsAnimating);
  EXPECT_EQ(m.B_Choice(), 4);
}

// A transition: the shown bus's light goes, its animator departs and its stage object hides while its
// double drives off; the next bus shows, arrives, and the brake hisses; its light comes on after 0.1 s.
// The double is gone once it has left, and the arriving bus stands on the stage when it has pulled up.
TEST(GarageBrowse, ABusDrivesOutAndTheNextDrivesIn) {
  Garage m(With(0));
  m.Click("Garage_Move");
  m.menu().Right();
  EXPECT_FALSE(m.Active("Bus_Lights[0]"));
  EXPECT_TRUE(m.Bus_Animator(0).GetBool("Depart"));
  EXPECT_FALSE(m.Bus_Animator(0).GetBool("Arrive"));
  EXPECT_FALSE(m.Active("Buses_Stage[0]"));
  EXPECT_TRUE(m.Active("Buses_Stage[1]"));
  EXPECT_TRUE(m.Bus_Animator(1).GetBool("Arrive"));
  EXPECT_FALSE(m.Bus_Animator(1).GetBool("Depart"));
  EXPECT_TRUE(m.Find("Brake_Audio").GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(m.Active("Bus_Lights[1]"));
  m.Frames(1);
  EXPECT_TRUE(m.Active("Departing_Bus[0]"));
  const float waiting = m.Find("Stage_Bus[1]").Position().x;
  m.Seconds(0.15);
  EXPECT_TRUE(m.Active("Bus_Lights[1]"));
  m.Seconds(0.5);
  EXPECT_GT(m.Find("Departing_Bus[0]").Position().x, 1.0f) << "driving off to the right";
  EXPECT_GT(m.Find("Stage_Bus[1]").Position().x, waiting) << "driving in from the left";
  m.Seconds(1.2);
  EXPECT_FALSE(m.Active("Departing_Bus[0]"));
  EXPECT_NEAR(m.Find("Stage_Bus[1]").Position().x, 0.0f, 1e-3f);

  // Back to bus 0: it comes in from the left again, and its double stays hidden.
  m.menu().Left();
  m.Frames(1);
  EXPECT_FALSE(m.Active("Departing_Bus[0]"));
  EXPECT_TRUE(m.Active("Departing_Bus[1]"));
  EXPECT_LT(m.Find("Stage_Bus[0]").Position().x, -20.0f);
  m.Seconds(2);
  EXPECT_NEAR(m.Find("Stage_Bus[0]").Position().x, 0.0f, 1e-3f);
}

// Buying with exactly the price leaves 0 coins and owns the bus, flushed, with the success notice for
// 2 s; the label then reads "Selected" (bus 0). Asking again for an owned bus shows nothing.
TEST(GaragePurchase, ExactlyThePriceBuysTheBusAndAnOwnedBusIsLeftAlone) {
  Garage m(With(1000, {}, /*onDisk=*/true));
  ASSERT_TRUE(m.Click("Garage_Move"));  // entering buys the shown bus when the balance covers it
  EXPECT_EQ(m.store().GetInt(Stored_Keys::Bus_Coins), 0);
  EXPECT_EQ(m.store().ReadOnDisk(Stored_Keys::Bus_Coins), StoreValue(0));
  EXPECT_EQ(m.store().ReadOnDisk(Owned_Key(0)), StoreValue(1));
  EXPECT_TRUE(m.Active("Sucessful_Panel"));
  EXPECT_EQ(m.Text("Garage_Coin_Text"), "Selected");
  EXPECT_TRUE(m.Interactable("Selected_B"));
  EXPECT_FALSE(m.Interactable("Buy_B"));
  EXPECT_FALSE(m.Interactable("Ad_B"));
  m.Seconds(1.9);
  EXPECT_TRUE(m.Active("Sucessful_Panel"));
  m.Seconds(0.2);
  EXPECT_FALSE(m.Active("Sucessful_Panel"));

  m.menu().AttemptPurchase();
  EXPECT_FALSE(m.Active("Sucessful_Panel"));
  EXPECT_FALSE(m.Active("Unsucessful_Panel"));
  EXPECT_EQ(m.store().GetInt(Stored_Keys::Bus_Coins), 0);
}

// A fresh install enters the garage with fewer coins than bus 0 costs: the failure notice, nothing paid.
// A purchase without the notice (Future_Update) pays and owns like a purchase.
TEST(GaragePurchase, TooFewCoinsShowTheFailureNotice) {
  Garage m(With(0));
  ASSERT_TRUE(m.Click("Garage_Move"));
  EXPECT_TRUE(m.Active("Unsucessful_Panel"));
  EXPECT_FALSE(m.Active("Sucessful_Panel"));
  EXPECT_EQ(m.store().GetInt(Stored_Keys::Bus_Coins), 0);
  EXPECT_FALSE(m.store().HasKey(Owned_Key(0)));
  EXPECT_EQ(m.Text("Garage_Coin_Text"), "1000");
  m.Seconds(2.1);
  EXPECT_FALSE(m.Active("Unsucessful_Panel"));

  m.store().SetInt(Stored_Keys::Bus_Coins, 1500);
  m.menu().Future_Update();
  EXPECT_FALSE(m.Active("Sucessful_Panel"));
  EXPECT_EQ(m.store().GetInt(Stored_Keys::Bus_Coins), 500);
  EXPECT_EQ(m.store().GetInt(Owned_Key(0)), 1);
  EXPECT_EQ(m.Text("Garage_Coin_Text"), "Selected");
}

// The rewarded unlock: owned at once, the price label kept until the next display update, and on disk
// only with the next flush (here leaving the garage). An owned bus is left alone.
TEST(GarageUnlock, ARewardedUnlockOwnsTheBusAndReachesTheDiskWithTheNextFlush) {
  Garage m(With(0, {}, /*onDisk=*/true));
  ASSERT_TRUE(m.Click("Garage_Move"));
  m.Step("Right");
  m.Step("Right");
  ASSERT_EQ(m.Text("Garage_Coin_Text"), "4500");
  m.menu().Watch_To_Unlock();
  EXPECT_EQ(m.store().GetInt(Owned_Key(2)), 1);
  EXPECT_FALSE(m.store().ReadOnDisk(Owned_Key(2)).has_value());
  EXPECT_EQ(m.Text("Garage_Coin_Text"), "4500");
  EXPECT_FALSE(m.Interactable("Ad_B"));
  EXPECT_FALSE(m.Interactable("Buy_B"));
  EXPECT_TRUE(m.Interactable("Selected_B"));
  m.Step("Left");
  m.Step("Right");
  EXPECT_EQ(m.Text("Garage_Coin_Text"), "Owned");
  m.menu().Watch_To_Unlock();  // already owned: nothing
  ASSERT_TRUE(m.Click("Garage_Back"));
  EXPECT_EQ(m.store().ReadOnDisk(Owned_Key(2)), StoreValue(1));
}

// The unlock button goes through the gate to a rewarded ad; the reward owns the bus on the stage.
TEST(GarageUnlock, TheUnlockButtonPlaysARewardedAd) {
  Garage m(With(0));
  ASSERT_TRUE(m.ads().Until([&] { return m.ads().net().ShowingName() == "none"; }, 10)) << "the interstitial";
  ASSERT_TRUE(m.ads().UntilSlotsLoaded());
  ASSERT_TRUE(m.Click("Garage_Move"));
  m.Step("Right");
  m.w().random().ForceNextInt(1);
  ASSERT_TRUE(m.Click("Watch_To_Unlock_Bus_With_Ad"));
  m.Seconds(0.2);
  EXPECT_EQ(m.ads().net().ShowingName(), "rewarded");
  ASSERT_TRUE(m.ads().Until([&] { return m.store().GetInt(Owned_Key(1)) == 1; }, 10));
  EXPECT_TRUE(m.Interactable("Selected_B"));
}

// "Selected" only for bus 0, and only once it is owned; other owned buses read "Owned".
TEST(GarageLabels, SelectedOnlyForAnOwnedBusZero) {
  struct Case {
    std::initializer_list<int> owned;
    const char* labels[5];
  };
  const Case cases[] = {
      {{}, {"1000", "2500", "4500", "7000", "10000"}},
      {{1, 3}, {"1000", "Owned", "4500", "Owned", "10000"}},
      {{0, 1, 2, 3, 4}, {"Selected", "Owned", "Owned", "Owned", "Owned"}},
  };
  for (const Case& k : cases) {
    Garage m(With(0, k.owned));
    ASSERT_TRUE(m.Click("Garage_Move"));
    for (int bus = 0; bus < 5; ++bus) {
      EXPECT_EQ(m.Text("Garage_Coin_Text"), k.labels[bus]) << "bus " << bus;
      if (bus < 4) m.Step("Right");
    }
  }
}

// Entering turns the orbit on (a drag turns the rig round the bus); leaving stores the shown bus,
// flushes, turns the orbit off and puts the rig back on its home pose. The next level drives that bus.
TEST(GarageCamera, EnteringLetsADragTurnTheCameraAndLeavingPutsItBack) {
  Garage m(With(0, {0, 1, 2}, /*onDisk=*/true));
  GameObject& rig = m.Find("Camera_Setup");
  const Vec3 home = m.Find("Camera_Setup_Position").Position();
  ASSERT_TRUE(m.Click("Garage_Move"));
  EXPECT_TRUE(rig.GetComponent<Bus_Offline_Camera_Moving>()->Enabled());
  EXPECT_FALSE(m.Active("Main_Menu_Panel"));
  EXPECT_TRUE(m.Active("Garage_Panel"));
  for (int i = 0; i < 20; ++i) {
    Input& input = Input::Of(m.w());
    input.BeginFrame();
    input.PressPrimary();
    input.mouseX = 1.5f;
    m.w().RunFrame(1.0 / 60);
  }
  Input::Of(m.w()).BeginFrame();
  Input::Of(m.w()).ReleasePrimary();
  EXPECT_GT(glm::distance(rig.Position(), home), 1.0f) << "the drag turned the rig";
  m.Step("Right");
  m.Step("Right");
  ASSERT_TRUE(m.Click("Garage_Back"));
  EXPECT_FALSE(rig.GetComponent<Bus_Offline_Camera_Moving>()->Enabled());
  EXPECT_LT(glm::distance(rig.Position(), home), 1e-3f);
  EXPECT_TRUE(m.Active("Main_Menu_Panel"));
  EXPECT_EQ(m.store().ReadOnDisk(Stored_Keys::Vehicle_No), StoreValue(2));
  EXPECT_EQ(m.B_Choice(), 2);
}

// A drag all the way round keeps the camera inside the hall, clear of every wall, looking at the bus.
TEST(GarageCamera, AFullTurnStaysInsideTheHall) {
  Garage m(With(0));
  GameObject& rig = m.Find("Camera_Setup");
  const Vec3 centre = m.Find("Vehicle_Root").Position();
  const float back = m.Find("Back_Wall").Position().z, front = m.Find("Front_Wall").Position().z;
  float side = 1e9f;
  for (GameObject* wall : m.w().FindAll("Side_Wall")) side = std::min(side, std::abs(wall->Position().x));
  ASSERT_TRUE(m.Click("Garage_Move"));
  const Vec3 start = rig.Position() - centre;
  float turned = 0, farthest = 0;
  Input& input = Input::Of(m.w());
  for (int frame = 0; frame < 600 && turned < 360; ++frame) {
    const Vec3 before = rig.Position() - centre;
    input.BeginFrame();
    input.PressPrimary();
    input.mouseX = 2;
    m.w().RunFrame(1.0 / 60);
    const Vec3 p = rig.Position();
    const Vec3 now = p - centre;
    turned += glm::degrees(
        std::abs(std::atan2(before.x * now.z - before.z * now.x, before.x * now.x + before.z * now.z)));
    EXPECT_LT(p.z, back - 1) << "at " << turned << " degrees";
    EXPECT_GT(p.z, front + 1) << "at " << turned << " degrees";
    EXPECT_LT(std::abs(p.x), side - 1) << "at " << turned << " degrees";
    const Vec3 sight = glm::normalize(rig.Rotation() * Vec3(0, 0, 1));
    farthest = std::max(farthest, glm::length(glm::cross(sight, centre - p)));
    if (::testing::Test::HasFailure()) break;
  }
  input.BeginFrame();
  input.ReleasePrimary();
  EXPECT_GE(turned, 360) << "the drag turned the rig all the way round";
  EXPECT_LT(farthest, 3) << "the bus stays in the middle of the view";
  EXPECT_NEAR(glm::length(rig.Position() - centre), glm::length(start), 1e-2f)
      << "the orbit keeps its radius";
}

// Leaving the garage on an affordable bus that is not owned buys it (entering and leaving both try).
TEST(GarageCamera, LeavingOnAnAffordableBusBuysIt) {
  Garage m(With(2600, {0}));
  ASSERT_TRUE(m.Click("Garage_Move"));
  m.Step("Right");
  ASSERT_TRUE(m.Click("Garage_Back"));
  EXPECT_EQ(m.store().GetInt(Owned_Key(1)), 1);
  EXPECT_EQ(m.store().GetInt(Stored_Keys::Bus_Coins), 100);
  EXPECT_TRUE(m.Active("Sucessful_Panel"));
}

// A stored selection that is no bus is reported and bus 0 is shown.
TEST(GarageSetup, AStoredSelectionOutsideTheBusesShowsBusZero) {
  Garage m(With(0));
  m.AllowErrors();
  m.store().SetInt(Stored_Keys::Vehicle_No, 9);
  m.menu().InitializeBuses();
  EXPECT_EQ(m.B_Choice(), 0);
  EXPECT_TRUE(Log::HistoryContains("stored Vehicle_No 9"));
}
