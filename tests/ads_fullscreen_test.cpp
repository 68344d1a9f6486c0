// AdMob full-screen ads: slots, shows, rewards, reloads, load errors and the app-open ad with its
// four-hour lifetime, on the simulated ad network.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "support/AdsFixture.h"

using platform::ads::AdKind;
using testing_support::AdsFixture;
using testing_support::AdsSetup;

namespace {

// Boots the ads manager on a simulated network, drives its full-screen shows and loads, and judges
// the outcome by request counts, the name of the ad on screen, the manager's flags and slots, and
// the log. Start-up sends requests of its own, so tests that count reloads let those settle and
// call Mark first; Requests then counts from that point. A show that succeeds only begins the ad:
// its close or reward arrives while the fixture advances frames or seconds.
struct Counter {
  int runs = 0;
  // The returned callback holds a pointer to this Counter, so the Counter must stay in place and
  // outlive every ad that could still call it.
  AdCallback Fn() {
    return [this] { ++runs; };
  }
};

// A failed ASSERT here returns from this helper only; the calling test goes on. The extra wait
// keeps a late start-up answer from filling a slot in the middle of a test.
void Loaded(AdsFixture& f) {
  ASSERT_TRUE(f.UntilSlotsLoaded());
  f.Seconds(3);  // the second round of test-mode start-up loads has answered too
}

TEST(AdsFullScreenTest, AClosedInterstitialIsRequestedAgainBeforeTheCloseIsAnnounced) {
  AdsFixture f;
  Loaded(f);
  f.net().Mark();
  // -1 stands for "not closed yet", so the wait below ends on the close itself even if the count
  // sampled there were 0.
  int requestsAtClose = -1;
  // The count is taken inside the handler because the order matters: reading 1 at that moment
  // proves the reload request went out before the event was raised.
  f.manager().FullScreenAd_Closed += [&] { requestsAtClose = f.Requests(AdKind::Interstitial); };
  f.manager().ShowInterstitialAd(0);
  EXPECT_TRUE(f.manager().isShowingInterstitial);
  ASSERT_TRUE(f.Until([&] { return requestsAtClose >= 0; }, 10));
  EXPECT_EQ(requestsAtClose, 1);
  EXPECT_FALSE(f.manager().isShowingInterstitial);
  EXPECT_TRUE(engine::Log::HistoryContains("Interstitial ad 0 full screen content closed. "));

  engine::Log::MarkHistory();
  // The reload has been requested but not answered, so the slot is empty. This show puts nothing
  // on screen and sends a request itself, which takes the count from 1 to 2.
  f.manager().ShowInterstitialAd(0);
  EXPECT_EQ(f.Requests(AdKind::Interstitial), 2);
  EXPECT_TRUE(engine::Log::HistoryContains("Interstitial ad 0 is not ready yet."));
  EXPECT_EQ(f.net().ShowingName(), "none");
}

TEST(AdsFullScreenTest, TheRewardComesBeforeOrAfterTheCloseAndTheSlotIsReloaded) {
  for (const char* order : {"true", "false"}) {
    AdsSetup setup;
    // The network can grant the reward on either side of the close, so both orders are played with
    // the same two-second ad.
    setup.adSettings = std::string("latency=0.5,length=2,reward-before-close=") + order;
    AdsFixture f(setup);
    Loaded(f);
    f.net().Mark();
    std::vector<std::string> seen;
    f.manager().FullScreenAd_Closed += [&] { seen.push_back("closed"); };
    // All three callbacks write to one list, so a stray failure call would also upset the
    // comparison with the expected order.
    f.manager().ShowRewardedAd(
        0, [&] { seen.push_back("reward"); }, [&] { seen.push_back("failed"); });
    EXPECT_TRUE(f.Until([&] { return seen.size() == 2; }, 5)) << order;
    const std::vector<std::string> expected = std::string(order) == "true"
                                                  ? std::vector<std::string>{"reward", "closed"}
                                                  : std::vector<std::string>{"closed", "reward"};
    EXPECT_EQ(seen, expected);
    // One request since Mark: the slot is reloaded once, whichever of the two events came first.
    EXPECT_EQ(f.Requests(AdKind::Rewarded), 1);
    EXPECT_TRUE(engine::Log::HistoryContains("Rewarded ad full screen content opened."));
    EXPECT_TRUE(engine::Log::HistoryContains("Rewarded ad full screen content closed."));
  }
}

TEST(AdsFullScreenTest, ClosedEarlyTheRewardNeverRuns) {
  AdsFixture f;
  Loaded(f);
  Counter reward;
  int closes = 0;
  f.manager().FullScreenAd_Closed += [&] { ++closes; };
  f.manager().ShowRewardedInterstitalAd(0, reward.Fn(), nullptr);
  // The ad is closed by hand after two seconds, before its reward was earned. The six seconds that
  // follow give a late reward time to show up and the reload time to be answered.
  f.Seconds(2);
  f.net().CloseShowing();
  f.Seconds(6);
  EXPECT_EQ(reward.runs, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(f.manager()._rewardedInterstitialAd.at(0) != nullptr) << "reloaded after the close";
}

TEST(AdsFullScreenTest, NothingStacksOnAnAdAlreadyUp) {
  AdsFixture f;
  Loaded(f);
  ASSERT_TRUE(f.manager()._appOpenAd);
  f.manager().ShowAppOpenAdIfAvailable();
  ASSERT_EQ(f.net().ShowingName(), "app-open");
  engine::Log::MarkHistory();
  Counter reward, failed;
  f.manager().ShowRewardedAd(0, reward.Fn(), failed.Fn());
  // The same request through the facade. Each of the two calls logs the refusal once, hence the
  // count of 2, and neither runs the reward or the failure callback: a caller blocked by another
  // ad hears nothing.
  AdsController::Instance->ShowRewardedAd_Admob(reward.Fn(), failed.Fn());
  EXPECT_EQ(reward.runs + failed.runs, 0);
  EXPECT_EQ(engine::Log::CountSinceMark("AnyFullScreenAdShowing == true"), 2u);
  EXPECT_EQ(f.net().ShowingName(), "app-open");
}

// Two ways a load can go wrong: the network answers with an error, or with neither an ad nor an
// error. Each kind words its report differently, and the texts are matched as written, spacing
// included.
TEST(AdsFullScreenTest, LoadErrorsAndEmptyAnswersAreReportedPerKind) {
  struct Case {
    const char* settings;
    std::vector<const char*> statuses;
  };
  const Case cases[] = {
      {"error=no-fill",
       {"Interstitial ad 0 failed to load an ad with error : Code: 3, Message: No fill.",
        "Rewarded ad failed to load an ad with error : Code: 3",
        "RewardedInterstital ad failed to load with error: No fill.",
        "App open ad failed to load an ad with error : Code: 3"}},
      {"error=null",
       {"Unexpected error: Interstitial ad  0 load event fired with null ad and null error.",
        "Unexpected error: Rewarded load event fired with null ad and null error.",
        "RewardedInterstital ad failed to load.",
        "Unexpected error: App open ad load event fired with  null ad and null error."}},
  };
  for (const Case& c : cases) {
    AdsSetup setup;
    setup.adSettings = std::string("latency=0.2,") + c.settings;
    AdsFixture f(setup);
    f.Seconds(5);
    for (const char* status : c.statuses) EXPECT_TRUE(engine::Log::HistoryContains(status)) << status;
    // Reading through at(0) also shows that the slot exists after a failed load; it merely holds
    // no ad.
    EXPECT_EQ(f.manager()._interstitialAd.at(0), nullptr);
    EXPECT_EQ(f.manager()._appOpenAd, nullptr);
  }
}

TEST(AdsFullScreenTest, AFailedOpenClearsTheFlagAnnouncesTheCloseAndReloads) {
  AdsFixture f;
  Loaded(f);
  // Set only after the slots have filled, so the load succeeds and the opening alone fails.
  f.Configure("fail-open=true");
  f.net().Mark();
  int closes = 0;
  f.manager().FullScreenAd_Closed += [&] { ++closes; };
  Counter reward, failed;
  f.manager().ShowRewardedAd(0, reward.Fn(), failed.Fn());
  // The flag goes up within the show call itself; the failure arrives in the next frames and has
  // to take it down again, or the manager would go on reporting an ad on screen.
  EXPECT_TRUE(f.manager().isShowingRewarded);
  f.Frames(2);
  EXPECT_FALSE(f.manager().isShowingRewarded);
  EXPECT_EQ(closes, 1);
  // Neither callback runs when the opening fails, so the close event is the only signal the caller
  // gets.
  EXPECT_EQ(reward.runs + failed.runs, 0);
  EXPECT_EQ(f.Requests(AdKind::Rewarded), 1);
  EXPECT_TRUE(
      engine::Log::HistoryContains("Rewarded ad failed to open full screen content with error : Code: 8, "
                                   "Message: The ad failed to show."));
}

TEST(AdsFullScreenTest, IndicesOutsideTheUnitListsAndLowMemory) {
  AdsFixture f;
  Loaded(f);
  engine::Log::MarkHistory();
  Counter failed;
  f.manager().RequestAndLoadInterstitialAd(5);
  f.manager().ShowInterstitialAd(5);
  f.manager().RequestAndLoadRewardedAd(5);
  f.manager().ShowRewardedAd(5, nullptr, failed.Fn());
  // For rewarded interstitials a bad index is reported as "not ready" instead of out of bounds,
  // but it still runs the failure callback. With the rewarded call above that makes 2.
  f.manager().ShowRewardedInterstitalAd(5, nullptr, failed.Fn());
  EXPECT_TRUE(engine::Log::HistoryContains("_interstitialAd 5 is Out of bound"));
  EXPECT_TRUE(engine::Log::HistoryContains("Interstitial Ad 5 is Out of bound"));
  EXPECT_TRUE(engine::Log::HistoryContains("Rewarded Ad 5 is Out of bound"));
  EXPECT_TRUE(engine::Log::HistoryContains("Rewarded_Interstitalad is not ready yet, failed."));
  EXPECT_EQ(failed.runs, 2);

  // Low memory is switched on after loading, so slot 0 still holds ads and only the flag can stop
  // the shows. Each of the three calls logs one refusal, and the rewarded show skips its failure
  // callback, so that count stays at 2.
  f.manager().lowRam = true;
  engine::Log::MarkHistory();
  f.net().Mark();
  f.manager().ShowInterstitialAd(0);
  f.manager().ShowRewardedAd(0, nullptr, failed.Fn());
  f.manager().LoadAppOpenAd();
  EXPECT_EQ(engine::Log::CountSinceMark("LowRAM so returning without destroy banner"), 3u);
  EXPECT_EQ(failed.runs, 2);
  EXPECT_EQ(f.net().ShowingName(), "none");
}

// The app-open ad loaded at 10:00 (the fixture's clock) is shown on a return to the foreground until
// four hours later; the first app-state change of a run never shows one.
TEST(AdsFullScreenTest, AppOpenOnForegroundWithinFourHours) {
  struct Case {
    const char* returnAt;
    bool shown;
  };
  // Loaded at 10:00, the ad expires at 14:00: 13:59 is one minute inside the limit and 14:01 one
  // minute past it.
  for (const Case& c : {Case{"2026-12-23T13:59:00", true}, Case{"2026-12-23T14:01:00", false}}) {
    AdsFixture f;
    ASSERT_TRUE(f.Until([&] { return f.manager()._appOpenAd != nullptr; }));
    f.Seconds(3);
    // Going to the background uses up the first app-state change, which never shows an ad, so the
    // return to the foreground below is free to show one.
    f.net().SetAppState(platform::ads::AppState::Background);
    f.Frames(2);
    EXPECT_TRUE(f.manager().firstrun);
    EXPECT_TRUE(engine::Log::HistoryContains("App State changed to : Background"));
    // The clock jumps only after the load, since the expiry time is counted from the load.
    f.world().clock().Set(*engine::DateTime::Parse(c.returnAt));
    f.net().Mark();
    engine::Log::MarkHistory();
    f.net().SetAppState(platform::ads::AppState::Foreground);
    f.Frames(2);
    EXPECT_EQ(f.net().ShowingName(), c.shown ? "app-open" : "none") << c.returnAt;
    // An expired ad is dropped from its slot and not replaced, so later returns to the foreground
    // have nothing to show until something else loads one.
    if (!c.shown) {
      EXPECT_TRUE(engine::Log::HistoryContains("DateTime.Now > _expireTime "));
      EXPECT_EQ(f.manager()._appOpenAd, nullptr);
      EXPECT_EQ(f.Requests(AdKind::AppOpen), 0) << "no further app-open ad is requested";
    } else {
      EXPECT_TRUE(engine::Log::HistoryContains("App open ad full screen content opened."));
      EXPECT_TRUE(f.facade().BlackBackgroundImage->ActiveSelf());
    }
  }
}

TEST(AdsFullScreenTest, TheFirstAppStateChangeNeverShows) {
  AdsFixture f;
  ASSERT_TRUE(f.Until([&] { return f.manager()._appOpenAd != nullptr; }));
  f.Seconds(3);
  // An ad is ready, so only the first-change rule can hold it back. The change also sets firstrun,
  // as the Background change does in the test above.
  f.net().SetAppState(platform::ads::AppState::Foreground);
  f.Frames(2);
  EXPECT_EQ(f.net().ShowingName(), "none");
  EXPECT_TRUE(f.manager().firstrun);
}

TEST(AdsFullScreenTest, AtStartupTheAppOpenAdShowsOnlyWhileTheBootSceneIsActive) {
  for (bool leaveBoot : {false, true}) {
    AdsSetup setup;
    setup.config.canShowAppOpenAtStartup = true;
    AdsFixture f(setup);
    // The scene is changed before the ad has been answered, so the boot scene is already gone when
    // the manager decides whether to show it.
    if (leaveBoot) f.world().scenes().LoadScene(1);
    f.Frames(1);
    ASSERT_EQ(f.world().scenes().ActiveIndex(), leaveBoot ? 1 : 0);
    // The manager clears this switch in both cases, which marks the decision as taken. Checking
    // the screen earlier would pass the "none" case without testing it.
    ASSERT_TRUE(f.Until([&] { return !f.manager().CanShowAppOpenAtStartup; }));
    f.Frames(2);
    EXPECT_EQ(f.net().ShowingName(), leaveBoot ? "none" : "app-open");
    // An ad held back because the boot scene was left stays in its slot for a later show.
    EXPECT_NE(f.manager()._appOpenAd, nullptr);
  }
}

TEST(AdsFullScreenTest, AppOpenSwitchedOffIsNeverRequested) {
  AdsSetup setup;
  setup.config.canShowAppOpen = false;
  AdsFixture f(setup);
  f.Seconds(5);
  f.manager().ShowAppOpenAdIfAvailable();
  // There is no Mark here, so the count runs from boot and covers the start-up loads as well as
  // the explicit show.
  EXPECT_EQ(f.Requests(AdKind::AppOpen), 0);
  EXPECT_TRUE(engine::Log::HistoryContains("CanShowAppOpen =false"));
  EXPECT_EQ(f.net().ShowingName(), "none");
}

}  // namespace
