// Ads start-up: the low-memory rule, consent, SDK initialisation, the paced first loads and the
// remote-configuration switch, on the simulated ad network and consent SDK.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/GoogleMobileAdsConsentController.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "platform/consent/SimulatedConsent.h"
#include "support/AdsFixture.h"

using platform::ads::AdKind;
using platform::consent::SimulatedConsent;
using testing_support::AdsFixture;
using testing_support::AdsSetup;

namespace {

// Boots the ads under different memory, consent, test-mode and remote-configuration settings and
// checks what start-up sends to the simulated network. Control runs from the memory rule through
// consent to SDK initialisation and then to the first loads, so a stop at one stage shows up as
// zero counts in the later ones. Settings have to be in the AdsSetup before the fixture is built,
// because the fixture boots with them. Request counts here run from boot, as no test calls Mark.
AdsSetup WithStoredConsent(int status, const char* settings) {
  AdsSetup s;
  s.adSettings = settings;
  // Written before boot, so the consent SDK finds the status as if an earlier launch had saved it.
  // Status 3 is Obtained, the value an accepted form stores.
  s.beforeBoot = [status](engine::World& w) { w.store().SetInt(SimulatedConsent::kStoreKey, status); };
  return s;
}

TEST(AdsStartupTest, ALowMemoryDeviceShowsNoAdsWhenTheRuleIsOn) {
  for (bool ruleOn : {true, false}) {
    AdsSetup setup;
    // 2900 MB is below the 3 GB minimum in both rounds, so the rule's switch alone decides whether
    // lowRam is set.
    setup.ramMb = 2900;
    setup.config.minRamSize_GB = 3;
    setup.config.stopShowingAdsOnLowEndDevices = ruleOn;
    AdsFixture f(setup);
    f.Seconds(5);
    EXPECT_FLOAT_EQ(f.manager().deviceRam, 2900.0f);
    EXPECT_EQ(f.manager().lowRam, ruleOn);
    int rewards = 0, failures = 0;
    AdsController::Instance->ShowBannerAd_Admob(0);
    AdsController::Instance->ShowInterstitialAd_Admob();
    // Leaves the interstitial time to finish; a rewarded ad asked for while it is still up would
    // be refused without any callback.
    f.Seconds(6);
    AdsController::Instance->ShowRewardedAd_Admob([&] { ++rewards; }, [&] { ++failures; });
    f.Seconds(6);
    // Sampled before the app-state changes below, which bring up the app-open ad when the rule is
    // off.
    const std::size_t bannersOnScreen = f.net().VisibleBanners().size();
    // The first change of a run never shows an ad, so Background goes first and Foreground is the
    // change that can.
    f.net().SetAppState(platform::ads::AppState::Background);
    f.net().SetAppState(platform::ads::AppState::Foreground);
    f.Frames(2);
    if (ruleOn) {
      EXPECT_EQ(f.Requests(AdKind::Banner), 0);
      EXPECT_EQ(f.Requests(AdKind::Interstitial), 0);
      EXPECT_EQ(f.Requests(AdKind::Rewarded), 0);
      EXPECT_EQ(f.Requests(AdKind::AppOpen), 1) << "the request sent before the memory test";
      EXPECT_EQ(f.net().InitializeCount(), 0);
      EXPECT_EQ(rewards, 0);
      EXPECT_EQ(failures, 1) << "nothing was ready: the facade reports it";
      EXPECT_EQ(bannersOnScreen, 0u);
      EXPECT_EQ(f.net().ShowingName(), "none");
    } else {
      EXPECT_EQ(bannersOnScreen, 1u);
      EXPECT_EQ(rewards, 1);
      EXPECT_EQ(f.net().ShowingName(), "app-open");
    }
  }
}

TEST(AdsStartupTest, ConsentAlreadyObtainedInitialisesBeforeGatheringAndOnlyOnce) {
  const std::string logPath = testing_support::FreshTempDir("ads-startup") / "log.txt";
  // The log goes to a file because this test compares the order of lines, which it reads as
  // positions in the text.
  engine::Log::SetFile(logPath);
  {
    // The inner scope destroys the fixture before the file is read back, so the run being examined
    // is complete.
    AdsFixture f(WithStoredConsent(3, "latency=0.5,geography=regulated"));
    f.Seconds(5);
    // Ads are allowed twice here, by the stored status at boot and again once the consent update
    // answers, yet the SDK is initialised a single time.
    EXPECT_EQ(f.net().InitializeCount(), 1);
    EXPECT_EQ(*AdmobManager::_isInitialized, std::optional<bool>(true));
    EXPECT_EQ(SimulatedConsent::Instance().FormShownCount(), 0);
    EXPECT_TRUE(engine::Log::HistoryContains("Google Mobile Ads consent updated."));
  }
  engine::Log::SetFile("");
  std::ifstream in(logPath);
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  const auto initializing = log.find("Google Mobile Ads Initializing.");
  const auto gathering = log.find("Google Mobile Ads gathering consent.");
  // find returns npos, the largest value of its type, for a missing line. Without these checks a
  // missing "gathering" line would satisfy the comparison below.
  ASSERT_NE(initializing, std::string::npos);
  ASSERT_NE(gathering, std::string::npos);
  EXPECT_LT(initializing, gathering);
  EXPECT_LT(log.find("Gathering consent."), log.find("Consent information updated."));
}

// The form is accepted during this launch and the answer is stored, but the initialisation step is
// not run again afterwards. Only a launch that finds the stored answer starts the SDK, as a later
// test shows.
TEST(AdsStartupTest, AFormToAnswerLeavesTheSdkUninitialisedButOnDemandLoadsStillGoOut) {
  AdsSetup setup;
  setup.adSettings = "latency=0.5,geography=regulated,consent-form=accept";
  AdsFixture f(setup);
  int formsClosed = 0;
  *GoogleMobileAdsConsentController::Showform += [&] { ++formsClosed; };
  f.Seconds(8);
  EXPECT_EQ(SimulatedConsent::Instance().FormShownCount(), 1);
  EXPECT_EQ(formsClosed, 1);
  EXPECT_FALSE(engine::Log::HistoryContains("Google Mobile Ads consent updated."))
      << "the form's close is not reported";
  EXPECT_EQ(platform::consent::ConsentInformation::GetConsentStatus(),
            platform::consent::ConsentStatus::Obtained);
  EXPECT_EQ(f.world().store().GetInt(SimulatedConsent::kStoreKey), 3);
  EXPECT_EQ(f.net().InitializeCount(), 0);
  // Holds no value at all, as opposed to holding false.
  EXPECT_FALSE(AdmobManager::_isInitialized->has_value());
  EXPECT_EQ(f.Requests(AdKind::Interstitial), 0) << "the paced first loads do not run";
  EXPECT_EQ(f.Requests(AdKind::Rewarded), 0);

  // A show with an empty slot sends its own load request, and that path does not depend on the SDK
  // having been initialised.
  AdsController::Instance->ShowInterstitialAd_Admob();
  AdsController::Instance->ShowBannerAd_Admob(1);
  EXPECT_EQ(f.Requests(AdKind::Interstitial), 1);
  EXPECT_EQ(f.Requests(AdKind::Banner), 1);
}

TEST(AdsStartupTest, ThePrivacyOptionsFormReportsItsOutcome) {
  AdsSetup setup;
  // With "wait" the form stays up until AnswerForm is called, which leaves room to ask for a
  // second form meanwhile.
  setup.adSettings = "latency=0.5,geography=regulated,consent-form=wait";
  AdsFixture f(setup);
  f.Seconds(1);
  ASSERT_TRUE(SimulatedConsent::Instance().FormShowing()) << "the launch's form waits for the dialog";
  auto& consent = *f.manager()._consentController;
  int formsClosed = 0;
  *GoogleMobileAdsConsentController::Showform += [&] { ++formsClosed; };
  std::vector<std::string> outcomes;
  // An empty error means success and is recorded as "done", so one list can hold both outcomes.
  auto record = [&](std::optional<std::string> error) {
    outcomes.push_back(error ? *error : std::string("done"));
  };
  consent.ShowPrivacyOptionsForm(record);
  EXPECT_TRUE(engine::Log::HistoryContains("Showing privacy options form."));
  f.Frames(2);
  // The refusal comes back through the callback a little later, not from the call itself.
  EXPECT_EQ(outcomes, std::vector<std::string>{"A consent form is already showing."});

  ASSERT_TRUE(SimulatedConsent::Instance().AnswerForm(true));
  f.Frames(2);
  // One close only, that of the launch's form: the refused request raised no event.
  EXPECT_EQ(formsClosed, 1);
  EXPECT_TRUE(consent.CanRequestAds());
  // With no other form in the way the privacy form opens, closes and reports within two frames,
  // without an AnswerForm call, and raises the close event a second time.
  consent.ShowPrivacyOptionsForm(record);
  f.Frames(2);
  EXPECT_EQ(outcomes.back(), "done");
  EXPECT_EQ(formsClosed, 2);
}

TEST(AdsStartupTest, TheConsentFormCoversTheGameUntilItIsAnswered) {
  AdsSetup setup;
  setup.adSettings = "latency=0.5,geography=regulated,consent-form=wait";
  AdsFixture f(setup);
  // The scene changes first, so the canvas and button are created in the scene that stays active
  // for the rest of the test.
  f.world().scenes().LoadScene(1);
  f.Frames(1);
  // A full-screen button of the scene under the form.
  engine::GameObject& canvas = f.world().CreateObject("Scene_Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  engine::GameObject& buttonObject = f.world().CreateObject("Scene_Button", &canvas);
  // Stretched over the whole canvas, the button lies under the tested point (640, 360), the middle
  // of the 1280 by 720 screen.
  buttonObject.AddComponent<engine::ui::RectTransform>().Stretch();
  buttonObject.AddComponent<engine::ui::Image>();
  auto& button = buttonObject.AddComponent<engine::ui::Button>();
  const engine::Vec2 screen{1280, 720};
  const engine::Vec2 centre{640, 360};

  // One second is enough for the consent answer, which takes 0.5 s, so the form is up when the tap
  // is tested.
  f.Seconds(1);
  ASSERT_TRUE(SimulatedConsent::Instance().FormShowing());
  EXPECT_FALSE(engine::ui::UiHitTest(f.world(), screen, centre)) << "the form's cover takes the tap";
  ASSERT_TRUE(SimulatedConsent::Instance().AnswerForm(true));
  f.Frames(1);
  // The same point now reaches the scene's button, so the cover went away with the form.
  EXPECT_EQ(engine::ui::UiHitTest(f.world(), screen, centre).selectable, &button);
}

// The follow-up to the accepted form: status 3 is already stored at boot, so the slots load
// without a form even in the regulated region.
TEST(AdsStartupTest, TheNextLaunchFindsTheAnsweredConsentAndStartsTheAds) {
  AdsFixture f(WithStoredConsent(3, "latency=0.5,geography=regulated"));
  ASSERT_TRUE(f.UntilSlotsLoaded());
  EXPECT_EQ(SimulatedConsent::Instance().FormShownCount(), 0);
}

TEST(AdsStartupTest, ConsentErrorsAreReportedAndAdsFollowTheStoredStatus) {
  AdsSetup setup;
  // No status is stored, so the failed update leaves nothing that would permit ads and the SDK
  // stays uninitialised.
  setup.adSettings = "latency=0.5,consent-error=update";
  AdsFixture f(setup);
  f.Seconds(3);
  EXPECT_TRUE(engine::Log::HistoryContains(
      "Failed to gather consent with error: Consent information update failed."));
  EXPECT_EQ(f.net().InitializeCount(), 0) << "nothing stored allows ads yet";
}

// In test mode each full-screen unit is requested in two rounds. Tests that count requests
// afterwards have to wait for both or the second round would be added to their figures.
TEST(AdsStartupTest, TestModeRequestsEveryUnitTwiceAndNeverSetsTheRequestConfiguration) {
  AdsFixture f;
  f.Seconds(8);
  EXPECT_EQ(f.net().RequestConfigurationCount(), 0);
  EXPECT_EQ(f.Requests(AdKind::Interstitial), 2);
  EXPECT_EQ(f.Requests(AdKind::Rewarded), 2);
  EXPECT_EQ(f.Requests(AdKind::RewardedInterstitial), 2);
  EXPECT_EQ(f.Requests(AdKind::AppOpen), 2);
  EXPECT_EQ(f.Requests(AdKind::Banner), 0) << "banners wait for the first show";
  EXPECT_EQ(f.net().LastRequest(AdKind::Rewarded)->adUnitId, AdmobManager::kTestRewardedId);
  EXPECT_TRUE(engine::Log::HistoryContains("Google Mobile Ads initialization complete."));
  // A second subscription would make the manager handle each app-state change twice.
  EXPECT_EQ(f.net().AppStateSubscriberCount(), 1u);
}

// The first loads go out one second apart, counted from the initialisation answer at 0.2 s:
// interstitial at 1.2 s, rewarded at 2.2 s, rewarded interstitial at 3.2 s. The checks at 0.5,
// 1.5, 2.5 and 3.5 s fall between those times.
TEST(AdsStartupTest, ProductionModePacesOneLoadPerUnitAndSetsTheRequestConfiguration) {
  AdsSetup setup;
  setup.config.testMode = false;
  // The blanks and the line break check that unit ids are trimmed: the request has to carry
  // "prod-interstitial" alone.
  setup.config.interstitials.at(0).ANDROID = "  prod-interstitial \n";
  AdsFixture f(setup);
  f.Seconds(0.5);
  EXPECT_EQ(f.Requests(AdKind::Interstitial), 0);
  f.Seconds(1);  // the initialisation answer came at 0.2 s, the first paced load 1 s after it
  EXPECT_EQ(f.Requests(AdKind::Interstitial), 1);
  EXPECT_EQ(f.Requests(AdKind::Rewarded), 0);
  f.Seconds(1);
  EXPECT_EQ(f.Requests(AdKind::Rewarded), 1);
  f.Seconds(1);
  EXPECT_EQ(f.Requests(AdKind::RewardedInterstitial), 1);
  // Three more seconds show that there is no second round of requests outside test mode.
  f.Seconds(3);
  EXPECT_EQ(f.Requests(AdKind::Interstitial), 1);
  EXPECT_EQ(f.net().LastRequest(AdKind::Interstitial)->adUnitId, "prod-interstitial");
  ASSERT_EQ(f.net().RequestConfigurationCount(), 1);
  const auto& config = f.net().GetRequestConfiguration();
  EXPECT_EQ(config.ChildDirectedTreatment, platform::ads::TagForChildDirectedTreatment::False);
  EXPECT_EQ(config.UnderAgeOfConsent, platform::ads::TagForUnderAgeOfConsent::False);
  EXPECT_EQ(config.PublisherFirstPartyIdEnabled, std::optional<bool>(true));
  // No content rating limit is set, so the field stays empty.
  EXPECT_FALSE(config.MaxAdContentRating);
}

TEST(AdsStartupTest, InitialisationFailureStillRequestsTheUnits) {
  AdsSetup setup;
  setup.adSettings = "latency=0.5,init=fail";
  AdsFixture f(setup);
  f.Seconds(5);
  EXPECT_TRUE(engine::Log::HistoryContains("Google Mobile Ads initialization failed."));
  // The flag is filled in only on success, so a failed initialisation looks the same here as one
  // that never ran; the log line tells them apart.
  EXPECT_FALSE(AdmobManager::_isInitialized->has_value());
  EXPECT_GE(f.Requests(AdKind::Interstitial), 1);
}

TEST(AdsStartupTest, RemoteConfigurationOutsideTestModeKeepsAdsOff) {
  for (bool testMode : {false, true}) {
    AdsSetup setup;
    // The switch counts only outside test mode: with test mode on, the same setting still gives
    // the usual two rounds of requests.
    setup.config.useRemoteConfig = true;
    setup.config.testMode = testMode;
    AdsFixture f(setup);
    f.Seconds(5);
    if (!testMode) {
      EXPECT_TRUE(engine::Log::HistoryContains("Import Firebase RemoteConfig"));
      // Goes through every ad kind, so a kind added later is covered as well.
      for (int k = 0; k < platform::ads::kAdKindCount; ++k)
        EXPECT_EQ(f.Requests(static_cast<AdKind>(k)), 0) << platform::ads::AdKindName(static_cast<AdKind>(k));
      EXPECT_EQ(f.net().InitializeCount(), 0);
      // No unit was set up: requests are refused with an error line instead of touching the SDK.
      AdsController::Instance->ShowBannerAd_Admob(0);
      AdsController::Instance->ShowInterstitialAd_Admob();
      int failures = 0;
      AdsController::Instance->ShowRewardedAd_Admob(nullptr, [&] { ++failures; });
      EXPECT_EQ(f.Requests(AdKind::Banner), 0);
      EXPECT_EQ(f.net().ShowingName(), "none");
      // With no unit set up, the rewarded request runs its failure callback, so the caller can
      // still react.
      EXPECT_EQ(failures, 1);
    } else {
      EXPECT_EQ(f.Requests(AdKind::Interstitial), 2);
    }
  }
}

TEST(AdsStartupTest, RemoteConfigurationPlaceholders) {
  AdsFixture f;
  engine::Log::MarkHistory();
  f.manager().RemoteConfigUpdate();
  // With remote configuration off the call writes nothing. The search uses a shorter text than the
  // one below, so it would catch any line that starts this way.
  EXPECT_FALSE(engine::Log::HistoryContains("Import Firebase"));
  // Both fields are set on the running manager, so the message can only come from the direct call
  // that follows and not from start-up.
  f.manager()._UseRemoteConfig = true;
  f.manager()._TestMode = false;
  f.manager().RemoteConfigUpdate();
  EXPECT_TRUE(engine::Log::HistoryContains("Import Firebase RemoteConfig Or Check if TextMode is Active"));
  f.manager().AssignRemoteConfigValues();
  EXPECT_TRUE(engine::Log::HistoryContains("Remote Config AssignRemoteConfigValues assigned"));
  f.facade().DebugMode = false;
  // Compared with a count taken just before the call, since earlier steps may have logged errors
  // of their own.
  const std::size_t errors = engine::Log::ErrorCount();
  f.manager().JsonDataUpdate();
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1) << "written to the error log whatever the debug mode";
}

}  // namespace
