// The rewarded-ad button that wakes up once a rewarded ad is ready, and the ad test hooks: Testingads'
// handlers and the facade's Test_ operations, as the test scene's buttons fire them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdmobManager.h"
#include "ads/AdsController.h"
#include "ads/RewardReadyCheck.h"
#include "ads/Testingads.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "support/AdsFixture.h"
#include "support/Level_Fixture.h"
#include "support/TestWorld.h"

using platform::ads::AdKind;
using testing_support::AdsFixture;
using testing_support::AdsSetup;
using testing_support::TestWorld;

namespace {

// A panel holding a rewarded button (its caption and an icon with a badge under it), inactive until
// the test opens it; the readiness answer comes from a stand-in that counts the checks.
struct Reward_Panel {
  explicit Reward_Panel(bool decorations = true) {
    auto standIn = std::make_shared<Reward_Ready_Stand_In>();
    standIn->ready = [this] {
      checkedAt.push_back(tw->time().unscaledTime);
      return ready;
    };
    tw->SetService(std::move(standIn));
    panel = &tw->CreateObject("Panel");
    panel->SetActive(false);
    engine::GameObject& b = tw->CreateObject("Rewarded_Button", panel);
    button = &b.AddComponent<engine::ui::Button>();
    if (decorations) {
      caption = &tw->CreateObject("Caption", &b);
      engine::GameObject& icon = tw->CreateObject("Icon", &b);
      badge = &tw->CreateObject("Badge", &icon);
      badge->SetActive(false);  // a decoration the scene keeps off
    }
    check = &b.AddComponent<RewardReadyCheck>();
  }
  void Open() { panel->SetActive(true); }
  void Close() { panel->SetActive(false); }

  TestWorld tw;
  bool ready = false;
  std::vector<double> checkedAt;
  engine::GameObject* panel = nullptr;
  engine::ui::Button* button = nullptr;
  engine::GameObject* caption = nullptr;
  engine::GameObject* badge = nullptr;
  RewardReadyCheck* check = nullptr;
};

TEST(RewardReadyCheck, AnAdAlreadyLoadedWakesTheButtonInTheFrameThePanelOpens) {
  Reward_Panel p;
  p.ready = true;
  p.Open();
  EXPECT_EQ(p.check->RewardedBtn.TryGet(), p.button);  // found on its own object
  EXPECT_TRUE(p.button->interactable);
  EXPECT_TRUE(p.caption->ActiveSelf());
  // Every entry is switched on, the decoration the scene kept off as well.
  EXPECT_TRUE(p.badge->ActiveSelf());
  ASSERT_EQ(p.check->heirarchy.size(), 4u);
  EXPECT_EQ(p.check->heirarchy.front().TryGet(), &p.button->Object());
}

TEST(RewardReadyCheck, WithoutAnAdTheButtonWaitsAndIsCheckedEveryTwoSecondsOfRealTimeWhilePaused) {
  Reward_Panel p;
  p.tw->time().timeScale = 0;
  p.tw.Frames(1);
  p.Open();
  EXPECT_FALSE(p.button->interactable);
  EXPECT_FALSE(p.caption->ActiveSelf());
  p.tw.Seconds(5);
  ASSERT_EQ(p.checkedAt.size(), 3u);  // at opening, +2 s, +4 s
  EXPECT_NEAR(p.checkedAt[1] - p.checkedAt[0], 2.0, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(p.checkedAt[2] - p.checkedAt[1], 2.0, 1.0 / 60 + 1e-9);
  EXPECT_FALSE(p.button->interactable);
  p.ready = true;
  p.tw.Seconds(1.1);
  EXPECT_TRUE(p.button->interactable);
  EXPECT_TRUE(p.caption->ActiveSelf());
  const std::size_t checks = p.checkedAt.size();
  p.tw.Seconds(5);
  EXPECT_EQ(p.checkedAt.size(), checks);  // enabled: no more checks until the next opening
}

TEST(RewardReadyCheck, AButtonWithoutChildrenOnlyChangesItsInteractableState) {
  Reward_Panel p(/*decorations=*/false);
  p.Open();
  EXPECT_FALSE(p.button->interactable);
  EXPECT_TRUE(p.check->heirarchy.empty());
  EXPECT_TRUE(p.button->Object().ActiveSelf());
  p.ready = true;
  p.tw.Seconds(2.1);
  EXPECT_TRUE(p.button->interactable);
}

TEST(RewardReadyCheck, ClosingThePanelStopsTheChecksAndReopeningStartsOver) {
  Reward_Panel p;
  p.Open();
  p.tw.Seconds(1);
  p.Close();
  p.tw.Seconds(6);
  EXPECT_EQ(p.checkedAt.size(), 1u);
  p.ready = true;
  p.tw.Seconds(2);
  EXPECT_EQ(p.checkedAt.size(), 1u);
  EXPECT_FALSE(p.button->interactable);
  p.Open();
  EXPECT_EQ(p.checkedAt.size(), 2u);
  EXPECT_TRUE(p.button->interactable);
  // A used ad does not put it back: only the next opening does.
  p.ready = false;
  p.tw.Seconds(3);
  EXPECT_TRUE(p.button->interactable);
  p.Close();
  p.Open();
  EXPECT_FALSE(p.button->interactable);
  EXPECT_FALSE(p.caption->ActiveSelf());
}

TEST(RewardReadyCheck, OnlyARewardedAdOfSlotZeroWakesTheButtonNotARewardedInterstitial) {
  {
    AdsSetup setup;
    setup.config.rewarded.clear();  // no rewarded unit: only rewarded interstitials ever load
    AdsFixture f(setup);
    ASSERT_TRUE(f.Until([&] {
      const auto& slots = f.manager()._rewardedInterstitialAd;
      return !slots.empty() && slots.front() && slots.front()->CanShowAd();
    }));
    EXPECT_FALSE(RewardReadyCheck::RewardedAdReady(f.world()));
  }
  AdsFixture loaded;  // one facade per process: the first fixture is gone
  ASSERT_TRUE(loaded.UntilSlotsLoaded());
  EXPECT_TRUE(RewardReadyCheck::RewardedAdReady(loaded.world()));
}

TEST(RewardReadyCheck, TheLevelsAdButtonsWakeUpOnceARewardedAdIsReady) {
  testing_support::Level_Run run({});
  run.Ads().rewardedReady = false;
  run.city().S();
  run.Seconds(3.1);
  ASSERT_TRUE(run.Active("Season_Panel"));
  for (const char* name : {"Watch_To_Rain_With_Ad", "Watch_To_Night_With_Ad"}) {
    EXPECT_FALSE(run.Find(name).GetComponent<engine::ui::Button>()->interactable) << name;
    EXPECT_FALSE(run.Self(std::string(name) + "_Label")) << name;
  }
  EXPECT_TRUE(run.Find("SOn").GetComponent<engine::ui::Button>()->interactable);
  EXPECT_FALSE(run.Self("Rain_B"));
  run.Ads().rewardedReady = true;
  run.Seconds(2.1);
  for (const char* name : {"Watch_To_Rain_With_Ad", "Watch_To_Night_With_Ad"}) {
    EXPECT_TRUE(run.Find(name).GetComponent<engine::ui::Button>()->interactable) << name;
    EXPECT_TRUE(run.Self(std::string(name) + "_Label")) << name;
  }
  // The ticks of the looks not chosen stay off: they are not under the cards.
  EXPECT_TRUE(run.Self("Sun_B"));
  EXPECT_FALSE(run.Self("Rain_B"));
  EXPECT_FALSE(run.Self("Night_B"));
  EXPECT_NE(run.Find("Watch_To_Skip_With_Ad").GetComponent<RewardReadyCheck>(), nullptr);
}

// --- Testingads and the facade's Test_ operations ---------------------------------------------------

TEST(AdTestHooks, ShowRewardedWithNothingLoadedLogsNoRewardAndAsksForARewardedInterstitial) {
  AdsSetup setup;
  setup.adSettings = "latency=600";  // nothing answers during the test
  AdsFixture f(setup);
  Testingads& t = f.world().CreateObject("Testingads").AddComponent<Testingads>();
  f.Frames(2);
  f.net().Mark();
  t.ShowRewarded_Admob();
  f.Seconds(1);
  EXPECT_FALSE(engine::Log::HistoryContains("REWARDED"));
  EXPECT_EQ(f.Requests(AdKind::RewardedInterstitial), 1);
  EXPECT_EQ(f.Requests(AdKind::Rewarded), 0);
}

TEST(AdTestHooks, RewardLogsRewardedWhateverTheDebugModeAndAWatchedAdGivesIt) {
  AdsSetup setup;
  setup.adSettings = "latency=0.2,length=1";
  AdsFixture f(setup);
  ASSERT_TRUE(f.UntilSlotsLoaded());
  f.facade().DebugMode = false;
  Testingads& t = f.world().CreateObject("Testingads").AddComponent<Testingads>();
  engine::Log::MarkHistory();
  t.REWARD();
  EXPECT_EQ(engine::Log::CountSinceMark("REWARDED"), 1u);
  engine::Log::MarkHistory();
  t.ShowRewarded_Admob();
  f.Seconds(2);
  EXPECT_EQ(engine::Log::CountSinceMark("REWARDED"), 1u);
}

// What each test hook writes in debug mode, with every slot loaded: the stubs write their status and
// never run their reward; the hooks that reach AdMob end in their reward's status once the ad played.
TEST(AdTestHooks, EachFacadeTestOperationAsTabled) {
  struct Case {
    void (AdsController::*op)();
    const char* name;
    std::vector<std::string> logged;
    std::vector<std::string> never;
  };
  const std::string maxRemoved = "Max SDK is removed from project, Please Add";
  const std::vector<Case> cases{
      {&AdsController::Test_ShowReward_Admob, "Test_ShowReward_Admob", {"Reward Given"}, {}},
      {&AdsController::Test_ShowRewardLoading_Admob, "Test_ShowRewardLoading_Admob", {"Reward Given"}, {}},
      {&AdsController::Test_ShowRewardInter_Admob, "Test_ShowRewardInter_Admob", {"Reward Given"}, {}},
      {&AdsController::Test_ShowRewardInterLoading_Admob,
       "Test_ShowRewardInterLoading_Admob",
       {"Reward Given"},
       {}},
      {&AdsController::Test_Reward, "Test_Reward", {"Reward Given"}, {}},
      {&AdsController::Test_ShowReward_Max, "Test_ShowReward_Max", {maxRemoved}, {"Reward Given Max"}},
      {&AdsController::Test_ShowRewardedAd_Loading_Max,
       "Test_ShowRewardedAd_Loading_Max",
       {maxRemoved},
       {"Reward Given Max"}},
      {&AdsController::Test_ShowRewardedInsterstitialAd_Max,
       "Test_ShowRewardedInsterstitialAd_Max",
       {maxRemoved},
       {"Reward Given Max"}},
      {&AdsController::Test_Reward_Max, "Test_Reward_Max", {"Reward Given Max"}, {}},
      {&AdsController::Test_ShowReward_Network3, "Test_ShowReward_Network3", {}, {"Reward Given Network3"}},
      {&AdsController::Test_ShowRewardedAd_Loading_Network3,
       "Test_ShowRewardedAd_Loading_Network3",
       {},
       {"Reward Given Network3"}},
      {&AdsController::Test_Reward_Network3, "Test_Reward_Network3", {"Reward Given Network3"}, {}},
      {&AdsController::Test_ShowReward_All, "Test_ShowReward_All", {"Reward Given All"}, {}},
      {&AdsController::Test_ShowRewardedAd_Loading_All,
       "Test_ShowRewardedAd_Loading_All",
       {"Reward Given All"},
       {}},
      {&AdsController::Test_ShowRewardedInsterstitialAd_All,
       "Test_ShowRewardedInsterstitialAd_All",
       {"Reward Given All"},
       {}},
      {&AdsController::Test_Reward_All, "Test_Reward_All", {"Reward Given All"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsSetup setup;
    setup.adSettings = "latency=0.2,length=1";
    AdsFixture f(setup);
    ASSERT_TRUE(f.UntilSlotsLoaded());
    engine::Log::MarkHistory();
    (f.facade().*c.op)();
    f.Seconds(8);  // a loading form's countdown (5 s) and the ad's length
    for (const std::string& line : c.logged) EXPECT_TRUE(engine::Log::HistoryContains(line)) << line;
    for (const std::string& line : c.never) EXPECT_FALSE(engine::Log::HistoryContains(line)) << line;
    if (c.logged.empty()) {
      EXPECT_TRUE(engine::Log::HistoryLines().empty());
    }
  }
}

}  // namespace
