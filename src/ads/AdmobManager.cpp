/*
 * Gathers consent, starts the mobile ads SDK, and then requests, shows and replaces banners,
 * full-screen ads and one app-open ad. Interstitial, rewarded and rewarded interstitial ads run
 * through one set of slot templates, steered by a constant per kind that names the members to use
 * and the texts to log. StartStuff has to fill the id, view and slot arrays before anything is
 * requested or shown, since an index means the same unit in each of them. SDK answers come back
 * through WhileAlive, and the showing flags they clear are what lets the next full-screen ad open.
 * On a device marked lowRam, requests and shows return early.
 */
#include "ads/AdmobManager.h"

#include <fmt/format.h>

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/ads/MobileAds.h"
#include "platform/consent/ConsentSdk.h"

using platform::ads::AdPosition;
using platform::ads::AdRequest;
using platform::ads::AdSize;
using platform::ads::AdValue;
using platform::ads::AppOpenAd;
using platform::ads::AppState;
using platform::ads::BannerView;
using platform::ads::InterstitialAd;
using platform::ads::LoadAdError;
using platform::ads::MobileAds;
using platform::ads::RewardedAd;
using platform::ads::RewardedInterstitialAd;

namespace {

constexpr std::string_view kLowRam = "LowRAM so returning without destroy banner";
constexpr std::string_view kAnyShowing = "AnyFullScreenAdShowing == true";
constexpr std::string_view kAdValueNull = "AdValue is null in OnAdPaid callback.";

// Takes stray white space off a configured unit id before it goes to the SDK.
std::string Trimmed(std::string_view s) {
  return std::string(engine::Trim(s));
}

// The sign is tested before the cast to an unsigned size. With two elements, 0 and 1 pass while -1
// and 2 do not.
template <class T>
bool InRange(const std::vector<T>& v, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < v.size();
}

// Ready: the slot holds an ad that the SDK says can be shown.
template <class T>
bool SlotReady(const std::vector<std::shared_ptr<T>>& slots, int index) {
  // The tests run in this order so that a bad index is never used and an empty slot is never
  // dereferenced.
  return InRange(slots, index) && slots[static_cast<std::size_t>(index)] &&
         slots[static_cast<std::size_t>(index)]->CanShowAd();
}

}  // namespace

// Wraps a callback so that it runs only while this manager exists: an SDK answer may come after
// the manager is destroyed, when the captured `this` would dangle. The generic arguments let one
// wrapper fit events of different signatures. Because the return type is deduced, this definition
// has to stay above its first use.
template <class Fn>
auto AdmobManager::WhileAlive(Fn fn) {
  engine::Ref<AdmobManager> self(this);
  return [self, fn = std::move(fn)](auto&&... args) {
    if (self.IsSet()) fn(std::forward<decltype(args)>(args)...);
  };
}

void AdmobManager::OnDestroy() {
  // An id of 0 stands for no subscription, so it is set back to 0 once the id is given up.
  if (appStateSubscription_ != 0) platform::ads::AppStateEventNotifier::Unsubscribe(appStateSubscription_);
  appStateSubscription_ = 0;
}

// Writes only while a facade exists with DebugMode on; otherwise the text is dropped. Being
// static, it can also be called from the helpers outside the class.
void AdmobManager::PrintStatus(std::string_view _string, bool /*errorLog*/) {
  AdsController* facade = AdsController::Instance.TryGet();
  if (facade && facade->DebugMode) engine::Log::Info(_string);
}

// The app-open expiry is both set and tested against this clock, so the two values compare
// directly.
double AdmobManager::LocalNow() const {
  return GetWorld().clock().NowEpochSeconds();
}

// Does nothing without a facade or without an image, so callers need no test of their own.
void AdmobManager::SetFacadeBlackBackground(bool on) {
  AdsController* facade = AdsController::Instance.TryGet();
  if (facade && facade->BlackBackgroundImage) facade->BlackBackgroundImage->SetActive(on);
}

// =====================================================================================================
// Start-up

void AdmobManager::StartFunctions() {
  MobileAds::SetiOSAppPauseOnBackground(true);
  // Everything below relies on ad events arriving on the main thread, between frames.
  MobileAds::SetRaiseAdEventsOnMainThread(true);
  // Test mode overrides the remote-config setting. With remote config in force, start-up ends
  // here: no array is filled and the SDK is not initialised from this path.
  if (_UseRemoteConfig && !_TestMode) {
    PrintStatus("Import Firebase RemoteConfig");
    return;
  }
  // The arrays are filled first, because InitiliazeStuff can lead to the load sequence, which
  // walks the id arrays and writes into the slots.
  StartStuff();
  InitiliazeStuff();
}

void AdmobManager::StartStuff() {
  Start_Banner();
  Start_Interstitial();
  Start_Rewarded();
  Start_RewardedInterstitial();
  Start_AppOpen();
}

void AdmobManager::InitiliazeStuff() {
  deviceRam = static_cast<float>(GetWorld().device().SystemMemoryMb());
  // The minimum is in gigabytes and the device reports megabytes: a minimum of 2 becomes 2048, so
  // 1900 MB counts as low and exactly 2048 does not. The early return also skips consent and SDK
  // initialisation.
  if (StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize_GB) * 1024.0f) {
    lowRam = true;
    return;
  }
  Start_UserConsent();
}

void AdmobManager::Start_UserConsent() {
  // Consent known from an earlier session starts the SDK at once, while the gathering below still
  // runs to bring it up to date. Both paths can ask for the initialisation; the guard in
  // InitializeGoogleMobileAds lets only one through while it is pending or done.
  if (platform::consent::ConsentInformation::CanRequestAds()) InitializeGoogleMobileAds();
  InitializeGoogleMobileAdsConsent();
}

void AdmobManager::InitializeGoogleMobileAdsConsent() {
  PrintStatus("Google Mobile Ads gathering consent.");
  // An error here does not rule ads out: what decides is whether ads may be requested, and earlier
  // consent can still allow that.
  _consentController->GatherConsent(WhileAlive([this](std::optional<std::string> error) {
    PrintStatus(error ? "Failed to gather consent with error: " + *error
                      : std::string("Google Mobile Ads consent updated."));
    if (platform::consent::ConsentInformation::CanRequestAds()) InitializeGoogleMobileAds();
  }));
}

void AdmobManager::InitializeGoogleMobileAds() {
  // Requested once: a pending or finished initialisation is not asked for again (a failed one is).
  if (_isInitialized->has_value()) return;
  // The value has three states: empty when not asked or failed, false while pending, true when
  // done. It goes to false before the call to the SDK, so a second request made meanwhile stops at
  // the guard above.
  _isInitialized = false;
  PrintStatus("Google Mobile Ads Initializing.");
  MobileAds::Initialize(WhileAlive([this](std::optional<platform::ads::InitializationStatus> status) {
    OnGoogleMobileAdsInitialized(status.has_value());
  }));
  if (_TestMode) {
    // Test mode starts loading without waiting for the SDK's answer.
    StartSequence(InitiliazeAdUnits());
  } else if (_consentController->CanRequestAds()) {
    platform::ads::RequestConfiguration configuration;
    configuration.ChildDirectedTreatment = platform::ads::TagForChildDirectedTreatment::False;
    configuration.UnderAgeOfConsent = platform::ads::TagForUnderAgeOfConsent::False;
    configuration.PublisherFirstPartyIdEnabled = true;
    MobileAds::SetRequestConfiguration(configuration);
  }
}

// Success and failure differ only in the state they leave; the unit loads, the app-state
// subscription and the app-open load follow in both cases.
void AdmobManager::OnGoogleMobileAdsInitialized(bool succeeded) {
  if (succeeded) {
    _isInitialized = true;
    PrintStatus("Google Mobile Ads initialization complete.");
  } else {
    // Back to empty, so that a later call passes the guard and tries again.
    _isInitialized->reset();
    PrintStatus("Google Mobile Ads initialization failed.");
  }
  StartSequence(InitiliazeAdUnits());
  // A retried initialisation must not leave two subscriptions behind.
  if (appStateSubscription_ != 0) platform::ads::AppStateEventNotifier::Unsubscribe(appStateSubscription_);
  // This subscription is what brings later returns to the foreground to OnAppStateChanged, which
  // can show the app-open ad.
  appStateSubscription_ = platform::ads::AppStateEventNotifier::Subscribe(
      WhileAlive([this](AppState state) { OnAppStateChanged(state); }));
  LoadAppOpenAd();
}

engine::Task AdmobManager::InitiliazeAdUnits() {
  // Requests go out one real second apart, so game time does not affect their pace. With two
  // interstitials, one rewarded and one rewarded interstitial unit, they leave about 1, 2, 3 and 4
  // seconds after the start. Each loop reads the size of its id array again at every step, so the
  // array may change during a wait.
  for (std::size_t i = 0; i < InterstitialAdId.size(); ++i) {
    co_await engine::WaitReal(1.0);
    RequestAndLoadInterstitialAd(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < RewardedAdId.size(); ++i) {
    co_await engine::WaitReal(1.0);
    RequestAndLoadRewardedAd(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < RewardedInterstitialAdId.size(); ++i) {
    co_await engine::WaitReal(1.0);
    RequestAndLoadRewarded_InterstitalAd(static_cast<int>(i));
  }
  co_await engine::NextFrame();
}

void AdmobManager::RemoteConfigUpdate() {
  if (_UseRemoteConfig && !_TestMode)
    PrintStatus("Import Firebase RemoteConfig Or Check if TextMode is Active");
}

void AdmobManager::AssignRemoteConfigValues() {
  PrintStatus("Remote Config AssignRemoteConfigValues assigned");
}

void AdmobManager::JsonDataUpdate() {
  engine::Log::Error("Import Firebase RemoteConfig");
}

// =====================================================================================================
// Banners

AdSize AdmobManager::_bannerAd::_AdSize() {
  // The size is worked out again at each request rather than once, because an adaptive size
  // depends on the screen orientation at that moment.
  switch (adSize) {
    case BannerAdSize::Banner:
      _adsize = AdSize::Banner();
      break;
    case BannerAdSize::MediumRectangle:
      _adsize = AdSize::MediumRectangle();
      break;
    case BannerAdSize::IABBanner:
      _adsize = AdSize::IABBanner();
      break;
    case BannerAdSize::Leaderboard:
      _adsize = AdSize::Leaderboard();
      break;
    case BannerAdSize::adaptiveSize:
      _adsize = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::kFullWidth);
      break;
    case BannerAdSize::adaptiveCustomSize_500:
      _adsize = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(500);
      break;
    case BannerAdSize::collapsible:
      // It has the size of an ordinary banner; what makes it collapse is the extra that
      // RequestBanner puts into the request.
      _adsize = AdSize::Banner();
      break;
    default:
      break;  // a value outside the list keeps the size last computed
  }
  return _adsize;
}

// Guards the public banner calls. _bannerShowing gets its size in InitializeBannerViews, so a call
// made before Start_Banner is refused with an error instead of reaching an empty array. The unit
// list is tested as well because RequestBanner reads it by the same index.
bool AdmobManager::BannerIndexValid(int index, std::string_view operation) const {
  if (InRange(_bannerShowing, index) && InRange(_BannerAdUnit, index)) return true;
  engine::Log::Errorf("AdmobManager: {}({}) is outside the {} banner units set up", operation, index,
                      _bannerShowing.size());
  return false;
}

void AdmobManager::Start_Banner() {
  if (_TestMode)
    InitializeTestBannerAdIds();
  else
    InitializeRealBannerAdIds();
  InitializeBannerViews();
}

void AdmobManager::InitializeTestBannerAdIds() {
  // One copy of the test id for each unit, so ids and units keep the same indices.
  _BannerAdId.assign(_BannerAdUnit.size(), std::string(kTestBannerId));
}

void AdmobManager::InitializeRealBannerAdIds() {
  _BannerAdId.clear();
  // A unit with a blank id still gets its entry; leaving it out would shift the ids of the units
  // after it.
  for (const _bannerAd& unit : _BannerAdUnit) _BannerAdId.push_back(Trimmed(unit.ANDROID));
}

// Sets up parallel arrays with one entry per unit: the view, whether it has loaded, whether it is
// meant to be on screen, and whether a full-screen ad took it down and it has to come back.
void AdmobManager::InitializeBannerViews() {
  const std::size_t n = _BannerAdUnit.size();
  _bannerViews.assign(n, nullptr);
  _bannerLoaded.assign(n, false);
  _bannerShowing.assign(n, false);
  _bannerShowingForAllADs.assign(n, false);
}

void AdmobManager::Show_BannerAd(int index) {
  if (lowRam) return;
  if (!BannerIndexValid(index, "Show_BannerAd")) return;
  const auto i = static_cast<std::size_t>(index);
  // A repeated show does nothing, which also keeps it from replacing a view that is still loading.
  if (_bannerShowing[i]) return;
  // Raised before the request because OnBannerAdLoaded hides a view that finishes loading while
  // this flag is down.
  _bannerShowing[i] = true;
  if (_bannerLoaded[i]) {
    if (_bannerViews[i]) _bannerViews[i]->Show();
  } else {
    // Not loaded (still loading, or failed): a fresh request replaces the view.
    _bannerViews[i] = RequestBanner(index);
  }
}

// The view and its loaded flag are kept, so the next show of a loaded banner needs no new request.
void AdmobManager::Hide_BannerAd(int index) {
  if (!BannerIndexValid(index, "Hide_BannerAd")) return;
  const auto i = static_cast<std::size_t>(index);
  _bannerShowing[i] = false;
  if (_bannerViews[i]) _bannerViews[i]->Hide();
}

// Clears the flags along with the view: the next show then sends a fresh request, and the end of a
// full-screen ad does not try to restore this banner.
void AdmobManager::Destroy_BannerAd(int index) {
  if (!BannerIndexValid(index, "Destroy_BannerAd")) return;
  const auto i = static_cast<std::size_t>(index);
  if (_bannerViews[i]) _bannerViews[i]->Destroy();
  _bannerViews[i] = nullptr;
  _bannerLoaded[i] = false;
  _bannerShowing[i] = false;
  _bannerShowingForAllADs[i] = false;
  PrintStatus("_Banner Destroy Called");
}

AdRequest AdmobManager::CreateAdRequest() {
  return AdRequest{};
}

// Expects an index the caller has already checked; `at` throws on a bad one. The new view is
// stored here as well as returned.
std::shared_ptr<BannerView> AdmobManager::RequestBanner(int index) {
  const auto i = static_cast<std::size_t>(index);
  // The old view is destroyed before its successor is created, so one unit does not have two views
  // at a time.
  if (_bannerViews.at(i)) {
    _bannerViews[i]->Destroy();
    _bannerViews[i] = nullptr;
  }
  _bannerAd& unit = _BannerAdUnit.at(i);
  auto view = BannerView::Create(_BannerAdId.at(i), unit._AdSize(), unit._AdPosition);
  _bannerViews[i] = view;
  AdRequest request = CreateAdRequest();
  if (unit.adSize == _bannerAd::BannerAdSize::collapsible) {
    // Only a banner at the top or bottom edge can collapse; elsewhere it is an ordinary banner.
    if (unit._AdPosition == AdPosition::Top)
      request.Extras["collapsible"] = "top";
    else if (unit._AdPosition == AdPosition::Bottom)
      request.Extras["collapsible"] = "bottom";
  }
  // The handlers are added after the load has started, which works because ad events arrive
  // between frames and not inside LoadAd.
  view->LoadAd(request);
  view->OnBannerAdLoaded += WhileAlive([this, index] { OnBannerAdLoaded(index); });
  view->OnBannerAdLoadFailed +=
      WhileAlive([this, index](const LoadAdError& error) { OnBannerAdLoadFailed(error, index); });
  return view;
}

void AdmobManager::OnBannerAdLoaded(int index) {
  const auto i = static_cast<std::size_t>(index);
  _bannerLoaded.at(i) = true;
  if (!_bannerShowing.at(i)) Hide_BannerAd(index);  // the game hid it while it loaded
  const std::shared_ptr<BannerView>& view = _bannerViews.at(i);
  std::string response;
  // The view is null if the banner was destroyed while it loaded; the status then has an empty
  // response and sizes of 0.
  if (view) {
    if (auto info = view->GetResponseInfo()) response = info->ToString();
  }
  PrintStatus("Banner view loaded an ad with response : " + response);
  PrintStatus(fmt::format("Ad Height: {0}, width: {1}", view ? view->GetHeightInPixels() : 0.0f,
                          view ? view->GetWidthInPixels() : 0.0f));
}

// No retry is sent from here. The showing flag is left alone, so a banner that failed while
// showing is requested again after a hide and a show, not by a repeated show.
void AdmobManager::OnBannerAdLoadFailed(const LoadAdError& error, int index) {
  _bannerLoaded.at(static_cast<std::size_t>(index)) = false;
  PrintStatus("_bannerViews " + std::to_string(index) +
              " Banner ad failed to load with error: " + error.ToString());
}

// Takes down the banners that are up and marks each one, so that ShowActiveBanners restores
// exactly those. With banner 0 up and banner 1 hidden by the game, only 0 is marked and only 0
// comes back.
void AdmobManager::HideActiveBanners() {
  if (!HideBannerWhenShowingFullScreenAd) return;
  for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
    if (!_bannerViews[i] || !_bannerShowing.at(i)) continue;
    _bannerViews[i]->Hide();
    // With this flag down, a banner that finishes loading behind the ad is kept hidden by
    // OnBannerAdLoaded as well.
    _bannerShowing[i] = false;
    _bannerShowingForAllADs.at(i) = true;
  }
}

void AdmobManager::ShowActiveBanners() {
  if (!HideBannerWhenShowingFullScreenAd) return;
  for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
    if (!_bannerViews[i] || !_bannerShowingForAllADs.at(i)) continue;
    _bannerViews[i]->Show();
    _bannerShowing.at(i) = true;
    // The mark is used up, so a later call does not bring back a banner that the game has hidden
    // since.
    _bannerShowingForAllADs[i] = false;
  }
}

void AdmobManager::HideActiveBannersForAppOpen() {
  if (HideBannerWhenShowingFullScreenAd) return;  // the full-screen rule already hid everything
  // The setting is part of the loop condition: when it is off, the loop body never runs.
  for (std::size_t i = 0; i < _bannerViews.size() && HideTopBannersWhenShowingAppOpen; ++i) {
    if (!_bannerViews[i] || !_bannerShowing.at(i)) continue;
    const AdPosition p = _BannerAdUnit.at(i)._AdPosition;
    // Only the three top positions are taken down; a banner at Bottom stays up during an app-open
    // ad.
    if (p != AdPosition::Top && p != AdPosition::TopLeft && p != AdPosition::TopRight) continue;
    _bannerViews[i]->Hide();
    _bannerShowing[i] = false;
    _bannerShowingForAllADs.at(i) = true;
  }
}

void AdmobManager::ShowActiveBannersForAppOpen() {
  // Mirrors the conditions of HideActiveBannersForAppOpen. The marks are shared with
  // HideActiveBanners, so under the full-screen rule they are left for ShowActiveBanners to
  // restore.
  if (HideBannerWhenShowingFullScreenAd || !HideTopBannersWhenShowingAppOpen) return;
  for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
    if (!_bannerViews[i] || !_bannerShowingForAllADs.at(i)) continue;
    _bannerViews[i]->Show();
    _bannerShowing.at(i) = true;
    _bannerShowingForAllADs[i] = false;
  }
}

// =====================================================================================================
// Full-screen ads with one slot per unit: interstitial, rewarded, rewarded interstitial

// What one kind is to the slot pipeline. Texts are fmt patterns: {0} the unit index, {1} the SDK's text
// for the error, {2} the error's message; an empty text writes no status.
template <class Ad, class Unit>
struct AdmobManager::Slot_Kind {
  // These are pointers to members, so a kind holds no data of its own and the templates reach the
  // arrays as `this->*kind.slots` on whichever manager runs them.
  std::vector<Unit> AdmobManager::*units;
  // Filled from the units by Slot_Ids, at the same indices.
  std::vector<std::string> AdmobManager::*ids;
  // An entry is null before its first load, while a load is pending, after a failed load and after
  // a destroy.
  std::vector<std::shared_ptr<Ad>> AdmobManager::*slots;
  // One flag for the whole kind is enough, because only one full-screen ad may be up at a time.
  bool AdmobManager::*showing;
  std::string_view testId;
  // The event order at a close or a failure to open: the interstitial asks for its next ad before it
  // clears its flag and reports the close; the rewarded kinds clear and report first, then ask.
  bool reloadBeforeClose;
  std::string_view withoutUnits;      // show or destroy with no unit configured
  std::string_view loadWithoutUnits;  // load request with no unit configured
  std::string_view loadOutOfBound;
  std::string_view loadFailed;
  std::string_view loadNeither;  // the SDK answered with neither an ad nor an error
  std::string_view opened;
  std::string_view closed;
  std::string_view failedToOpen;
  // A show for an index outside the unit's slots runs `_failed`, then (when set) asks for that index
  // anyway, then writes showOutOfBound.
  bool showOutOfBoundRequests;
  std::string_view showOutOfBound;
  std::string_view notReady;  // after `_failed` and the new load request
  // The interstitial's destroy ignores an index outside its slots; the rewarded kinds index the slot
  // array as given (an index outside it is the engine's usual out-of-range failure).
  bool destroyTestsRange;
};

namespace {

// An interstitial is shown as it is; a rewarded kind with an earned-reward callback that runs `_reward`.
template <class Ad>
void ShowAdIn(Ad& ad, const AdCallback& _reward) {
  // The branch is chosen at compile time by whether the type has a Show without arguments. The
  // reward callback is copied into the lambda, since the reward comes after Show_Slot has
  // returned.
  if constexpr (requires { ad.Show(); })
    ad.Show();
  else
    ad.Show([_reward](platform::ads::Reward) { RunIfSet(_reward); });
}

// Both error texts are passed every time, empty when there is no error, and fmt ignores the
// arguments a pattern does not name. "Interstitial ad {0} is not ready yet." with index 1 gives
// "Interstitial ad 1 is not ready yet.". The patterns are read at run time, so a malformed one
// throws there instead of failing to compile.
std::string SlotText(std::string_view pattern, int index, const platform::ads::AdError* error = nullptr) {
  return fmt::format(fmt::runtime(pattern), index, error ? error->ToString() : std::string(),
                     error ? error->GetMessage() : std::string());
}

// A status from a kind's text; nothing for an empty text.
void SlotStatus(std::string_view pattern, int index, const platform::ads::AdError* error = nullptr) {
  if (!pattern.empty()) AdmobManager::PrintStatus(SlotText(pattern, index, error));
}

}  // namespace

// The kind constants have static storage, which the load and event callbacks depend on: they
// capture the kind by reference and run long after the call that made them.
constinit const AdmobManager::Slot_Kind<InterstitialAd, AdmobManager::_InterstitialAd>
    AdmobManager::kInterstitialSlots{
        .units = &AdmobManager::_InterstitialAdUnit,
        .ids = &AdmobManager::InterstitialAdId,
        .slots = &AdmobManager::_interstitialAd,
        .showing = &AdmobManager::isShowingInterstitial,
        .testId = AdmobManager::kTestInterstitialId,
        .reloadBeforeClose = true,
        .withoutUnits = "_InterstitialAdUnit is Null",
        .loadWithoutUnits = "",
        .loadOutOfBound = "_interstitialAd {0} is Out of bound",
        .loadFailed = "Interstitial ad {0} failed to load an ad with error : {1}",
        .loadNeither = "Unexpected error: Interstitial ad  {0} load event fired with null ad and null error.",
        .opened = "",
        .closed = "Interstitial ad {0} full screen content closed. ",
        .failedToOpen = "Interstitial ad {0} failed to open full screen content with error : {1}",
        .showOutOfBoundRequests = false,
        .showOutOfBound = "Interstitial Ad {0} is Out of bound",
        .notReady = "Interstitial ad {0} is not ready yet.",
        .destroyTestsRange = true,
    };

// A rewarded show that finds a bad index or an unready ad writes no status of its own; the caller
// learns of it through `_failed`.
constinit const AdmobManager::Slot_Kind<RewardedAd, AdmobManager::_RewardedAd> AdmobManager::kRewardedSlots{
    .units = &AdmobManager::_RewardedAdUnit,
    .ids = &AdmobManager::RewardedAdId,
    .slots = &AdmobManager::_rewardedAd,
    .showing = &AdmobManager::isShowingRewarded,
    .testId = AdmobManager::kTestRewardedId,
    .reloadBeforeClose = false,
    .withoutUnits = "_RewardedAdUnit is Null",
    .loadWithoutUnits = "_RewardedAdUnit is Null",
    .loadOutOfBound = "Rewarded Ad {0} is Out of bound",
    .loadFailed = "Rewarded ad failed to load an ad with error : {1}",
    .loadNeither = "Unexpected error: Rewarded load event fired with null ad and null error.",
    .opened = "Rewarded ad full screen content opened.",
    .closed = "Rewarded ad full screen content closed.",
    .failedToOpen = "Rewarded ad failed to open full screen content with error : {1}",
    .showOutOfBoundRequests = false,
    .showOutOfBound = "",
    .notReady = "",
    .destroyTestsRange = false,
};

// For an index out of range, the extra request made at a show ends at the range test in
// Request_Slot, and with loadOutOfBound empty it writes nothing. The status comes from
// showOutOfBound alone.
constinit const AdmobManager::Slot_Kind<RewardedInterstitialAd, AdmobManager::_RewardedInterstitalAd>
    AdmobManager::kRewardedInterstitialSlots{
        .units = &AdmobManager::_RewardedInterstitalAdUnit,
        .ids = &AdmobManager::RewardedInterstitialAdId,
        .slots = &AdmobManager::_rewardedInterstitialAd,
        .showing = &AdmobManager::isShowingRewardedInterstitial,
        .testId = AdmobManager::kTestRewardedInterstitialId,
        .reloadBeforeClose = false,
        .withoutUnits = "_RewardedInterstitalAdUnit is Null",
        .loadWithoutUnits = "_RewardedInterstitalAdUnit is Null",
        .loadOutOfBound = "",
        .loadFailed = "RewardedInterstital ad failed to load with error: {2}",
        .loadNeither = "RewardedInterstital ad failed to load.",
        .opened = "Rewarded interstitial ad full screen content opened.",
        .closed = "Rewarded interstitial ad full screen content closed.",
        .failedToOpen = "Rewarded interstitial ad failed to open full screen content with error : {1}",
        .showOutOfBoundRequests = true,
        .showOutOfBound = "Rewarded_Interstitalad is not ready yet, failed.",
        .notReady = "",
        .destroyTestsRange = false,
    };

// Rewrites the ids in unit order, so that an index names the same unit in both arrays. The slots
// are not touched here.
template <class Ad, class Unit>
void AdmobManager::Slot_Ids(const Slot_Kind<Ad, Unit>& kind, bool test) {
  std::vector<std::string>& ids = this->*kind.ids;
  if (test) {
    ids.assign((this->*kind.units).size(), std::string(kind.testId));
    return;
  }
  ids.clear();
  for (const Unit& unit : this->*kind.units) ids.push_back(Trimmed(unit.ANDROID));
}

template <class Ad, class Unit>
void AdmobManager::Start_Slots(const Slot_Kind<Ad, Unit>& kind) {
  // The ids come first because the slot array takes its size from them.
  Slot_Ids(kind, _TestMode);
  (this->*kind.slots).assign((this->*kind.ids).size(), nullptr);
}

// The way an ad gets into a slot. The slot is emptied before the load starts, so until the answer
// comes a show for this index takes its failure path.
template <class Ad, class Unit>
void AdmobManager::Request_Slot(const Slot_Kind<Ad, Unit>& kind, int index) {
  if (lowRam) return PrintStatus(kLowRam);
  if ((this->*kind.units).empty()) return SlotStatus(kind.loadWithoutUnits, index);
  std::vector<std::shared_ptr<Ad>>& slots = this->*kind.slots;
  // Both arrays are tested because Slot_Ids can refill the ids without resizing the slots.
  if (!InRange(this->*kind.ids, index) || !InRange(slots, index))
    return SlotStatus(kind.loadOutOfBound, index);
  auto& slot = slots[static_cast<std::size_t>(index)];
  // An ad already in the slot is given up even if it could still be shown. After a close this is
  // the used ad, which can't be shown a second time.
  if (slot) {
    slot->Destroy();
    slot = nullptr;
  }
  Ad::Load((this->*kind.ids)[static_cast<std::size_t>(index)], CreateAdRequest(),
           WhileAlive([this, &kind, index](std::shared_ptr<Ad> ad, std::optional<LoadAdError> error) {
             // On an error the slot stays empty and nothing is retried here; a later show that
             // finds it empty asks again.
             if (error) {
               SlotStatus(kind.loadFailed, index, &*error);
             } else if (ad) {
               (this->*kind.slots).at(static_cast<std::size_t>(index)) = ad;
               Subscribe_Slot(kind, ad, index);
             } else {
               SlotStatus(kind.loadNeither, index);
             }
           }));
}

// Handlers belong to the ad object, so each loaded ad needs its own set. They capture the index
// and not the ad: a shared pointer to the ad inside its own handlers would keep it alive for good.
template <class Ad, class Unit>
void AdmobManager::Subscribe_Slot(const Slot_Kind<Ad, Unit>& kind, const std::shared_ptr<Ad>& ad, int index) {
  ad->OnAdPaid += WhileAlive([](std::optional<AdValue> value) {
    if (!value) PrintStatus(kAdValueNull);
  });
  ad->OnAdFullScreenContentOpened += WhileAlive([this, &kind, index] {
    this->*kind.showing = true;
    SlotStatus(kind.opened, index);
  });
  ad->OnAdFullScreenContentClosed +=
      WhileAlive([this, &kind, index] { On_Slot_Gone(kind, index, SlotText(kind.closed, index)); });
  ad->OnAdFullScreenContentFailed += WhileAlive([this, &kind, index](const platform::ads::AdError& error) {
    On_Slot_Gone(kind, index, SlotText(kind.failedToOpen, index, &error));
  });
}

// The common end of a show, whether the ad closed or failed to open. The status text is built by
// the caller and logged last.
template <class Ad, class Unit>
void AdmobManager::On_Slot_Gone(const Slot_Kind<Ad, Unit>& kind, int index, const std::string& status) {
  if (kind.reloadBeforeClose) Request_Slot(kind, index);
  this->*kind.showing = false;
  // Raised with the flag already down, so a listener that asks AnyFullScreenAdShowing no longer
  // counts this ad.
  FullScreenAd_Closed.Raise();
  if (!kind.reloadBeforeClose) Request_Slot(kind, index);
  PrintStatus(status);
}

// `_failed` runs for an index out of range and for an ad that is not ready. The exits for low
// memory, no units and an ad already showing run neither callback.
template <class Ad, class Unit>
void AdmobManager::Show_Slot(const Slot_Kind<Ad, Unit>& kind, int index, const AdCallback& _reward,
                             const AdCallback& _failed) {
  if (lowRam) return PrintStatus(kLowRam);
  if ((this->*kind.units).empty()) return PrintStatus(kind.withoutUnits);
  if (AnyFullScreenAdShowing()) return PrintStatus(kAnyShowing);
  std::vector<std::shared_ptr<Ad>>& slots = this->*kind.slots;
  if (!InRange(this->*kind.ids, index) || !InRange(slots, index)) {
    RunIfSet(_failed);
    if (kind.showOutOfBoundRequests) Request_Slot(kind, index);
    return SlotStatus(kind.showOutOfBound, index);
  }
  if (SlotReady(slots, index)) {
    ShowAdIn(*slots[static_cast<std::size_t>(index)], _reward);
    // Raised without waiting for the SDK's opened event, so a second show in the same frame is
    // already refused.
    this->*kind.showing = true;
    FullScreenAd_Shown.Raise();
    return;
  }
  // The caller hears of the failure first. The ad requested next is for a later show; this one is
  // not resumed when it arrives.
  RunIfSet(_failed);
  Request_Slot(kind, index);
  SlotStatus(kind.notReady, index);
}

// Empties the slot without asking for another ad; the next show for this index finds it empty and
// sends the request.
template <class Ad, class Unit>
void AdmobManager::Destroy_Slot(const Slot_Kind<Ad, Unit>& kind, int index) {
  if (lowRam) return PrintStatus(kLowRam);
  if ((this->*kind.units).empty()) return PrintStatus(kind.withoutUnits);
  std::vector<std::shared_ptr<Ad>>& slots = this->*kind.slots;
  if (kind.destroyTestsRange && !InRange(slots, index)) return;
  auto& slot = slots.at(static_cast<std::size_t>(index));
  if (slot) slot->Destroy();
  slot = nullptr;
}

// ---- the kinds' operations

void AdmobManager::Start_Interstitial() {
  Start_Slots(kInterstitialSlots);
}
void AdmobManager::Start_Rewarded() {
  Start_Slots(kRewardedSlots);
}
void AdmobManager::Start_RewardedInterstitial() {
  Start_Slots(kRewardedInterstitialSlots);
}

void AdmobManager::InitializeTestInterstitialAdIds() {
  Slot_Ids(kInterstitialSlots, true);
}
void AdmobManager::InitializeRealInterstitialAdIds() {
  Slot_Ids(kInterstitialSlots, false);
}
void AdmobManager::InitializeTestRewardedAdIds() {
  Slot_Ids(kRewardedSlots, true);
}
void AdmobManager::InitializeRealRewardedAdIds() {
  Slot_Ids(kRewardedSlots, false);
}
void AdmobManager::InitializeTestRewardedInterstitialAdIds() {
  Slot_Ids(kRewardedInterstitialSlots, true);
}
void AdmobManager::InitializeRealRewardedInterstitialAdIds() {
  Slot_Ids(kRewardedInterstitialSlots, false);
}

void AdmobManager::RequestAndLoadInterstitialAd(int index) {
  Request_Slot(kInterstitialSlots, index);
}
void AdmobManager::RequestAndLoadRewardedAd(int index) {
  Request_Slot(kRewardedSlots, index);
}
void AdmobManager::RequestAndLoadRewarded_InterstitalAd(int index) {
  Request_Slot(kRewardedInterstitialSlots, index);
}

// Passes no callbacks, so an interstitial that is not ready ends in a new request and a status.
void AdmobManager::ShowInterstitialAd(int index) {
  Show_Slot(kInterstitialSlots, index, nullptr, nullptr);
}
void AdmobManager::ShowRewardedAd(int index, AdCallback _reward, AdCallback _failed) {
  Show_Slot(kRewardedSlots, index, _reward, _failed);
}
void AdmobManager::ShowRewardedInterstitalAd(int index, AdCallback _reward, AdCallback _failed) {
  Show_Slot(kRewardedInterstitialSlots, index, _reward, _failed);
}

void AdmobManager::DestroyInterstitialAd(int index) {
  Destroy_Slot(kInterstitialSlots, index);
}
void AdmobManager::DestroyRewardedlAd(int index) {
  Destroy_Slot(kRewardedSlots, index);
}
void AdmobManager::DestroyRewarded_InterstitalAd(int index) {
  Destroy_Slot(kRewardedInterstitialSlots, index);
}

// ---- the app-open ad's id

void AdmobManager::Start_AppOpen() {
  if (_TestMode)
    InitializeTestAppOpenAdId();
  else
    InitializeRealAppOpenAdId();
  // The id has to be set before this, because the load passes it to the SDK.
  LoadAppOpenAd();
}

void AdmobManager::InitializeTestAppOpenAdId() {
  _AppOpenAdId = std::string(kTestAppOpenId);
}

void AdmobManager::InitializeRealAppOpenAdId() {
  _AppOpenAdId = Trimmed(_AppOpenAdUnit.ANDROID);
}

// ---- any full-screen ad

bool AdmobManager::AnyFullScreenAdShowing() const {
  // One flag that is up blocks every kind of full-screen ad, so both the close and the failure
  // path of each kind must clear its own.
  return isShowingAppopen || isShowingInterstitial || isShowingRewarded || isShowingRewardedInterstitial;
}

bool AdmobManager::AnyFullScreenAdShowing_Admob() const {
  return AnyFullScreenAdShowing();
}

// =====================================================================================================
// App-open ads

void AdmobManager::LoadAppOpenAd() {
  PrintStatus("Loading app open ad.");
  if (lowRam) return PrintStatus(kLowRam);
  if (!CanShowAppOpen) return PrintStatus("CanShowAppOpen =false");
  AppOpenAd::Load(
      _AppOpenAdId, CreateAdRequest(),
      WhileAlive([this](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error) {
        if (error) {
          PrintStatus("App open ad failed to load an ad with error : " + error->ToString());
          return;
        }
        if (!ad) {
          PrintStatus("Unexpected error: App open ad load event fired with  null ad and null error.");
          return;
        }
        PrintStatus("App open ad loaded ");
        // The stored ad is replaced only when a new one has arrived; a failed load leaves the
        // earlier ad and its expiry in place.
        _appOpenAd = ad;
        // The lifetime counts from the arrival of the ad, not from its request or show: one that
        // arrives at second 1000 expires at 1000 + TIMEOUT.
        _expireTime = engine::DateTime::FromEpochSeconds(LocalNow() + TIMEOUT);
        // The handlers are in place before the possible show below, so that its opened and closed
        // events are not missed.
        RegisterEventHandlers(ad);
        // Shown at launch only while the boot scene is still the active scene.
        if (CanShowAppOpenAtStartup && GetWorld().scenes().ActiveIndex() == 0) ShowAppOpenAdIfAvailable();
        // The launch chance ends with the first ad that arrives, shown or not. A failed load
        // returns earlier and leaves it open. Ads loaded later wait for a return to the
        // foreground.
        CanShowAppOpenAtStartup = false;
      }));
}

void AdmobManager::RegisterEventHandlers(const std::shared_ptr<AppOpenAd>& ad) {
  ad->OnAdPaid += WhileAlive([](std::optional<AdValue> value) {
    if (!value) PrintStatus(kAdValueNull);
  });
  ad->OnAdFullScreenContentOpened += WhileAlive([this] {
    isShowingAppopen = true;
    SetFacadeBlackBackground(true);
    PrintStatus("App open ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed +=
      WhileAlive([this] { OnAppOpenGone("App open ad full screen content closed.", false); });
  ad->OnAdFullScreenContentFailed += WhileAlive([this](const platform::ads::AdError& error) {
    OnAppOpenGone("App open ad failed to open full screen content with error : " + error.ToString(), true);
  });
}

// Ends an app-open show, closed or failed. The flag goes down before the event, so listeners see
// this ad as gone; then the banners marked for it return and the next ad is requested.
void AdmobManager::OnAppOpenGone(const std::string& status, bool failed) {
  isShowingAppopen = false;
  // After a close the background is gone before the listeners run; after a failure it stays until
  // the banners and the new load have been dealt with.
  if (!failed) SetFacadeBlackBackground(false);
  FullScreenAd_Closed.Raise();
  ShowActiveBannersForAppOpen();
  LoadAppOpenAd();
  if (failed) SetFacadeBlackBackground(false);
  PrintStatus(status);
}

void AdmobManager::ShowAppOpenAdIfAvailable() {
  if (lowRam) return PrintStatus(kLowRam);
  if (!CanShowAppOpen) return PrintStatus("CanShowAppOpen =false");
  if (AnyFullScreenAdShowing()) return PrintStatus(kAnyShowing);
  const double now = LocalNow();
  const double expires = _expireTime.ToEpochSeconds();
  // With an expiry at 5000, a show at 5001 drops the ad and one at 4999 may show it. At exactly
  // 5000 neither test holds, and the call falls through to a new load.
  if (now > expires) {
    // An expired ad is dropped without asking for another; some later path has to load one.
    DestroyAppOpenAd();
    return PrintStatus("DateTime.Now > _expireTime ");
  }
  if (_appOpenAd && _appOpenAd->CanShowAd() && now < expires) {
    SetFacadeBlackBackground(true);
    // The flag and the shown event come before Show here, so listeners run before the ad is
    // started; Show_Slot does it the other way round.
    isShowingAppopen = true;
    FullScreenAd_Shown.Raise();
    _appOpenAd->Show();
    HideActiveBannersForAppOpen();
    return PrintStatus("Showing app open ad.");
  }
  isShowingAppopen = false;
  LoadAppOpenAd();
  PrintStatus("App open ad is not ready yet.");
}

// Leaves the expiry and the showing flag as they are and requests nothing.
void AdmobManager::DestroyAppOpenAd() {
  if (lowRam) return PrintStatus(kLowRam);
  if (!_appOpenAd) return;
  PrintStatus("Destroying app open ad.");
  _appOpenAd->Destroy();
  _appOpenAd = nullptr;
}

void AdmobManager::OnAppStateChanged(AppState state) {
  if (lowRam) return PrintStatus(kLowRam);
  PrintStatus("App State changed to : " + std::string(platform::ads::AppStateName(state)));
  // The first event only arms firstrun, whichever state it reports, so a Foreground event at
  // launch shows nothing. For Foreground, Background, Foreground the ad is tried at the third
  // event; for Background, Foreground at the second.
  if (state == AppState::Foreground && firstrun)
    ShowAppOpenAdIfAvailable();
  else
    firstrun = true;
}
