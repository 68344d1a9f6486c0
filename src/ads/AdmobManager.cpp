#include "ads/AdmobManager.h"

#include <fmt/format.h>

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "engine/Log.h"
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

std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n\f\v");
  return std::string(s.substr(first, last - first + 1));
}

template <class T>
bool InRange(const std::vector<T>& v, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < v.size();
}

// Ready: the slot holds an ad that the SDK says can be shown.
template <class T>
bool SlotReady(const std::vector<std::shared_ptr<T>>& slots, int index) {
  return InRange(slots, index) && slots[static_cast<std::size_t>(index)] &&
         slots[static_cast<std::size_t>(index)]->CanShowAd();
}

}  // namespace

template <class Fn>
auto AdmobManager::WhileAlive(Fn fn) {
  engine::Ref<AdmobManager> self(this);
  return [self, fn = std::move(fn)](auto&&... args) {
    if (self.IsSet()) fn(std::forward<decltype(args)>(args)...);
  };
}

void AdmobManager::OnDestroy() {
  if (appStateSubscription_ != 0) platform::ads::AppStateEventNotifier::Unsubscribe(appStateSubscription_);
  appStateSubscription_ = 0;
}

void AdmobManager::PrintStatus(std::string_view _string, bool /*errorLog*/) {
  AdsController* facade = AdsController::Instance.TryGet();
  if (facade && facade->DebugMode) engine::Log::Info(_string);
}

double AdmobManager::LocalNow() const {
  return GetWorld().clock().NowEpochSeconds();
}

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
  if (_UseRemoteConfig && !_TestMode) {
    PrintStatus("Import Firebase RemoteConfig");
    return;
  }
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
  if (StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize_GB) * 1024.0f) {
    lowRam = true;
    return;
  }
  Start_UserConsent();
}

void AdmobManager::Start_UserConsent() {
  if (platform::consent::ConsentInformation::CanRequestAds()) InitializeGoogleMobileAds();
  InitializeGoogleMobileAdsConsent();
}

void AdmobManager::InitializeGoogleMobileAdsConsent() {
  PrintStatus("Google Mobile Ads gathering consent.");
  _consentController->GatherConsent(WhileAlive([this](std::optional<std::string> error) {
    PrintStatus(error ? "Failed to gather consent with error: " + *error
                      : std::string("Google Mobile Ads consent updated."));
    if (platform::consent::ConsentInformation::CanRequestAds()) InitializeGoogleMobileAds();
  }));
}

void AdmobManager::InitializeGoogleMobileAds() {
  // Requested once: a pending or finished initialisation is not asked for again (a failed one is).
  if (_isInitialized->has_value()) return;
  _isInitialized = false;
  PrintStatus("Google Mobile Ads Initializing.");
  MobileAds::Initialize(WhileAlive([this](std::optional<platform::ads::InitializationStatus> status) {
    OnGoogleMobileAdsInitialized(status.has_value());
  }));
  if (_TestMode) {
    StartSequence(InitiliazeAdUnits());
  } else if (_consentController->CanRequestAds()) {
    platform::ads::RequestConfiguration configuration;
    configuration.ChildDirectedTreatment = platform::ads::TagForChildDirectedTreatment::False;
    configuration.UnderAgeOfConsent = platform::ads::TagForUnderAgeOfConsent::False;
    configuration.PublisherFirstPartyIdEnabled = true;
    MobileAds::SetRequestConfiguration(configuration);
  }
}

void AdmobManager::OnGoogleMobileAdsInitialized(bool succeeded) {
  if (succeeded) {
    _isInitialized = true;
    PrintStatus("Google Mobile Ads initialization complete.");
  } else {
    _isInitialized->reset();
    PrintStatus("Google Mobile Ads initialization failed.");
  }
  StartSequence(InitiliazeAdUnits());
  // A retried initialisation must not leave two subscriptions behind.
  if (appStateSubscription_ != 0) platform::ads::AppStateEventNotifier::Unsubscribe(appStateSubscription_);
  appStateSubscription_ = platform::ads::AppStateEventNotifier::Subscribe(
      WhileAlive([this](AppState state) { OnAppStateChanged(state); }));
  LoadAppOpenAd();
}

engine::Task AdmobManager::InitiliazeAdUnits() {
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
      _adsize = AdSize::Banner();
      break;
    default:
      break;  // a value outside the list keeps the size last computed
  }
  return _adsize;
}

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
  _BannerAdId.assign(_BannerAdUnit.size(), std::string(kTestBannerId));
}

void AdmobManager::InitializeRealBannerAdIds() {
  _BannerAdId.clear();
  for (const _bannerAd& unit : _BannerAdUnit) _BannerAdId.push_back(Trimmed(unit.ANDROID));
}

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
  if (_bannerShowing[i]) return;
  _bannerShowing[i] = true;
  if (_bannerLoaded[i]) {
    if (_bannerViews[i]) _bannerViews[i]->Show();
  } else {
    // Not loaded (still loading, or failed): a fresh request replaces the view.
    _bannerViews[i] = RequestBanner(index);
  }
}

void AdmobManager::Hide_BannerAd(int index) {
  if (!BannerIndexValid(index, "Hide_BannerAd")) return;
  const auto i = static_cast<std::size_t>(index);
  _bannerShowing[i] = false;
  if (_bannerViews[i]) _bannerViews[i]->Hide();
}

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

std::shared_ptr<BannerView> AdmobManager::RequestBanner(int index) {
  const auto i = static_cast<std::size_t>(index);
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
  if (view) {
    if (auto info = view->GetResponseInfo()) response = info->ToString();
  }
  PrintStatus("Banner view loaded an ad with response : " + response);
  PrintStatus(fmt::format("Ad Height: {0}, width: {1}", view ? view->GetHeightInPixels() : 0.0f,
                          view ? view->GetWidthInPixels() : 0.0f));
}

void AdmobManager::OnBannerAdLoadFailed(const LoadAdError& error, int index) {
  _bannerLoaded.at(static_cast<std::size_t>(index)) = false;
  PrintStatus("_bannerViews " + std::to_string(index) +
              " Banner ad failed to load with error: " + error.ToString());
}

void AdmobManager::HideActiveBanners() {
  if (!HideBannerWhenShowingFullScreenAd) return;
  for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
    if (!_bannerViews[i] || !_bannerShowing.at(i)) continue;
    _bannerViews[i]->Hide();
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
    _bannerShowingForAllADs[i] = false;
  }
}

void AdmobManager::HideActiveBannersForAppOpen() {
  if (HideBannerWhenShowingFullScreenAd) return;  // the full-screen rule already hid everything
  for (std::size_t i = 0; i < _bannerViews.size() && HideTopBannersWhenShowingAppOpen; ++i) {
    if (!_bannerViews[i] || !_bannerShowing.at(i)) continue;
    const AdPosition p = _BannerAdUnit.at(i)._AdPosition;
    if (p != AdPosition::Top && p != AdPosition::TopLeft && p != AdPosition::TopRight) continue;
    _bannerViews[i]->Hide();
    _bannerShowing[i] = false;
    _bannerShowingForAllADs.at(i) = true;
  }
}

void AdmobManager::ShowActiveBannersForAppOpen() {
  if (HideBannerWhenShowingFullScreenAd || !HideTopBannersWhenShowingAppOpen) return;
  for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
    if (!_bannerViews[i] || !_bannerShowingForAllADs.at(i)) continue;
    _bannerViews[i]->Show();
    _bannerShowing.at(i) = true;
    _bannerShowingForAllADs[i] = false;
  }
}

// =====================================================================================================
// Full-screen ads: ids and slots

void AdmobManager::Start_Interstitial() {
  if (_TestMode)
    InitializeTestInterstitialAdIds();
  else
    InitializeRealInterstitialAdIds();
  _interstitialAd.assign(InterstitialAdId.size(), nullptr);
}

void AdmobManager::Start_Rewarded() {
  if (_TestMode)
    InitializeTestRewardedAdIds();
  else
    InitializeRealRewardedAdIds();
  _rewardedAd.assign(RewardedAdId.size(), nullptr);
}

void AdmobManager::Start_RewardedInterstitial() {
  if (_TestMode)
    InitializeTestRewardedInterstitialAdIds();
  else
    InitializeRealRewardedInterstitialAdIds();
  _rewardedInterstitialAd.assign(RewardedInterstitialAdId.size(), nullptr);
}

void AdmobManager::Start_AppOpen() {
  if (_TestMode)
    InitializeTestAppOpenAdId();
  else
    InitializeRealAppOpenAdId();
  LoadAppOpenAd();
}

void AdmobManager::InitializeTestInterstitialAdIds() {
  InterstitialAdId.assign(_InterstitialAdUnit.size(), std::string(kTestInterstitialId));
}

void AdmobManager::InitializeRealInterstitialAdIds() {
  InterstitialAdId.clear();
  for (const auto& unit : _InterstitialAdUnit) InterstitialAdId.push_back(Trimmed(unit.ANDROID));
}

void AdmobManager::InitializeTestRewardedAdIds() {
  RewardedAdId.assign(_RewardedAdUnit.size(), std::string(kTestRewardedId));
}

void AdmobManager::InitializeRealRewardedAdIds() {
  RewardedAdId.clear();
  for (const auto& unit : _RewardedAdUnit) RewardedAdId.push_back(Trimmed(unit.ANDROID));
}

void AdmobManager::InitializeTestRewardedInterstitialAdIds() {
  RewardedInterstitialAdId.assign(_RewardedInterstitalAdUnit.size(),
                                  std::string(kTestRewardedInterstitialId));
}

void AdmobManager::InitializeRealRewardedInterstitialAdIds() {
  RewardedInterstitialAdId.clear();
  for (const auto& unit : _RewardedInterstitalAdUnit)
    RewardedInterstitialAdId.push_back(Trimmed(unit.ANDROID));
}

void AdmobManager::InitializeTestAppOpenAdId() {
  _AppOpenAdId = std::string(kTestAppOpenId);
}

void AdmobManager::InitializeRealAppOpenAdId() {
  _AppOpenAdId = Trimmed(_AppOpenAdUnit.ANDROID);
}

// =====================================================================================================
// Full-screen ads: loads and their events

void AdmobManager::RequestAndLoadInterstitialAd(int index) {
  if (lowRam) return PrintStatus(kLowRam);
  if (_InterstitialAdUnit.empty()) return;
  if (!InRange(InterstitialAdId, index) || !InRange(_interstitialAd, index))
    return PrintStatus("_interstitialAd " + std::to_string(index) + " is Out of bound");
  auto& slot = _interstitialAd[static_cast<std::size_t>(index)];
  if (slot) {
    slot->Destroy();
    slot = nullptr;
  }
  InterstitialAd::Load(
      InterstitialAdId[static_cast<std::size_t>(index)], CreateAdRequest(),
      WhileAlive([this, index](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
        if (error) {
          PrintStatus("Interstitial ad " + std::to_string(index) +
                      " failed to load an ad with error : " + error->ToString());
        } else if (ad) {
          _interstitialAd.at(static_cast<std::size_t>(index)) = ad;
          SubscribeInterstitialEvents(ad, index);
        } else {
          PrintStatus("Unexpected error: Interstitial ad  " + std::to_string(index) +
                      " load event fired with null ad and null error.");
        }
      }));
}

void AdmobManager::SubscribeInterstitialEvents(const std::shared_ptr<InterstitialAd>& ad, int index) {
  ad->OnAdPaid += WhileAlive([](std::optional<AdValue> value) {
    if (!value) PrintStatus(kAdValueNull);
  });
  ad->OnAdFullScreenContentOpened += WhileAlive([this] { isShowingInterstitial = true; });
  ad->OnAdFullScreenContentClosed += WhileAlive([this, index] {
    OnInterstitialGone(index, "Interstitial ad " + std::to_string(index) + " full screen content closed. ");
  });
  ad->OnAdFullScreenContentFailed += WhileAlive([this, index](const platform::ads::AdError& error) {
    OnInterstitialGone(index, "Interstitial ad " + std::to_string(index) +
                                  " failed to open full screen content with error : " + error.ToString());
  });
}

void AdmobManager::OnInterstitialGone(int index, const std::string& status) {
  // The interstitial asks for its next ad before it lets the facade restore the banners.
  RequestAndLoadInterstitialAd(index);
  isShowingInterstitial = false;
  FullScreenAd_Closed.Raise();
  PrintStatus(status);
}

void AdmobManager::RequestAndLoadRewardedAd(int index) {
  if (lowRam) return PrintStatus(kLowRam);
  if (_RewardedAdUnit.empty()) return PrintStatus("_RewardedAdUnit is Null");
  if (!InRange(RewardedAdId, index) || !InRange(_rewardedAd, index))
    return PrintStatus("Rewarded Ad " + std::to_string(index) + " is Out of bound");
  auto& slot = _rewardedAd[static_cast<std::size_t>(index)];
  if (slot) {
    slot->Destroy();
    slot = nullptr;
  }
  RewardedAd::Load(
      RewardedAdId[static_cast<std::size_t>(index)], CreateAdRequest(),
      WhileAlive([this, index](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
        if (error) {
          PrintStatus("Rewarded ad failed to load an ad with error : " + error->ToString());
        } else if (ad) {
          _rewardedAd.at(static_cast<std::size_t>(index)) = ad;
          SubscribeRewardedEvents(ad, index);
        } else {
          PrintStatus("Unexpected error: Rewarded load event fired with null ad and null error.");
        }
      }));
}

void AdmobManager::SubscribeRewardedEvents(const std::shared_ptr<RewardedAd>& ad, int index) {
  ad->OnAdPaid += WhileAlive([](std::optional<AdValue> value) {
    if (!value) PrintStatus(kAdValueNull);
  });
  ad->OnAdFullScreenContentOpened += WhileAlive([this] {
    isShowingRewarded = true;
    PrintStatus("Rewarded ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed +=
      WhileAlive([this, index] { OnRewardedGone(index, "Rewarded ad full screen content closed."); });
  ad->OnAdFullScreenContentFailed += WhileAlive([this, index](const platform::ads::AdError& error) {
    OnRewardedGone(index, "Rewarded ad failed to open full screen content with error : " + error.ToString());
  });
}

void AdmobManager::OnRewardedGone(int index, const std::string& status) {
  isShowingRewarded = false;
  FullScreenAd_Closed.Raise();
  RequestAndLoadRewardedAd(index);
  PrintStatus(status);
}

void AdmobManager::RequestAndLoadRewarded_InterstitalAd(int index) {
  if (lowRam) return PrintStatus(kLowRam);
  if (_RewardedInterstitalAdUnit.empty()) return PrintStatus("_RewardedInterstitalAdUnit is Null");
  if (!InRange(RewardedInterstitialAdId, index) || !InRange(_rewardedInterstitialAd, index)) return;
  auto& slot = _rewardedInterstitialAd[static_cast<std::size_t>(index)];
  if (slot) {
    slot->Destroy();
    slot = nullptr;
  }
  RewardedInterstitialAd::Load(
      RewardedInterstitialAdId[static_cast<std::size_t>(index)], CreateAdRequest(),
      WhileAlive([this, index](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<LoadAdError> error) {
        if (error) {
          PrintStatus("RewardedInterstital ad failed to load with error: " + error->GetMessage());
        } else if (ad) {
          _rewardedInterstitialAd.at(static_cast<std::size_t>(index)) = ad;
          SubscribeRewardedInterstitialEvents(ad, index);
        } else {
          PrintStatus("RewardedInterstital ad failed to load.");
        }
      }));
}

void AdmobManager::SubscribeRewardedInterstitialEvents(const std::shared_ptr<RewardedInterstitialAd>& ad,
                                                       int index) {
  ad->OnAdPaid += WhileAlive([](std::optional<AdValue> value) {
    if (!value) PrintStatus(kAdValueNull);
  });
  ad->OnAdFullScreenContentOpened += WhileAlive([this] {
    isShowingRewardedInterstitial = true;
    PrintStatus("Rewarded interstitial ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed += WhileAlive([this, index] {
    OnRewardedInterstitialGone(index, "Rewarded interstitial ad full screen content closed.");
  });
  ad->OnAdFullScreenContentFailed += WhileAlive([this, index](const platform::ads::AdError& error) {
    OnRewardedInterstitialGone(
        index,
        "Rewarded interstitial ad failed to open full screen content with error : " + error.ToString());
  });
}

void AdmobManager::OnRewardedInterstitialGone(int index, const std::string& status) {
  isShowingRewardedInterstitial = false;
  FullScreenAd_Closed.Raise();
  RequestAndLoadRewarded_InterstitalAd(index);
  PrintStatus(status);
}

// =====================================================================================================
// Full-screen ads: shows

void AdmobManager::ShowInterstitialAd(int index) {
  if (lowRam) return PrintStatus(kLowRam);
  if (_InterstitialAdUnit.empty()) return PrintStatus("_InterstitialAdUnit is Null");
  if (AnyFullScreenAdShowing()) return PrintStatus(kAnyShowing);
  if (!InRange(InterstitialAdId, index))
    return PrintStatus("Interstitial Ad " + std::to_string(index) + " is Out of bound");
  if (SlotReady(_interstitialAd, index)) {
    _interstitialAd[static_cast<std::size_t>(index)]->Show();
    isShowingInterstitial = true;
    FullScreenAd_Shown.Raise();
    return;
  }
  RequestAndLoadInterstitialAd(index);
  PrintStatus("Interstitial ad " + std::to_string(index) + " is not ready yet.");
}

void AdmobManager::ShowRewardedAd(int index, AdCallback _reward, AdCallback _failed) {
  if (lowRam) return PrintStatus(kLowRam);
  if (_RewardedAdUnit.empty()) return PrintStatus("_RewardedAdUnit is Null");
  if (AnyFullScreenAdShowing()) return PrintStatus(kAnyShowing);
  if (!InRange(_rewardedAd, index)) return RunIfSet(_failed);
  if (SlotReady(_rewardedAd, index)) {
    _rewardedAd[static_cast<std::size_t>(index)]->Show(
        [_reward](platform::ads::Reward) { RunIfSet(_reward); });
    isShowingRewarded = true;
    FullScreenAd_Shown.Raise();
    return;
  }
  RunIfSet(_failed);
  RequestAndLoadRewardedAd(index);
}

void AdmobManager::ShowRewardedInterstitalAd(int index, AdCallback _reward, AdCallback _failed) {
  if (lowRam) return PrintStatus(kLowRam);
  if (_RewardedInterstitalAdUnit.empty()) return PrintStatus("_RewardedInterstitalAdUnit is Null");
  if (AnyFullScreenAdShowing()) return PrintStatus(kAnyShowing);
  if (!InRange(_rewardedInterstitialAd, index)) {
    RunIfSet(_failed);
    RequestAndLoadRewarded_InterstitalAd(index);
    return PrintStatus("Rewarded_Interstitalad is not ready yet, failed.");
  }
  if (SlotReady(_rewardedInterstitialAd, index)) {
    _rewardedInterstitialAd[static_cast<std::size_t>(index)]->Show(
        [_reward](platform::ads::Reward) { RunIfSet(_reward); });
    isShowingRewardedInterstitial = true;
    FullScreenAd_Shown.Raise();
    return;
  }
  RunIfSet(_failed);
  RequestAndLoadRewarded_InterstitalAd(index);
}

void AdmobManager::DestroyInterstitialAd(int index) {
  if (lowRam) return PrintStatus(kLowRam);
  if (_InterstitialAdUnit.empty()) return PrintStatus("_InterstitialAdUnit is Null");
  if (!InRange(_interstitialAd, index)) return;
  auto& slot = _interstitialAd[static_cast<std::size_t>(index)];
  if (slot) slot->Destroy();
  slot = nullptr;
}

void AdmobManager::DestroyRewardedlAd(int index) {
  if (lowRam) return PrintStatus(kLowRam);
  if (_RewardedAdUnit.empty()) return PrintStatus("_RewardedAdUnit is Null");
  auto& slot = _rewardedAd.at(static_cast<std::size_t>(index));
  if (slot) slot->Destroy();
  slot = nullptr;
}

void AdmobManager::DestroyRewarded_InterstitalAd(int index) {
  if (lowRam) return PrintStatus(kLowRam);
  if (_RewardedInterstitalAdUnit.empty()) return PrintStatus("_RewardedInterstitalAdUnit is Null");
  auto& slot = _rewardedInterstitialAd.at(static_cast<std::size_t>(index));
  if (slot) slot->Destroy();
  slot = nullptr;
}

bool AdmobManager::AnyFullScreenAdShowing() const {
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
        _appOpenAd = ad;
        _expireTime = engine::DateTime::FromEpochSeconds(LocalNow() + TIMEOUT);
        RegisterEventHandlers(ad);
        // Shown at launch only while the boot scene is still the active scene.
        if (CanShowAppOpenAtStartup && GetWorld().scenes().ActiveIndex() == 0) ShowAppOpenAdIfAvailable();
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

void AdmobManager::OnAppOpenGone(const std::string& status, bool failed) {
  isShowingAppopen = false;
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
  if (now > expires) {
    // An expired ad is dropped without asking for another; some later path has to load one.
    DestroyAppOpenAd();
    return PrintStatus("DateTime.Now > _expireTime ");
  }
  if (_appOpenAd && _appOpenAd->CanShowAd() && now < expires) {
    SetFacadeBlackBackground(true);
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
  if (state == AppState::Foreground && firstrun)
    ShowAppOpenAdIfAvailable();
  else
    firstrun = true;
}
