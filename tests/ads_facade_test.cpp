// The ad facade: the requests scenes make, the rewarded fallbacks, the priority walk, the countdown
// panel and the black backdrop, on the simulated ad network.
#include <gtest/gtest.h>

#include "content/Scene_Registry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/ads/EngineAdHost.h"
#include "support/AdsFixture.h"

using platform::ads::AdKind;
using testing_support::AdsFixture;
using testing_support::AdsSetup;

namespace {

// Drives the ad facade as scenes do and checks which ad the network shows, what was requested and
// which callbacks ran. Slots are filled, or deliberately left empty, by the start-up loads, so
// each test waits for those first and often calls Mark so that only its own requests count.
// Callbacks are counted by an object that must outlive the fixture's use of them. The countdown
// tests add the panel and the time scale, and the last two tests cover how many facades may exist.
struct Counter {
  int runs = 0;
  AdCallback Fn() {
    return [this] { ++runs; };
  }
};

// Start-up finds no fill, so every slot stays empty; later loads fill.
AdsSetup EmptySlotsAtStart() {
  AdsSetup s;
  s.adSettings = "latency=0.5,error=no-fill";
  return s;
}

void WaitForStartupLoads(AdsFixture& f) {
  f.Seconds(5);  // three paced loads 1 s apart, twice in test mode, plus their answers
}

TEST(AdsFacadeTest, RewardedWithNothingLoadedAsksForARewardedInterstitialAndShowsItNextTime) {
  AdsFixture f(EmptySlotsAtStart());
  WaitForStartupLoads(f);
  // The slots are empty by now. From here on loads fill, so the request made by the first show can
  // succeed.
  f.Configure("error=none");
  f.net().Mark();
  Counter reward;

  AdsController::Instance->ShowRewardedAd_Admob(reward.Fn());
  EXPECT_EQ(reward.runs, 0);
  EXPECT_EQ(f.Requests(AdKind::RewardedInterstitial), 1);
  EXPECT_EQ(f.Requests(AdKind::Rewarded), 0) << "the rewarded slot is not requested by this call";
  EXPECT_TRUE(f.Until([&] { return f.manager()._rewardedInterstitialAd.at(0) != nullptr; }));

  // The rewarded slot is still empty, so the ad requested by the first call stands in and pays the
  // same reward.
  AdsController::Instance->ShowRewardedAd_Admob(reward.Fn());
  EXPECT_EQ(f.net().ShowingName(), "rewarded-interstitial");
  EXPECT_EQ(f.Requests(AdKind::Rewarded), 1) << "a fresh rewarded ad for next time";
  EXPECT_TRUE(f.Until([&] { return reward.runs == 1; }, 10));
  EXPECT_TRUE(f.Until([&] { return f.net().IsShowing("none"); }));
}

TEST(AdsFacadeTest, ClosedEarlyGivesNoRewardAndAReadyRewardedInterstitialStandsInForTheRewarded) {
  AdsFixture f;
  ASSERT_TRUE(f.UntilSlotsLoaded());
  f.Seconds(3);  // the second round of start-up loads has answered too
  Counter first, second;

  // The rewarded ad is shown and closed early; its reload finds no fill, so the slot stays empty.
  f.Configure("error=no-fill");
  AdsController::Instance->ShowRewardedAd_Admob(first.Fn());
  EXPECT_EQ(f.net().ShowingName(), "rewarded");
  f.Seconds(1);
  ASSERT_TRUE(f.net().CloseShowing());
  f.Seconds(1);
  EXPECT_EQ(first.runs, 0);
  EXPECT_EQ(f.manager()._rewardedAd.at(0), nullptr);

  f.Configure("error=none");
  AdsController::Instance->ShowRewardedAd_Admob(second.Fn());
  EXPECT_EQ(f.net().ShowingName(), "rewarded-interstitial");
  EXPECT_TRUE(f.Until([&] { return second.runs == 1; }, 10));
  // The first callback belongs to the ad closed early and must not be paid by the one standing in
  // for it.
  EXPECT_EQ(first.runs, 0);
}

TEST(AdsFacadeTest, RewardedInterstitialWithNothingLoadedRunsNothingAndRequestsOne) {
  AdsFixture f(EmptySlotsAtStart());
  WaitForStartupLoads(f);
  f.net().Mark();
  Counter reward, failed;
  AdsController::Instance->ShowRewardedInterstitialAd_Admob(0, reward.Fn(), nullptr);
  EXPECT_EQ(reward.runs, 0);
  EXPECT_EQ(f.Requests(AdKind::RewardedInterstitial), 1);

  // With a failure callback it runs inside the call, before the request returns.
  AdsController::Instance->ShowRewardedInterstitialAd_Admob(0, reward.Fn(), failed.Fn());
  // Checked with no frame in between, which proves that the callback ran inside the call.
  EXPECT_EQ(failed.runs, 1);
  AdsController::Instance->ShowRewardedAd_Admob(reward.Fn(), failed.Fn());
  EXPECT_EQ(failed.runs, 2);
  f.Seconds(2);
  EXPECT_EQ(reward.runs, 0);
}

TEST(AdsFacadeTest, ThePriorityWalk) {
  struct Case {
    const char* name;
    std::vector<AdNetwork> priority;
    bool shows;
    // How many entries the walk passes over before it shows an ad or runs out.
    std::size_t notAvailableLines;
  };
  const auto outside = static_cast<AdNetwork>(7);
  // With an outside entry on both sides of AdMob just one line is logged, since the walk ends at
  // the ad it shows and never reaches the third entry. With two outside entries and nothing else,
  // both are logged.
  const Case cases[] = {
      {"empty", {}, false, 0},
      {"AdMob twice", {AdNetwork::AdMob, AdNetwork::AdMob}, true, 0},
      {"outside first", {outside, AdNetwork::AdMob, outside}, true, 1},
      {"only outside", {outside, outside}, false, 2},
  };
  for (const Case& c : cases) {
    AdsFixture f;
    ASSERT_TRUE(f.UntilSlotsLoaded());
    f.Seconds(3);
    f.facade().adPriority = c.priority;
    f.net().Mark();
    engine::Log::MarkHistory();
    Counter reward, failed;
    AdsController::Instance->ShowRewardedAd_All(reward.Fn(), failed.Fn());
    EXPECT_EQ(f.net().ShowingName(), c.shows ? "rewarded" : "none") << c.name;
    EXPECT_EQ(engine::Log::CountSinceMark("No Ad Network is available"), c.notAvailableLines) << c.name;
    // Even when no network in the list can show anything, the failure callback is not run.
    EXPECT_EQ(failed.runs, 0) << c.name;
    EXPECT_EQ(f.Requests(AdKind::Rewarded) + f.Requests(AdKind::RewardedInterstitial), 0)
        << c.name << ": the walk itself requests nothing";
    if (c.shows) {
      EXPECT_TRUE(f.Until([&] { return reward.runs == 1; }, 10)) << c.name;
    }
  }
}

TEST(AdsFacadeTest, PriorityRewardedFallsBackToTheRewardedInterstitialAndInterstitialShows) {
  AdsFixture f;
  ASSERT_TRUE(f.UntilSlotsLoaded());
  f.Seconds(3);
  // Empties the slot by hand, leaving the rewarded interstitial as the only ad that can pay a
  // reward.
  f.manager()._rewardedAd.at(0) = nullptr;
  AdsController::Instance->ShowRewardedAd_All(nullptr, nullptr);
  EXPECT_EQ(f.net().ShowingName(), "rewarded-interstitial");
  f.net().CloseShowing();
  f.Seconds(1);
  AdsController::Instance->ShowInterstitialAd_All();
  EXPECT_EQ(f.net().ShowingName(), "interstitial");
}

TEST(AdsFacadeTest, CountdownRunsInRealTimeAndKeepsAPausedGamePausedOnlyForTheAdmobForms) {
  for (bool admob : {true, false}) {
    AdsFixture f;
    ASSERT_TRUE(f.UntilSlotsLoaded());
    f.Seconds(3);
    // The game is paused before the countdown starts, so a countdown tied to game time would never
    // move.
    f.world().time().timeScale = 0;
    AdsController& facade = f.facade();
    if (admob)
      facade.ShowRewarded_Loading_Admob(0, nullptr, nullptr);
    else
      facade.ShowRewardedAd_Loading_All(nullptr, nullptr);
    engine::GameObject& panel = *facade._LoadingAdStuff._Timer_Panel;
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(facade._LoadingAdStuff._CountdownDisplay->text, "5");
    EXPECT_EQ(f.world().time().timeScale, 0);
    // The extra 0.01 s steps just past each whole second: at 1.01 s the display reads 4, at 4.01 s
    // it reads 1, and at 5.01 s it reads 0 and the panel is closed.
    f.Seconds(1.01);
    EXPECT_EQ(facade._LoadingAdStuff._CountdownDisplay->text, "4");
    f.Seconds(3);
    EXPECT_EQ(facade._LoadingAdStuff._CountdownDisplay->text, "1");
    EXPECT_EQ(f.net().ShowingName(), "none");
    f.Seconds(1);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(facade._LoadingAdStuff._CountdownDisplay->text, "0");
    // The AdMob form puts back the 0 it found, while the other form leaves the game running at 1.
    EXPECT_EQ(f.world().time().timeScale, admob ? 0 : 1);
    EXPECT_EQ(f.net().ShowingName(), "rewarded") << "the final action shows the ad";
  }
}

TEST(AdsFacadeTest, CountdownEdgeSettings) {
  // PauseTimeScale clear while paused: the game runs during and after the countdown.
  {
    AdsFixture f;
    f.world().time().timeScale = 0;
    // With this off, opening the panel sets the time scale to 1 at once, and the end of the
    // countdown does not bring the pause back.
    f.facade()._LoadingAdStuff.PauseTimeScale = false;
    f.facade().ShowInterstitial_Loading_Admob(0);
    EXPECT_EQ(f.world().time().timeScale, 1);
    f.Seconds(5.1);
    EXPECT_EQ(f.world().time().timeScale, 1);
  }
  // No countdown time: the panel opens and closes at once and the final action runs in the call.
  {
    AdsFixture f;
    ASSERT_TRUE(f.UntilSlotsLoaded());
    f.Seconds(3);
    f.facade()._LoadingAdStuff._CountdownTime = 0;
    f.facade().ShowInterstitial_Loading_Admob(0);
    EXPECT_FALSE(f.facade()._LoadingAdStuff._Timer_Panel->ActiveSelf());
    EXPECT_EQ(f.net().ShowingName(), "interstitial");
  }
  // Show when loaded, with the ad already loaded: the panel stays up for exactly one second.
  {
    AdsFixture f;
    ASSERT_TRUE(f.UntilSlotsLoaded());
    f.Seconds(3);
    f.facade()._LoadingAdStuff.ShowWhenLoaded = true;
    f.facade().ShowRewardedInterstitial_Loading_Admob(0, nullptr, nullptr);
    // A second is 60 frames, so the panel must still be up after 59 and gone after 61.
    f.Frames(59);
    EXPECT_TRUE(f.facade()._LoadingAdStuff._Timer_Panel->ActiveSelf());
    f.Frames(2);
    EXPECT_FALSE(f.facade()._LoadingAdStuff._Timer_Panel->ActiveSelf());
    EXPECT_EQ(f.net().ShowingName(), "rewarded") << "a ready rewarded ad is preferred";
  }
}

TEST(AdsFacadeTest, BlackBackdropIsOnWhileAFullScreenAdIsUpAndOffWhenItClosesOrFailsToOpen) {
  AdsFixture f;
  ASSERT_TRUE(f.UntilSlotsLoaded());
  f.Seconds(3);
  engine::GameObject& black = *f.facade().BlackBackgroundImage;
  EXPECT_FALSE(black.ActiveSelf());
  AdsController::Instance->ShowInterstitialAd_Admob();
  // The backdrop comes on inside the call, before the network has reported that the ad opened.
  // That is why a failed opening has to switch it off again.
  EXPECT_TRUE(black.ActiveSelf());
  EXPECT_TRUE(f.Until([&] { return f.net().IsShowing("none"); }, 10));
  f.Frames(2);
  EXPECT_FALSE(black.ActiveSelf());

  // The first showing used up the ad, so the slot must be filled again before the failing case can
  // be tried.
  ASSERT_TRUE(f.Until([&] { return f.manager()._interstitialAd.at(0) != nullptr; }));
  f.Configure("fail-open=true");
  AdsController::Instance->ShowInterstitialAd_Admob();
  EXPECT_TRUE(black.ActiveSelf());
  f.Frames(2);
  EXPECT_FALSE(black.ActiveSelf());
  EXPECT_FALSE(f.manager().isShowingInterstitial);
}

TEST(AdsFacadeTest, StatusTextsStubsAndTestHooks) {
  AdServicesConfig config = AdsSetup::TestAdsConfig();
  config.interstitials.clear();
  config.rewarded.clear();
  AdsSetup setup;
  setup.config = config;
  AdsFixture f(setup);
  engine::Log::MarkHistory();
  AdsController& facade = f.facade();
  facade.ShowInterstitialAd_Admob();
  facade.ShowInterstitialAd_Loading_Admob();
  facade.ShowRewardedAd_Admob(nullptr);
  facade.ShowRewardedAd_Loading_Admob(nullptr);
  // One line from the plain call and one from the countdown form. The latter stops before opening
  // its panel.
  EXPECT_EQ(engine::Log::CountSinceMark("_InterstitialAdUnit is Null"), 2u);
  EXPECT_EQ(engine::Log::CountSinceMark("_RewardedAdUnit is Null"), 2u);
  EXPECT_FALSE(facade._LoadingAdStuff._Timer_Panel->ActiveSelf());

  Counter reward;
  facade.ShowRewardedAd_Max(reward.Fn());
  facade.ShowBannerAd_Max(0);
  facade.Test_ShowReward_Max();
  EXPECT_EQ(engine::Log::CountSinceMark("Max SDK is removed from project, Please Add"), 3u);
  facade.ShowRewardedAd_Network3(0, reward.Fn(), reward.Fn());
  facade.Test_ShowReward_Network3();
  // The third network's calls run neither the reward nor the failure callback.
  EXPECT_EQ(reward.runs, 0);

  facade.Test_Reward();
  EXPECT_TRUE(engine::Log::HistoryContains("Reward Given"));

  // Without debug mode the same calls are silent.
  facade.DebugMode = false;
  // The earlier calls logged both texts, so the mark keeps those lines out of the two checks
  // below.
  engine::Log::MarkHistory();
  facade.ShowInterstitialAd_Admob();
  facade.ShowBanner_Max(0);
  EXPECT_FALSE(engine::Log::HistoryContains("is Null"));
  EXPECT_FALSE(engine::Log::HistoryContains("Max SDK"));
}

TEST(AdsFacadeTest, ASecondFacadeIsRemovedBeforeItStartsAnything) {
  AdsFixture f;
  AdsController* first = AdsController::Instance.TryGet();
  f.net().Mark();
  engine::GameObject& extra = f.world().CreateObject("Second_Facade");
  auto& second = extra.AddComponent<AdsController>();  // awakes at once, outside a scene build
  EXPECT_EQ(AdsController::Instance.TryGet(), first);
  // The extra object is only marked for removal here and is gone after the next frame. The count
  // since Mark shows that it never initialised the SDK.
  EXPECT_TRUE(extra.IsDestroyPending());
  (void)second;
  f.Frames(1);
  EXPECT_EQ(f.net().InitializeCount(), 0);
  EXPECT_EQ(f.world().FindAll("Second_Facade").size(), 0u);
}

TEST(AdsFacadeTest, TheBootSceneKeepsOneFacadeAcrossSceneLoads) {
  testing_support::TestWorld tw;
  // The network is attached before the boot scene loads, because the facade comes to life in that
  // scene.
  platform::ads::AttachSimulatedAds(*tw, 1);
  content::RegisterGameScenes(tw->scenes());
  tw->LoadImmediately(0);
  AdsController* first = AdsController::Instance.TryGet();
  ASSERT_NE(first, nullptr);
  tw.Frames(3);
  EXPECT_EQ(tw->scenes().ActiveIndex(), 1);
  // Loads the scene that is already active once more. The same facade must come through this,
  // still active.
  tw->scenes().LoadScene(1);
  tw.Frames(2);
  EXPECT_EQ(AdsController::Instance.TryGet(), first);
  EXPECT_TRUE(first->Object().ActiveInHierarchy());
}

}  // namespace
