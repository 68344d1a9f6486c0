// The menu scene as the game builds it: the intro and its rewarded skip, the loading step, the reward
// panel and the way to the main menu, the profile display, the level lists, the level buttons, the
// exit dialog, the links and the ad gate with its notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "state/Scene_List.h"
#include "state/Stored_Keys.h"
#include "support/Menu_Fixture.h"
#include "support/TestWorld.h"
#include "world/Bus_Offline_Camera_Moving.h"

using namespace engine;
using platform::ads::AdKind;
using testing_support::Menu_Options;
using testing_support::Menu_Run;

namespace {

bool Dimmed(Menu_Run& m) {
  return m.Find("Black_Screen").GetComponent<ui::Image>()->Enabled();
}

std::string Flag(std::string_view prefix, int level) {
  return Stored_Keys::Numbered(prefix, level);
}

}  // namespace

// The first frame: banners 0 and 1, the music at full volume, the screen kept awake, the camera at
// home with the orbit off, bus 0 and its light on the stage, the cut-scene; the skip button at 4 s;
// at 30 s the loading panel; 4 s later the reward panel over the dimmed screen with the coin balance
// and the profile, and "Vehicle_No" 0 flushed.
TEST(MenuIntro, FromTheCutSceneThroughTheLoadingToTheRewardPanel) {
  Menu_Run m({.onDisk = true, .stored = [](Store& s) {
                s.SetInt(Stored_Keys::Bus_Coins, 1234);
                s.SetInt(Stored_Keys::Vehicle_No, 3);
                s.SetString(Stored_Keys::User_Name, "Ada");
                s.SetString(Stored_Keys::Userage, "36");
                s.SetInt(Stored_Keys::Avatar_Pic, 2);
                s.Flush();
              }});
  AudioListener::SetVolume(m.w(), 0.2f);
  m.ads().net().Mark();
  m.Frames(1);
  EXPECT_EQ(m.ads().Requests(AdKind::Banner), 2);
  EXPECT_TRUE(m.Find("Main_Menu_Overall_Music").GetComponent<AudioSource>()->isPlaying());
  EXPECT_FLOAT_EQ(AudioListener::Volume(m.w()), 1);
  EXPECT_TRUE(m.w().device().KeepScreenAwake());
  EXPECT_FALSE(m.Find("Camera_Setup").GetComponent<Bus_Offline_Camera_Moving>()->Enabled());
  EXPECT_TRUE(m.Active("Garage"));
  EXPECT_TRUE(m.Active("Buses_Stage[0]"));
  EXPECT_TRUE(m.Active("Bus_Lights[0]"));
  EXPECT_EQ(m.B_Choice(), 0);
  EXPECT_EQ(m.store().GetInt(Stored_Keys::Vehicle_No), 0);
  EXPECT_EQ(m.store().ReadOnDisk(Stored_Keys::Vehicle_No), StoreValue(3)) << "not flushed yet";
  EXPECT_FALSE(Dimmed(m));
  EXPECT_TRUE(m.Active("BTimeLine"));
  EXPECT_FALSE(m.Active("Skip_M"));

  m.Seconds(3.9);
  EXPECT_FALSE(m.Active("Skip_M"));
  m.Seconds(0.15);
  EXPECT_TRUE(m.Active("Skip_M"));
  m.Seconds(25.8);
  EXPECT_TRUE(m.Active("BTimeLine"));
  m.Seconds(0.2);
  EXPECT_FALSE(m.Active("BTimeLine"));
  EXPECT_FALSE(m.Active("Skip_M"));
  EXPECT_TRUE(m.Active("Overall_Panel_Loading"));
  m.Seconds(3.9);
  EXPECT_FALSE(m.Active("Reward_Panel"));
  m.Seconds(0.2);
  EXPECT_FALSE(m.Active("Overall_Panel_Loading"));
  EXPECT_TRUE(m.Active("Reward_Panel"));
  EXPECT_TRUE(Dimmed(m));
  EXPECT_TRUE(m.Active("Main_Panel"));
  EXPECT_FALSE(m.Active("Main_Menu_Panel"));
  EXPECT_EQ(m.Text("Coins"), "1234");
  EXPECT_EQ(m.Text("User_Name"), "Ada");
  EXPECT_EQ(m.Text("User_Age"), "36");
  EXPECT_EQ(m.Find("User_Image").GetComponent<ui::Image>()->SpriteName(), "Avatar_Pic[2]");
  EXPECT_EQ(m.store().ReadOnDisk(Stored_Keys::Vehicle_No), StoreValue(0));
}

// Continue: loading 2 s, the interstitial, 2 s, then the main menu with the top bar, the garage set
// up on bus 0.
TEST(MenuIntro, LeavingTheRewardPanelOpensTheMainMenuWithTheGarage) {
  Menu_Run m;
  ASSERT_TRUE(m.ads().UntilSlotsLoaded());
  m.To_Reward_Panel();
  ASSERT_TRUE(m.Click("CB_Return"));
  EXPECT_TRUE(m.Active("Overall_Panel_Loading"));
  m.Seconds(1.9);
  EXPECT_EQ(m.ads().net().ShowingName(), "none");
  m.Seconds(0.2);
  EXPECT_EQ(m.ads().net().ShowingName(), "interstitial");
  m.Seconds(2);
  EXPECT_FALSE(m.Active("Overall_Panel_Loading"));
  EXPECT_FALSE(m.Active("Reward_Panel"));
  EXPECT_FALSE(Dimmed(m));
  EXPECT_TRUE(m.Active("BU"));
  EXPECT_TRUE(m.Active("Main_Menu_Panel"));
  EXPECT_EQ(m.Text("Garage_Coin_Text"), "1000") << "bus 0's price";
  EXPECT_EQ(m.store().GetInt(Stored_Keys::Numbered(Stored_Keys::Vehicle, 0)), 1);
}

// The rewarded skip during the intro: the gate lets it through (a forced coin flip), the rewarded ad
// plays, and its reward ends the cut-scene and starts the loading at once.
TEST(MenuIntro, TheRewardedSkipEndsTheIntro) {
  Menu_Run m({.adSettings = "latency=0.5,length=3"});
  ASSERT_TRUE(m.ads().UntilSlotsLoaded());
  ASSERT_TRUE(m.ads().Until([&] { return m.Active("Skip_M"); }, 10));
  m.w().random().ForceNextInt(1);
  ASSERT_TRUE(m.Click("Skip_With_Ad"));
  m.Seconds(0.2);
  EXPECT_EQ(m.ads().net().ShowingName(), "rewarded");
  ASSERT_TRUE(m.ads().Until([&] { return !m.Active("BTimeLine"); }, 5));
  EXPECT_FALSE(m.Active("Skip_M"));
  EXPECT_TRUE(m.Active("Overall_Panel_Loading"));
  EXPECT_LT(m.w().time().time, Menu_Run::kIntro) << "before the cut-scene would have ended";
  m.Seconds(4.1);
  EXPECT_TRUE(m.Active("Reward_Panel"));
}

// A skip reward that comes after the intro ended stops the loading that runs and starts it again;
// one that comes with the reward panel up brings the loading back in front of it.
TEST(MenuIntro, ASkipRewardAfterTheIntroRestartsTheLoading) {
  Menu_Run m;
  m.Seconds(Menu_Run::kIntro + 2);  // two seconds into the loading
  ASSERT_TRUE(m.Active("Overall_Panel_Loading"));
  m.menu().Skip_Menu();
  m.Seconds(3.9);
  EXPECT_FALSE(m.Active("Reward_Panel")) << "the loading started over";
  m.Seconds(0.2);
  EXPECT_TRUE(m.Active("Reward_Panel"));

  m.menu().Skip_Menu();
  EXPECT_TRUE(m.Active("Overall_Panel_Loading"));
  m.Seconds(4.1);
  EXPECT_FALSE(m.Active("Overall_Panel_Loading"));
  EXPECT_TRUE(m.Active("Reward_Panel"));
}

// Level N+1 opens when level N is completed; a completed level shows its mark. A fresh install opens
// only level 0; the last level's flag marks it completed and opens nothing further (alone, it leaves
// the level's lock as the scene set it).
TEST(MenuLevels, CompletionFlagsOpenTheNextLevelInEachList) {
  struct Case {
    const char* why;
    std::vector<int> completed;
    std::vector<bool> open;  // interactable, by level
    std::vector<bool> done;  // completed mark, by level
  };
  const Case cases[] = {
      {"fresh install", {}, {true, false, false, false, false}, {false, false, false, false, false}},
      {"first two done", {0, 1}, {true, true, true, false, false}, {true, true, false, false, false}},
      {"only the last level's flag",
       {4},
       {true, false, false, false, false},
       {false, false, false, false, true}},
      {"all done", {0, 1, 2, 3, 4}, {true, true, true, true, true}, {true, true, true, true, true}},
  };
  for (const Case& k : cases) {
    for (const std::string_view prefix : {Stored_Keys::UnlockLevel_City, Stored_Keys::UnlockLevel_Offroad}) {
      const bool city = prefix == Stored_Keys::UnlockLevel_City;
      Menu_Run m({.stored = [&](Store& s) {
        for (int level : k.completed) s.SetInt(Flag(prefix, level), 1);
      }});
      m.To_Reward_Panel();
      const std::string field = city ? "UnLockbtn_City" : "UnLockbtn_Offroad";
      const std::string other = city ? "UnLockbtn_Offroad" : "UnLockbtn_City";
      for (int i = 0; i < 5; ++i) {
        const std::string button = field + "[" + std::to_string(i) + "]";
        const std::string where = std::string(k.why) + ", " + button;
        GameObject& o = m.Find(button);
        EXPECT_EQ(o.GetComponent<ui::Button>()->interactable, k.open[i]) << where;
        EXPECT_EQ(o.Child(1)->ActiveSelf(), !k.open[i]) << where << ": lock";
        EXPECT_EQ(o.Child(2)->ActiveSelf(), k.done[i]) << where << ": completed mark";
        EXPECT_EQ(o.Child(0)->ActiveSelf(), k.open[i] && !k.done[i]) << where << ": open mark";
        // The other mode's list knows nothing of these flags.
        EXPECT_EQ(m.Find(other + "[" + std::to_string(i) + "]").GetComponent<ui::Button>()->interactable,
                  i == 0)
            << where;
      }
    }
  }
}

// A flag must hold exactly 1 to open the next level.
TEST(MenuLevels, OnlyAFlagOfOneOpensTheNextLevel) {
  for (const int value : {0, 2, -1}) {
    Menu_Run m({.stored = [&](Store& s) { s.SetInt(Flag(Stored_Keys::UnlockLevel_City, 0), value); }});
    m.To_Reward_Panel();
    EXPECT_FALSE(m.Find("UnLockbtn_City[1]").GetComponent<ui::Button>()->interactable) << value;
  }
}

// Play: loading and an interstitial, the mode panel; a list; a level button sets the level, hides the
// list behind the loading panel and loads the level 3 s later with the bus the garage left.
TEST(MenuLevels, ALevelButtonLoadsThatLevelWithTheChosenBus) {
  for (const bool city : {true, false}) {
    Menu_Run m({.stored = [](Store& s) {
      s.SetInt(Flag(Stored_Keys::UnlockLevel_City, 0), 1);
      s.SetInt(Flag(Stored_Keys::UnlockLevel_City, 1), 1);
      s.SetInt(Flag(Stored_Keys::UnlockLevel_Offroad, 0), 1);
      s.SetInt(Flag(Stored_Keys::UnlockLevel_Offroad, 1), 1);
    }});
    m.To_Reward_Panel();
    m.To_Main_Menu();
    Cross_Scene_Selection::Of(m.w()).B_Choice = 3;  // as the garage would leave it
    ASSERT_TRUE(m.Click("City_Mode"));
    EXPECT_TRUE(m.Active("Overall_Panel_Loading"));
    EXPECT_TRUE(Dimmed(m));
    m.Seconds(4.1);
    EXPECT_TRUE(m.Active("Mode_Panel"));
    EXPECT_TRUE(m.Active("Main_Mode"));
    EXPECT_FALSE(m.Active("Main_Menu_Panel"));
    ASSERT_TRUE(m.Click(city ? "Level_Select_City" : "Level_Select_Offroad"));
    const std::string list = city ? "City_Panel" : "Offroad_Panel";
    EXPECT_TRUE(m.Active(list));
    EXPECT_FALSE(m.Active("Mode_Panel"));
    ASSERT_TRUE(m.Click(city ? "Level_Select_Back" : "Level_Select_Back_Offroad"));
    EXPECT_TRUE(m.Active("Mode_Panel"));
    ASSERT_TRUE(m.Click(city ? "Level_Select_City" : "Level_Select_Offroad"));
    EXPECT_FALSE(m.Click(city ? "Bus_Level(3)" : "Bus_Offroad_Level(3)")) << "level 3 is locked";

    m.ads().net().Mark();
    ASSERT_TRUE(m.Click(city ? "Bus_Level(2)" : "Bus_Offroad_Level(2)"));
    const auto& selection = Cross_Scene_Selection::Of(m.w());
    EXPECT_EQ(city ? selection.Level_No : selection.Offroad_No, 2);
    EXPECT_FALSE(m.Active(list));
    EXPECT_TRUE(m.Active("Overall_Panel_Loading"));
    m.Seconds(2.9);
    EXPECT_EQ(m.w().scenes().ActiveName(), Scene_List::Menu);
    m.Seconds(0.2);
    EXPECT_EQ(m.w().scenes().ActiveName(), city ? Scene_List::City : Scene_List::Offroad);
    EXPECT_EQ(selection.B_Choice, 3);
  }
}

// Back from the mode panel lands on the garage panel, not the main menu.
TEST(MenuLevels, BackFromTheModePanelLandsOnTheGarage) {
  Menu_Run m;
  m.To_Reward_Panel();
  m.To_Main_Menu();
  ASSERT_TRUE(m.Click("City_Mode"));
  m.Seconds(4.1);
  ASSERT_TRUE(m.Click("City_Mode_Back"));
  EXPECT_FALSE(Dimmed(m));
  EXPECT_TRUE(m.Active("Garage_Panel"));
  EXPECT_FALSE(m.Active("Main_Menu_Panel"));
  EXPECT_FALSE(m.Active("Mode_Panel"));
  EXPECT_FALSE(m.Active("Main_Mode"));
}

// An avatar index the menu has no picture for leaves the scene's picture and says so.
TEST(MenuProfile, AStoredAvatarOutsideThePicturesLeavesThePicture) {
  Menu_Run m({.stored = [](Store& s) { s.SetInt(Stored_Keys::Avatar_Pic, 99); }});
  m.AllowErrors();
  m.To_Reward_Panel();
  EXPECT_EQ(m.Find("User_Image").GetComponent<ui::Image>()->SpriteName(), "No_Avatar");
  EXPECT_EQ(m.Text("User_Name"), "Driver") << "no stored name";
  EXPECT_TRUE(Log::HistoryContains("stored Avatar_Pic 99"));
}

TEST(MenuExit, TheDialogQuitsOrGoesBackThroughTheLoading) {
  Menu_Run m;
  m.To_Reward_Panel();
  m.To_Main_Menu();
  ASSERT_TRUE(m.Click("Exit"));
  EXPECT_TRUE(Dimmed(m));
  EXPECT_TRUE(m.Active("Exit_Panel"));
  EXPECT_FALSE(m.Active("Main_Menu_Panel"));
  ASSERT_TRUE(m.Click("Exit_No"));
  EXPECT_FALSE(Dimmed(m));
  EXPECT_TRUE(m.Active("Overall_Panel_Loading"));
  m.Seconds(4.1);
  EXPECT_FALSE(m.Active("Exit_Panel"));
  EXPECT_TRUE(m.Active("Main_Menu_Panel"));
  EXPECT_FALSE(m.w().device().QuitRequested());
  ASSERT_TRUE(m.Click("Exit"));
  ASSERT_TRUE(m.Click("Exit_Yes"));
  EXPECT_TRUE(m.w().device().QuitRequested());
}

// The four links open their addresses; the store page carries the package identifier, with anything
// but an identifier's characters encoded.
TEST(MenuLinks, EachLinkOpensItsAddress) {
  WorldDef def;
  def.device.packageId = "org.busline.game&ref=x y";
  testing_support::TestWorld w(def);
  Bus_Offline_Main_Menu& menu = w->CreateObject("Menu").AddComponent<Bus_Offline_Main_Menu>();
  menu.Terms_Of_Service();
  EXPECT_EQ(w->device().LastOpenedUrl(),
            "https://play.google.com/store/apps/details?id=org.busline.game%26ref%3Dx%20y");
  for (auto op : {&Bus_Offline_Main_Menu::Privacy_Policy, &Bus_Offline_Main_Menu::More_Game,
                  &Bus_Offline_Main_Menu::First_Ad}) {
    const std::string before = w->device().LastOpenedUrl();
    (menu.*op)();
    EXPECT_NE(w->device().LastOpenedUrl(), before);
    EXPECT_TRUE(Device::IsOpenableUrl(w->device().LastOpenedUrl()));
  }
}

// ---- the ad gate -------------------------------------------------------------------------------------

// Offline, a gated tap shows the no-internet notice for its time and asks for no ad; a second tap while
// the first is handled is dropped (the notice still goes 2 s after the first tap).
TEST(MenuAdGate, OfflineTheNoticeShowsAndASecondTapIsDropped) {
  Menu_Run m({.online = false});
  m.Seconds(4.1);
  EXPECT_FALSE(m.Interactable("Skip_M")) << "offline no rewarded ad is ready";
  m.menu().Skip_With_Ad();
  EXPECT_TRUE(m.menu().isProcessing);
  EXPECT_TRUE(m.Active("No_Internet_Panel"));
  m.Seconds(1);
  m.menu().Skip_With_Ad();
  m.Seconds(1.05);
  EXPECT_FALSE(m.Active("No_Internet_Panel"));
  EXPECT_FALSE(m.menu().isProcessing);
  EXPECT_EQ(m.ads().net().ShowingName(), "none");
  EXPECT_TRUE(m.Active("BTimeLine")) << "nothing was granted";
}

// Online the gate waits 0.14 s, then a coin flip runs the action or shows the ad-not-available notice;
// two taps in one frame run the gate once.
TEST(MenuAdGate, TwoTapsRunTheGateOnceAndTheCoinFlipDecides) {
  Menu_Run m;
  m.Frames(1);
  int runs = 0;
  const auto count = [&runs] { ++runs; };
  m.w().random().ForceNextInt(1);
  m.menu().StartSequence(m.menu().CheckAndShowAd(count));
  m.menu().StartSequence(m.menu().CheckAndShowAd(count));
  m.Seconds(0.1);
  EXPECT_EQ(runs, 0);
  m.Seconds(0.1);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(m.menu().isProcessing);
  m.Seconds(1);
  EXPECT_EQ(runs, 1) << "the second tap was dropped";

  m.w().random().ForceNextInt(0);
  m.menu().StartSequence(m.menu().CheckAndShowAd(count));
  m.Seconds(0.2);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(m.Active("AdNotAvailablePanel"));
  EXPECT_TRUE(m.menu().isProcessing);
  m.Seconds(2);
  EXPECT_FALSE(m.Active("AdNotAvailablePanel"));
  EXPECT_FALSE(m.menu().isProcessing);
}

// Under a fixed seed, about half of the gated requests end in the ad-not-available notice.
TEST(MenuAdGate, AboutHalfOfTheGatedRequestsFindNoAd) {
  Menu_Run m;
  m.Frames(1);
  int runs = 0, notices = 0;
  constexpr int kRequests = 200;
  for (int i = 0; i < kRequests; ++i) {
    m.menu().StartSequence(m.menu().CheckAndShowAd([&runs] { ++runs; }));
    m.Seconds(0.2);
    if (m.Active("AdNotAvailablePanel")) ++notices;
    ASSERT_TRUE(m.ads().Until([&] { return !m.menu().isProcessing; }, 3));
  }
  EXPECT_EQ(runs + notices, kRequests);
  EXPECT_GT(notices, 70);
  EXPECT_LT(notices, 130);
}

// A skip reward that stops the gate's own run (or a notice) leaves the gate open for the next tap.
TEST(MenuAdGate, TheSkipLeavesTheGateOpen) {
  Menu_Run m;
  m.Frames(1);
  m.w().random().ForceNextInt(0);
  m.menu().StartSequence(m.menu().CheckAndShowAd([] {}));
  m.Seconds(0.5);
  ASSERT_TRUE(m.Active("AdNotAvailablePanel"));
  m.menu().Skip_Menu();
  EXPECT_FALSE(m.menu().isProcessing);
  EXPECT_FALSE(m.Active("AdNotAvailablePanel"));
}
