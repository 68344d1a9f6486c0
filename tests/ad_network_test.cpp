// The simulated ad SDK and consent SDK, driven by hand-moved clocks (no World runs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/LogHistory.h"
#include "engine/World.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/consent/ConsentSdk.h"
#include "platform/consent/SimulatedConsent.h"
#include "support/FakeAdHost.h"

using namespace platform::ads;
using platform::consent::ConsentForm;
using platform::consent::ConsentInformation;
using platform::consent::ConsentStatus;
using platform::consent::FormError;
using platform::consent::SimulatedConsent;
using testing_support::FakeAdHost;

namespace {

// Exercises the simulated ad network and consent SDK through the calls a game would make. Most
// tests take one path: the fixture attaches a host, Configure sets the network up, a Load, Show or
// Update call queues an answer, and moving the host's clock delivers it to a callback that records
// what came. State sits behind Instance(), so an Attach in the middle of a test plays the part of
// a relaunch and decides whether the settings are kept. The settings and response info tests need
// no host, and the ownership test builds Worlds of its own.
SimulatedAdNetwork& Net() {
  return SimulatedAdNetwork::Instance();
}

class AdNetworkTest : public ::testing::Test {
 protected:
  // The main-thread flag is set after the attach. Tests that attach again and then load ads set it
  // once more, in the same order.
  void SetUp() override {
    engine::Log::SetEcho(false);
    host.Attach();
    MobileAds::SetRaiseAdEventsOnMainThread(true);
  }
  // ASSERT_EQ only leaves this helper: a refused text marks the test as failed, but the calling
  // test carries on with its next line.
  void Configure(const std::string& text) { ASSERT_EQ(Net().Configure(text), "") << text; }

  // Loads an interstitial and returns it once the answer has come (or nullptr with the error).
  std::shared_ptr<InterstitialAd> LoadInterstitial(std::optional<LoadAdError>* errorOut = nullptr) {
    std::shared_ptr<InterstitialAd> ad;
    bool answered = false;
    // The callback writes to this function's locals by reference, so the answer has to come while
    // the loop below is still running.
    InterstitialAd::Load("unit", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<LoadAdError> e) {
      ad = std::move(a);
      if (errorOut) *errorOut = e;
      answered = true;
    });
    // The frame limit turns an answer that never comes into a failed check rather than an endless
    // loop.
    for (int i = 0; i < 600 && !answered; ++i) host.Frame();
    EXPECT_TRUE(answered);
    return ad;
  }
  // Waits for an ad, not for an answer: a refused load uses up all 600 frames and returns nullptr
  // without saying why, so callers must check the result.
  std::shared_ptr<RewardedAd> LoadRewarded() {
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("unit", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<LoadAdError>) { ad = a; });
    for (int i = 0; i < 600 && !ad; ++i) host.Frame();
    return ad;
  }

  // Declared before the host, so it is built first and destroyed last, and lines logged while the
  // host is set up or torn down fall within its lifetime.
  engine::LogHistory log_;  // this test's log lines
  FakeAdHost host;
};

TEST(AdSettingsTest, ParsesKnownKeysAndRejectsBadPairsWithoutChangingAnything) {
  AdNetworkSettings s;
  // The space after the first comma is accepted. Durations are turned into seconds: 30m is 30 * 60
  // = 1800, and 1h30m is 3600 + 1800 = 5400.
  EXPECT_EQ(ApplyAdSettings(s,
                            "fill=0.25, latency=2,error=no-fill,length=7,reward-before-close=false,"
                            "expiry=30m,app-open-expiry=1h30m,geography=regulated,consent-form=wait"),
            "");
  EXPECT_DOUBLE_EQ(s.fill, 0.25);
  EXPECT_DOUBLE_EQ(s.latency, 2);
  EXPECT_EQ(s.error, ForcedError::NoFill);
  EXPECT_DOUBLE_EQ(s.length, 7);
  EXPECT_FALSE(s.rewardBeforeClose);
  EXPECT_DOUBLE_EQ(s.expiry, 1800);
  EXPECT_DOUBLE_EQ(s.appOpenExpiry, 5400);
  EXPECT_TRUE(s.regulatedRegion);
  EXPECT_EQ(s.consentForm, ConsentFormAnswer::Wait);

  struct Case {
    const char* text;
    const char* mentions;
  };
  // Each row pairs a bad text with a fragment its error has to contain. Some keys are unknown or
  // lack a value, some numbers are readable but out of range (fill=2, latency=-1, length=0), and
  // some words are not among the key's choices.
  const Case bad[] = {
      {"fil=1", "unknown ad setting \"fil\""},
      {"fill=2", "fill"},
      {"latency=-1", "latency"},
      {"error=boom", "error"},
      {"length=0", "length"},
      {"autoclose=maybe", "autoclose"},
      {"expiry=4x", "expiry"},
      {"fill", "has no value"},
      {"seed=-3", "seed"},
      {"geography=moon", "geography"},
      {"consent-form=yes", "consent-form"},
  };
  for (const Case& c : bad) {
    AdNetworkSettings before = s;
    // The good pair comes first on purpose. The latency is 2 from the text above, so applying
    // pairs one at a time would leave 9 behind when the second pair is refused.
    std::string error = ApplyAdSettings(s, std::string("latency=9,") + c.text);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    EXPECT_DOUBLE_EQ(s.latency, before.latency) << "a bad pair must leave every setting as it was";
  }
  // The error for an unknown key also lists the known ones, beginning with fill.
  EXPECT_NE(ApplyAdSettings(s, "nope=1").find("known: fill"), std::string::npos);
}

// The settings as described (what a relaunched process and a recorded run carry) read back the same,
// with or without a seed of their own.
TEST(AdSettingsTest, TheDescribedSettingsReadBackAsThemselves) {
  // The three texts cover no settings at all, a seed together with a message that contains a
  // space, and settings without a seed.
  for (const char* text : {"", "seed=42,fill=0.5,message=gone away", "error=timeout,geography=regulated"}) {
    AdNetworkSettings s;
    ASSERT_EQ(ApplyAdSettings(s, text), "") << text;
    AdNetworkSettings again;
    again.seed = 7;  // "seed=game" clears a seed set before
    // The target starts with seed 7, so a description that left out a missing seed would let the 7
    // survive and fail the last check.
    EXPECT_EQ(ApplyAdSettings(again, DescribeAdSettings(s)), "") << DescribeAdSettings(s);
    EXPECT_EQ(DescribeAdSettings(again), DescribeAdSettings(s));
    EXPECT_EQ(again.seed, s.seed) << text;
  }
}

// The response info is a JSON object whatever its ids hold: quotes, backslashes and line ends escaped.
TEST(ResponseInfoTest, IsJsonWithItsIdsEscaped) {
  const ResponseInfo info{"sim \"banner\"\n2", "Simulated\\Network"};
  // Backslashes are literal in the raw string: the real line end in the id must come out as a
  // backslash and an n, and the single backslash in the adapter name as two.
  EXPECT_EQ(info.ToString(),
            R"({"Response ID":"sim \"banner\"\n2","Mediation Adapter Class Name":"Simulated\\Network"})");
}

TEST_F(AdNetworkTest, LoadsAnswerAfterTheLatencyOnTheMainThreadAndAreCounted) {
  Configure("latency=1");
  bool answered = false;
  InterstitialAd::Load("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
    EXPECT_TRUE(ad);
    EXPECT_FALSE(e);
    answered = true;
  });
  // A request counts from the moment Load is called, before its answer. It can be looked up by
  // kind or by name, and a name that is no ad kind gives a result that tests false.
  EXPECT_EQ(Net().RequestCount(AdKind::Interstitial), 1);
  EXPECT_EQ(Net().RequestCount("interstitial"), 1);
  EXPECT_FALSE(Net().RequestCount("video"));
  // The two runs bracket the latency: at 0.95 s nothing may have come, and at 0.95 + 0.1 = 1.05 s
  // the answer must be there.
  host.Run(0.95);
  EXPECT_FALSE(answered);
  host.Run(0.1);
  EXPECT_TRUE(answered);

  // Mark restarts the count that RequestCount reports, while TotalRequestCount still includes the
  // earlier load.
  Net().Mark();
  EXPECT_EQ(Net().RequestCount(AdKind::Interstitial), 0);
  EXPECT_EQ(Net().TotalRequestCount(AdKind::Interstitial), 1);
}

TEST_F(AdNetworkTest, ForcedErrorsOfflineAndNullAnswers) {
  struct Case {
    const char* settings;
    bool offline;
    // Empty for the row where the callback gets neither an ad nor an error.
    std::optional<AdErrorCode> code;
    const char* message;
  };
  // Without a message setting each code has its own default text. A fill of 0 answers just like a
  // forced no-fill, and the offline row has fill=1 and no forced error, so the host's connection
  // is the only possible cause.
  const Case cases[] = {
      {"error=no-fill", false, AdErrorCode::NoFill, "No fill."},
      {"error=network", false, AdErrorCode::NetworkError, "Network error."},
      {"error=invalid-request", false, AdErrorCode::InvalidRequest, "Invalid request."},
      {"error=internal", false, AdErrorCode::InternalError, "Internal error."},
      {"error=timeout,message=too slow", false, AdErrorCode::Timeout, "too slow"},
      {"error=none,fill=0", false, AdErrorCode::NoFill, "No fill."},
      {"error=none,fill=1", true, AdErrorCode::NetworkError, "Network error: the device is offline."},
      {"error=null", false, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // A new attach for each row drops the settings of the row before. Otherwise the "too slow"
    // message would still be in force when the next row expects "No fill."
    host.Attach();
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    Configure(c.settings);
    host.online = !c.offline;
    std::optional<LoadAdError> error;
    auto ad = LoadInterstitial(&error);
    EXPECT_FALSE(ad) << c.settings;
    // Stops the test unless both sides agree, so the code can be dereferenced below whenever there
    // is an error.
    ASSERT_EQ(error.has_value(), c.code.has_value()) << c.settings;
    if (error) {
      EXPECT_EQ(error->Code, *c.code) << c.settings;
      EXPECT_EQ(error->Message, c.message) << c.settings;
    }
  }
  host.online = true;
}

TEST_F(AdNetworkTest, FillDrawsFollowTheSeed) {
  auto run = [&](std::uint64_t seed) {
    // Attaching with the seed restarts the draws. Without it a second run with the same seed would
    // go on from where the first one stopped.
    host.Attach(seed);
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    Configure("fill=0.5,latency=0");
    std::vector<bool> filled;
    for (int i = 0; i < 24; ++i) filled.push_back(LoadInterstitial() != nullptr);
    return filled;
  };
  const auto a = run(7);
  EXPECT_EQ(a, run(7));
  EXPECT_NE(a, run(8));
  // The results must hold both filled and unfilled loads. If all 24 were alike, the equality above
  // would say nothing about the seed.
  EXPECT_NE(std::count(a.begin(), a.end(), true), 0);
  EXPECT_NE(std::count(a.begin(), a.end(), false), 0);
}

TEST_F(AdNetworkTest, ShowPlaysForItsLengthAndReportsTheRewardBeforeOrAfterTheClose) {
  for (bool before : {true, false}) {
    host.Attach();
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    Configure(std::string("latency=0,length=3,reward-before-close=") + (before ? "true" : "false"));
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShowAd());
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened += [&] { events.push_back("opened"); };
    // The paid event may carry no value, so that case is recorded under another name and would
    // fail the order check.
    ad->OnAdPaid += [&](std::optional<AdValue> v) { events.push_back(v ? "paid" : "paid-null"); };
    ad->OnAdFullScreenContentClosed += [&] { events.push_back("closed"); };
    ad->Show([&](Reward) { events.push_back("reward"); });
    // Show changes the network's state within the call, while the events wait for a frame. This is
    // why the ad counts as showing although the list is still empty.
    EXPECT_TRUE(Net().IsShowing("rewarded"));
    EXPECT_EQ(Net().ShowingName(), "rewarded");
    EXPECT_TRUE(events.empty()) << "events wait for the main thread";
    // The ad lasts 3 s, so at 2.9 s neither the close nor the reward may have come, and at 3.1 s
    // both must have, in the order the setting asks for.
    host.Run(2.9);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid"}));
    host.Run(0.2);
    const std::vector<std::string> expected =
        before ? std::vector<std::string>{"opened", "paid", "reward", "closed"}
               : std::vector<std::string>{"opened", "paid", "closed", "reward"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(Net().IsShowing("none"));
  }
}

TEST_F(AdNetworkTest, ClosedEarlyMeansNoRewardAndAnAdShowsOnlyOnce) {
  Configure("latency=0,length=5");
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  int rewards = 0, closed = 0;
  std::vector<AdError> failures;
  ad->OnAdFullScreenContentClosed += [&] { ++closed; };
  ad->OnAdFullScreenContentFailed += [&](AdError e) { failures.push_back(e); };
  ad->Show([&](Reward) { ++rewards; });
  host.Run(1);
  // The result tells whether there was an ad to close, so the second call returns false.
  EXPECT_TRUE(Net().CloseShowing());
  EXPECT_FALSE(Net().CloseShowing());
  // Runs to 7 s, past the ad's own end at 5 s, so a leftover timer that closed it again or paid
  // the reward late would be caught.
  host.Run(6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 0);

  EXPECT_FALSE(ad->CanShowAd());
  // A used ad does not throw or open: it reports through its failed event on the next frame. The
  // single entry also shows that the first showing raised no failure.
  ad->Show([&](Reward) { ++rewards; });
  host.Frame();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].Code, AdErrorCode::AlreadyUsed);
  EXPECT_EQ(failures[0].Message, "The ad has already been used.");
  EXPECT_TRUE(Net().IsShowing("none"));
}

TEST_F(AdNetworkTest, ASecondAdCannotOpenOverTheFirstAndForcedOpenFailures) {
  Configure("latency=0,length=5");
  auto first = LoadInterstitial();
  auto second = LoadInterstitial();
  ASSERT_TRUE(first && second);
  std::vector<AdErrorCode> failures;
  second->OnAdFullScreenContentFailed += [&](AdError e) { failures.push_back(e.Code); };
  first->Show();
  // The refusal goes to the second ad's own event and leaves the first one on screen.
  second->Show();
  host.Frame();
  EXPECT_EQ(failures, std::vector<AdErrorCode>{AdErrorCode::AnotherAdShowing});
  EXPECT_EQ(Net().ShowingName(), "interstitial");

  // The screen has to be free first, or the third ad would fail with AnotherAdShowing and the
  // forced failure would not be seen.
  Net().CloseShowing();
  // This setting makes the opening fail, not the load, so the third ad still arrives and its event
  // can be subscribed to.
  Configure("fail-open=true");
  auto third = LoadInterstitial();
  third->OnAdFullScreenContentFailed += [&](AdError e) { failures.push_back(e.Code); };
  third->Show();
  host.Frame();
  EXPECT_EQ(failures.back(), AdErrorCode::ShowFailed);
  EXPECT_TRUE(Net().IsShowing("none"));
}

TEST_F(AdNetworkTest, AdsExpireOnTheLocalClock) {
  Configure("latency=0");
  auto interstitial = LoadInterstitial();
  std::shared_ptr<AppOpenAd> appOpen;
  AppOpenAd::Load("unit", {}, [&](std::shared_ptr<AppOpenAd> a, std::optional<LoadAdError>) { appOpen = a; });
  host.Frame();
  host.Frame();
  ASSERT_TRUE(interstitial && appOpen);
  // Only the local clock moves here and no frame runs, because CanShowAd checks the age when
  // asked. The steps add up to 3599 and 3601 s around one hour, then 14396 and 14406 s around four
  // hours (14400).
  host.local += 3599;
  EXPECT_TRUE(interstitial->CanShowAd());
  host.local += 2;
  EXPECT_FALSE(interstitial->CanShowAd()) << "an interstitial lives 1 h";
  EXPECT_TRUE(appOpen->CanShowAd());
  host.local += 3 * 3600 - 5;
  EXPECT_TRUE(appOpen->CanShowAd());
  host.local += 10;
  EXPECT_FALSE(appOpen->CanShowAd()) << "an app-open ad lives 4 h";
}

TEST_F(AdNetworkTest, BannerLoadsShowsHidesAndRecordsItsRequest) {
  Configure("latency=0.5");
  auto view = BannerView::Create("banner-unit", AdSize::Banner(), AdPosition::Top);
  int loaded = 0;
  view->OnBannerAdLoaded += [&] { ++loaded; };
  AdRequest request;
  request.Extras["collapsible"] = "top";
  view->LoadAd(request);
  // The request is recorded as soon as LoadAd is called, while the banner becomes visible only
  // once its answer arrives.
  EXPECT_EQ(Net().LastRequest(AdKind::Banner)->extras.at("collapsible"), "top");
  EXPECT_TRUE(Net().VisibleBanners().empty());
  host.Run(0.6);
  EXPECT_EQ(loaded, 1);
  // No Show call is needed after the load: a banner is visible unless it has been hidden.
  ASSERT_EQ(Net().VisibleBanners().size(), 1u);
  EXPECT_EQ(Net().VisibleBanners()[0].heightPx, 50);
  EXPECT_EQ(Net().VisibleBanners()[0].collapsible, "top");
  EXPECT_TRUE(Net().IsShowing("banner"));
  EXPECT_TRUE(Net().IsShowing("none")) << "a banner is not a full-screen ad";
  view->Hide();
  EXPECT_TRUE(Net().VisibleBanners().empty());
  view->Show();
  EXPECT_EQ(Net().VisibleBanners().size(), 1u);
  view->Destroy();
  EXPECT_TRUE(Net().VisibleBanners().empty());

  // A second load while the first is in flight: only the later answer counts.
  auto other = BannerView::Create("b2", AdSize::FullWidthAnchoredAdaptive(), AdPosition::Bottom);
  int otherLoaded = 0;
  other->OnBannerAdLoaded += [&] { ++otherLoaded; };
  other->LoadAd({});
  host.Run(0.2);
  // The first answer would be due at 0.5 s and the second at 0.7 s. The run ends at 1.2 s, after
  // both, so a count of one means the replaced load stayed silent.
  other->LoadAd({});
  host.Run(1);
  EXPECT_EQ(otherLoaded, 1);
  EXPECT_EQ(other->GetWidthInPixels(), 1280.0f);
  EXPECT_EQ(other->GetHeightInPixels(), 90.0f);
}

TEST_F(AdNetworkTest, InitialisationAppStatesAndANewLaunchDropWhatWasQueued) {
  std::vector<std::string> seen;
  MobileAds::Initialize([&](std::optional<InitializationStatus> s) { seen.push_back(s ? "ok" : "failed"); });
  AppStateEventNotifier::Subscribe([&](AppState s) { seen.push_back(std::string(AppStateName(s))); });
  Net().SetAppState(AppState::Background);
  host.Run(0.5);
  // The app state event overtakes the initialisation answer, though Initialize was called first.
  EXPECT_EQ(seen, (std::vector<std::string>{"Background", "ok"}));
  EXPECT_TRUE(Net().Initialized());

  Configure("init=fail,latency=1");
  // The settings are kept so that the failing initialisation and the 1 s latency still apply after
  // the relaunch.
  host.Attach(1, /*keepSettings=*/true);
  MobileAds::SetRaiseAdEventsOnMainThread(true);
  bool answered = false;
  InterstitialAd::Load("u", {}, [&](auto, auto) { answered = true; });
  MobileAds::Initialize([&](std::optional<InitializationStatus> s) { seen.push_back(s ? "ok" : "failed"); });
  // Drops both pending answers and the app state subscriber. Two seconds later, well past the
  // latency, the list still holds just its two old entries.
  host.Attach(1, /*keepSettings=*/true);  // a relaunch before the answers came
  host.Run(2);
  EXPECT_FALSE(answered);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(Net().AppStateSubscriberCount(), 0u);
}

TEST_F(AdNetworkTest, ConsentFollowsTheGeographyAndPersistsAcrossLaunches) {
  auto update = [&]() -> std::optional<FormError> {
    // Starts out as an error, so an update that is never answered cannot pass for a success, which
    // is reported as an empty value.
    std::optional<FormError> result = FormError{-1, "no answer"};
    ConsentInformation::Update({}, [&](std::optional<FormError> e) { result = e; });
    host.Run(0.5);
    return result;
  };
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(update());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
  EXPECT_TRUE(ConsentInformation::CanRequestAds());

  Configure("geography=regulated");
  EXPECT_FALSE(update());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
  EXPECT_FALSE(ConsentInformation::CanRequestAds());
  bool formDone = false;
  ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { formDone = !e; });
  // The form is up as soon as the call returns. With no window to draw it, it then answers itself
  // within the half second that follows.
  EXPECT_TRUE(SimulatedConsent::Instance().FormShowing());
  host.Run(0.5);
  EXPECT_TRUE(formDone);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  // The host's store holds the status as a number, and Obtained is 3.
  EXPECT_EQ(host.store.at(std::string(SimulatedConsent::kStoreKey)), 3);

  // The next launch reads the stored status; an update in the regulated region keeps it.
  host.Attach(1, /*keepSettings=*/true);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(update());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);

  // Errors leave the status as it was.
  Configure("consent-error=update");
  auto error = update();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message, "Consent information update failed.");
  // Clears the forced error so that being offline is the only reason left for the next update to
  // fail.
  Configure("consent-error=none");
  host.online = false;
  EXPECT_TRUE(update());
  host.online = true;
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(AdNetworkTest, ConsentFormWaitsForTheWindowsDialogAndErrorsAreReported) {
  // A window draws the ads: by default the form stays up until its dialog is answered.
  Net().SetScreen(1280, 720, 1.0);
  Configure("geography=regulated");
  // Update accepts a null callback. The run after it gives the status time to arrive before the
  // form is asked for.
  ConsentInformation::Update({}, nullptr);
  host.Run(0.5);
  bool done = false;
  ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { done = !e; });
  host.Run(5);
  EXPECT_FALSE(done);
  EXPECT_TRUE(SimulatedConsent::Instance().FormShowing());
  // Declining leads to Obtained as well: the status says that the question was answered, not what
  // the answer was.
  EXPECT_TRUE(SimulatedConsent::Instance().AnswerForm(false));
  host.Frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(SimulatedConsent::Instance().AnswerForm(true)) << "no form is up any more";

  // A setting still answers it by itself in the window.
  ConsentInformation::Reset();
  Configure("consent-form=accept");
  ConsentInformation::Update({}, nullptr);
  host.Run(0.5);
  done = false;
  ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { done = !e; });
  host.Run(0.5);
  EXPECT_TRUE(done);

  ConsentInformation::Reset();
  Configure("consent-form=error");
  ConsentInformation::Update({}, nullptr);
  host.Run(0.5);
  std::optional<FormError> error;
  ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { error = e; });
  host.Frame();
  // A form that fails has not been answered, so the status stays Required.
  ASSERT_TRUE(error);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(AdNetworkTest, AStoredConsentStatusOutOfRangeIsLoggedAndReadAsUnknown) {
  // The bad value must be in the store before the attach below, which is when the status is read.
  host.store[std::string(SimulatedConsent::kStoreKey)] = 9;
  host.Attach(1, true);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_TRUE(engine::Log::HistoryContains("is not 0 to 3"));
}

// The network and its consent SDK belong to a World: a second World gets fresh ones, and the SDK's
// static surface reaches those of the World that runs.
TEST(SimulatedAdNetworkOwnership, EachWorldHasItsOwnNetworkAndConsent) {
  engine::World first;
  SimulatedAdNetwork& firstNetwork = SimulatedAdNetwork::Instance();
  ASSERT_EQ(firstNetwork.Configure("fill=0,latency=3"), "");
  {
    // While this World lives, Instance() leads to its network instead of the first one. The inner
    // scope ends it, so the last checks show that the first network kept its settings throughout.
    engine::World second;
    SimulatedAdNetwork& secondNetwork = SimulatedAdNetwork::Instance();
    EXPECT_EQ(&secondNetwork, &SimulatedAdNetwork::Of(second));
    EXPECT_NE(&secondNetwork, &firstNetwork);
    EXPECT_EQ(secondNetwork.Settings().fill, 1.0) << "a fresh World's network has the default settings";
    EXPECT_EQ(&SimulatedConsent::Instance(), &secondNetwork.Consent());
  }
  EXPECT_EQ(firstNetwork.Settings().fill, 0.0);
  EXPECT_EQ(firstNetwork.Settings().latency, 3.0);
}

}  // namespace
