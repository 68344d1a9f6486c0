// AdMob banners: one view per unit, requested on the first show, hidden and restored around
// full-screen ads, on the simulated ad network.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/AdsFixture.h"

using platform::ads::AdKind;
using platform::ads::AdPosition;
using testing_support::AdsFixture;
using testing_support::AdsSetup;
using BannerSize = AdmobManager::_bannerAd::BannerAdSize;

namespace {

// Follows banners from the facade's calls through the manager's per-unit slots to what the network
// reports as visible. Each test builds a fixture from a setup, calls the facade, lets time pass
// and then compares requests, views and positions. A banner's slot tracks two separate things,
// whether its ad has loaded and whether the game wants it shown, and most tests change one without
// the other. Setup has to be complete before the fixture is built from it.
int VisibleAt(AdsFixture& f, AdPosition position) {
  int n = 0;
  for (const auto& b : f.net().VisibleBanners())
    if (b.position == position) ++n;
  return n;
}

TEST(AdsBannersTest, ShowingTwiceBeforeTheLoadMakesOneViewAndOneRequest) {
  AdsFixture f;
  AdsController::Instance->ShowBannerAd_Admob(0);
  // Kept only to compare addresses: the second show must find this same view and not build
  // another.
  auto* view = f.manager()._bannerViews.at(0).get();
  AdsController::Instance->ShowBannerAd_Admob(0);
  EXPECT_EQ(f.Requests(AdKind::Banner), 1);
  EXPECT_EQ(f.manager()._bannerViews.at(0).get(), view);
  EXPECT_EQ(f.manager()._BannerAdId.at(0), AdmobManager::kTestBannerId);
  f.Seconds(1);
  EXPECT_EQ(f.net().VisibleBanners().size(), 1u);
  EXPECT_TRUE(engine::Log::HistoryContains("Banner view loaded an ad with response : {"));
  EXPECT_TRUE(engine::Log::HistoryContains("Ad Height: 90, width: 1280"));
  // Showing a banner that has already loaded costs no request either.
  AdsController::Instance->ShowBannerAd_Admob(0);
  EXPECT_EQ(f.Requests(AdKind::Banner), 1);
}

TEST(AdsBannersTest, HiddenBeforeTheLoadStaysHiddenAndShowsLaterWithoutANewRequest) {
  AdsFixture f;
  AdsController::Instance->ShowBannerAd_Admob(1);
  AdsController::Instance->HideBannerAd_Admob(1);
  f.Seconds(1);
  // Hiding does not cancel the load. The answer is still noted, which is why the show below needs
  // no second request.
  EXPECT_TRUE(f.manager()._bannerLoaded.at(1));
  EXPECT_TRUE(f.net().VisibleBanners().empty());
  AdsController::Instance->ShowBannerAd_Admob(1);
  EXPECT_EQ(VisibleAt(f, AdPosition::Bottom), 1);
  EXPECT_EQ(f.Requests(AdKind::Banner), 1);
}

TEST(AdsBannersTest, AFailedBannerIsLeftAloneUntilHiddenThenShownAgain) {
  AdsSetup setup;
  setup.adSettings = "latency=0.5,error=no-fill";
  AdsFixture f(setup);
  AdsController::Instance->ShowBannerAd_Admob(0);
  f.Seconds(1);
  EXPECT_FALSE(f.manager()._bannerLoaded.at(0));
  EXPECT_TRUE(engine::Log::HistoryContains(
      "_bannerViews 0 Banner ad failed to load with error: Code: 3, Message: No fill."));
  // The failed banner still counts as wanted, so this call changes nothing.
  AdsController::Instance->ShowBannerAd_Admob(0);
  EXPECT_EQ(f.Requests(AdKind::Banner), 1) << "still wanted: nothing retries";

  f.Configure("error=none");
  auto* failed = f.manager()._bannerViews.at(0).get();
  // Hiding ends the wanted state. The next show then starts over with a new view and a second
  // request instead of reusing the failed one.
  AdsController::Instance->HideBannerAd_Admob(0);
  AdsController::Instance->ShowBannerAd_Admob(0);
  EXPECT_EQ(f.Requests(AdKind::Banner), 2);
  EXPECT_NE(f.manager()._bannerViews.at(0).get(), failed);
  f.Seconds(1);
  EXPECT_EQ(VisibleAt(f, AdPosition::Top), 1);
}

TEST(AdsBannersTest, CollapsibleExtraOnlyAtTheTopOrBottomEdge) {
  struct Case {
    AdPosition position;
    const char* extra;  // nullptr: no extra
  };
  const Case cases[] = {
      {AdPosition::Top, "top"},
      {AdPosition::Bottom, "bottom"},
      {AdPosition::BottomLeft, nullptr},
      {AdPosition::Center, nullptr},
  };
  for (const Case& c : cases) {
    AdsSetup setup;
    setup.config.banners.at(0).adSize = BannerSize::collapsible;
    // Both values go into the setup because the fixture builds its manager from it on the next
    // line.
    setup.config.banners.at(0)._AdPosition = c.position;
    AdsFixture f(setup);
    AdsController::Instance->ShowBannerAd_Admob(0);
    auto request = f.net().LastRequest(AdKind::Banner);
    ASSERT_TRUE(request);
    auto it = request->extras.find("collapsible");
    if (c.extra) {
      ASSERT_NE(it, request->extras.end()) << platform::ads::AdPositionName(c.position);
      EXPECT_EQ(it->second, c.extra);
    } else {
      EXPECT_EQ(it, request->extras.end()) << platform::ads::AdPositionName(c.position);
    }
    // Collapsible is not a size of its own: the unit asks for the standard banner, and the
    // request's extra does the rest.
    EXPECT_EQ(f.manager()._BannerAdUnit.at(0)._adsize, platform::ads::AdSize::Banner());
  }
}

TEST(AdsBannersTest, SizesMapToTheSdkAndAnUnknownValueKeepsTheLastSize) {
  testing_support::TestWorld tw;  // adaptive sizes follow the screen of the World's network
  AdmobManager::_bannerAd unit;
  unit.adSize = BannerSize::Leaderboard;
  EXPECT_EQ(unit._AdSize(), platform::ads::AdSize::Leaderboard());
  unit.adSize = BannerSize::adaptiveCustomSize_500;
  EXPECT_EQ(unit._AdSize().Width, 500);
  EXPECT_EQ(unit._AdSize().AdType, platform::ads::AdSize::Type::AnchoredAdaptive);
  // No enumerator has this value, so the result is the size computed by the call before it, here
  // 500 wide. The order of these checks therefore matters.
  unit.adSize = static_cast<BannerSize>(42);
  EXPECT_EQ(unit._AdSize().Width, 500);
}

TEST(AdsBannersTest, FullScreenAdsHideShowingBannersAndRestoreThemButNotOnesTheGameHid) {
  AdsSetup setup;
  // A copy of the second unit moved to the top right, so that each of the three banners can be
  // told apart by its position.
  AdmobManager::_bannerAd third = setup.config.banners.at(1);
  third._AdPosition = AdPosition::TopRight;
  setup.config.banners.push_back(third);
  AdsFixture f(setup);
  ASSERT_TRUE(f.manager().HideBannerWhenShowingFullScreenAd);
  for (int i : {0, 1, 2}) AdsController::Instance->ShowBannerAd_Admob(i);
  ASSERT_TRUE(f.UntilSlotsLoaded());
  f.Seconds(3);
  // Hidden by the game before the ad opens. The restore must bring back the two that were showing,
  // not all three.
  AdsController::Instance->HideBannerAd_Admob(2);
  ASSERT_EQ(f.net().VisibleBanners().size(), 2u);

  AdsController::Instance->ShowRewardedAd_Admob(nullptr);
  EXPECT_EQ(f.net().ShowingName(), "rewarded");
  EXPECT_TRUE(f.net().VisibleBanners().empty());
  EXPECT_TRUE(f.Until([&] { return f.net().IsShowing("none"); }, 10));
  // Gives the close event time to reach the manager, which then restores the banners.
  f.Frames(2);
  EXPECT_EQ(VisibleAt(f, AdPosition::Top), 1);
  EXPECT_EQ(VisibleAt(f, AdPosition::Bottom), 1);
  EXPECT_EQ(VisibleAt(f, AdPosition::TopRight), 0);
  EXPECT_FALSE(f.manager()._bannerShowing.at(2));
}

TEST(AdsBannersTest, AppOpenHidesTopBannersOnlyAndRestoresThem) {
  AdsSetup setup;
  // Switches off the general rule, so what happens to the top banner can only come from the
  // app-open rule.
  setup.config.hideBannerWhenShowingFullScreenAd = false;
  setup.config.hideTopBannersWhenShowingAppOpen = true;
  AdsFixture f(setup);
  AdsController::Instance->ShowBannerAd_Admob(0);
  AdsController::Instance->ShowBannerAd_Admob(1);
  // Both banners and the app-open ad have to be in place first, or there would be nothing to show
  // or hide.
  ASSERT_TRUE(
      f.Until([&] { return f.manager()._appOpenAd != nullptr && f.net().VisibleBanners().size() == 2; }));
  f.manager().ShowAppOpenAdIfAvailable();
  EXPECT_EQ(f.net().ShowingName(), "app-open");
  EXPECT_EQ(VisibleAt(f, AdPosition::Top), 0);
  EXPECT_EQ(VisibleAt(f, AdPosition::Bottom), 1);
  EXPECT_TRUE(engine::Log::HistoryContains("Showing app open ad."));
  ASSERT_TRUE(f.net().CloseShowing());
  f.Frames(2);
  EXPECT_EQ(VisibleAt(f, AdPosition::Top), 1);
  EXPECT_EQ(VisibleAt(f, AdPosition::Bottom), 1);
}

TEST(AdsBannersTest, DestroyClearsEverythingAndTheNextShowRequestsAgain) {
  AdsFixture f;
  AdsController::Instance->ShowBannerAd_Admob(0);
  f.Seconds(1);
  AdsController::Instance->DestroyBannerAd_Admob(0);
  EXPECT_TRUE(engine::Log::HistoryContains("_Banner Destroy Called"));
  // The slot itself remains, holding a null view, so the index stays valid for the next show.
  EXPECT_EQ(f.manager()._bannerViews.at(0), nullptr);
  EXPECT_TRUE(f.net().VisibleBanners().empty());
  AdsController::Instance->ShowBannerAd_Admob(0);
  EXPECT_EQ(f.Requests(AdKind::Banner), 2);

  // Out-of-range indices are refused with an error line, not a crash.
  AdsController::Instance->ShowBannerAd_Admob(9);
  EXPECT_TRUE(engine::Log::HistoryContains("Show_BannerAd(9) is outside the 2 banner units"));
  AdsController::Instance->HideAllBanners_ALL();
  // Hiding all clears the wanted flag even though the second request has not been answered yet.
  EXPECT_FALSE(f.manager()._bannerShowing.at(0));
}

}  // namespace
