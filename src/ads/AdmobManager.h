#pragma once
// The AdMob unit manager: every call into the ad SDK goes through here. Banners (one view per
// configured unit, shown, hidden and restored around full-screen ads), the four full-screen kinds
// (interstitial, rewarded, rewarded interstitial with one slot per unit, and the app-open ad with its
// four-hour lifetime), and the start-up at launch: unit ids, the low-memory rule, consent, SDK
// initialisation and the paced first loads. It sits on the facade's kept service object.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdCallback.h"
#include "engine/Component.h"
#include "engine/LocalClock.h"
#include "engine/Ref.h"
#include "engine/WorldForward.h"
#include "platform/Event.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

class GoogleMobileAdsConsentController;

class AdmobManager : public engine::Component {
 public:
  // The class's static fields. They are the World's (a fresh World starts them afresh, as a new process
  // would); the static names below forward to those of the World that runs.
  struct World_Statics {
    bool DictUpdated = false;
    std::optional<bool> _isInitialized;
  };
  // One configured banner unit.
  struct _bannerAd {
    enum class BannerAdSize : std::int32_t {
      Banner = 0,
      MediumRectangle = 1,
      IABBanner = 2,
      Leaderboard = 3,
      adaptiveSize = 4,
      adaptiveCustomSize_500 = 5,
      collapsible = 6,
    };
    std::string ANDROID;
    std::string IOS;  // held, never read
    platform::ads::AdPosition _AdPosition = platform::ads::AdPosition::Bottom;
    BannerAdSize adSize = BannerAdSize::Banner;
    platform::ads::AdSize _adsize;
    // The SDK size for adSize, computed on every read and cached in _adsize.
    platform::ads::AdSize _AdSize();
  };
  // One configured full-screen unit of each kind.
  struct _InterstitialAd {
    std::string ANDROID;
    std::string IOS;
  };
  struct _RewardedAd {
    std::string ANDROID;
    std::string IOS;
  };
  struct _RewardedInterstitalAd {
    std::string ANDROID;
    std::string IOS;
  };
  struct _appOpen {
    std::string ANDROID;
    std::string IOS;
  };

  // The network's published test ids, used for every unit in test mode.
  static constexpr std::string_view kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr std::string_view kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr std::string_view kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr std::string_view kTestRewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";
  static constexpr std::string_view kTestAppOpenId = "ca-app-pub-3940256099942544/9257395921";

  // --- Fields, in the order the class declares them ------------------------------------------------
  static constexpr engine::WorldForward<&World_Statics::DictUpdated> DictUpdated{};
  engine::Ref<GoogleMobileAdsConsentController> _consentController;
  platform::Event<> FullScreenAd_Shown;
  platform::Event<> FullScreenAd_Closed;
  bool _UseMediation = false;
  bool _UseRemoteConfig = false;
  bool _TestMode = true;
  bool StopShowingAdsOnLowEndDevices = false;
  std::int32_t minRamSize_GB = 1;
  float deviceRam = 0;
  bool lowRam = false;
  std::map<std::string, std::string> tempdict;
  static constexpr engine::WorldForward<&World_Statics::_isInitialized> _isInitialized{};
  std::int32_t bannerInc = 0;
  bool HideBannerWhenShowingFullScreenAd = false;
  std::vector<std::shared_ptr<platform::ads::BannerView>> _bannerViews;
  std::vector<bool> _bannerLoaded;
  std::vector<bool> _bannerShowing;
  std::vector<bool> _bannerShowingForAllADs;
  std::vector<std::string> _BannerAdId;
  std::vector<_bannerAd> _BannerAdUnit;
  std::vector<std::shared_ptr<platform::ads::InterstitialAd>> _interstitialAd;
  std::vector<std::string> InterstitialAdId;
  bool isShowingInterstitial = false;
  std::vector<_InterstitialAd> _InterstitialAdUnit;
  std::vector<std::shared_ptr<platform::ads::RewardedAd>> _rewardedAd;
  std::vector<std::string> RewardedAdId;
  bool isShowingRewarded = false;
  std::vector<_RewardedAd> _RewardedAdUnit;
  std::vector<std::shared_ptr<platform::ads::RewardedInterstitialAd>> _rewardedInterstitialAd;
  std::vector<std::string> RewardedInterstitialAdId;
  bool isShowingRewardedInterstitial = false;
  std::vector<_RewardedInterstitalAd> _RewardedInterstitalAdUnit;
  double TIMEOUT = 4 * 3600.0;                     // seconds: lifetime of a loaded app-open ad
  engine::DateTime _expireTime{1, 1, 1, 0, 0, 0};  // the earliest date: nothing loaded yet
  std::shared_ptr<platform::ads::AppOpenAd> _appOpenAd;
  std::string _AppOpenAdId;
  bool isShowingAppopen = false;
  bool CanShowAppOpen = true;
  bool CanShowAppOpenAtStartup = true;
  bool HideTopBannersWhenShowingAppOpen = false;
  _appOpen _AppOpenAdUnit;
  bool firstrun = false;

  void OnDestroy() override;

  // --- Status -----------------------------------------------------------------------------------------
  static void PrintStatus(std::string_view _string, bool errorLog = false);

  // --- Start-up -------------------------------------------------------------------------------------
  void StartFunctions();
  void StartStuff();
  void InitiliazeStuff();
  void Start_UserConsent();
  void InitializeGoogleMobileAdsConsent();
  void InitializeGoogleMobileAds();
  engine::Task InitiliazeAdUnits();
  void RemoteConfigUpdate();
  void AssignRemoteConfigValues();
  void JsonDataUpdate();

  // --- Banners ------------------------------------------------------------------------------------------
  void Start_Banner();
  void InitializeTestBannerAdIds();
  void InitializeRealBannerAdIds();
  void InitializeBannerViews();
  void Show_BannerAd(int index);
  void Hide_BannerAd(int index);
  void Destroy_BannerAd(int index);
  std::shared_ptr<platform::ads::BannerView> RequestBanner(int index);
  platform::ads::AdRequest CreateAdRequest();
  void OnBannerAdLoaded(int index);
  void OnBannerAdLoadFailed(const platform::ads::LoadAdError& error, int index);
  void HideActiveBanners();
  void ShowActiveBanners();
  void HideActiveBannersForAppOpen();
  void ShowActiveBannersForAppOpen();

  // --- Full-screen ads ----------------------------------------------------------------------------------
  void Start_Interstitial();
  void Start_Rewarded();
  void Start_RewardedInterstitial();
  void Start_AppOpen();
  void InitializeTestInterstitialAdIds();
  void InitializeRealInterstitialAdIds();
  void InitializeTestRewardedAdIds();
  void InitializeRealRewardedAdIds();
  void InitializeTestRewardedInterstitialAdIds();
  void InitializeRealRewardedInterstitialAdIds();
  void InitializeTestAppOpenAdId();
  void InitializeRealAppOpenAdId();
  void RequestAndLoadInterstitialAd(int index);
  void RequestAndLoadRewardedAd(int index);
  void RequestAndLoadRewarded_InterstitalAd(int index);
  void ShowInterstitialAd(int index);
  void ShowRewardedAd(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitalAd(int index, AdCallback _reward, AdCallback _failed);
  void DestroyInterstitialAd(int index);
  void DestroyRewardedlAd(int index);
  void DestroyRewarded_InterstitalAd(int index);
  bool AnyFullScreenAdShowing() const;
  bool AnyFullScreenAdShowing_Admob() const;
  void LoadAppOpenAd();
  void ShowAppOpenAdIfAvailable();
  void DestroyAppOpenAd();
  void OnAppStateChanged(platform::ads::AppState state);
  void RegisterEventHandlers(const std::shared_ptr<platform::ads::AppOpenAd>& ad);

 private:
  // Wraps an SDK callback so that it does nothing once this manager is gone.
  template <class Fn>
  auto WhileAlive(Fn fn);
  bool BannerIndexValid(int index, std::string_view operation) const;

  // The interstitial, rewarded and rewarded-interstitial kinds keep one slot per unit and run one
  // pipeline; a Slot_Kind (AdmobManager.cpp) says what differs: the kind's fields, its texts and
  // whether its next ad is asked for before or after its close is reported.
  template <class Ad, class Unit>
  struct Slot_Kind;
  static const Slot_Kind<platform::ads::InterstitialAd, _InterstitialAd> kInterstitialSlots;
  static const Slot_Kind<platform::ads::RewardedAd, _RewardedAd> kRewardedSlots;
  static const Slot_Kind<platform::ads::RewardedInterstitialAd, _RewardedInterstitalAd>
      kRewardedInterstitialSlots;
  template <class Ad, class Unit>
  void Slot_Ids(const Slot_Kind<Ad, Unit>& kind, bool test);
  template <class Ad, class Unit>
  void Start_Slots(const Slot_Kind<Ad, Unit>& kind);
  template <class Ad, class Unit>
  void Request_Slot(const Slot_Kind<Ad, Unit>& kind, int index);
  template <class Ad, class Unit>
  void Subscribe_Slot(const Slot_Kind<Ad, Unit>& kind, const std::shared_ptr<Ad>& ad, int index);
  template <class Ad, class Unit>
  void On_Slot_Gone(const Slot_Kind<Ad, Unit>& kind, int index, const std::string& status);
  template <class Ad, class Unit>
  void Show_Slot(const Slot_Kind<Ad, Unit>& kind, int index, const AdCallback& _reward,
                 const AdCallback& _failed);
  template <class Ad, class Unit>
  void Destroy_Slot(const Slot_Kind<Ad, Unit>& kind, int index);

  void OnAppOpenGone(const std::string& status, bool failed);
  void OnGoogleMobileAdsInitialized(bool succeeded);
  void SetFacadeBlackBackground(bool on);
  double LocalNow() const;

  int appStateSubscription_ = 0;
};
