// The ad gate in front of the skip, rain and night actions.
#include <gtest/gtest.h>

#include "ads/Ad_Gate.h"
#include "engine/render/RenderSettings.h"
#include "state/Scene_List.h"
#include "support/Level_Fixture.h"
#include "support/TestWorld.h"

using content::Level_Mode;
using testing_support::Level_Options;
using testing_support::Level_Run;
using Kind = testing_support::Fake_Ads_Facade::Kind;

namespace {

std::string Sky(Level_Run& run) {
  return engine::RenderSettings::Of(run.w()).SkyName();
}

// A run at the weather choice (opening skipped), with a coin flip chosen for the next request.
struct At_Weather_Panel {
  explicit At_Weather_Panel(Level_Options options = {}) : run(options) {
    if (run.City())
      run.city().S();
    else
      run.offroad().S();
    // The tests tap the panel's buttons straight away, so the panel has to be up before the
    // constructor returns.
    run.Seconds(3.1);
  }
  Level_Run run;
};

TEST(AdGate, TwoTapsWithinTheGateRunOneRequest) {
  At_Weather_Panel p;
  p.run.Ads().grantRewards = true;
  // Forcing the next random integer to 1 lets the request go on to the facade; 0 is the miss.
  p.run.w().random().ForceNextInt(1);
  ASSERT_TRUE(p.run.Click("Watch_To_Rain_With_Ad"));
  EXPECT_TRUE(p.run.city().isProcessing);
  p.run.Seconds(0.1);
  ASSERT_TRUE(p.run.Click("Watch_To_Rain_With_Ad"));  // dropped
  p.run.Seconds(0.1);
  // One request after two taps shows that the second was dropped, not queued; the gate is open
  // again 0.2 s after the first tap.
  EXPECT_EQ(p.run.Ads().Count(Kind::RewardedInterstitial), 1);
  EXPECT_FALSE(p.run.city().isProcessing);
  p.run.Frames(2);
  EXPECT_EQ(Sky(p.run), "World_Material_Rain");
}

TEST(AdGate, OfflineShowsTheNoInternetPanelForItsTimeAndChangesNothing) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    SCOPED_TRACE(mode == Level_Mode::City ? "City" : "Off-road");
    At_Weather_Panel p({.mode = mode});
    p.run.w().device().SetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(p.run.Click("Watch_To_Night_With_Ad"));
    EXPECT_TRUE(p.run.Self("No_Internet_Panel"));
    // Checks at 1.95 s and 2.05 s after the tap bracket a notice of about 2 s without depending on
    // the exact frame.
    p.run.Seconds(1.95);
    EXPECT_TRUE(p.run.Self("No_Internet_Panel"));
    p.run.Seconds(0.1);
    EXPECT_FALSE(p.run.Self("No_Internet_Panel"));
    EXPECT_EQ(p.run.Ads().Count(Kind::RewardedInterstitial), 0);
    EXPECT_EQ(Sky(p.run), "World_Material_Sunny");
    EXPECT_TRUE(p.run.Self("Season_Panel"));
    // The gate is open again.
    p.run.w().device().SetReachability(engine::NetworkReachability::ViaCarrier);
    // This tap goes through only if the gate was released: one request now against none before.
    p.run.w().random().ForceNextInt(1);
    ASSERT_TRUE(p.run.Click("Watch_To_Night_With_Ad"));
    p.run.Seconds(0.2);
    EXPECT_EQ(p.run.Ads().Count(Kind::RewardedInterstitial), 1);
  }
}

TEST(AdGate, CoinMissShowsTheNotAvailablePanelWithoutAskingTheFacade) {
  At_Weather_Panel p;
  p.run.w().random().ForceNextInt(0);
  ASSERT_TRUE(p.run.Click("Watch_To_Night_With_Ad"));
  // The notice does not come up at once: it is still hidden 0.1 s after the tap and shown by 0.2
  // s. The gate is still busy at 2.1 s, and both are finished by 2.2 s.
  p.run.Seconds(0.1);
  EXPECT_FALSE(p.run.Self("AdNotAvailablePanel"));
  p.run.Seconds(0.1);
  EXPECT_TRUE(p.run.Self("AdNotAvailablePanel"));
  EXPECT_EQ(p.run.Ads().Count(Kind::RewardedInterstitial), 0);
  p.run.Seconds(1.9);
  EXPECT_TRUE(p.run.city().isProcessing);
  p.run.Seconds(0.1);
  EXPECT_FALSE(p.run.Self("AdNotAvailablePanel"));
  EXPECT_FALSE(p.run.city().isProcessing);
  EXPECT_EQ(Sky(p.run), "World_Material_Sunny");
}

TEST(AdGate, EarnedRewardAppliesNightAndClosesThePanel) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    // Each mode gets a fresh run, so the reward setting and the forced coin have to be made inside
    // the loop.
    At_Weather_Panel p({.mode = mode});
    p.run.Ads().grantRewards = true;
    p.run.w().random().ForceNextInt(1);
    ASSERT_TRUE(p.run.Click("Watch_To_Night_With_Ad"));
    p.run.Seconds(0.2);
    EXPECT_EQ(Sky(p.run), "World_Material_Night");
    EXPECT_FALSE(p.run.Self("Season_Panel"));
    EXPECT_TRUE(p.run.Self("Night_B"));
    ASSERT_EQ(p.run.Ads().requests.back().kind, Kind::RewardedInterstitial);
    EXPECT_EQ(p.run.Ads().requests.back().index, 0);
  }
}

TEST(AdGate, UnearnedRewardLeavesTheLevelUnchanged) {
  At_Weather_Panel p;
  // grantRewards is left at its default here, so the facade is asked once but no reward is earned,
  // and sky and panel stay as they were.
  p.run.w().random().ForceNextInt(1);
  ASSERT_TRUE(p.run.Click("Watch_To_Rain_With_Ad"));
  p.run.Seconds(0.5);
  EXPECT_EQ(p.run.Ads().Count(Kind::RewardedInterstitial), 1);
  EXPECT_EQ(Sky(p.run), "World_Material_Sunny");
  EXPECT_TRUE(p.run.Self("Season_Panel"));
}

TEST(AdGate, SkipRewardAfterTheOpeningEndedStillRunsTheSkip) {
  Level_Run run({.mode = Level_Mode::City, .level = 2});
  run.Seconds(27.1);  // the opening has ended
  ASSERT_TRUE(run.Self("Season_Panel"));
  run.city().SOn();
  // Switched off by hand so that the last expectation can pass only if the checkpoint is turned on
  // again after the reward.
  run.Find("First_Checkpoint[2]").SetActive(false);
  run.Ads().grantRewards = true;
  run.w().random().ForceNextInt(1);
  run.city().Watch_To_Skip_With_Ad();
  run.Seconds(0.2);
  EXPECT_TRUE(run.Self("Loading"));
  run.Seconds(2);
  EXPECT_FALSE(run.Self("Loading"));
  EXPECT_TRUE(run.Self("Season_Panel"));
  EXPECT_TRUE(run.Self("First_Checkpoint[2]"));
}

TEST(AdGate, AFreeSkipDuringANoticeReopensTheGate) {
  Level_Run run({.mode = Level_Mode::City});
  run.Seconds(2.1);
  run.w().device().SetReachability(engine::NetworkReachability::NotReachable);
  ASSERT_TRUE(run.Click("Watch_To_Skip_With_Ad"));
  ASSERT_TRUE(run.Self("No_Internet_Panel"));
  ASSERT_TRUE(run.Click("S"));
  run.Seconds(1.1);  // the skip stops every controller sequence, the notice among them
  // Only 1.1 s have passed, less than the notice's 2 s, so the notice cannot have closed by timing
  // out.
  EXPECT_FALSE(run.city().isProcessing);
  EXPECT_FALSE(run.Self("No_Internet_Panel"));
}

TEST(AdGate, ARewardArrivingAfterTheLevelWasLeftIsIgnored) {
  At_Weather_Panel p;
  std::function<void()> late;
  // Keep the reward instead of delivering it, as a facade would while its ad is up.
  p.run.w().random().ForceNextInt(1);
  auto& city = p.run.city();
  // The action given to the gate stores a bound callback instead of running it; late is declared
  // outside so that it outlives the sequence.
  city.StartSequence(city.CheckAndShowAd(
      [&city, &late] { late = ad_gate::Bound_To(city, &Weather_Change_And_Gameplay::NOn); }));
  p.run.Seconds(0.2);
  ASSERT_TRUE(late);
  city.Home();
  p.run.Seconds(4.2);
  // Once the profile scene is active, the city reference no longer names a live controller and
  // must not be used; only late may still be called.
  ASSERT_EQ(p.run.w().scenes().ActiveIndex(), Scene_List::Profile_Index);
  late();  // no controller any more: nothing happens
  EXPECT_TRUE(engine::Log::HistoryContains("arrived after its scene was left"));
}

// A scene controller other than a level's, carrying its own gate the way the menu does.
struct Gate_Owner : engine::Component {
  engine::Ref<Gate_Owner> MM_Prefernce;
  bool isProcessing = false;
  Internet_C IC;
  // Counts runs of the reward action, so a dropped tap or a missed coin shows as an unchanged
  // number.
  int skips = 0;

  // The action goes in as a member pointer, so the gate functions work with a class that is no
  // level controller.
  void Skip_With_Ad() { ad_gate::Watch_With_Ad(*this, &Gate_Owner::AD_Skip); }
  void AD_Skip() { ++skips; }
  engine::Task CheckAndShowAd(std::function<void()> adAction) {
    return ad_gate::CheckAndShowAd(engine::Target(*this), std::move(adAction));
  }
  bool CheckInternetConnection() { return ad_gate::CheckInternetConnection(GetWorld()); }
  engine::Task ShowNoInternetPanel() { return ad_gate::Show_Panel_For(IC, IC.No_Internet_Panel); }
  engine::Task ShowAdNotAvailablePanel() { return ad_gate::Show_Panel_For(IC, IC.AdNotAvailablePanel); }
  void HideAllPanels() { ad_gate::HideAllPanels(IC); }
};

TEST(AdGate, AnotherScenesControllerCarriesTheSameGate) {
  testing_support::TestWorld w;
  auto& owner = w->CreateObject("Menu").AddComponent<Gate_Owner>();
  owner.MM_Prefernce.Set(&owner);
  engine::GameObject& offline = w->CreateObject("No_Internet_Panel");
  offline.SetActive(false);
  owner.IC.No_Internet_Panel.Set(&offline);  // the other notice is left unset: it is skipped
  w.Frames(1);

  w->random().ForceNextInt(1);
  owner.Skip_With_Ad();
  owner.Skip_With_Ad();  // dropped while the first is handled
  w.Seconds(0.2);
  EXPECT_EQ(owner.skips, 1);
  EXPECT_FALSE(owner.isProcessing);

  w->random().ForceNextInt(0);
  owner.Skip_With_Ad();
  // With no panel set for a miss, the gate is open again within 0.2 s; with one set it stays busy
  // for more than 2 s, as in the coin miss test.
  w.Seconds(0.2);
  EXPECT_EQ(owner.skips, 1);
  EXPECT_FALSE(owner.isProcessing);

  w->device().SetReachability(engine::NetworkReachability::NotReachable);
  owner.Skip_With_Ad();
  // The panel comes up within the tap itself, before another frame has run.
  EXPECT_TRUE(offline.ActiveSelf());
  w.Seconds(1.95);
  EXPECT_TRUE(owner.isProcessing);
  w.Seconds(0.1);
  EXPECT_FALSE(offline.ActiveSelf());
  EXPECT_FALSE(owner.isProcessing);
  EXPECT_EQ(owner.skips, 1);
}

}  // namespace
