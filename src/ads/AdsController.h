#pragma once
// The ad facade: the one entry point through which every scene asks for ads. It lives on a kept
// service object of the boot scene, exists once per process and is reached through Instance. It holds
// what all networks share (test mode, debug logging, the network priority, the loading countdown
// panel and the black backdrop) and forwards AdMob work to the AdmobManager. MAX and the third
// network are not part of this game: their operations are stubs that keep the surface complete.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "ads/AdCallback.h"
#include "ads/AdNetwork.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

class AdmobManager;

class AdsController : public engine::Component {
 public:
  // The countdown panel put up by the loading forms.
  struct _loadingAdStuff {
    bool ShowWhenLoaded = false;
    bool ShowBackground = true;
    bool PauseTimeScale = true;
    std::int32_t _CountdownTime = 5;
    engine::Ref<engine::GameObject> _Timer_Panel;
    engine::Ref<engine::GameObject> _BackGround;
    engine::Ref<engine::ui::Text> _CountdownDisplay;
  };

  // --- Fields, in the order the class declares them ------------------------------------------------
  static engine::Ref<AdsController> Instance;
  bool TestMode = true;
  bool DebugMode = false;
  engine::Ref<AdmobManager> _admobManager;
  bool isAdMobActive = false;
  bool isNetwork3Active = false;
  bool isMaxActive = false;
  std::vector<AdNetwork> adPriority;
  _loadingAdStuff _LoadingAdStuff;
  engine::Ref<engine::GameObject> BlackBackgroundImage;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void PrintStatus(std::string_view _string, bool errorLog = false) const;
  void scenechange();

  // --- AdMob banners ----------------------------------------------------------------------------------
  void ShowBannerAd_Admob(int index);
  void ShowBanner_Admob(int index);
  void HideBannerAd_Admob(int index);
  void HideBanner_Admob(int index);
  void DestroyBannerAd_Admob(int index);
  void DestroyBanner_Admob(int index);
  void HideAllBanners_Admob();
  void HideAllBanners_ALL();

  // --- AdMob interstitial -----------------------------------------------------------------------------
  void ShowInterstitialAd_Admob();
  void ShowInterstitial_Admob(int index);
  void ShowInterstitialAd_Loading_Admob();
  void ShowInterstitial_Loading_Admob(int index);

  // --- AdMob rewarded ---------------------------------------------------------------------------------
  void ShowRewardedAd_Admob(AdCallback _reward);
  void ShowRewardedAd_Admob(AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Admob(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_Admob(AdCallback _reward);
  void ShowRewardedAd_Loading_Admob(AdCallback _reward, AdCallback _failed);
  void ShowRewarded_Loading_Admob(int index, AdCallback _reward, AdCallback _failed);

  // --- AdMob rewarded interstitial --------------------------------------------------------------------
  void ShowRewardedInterstitialAd_Admob(AdCallback _reward);
  void ShowRewardedInterstitialAd_Admob(AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_Admob(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitial_Loading_Admob(AdCallback _reward);
  void ShowRewardedInterstitial_Loading_Admob(AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitial_Loading_Admob(int index, AdCallback _reward, AdCallback _failed);

  // --- Priority family ----------------------------------------------------------------------------------
  void ShowInterstitialAd_All();
  void ShowInterstitialAd_Loading_All();
  void ShowRewardedAd_All(AdCallback reward, AdCallback failed);
  void ShowRewardedAd_Loading_All(AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_All(AdCallback reward, AdCallback failed);
  void ShowRewardedInterstitialAd_Loading_All(AdCallback _reward, AdCallback _failed);

  // --- Full-screen notifications --------------------------------------------------------------------
  void HideActiveBanners_All();
  void ShowActiveBanners_All();

  // --- Countdown sequences (real time) ----------------------------------------------------------------
  engine::Task Countdown_Admob(int index);
  engine::Task Countdown_Admob(int index, AdCallback _reward, AdCallback _failed);
  engine::Task Countdown_Admob_RewardedInterstitial(int index, AdCallback _reward, AdCallback _failed);
  engine::Task CountdownInterstitial_All();
  engine::Task CountdownRewarded_All(AdCallback _reward, AdCallback _failed);
  engine::Task CountdownRewardedInterstitial_All(AdCallback _reward, AdCallback _failed);

  // --- MAX: not in this game --------------------------------------------------------------------------
  void ShowBanner_Max(int index);
  void HideBanner_Max(int index);
  void DestroyBanner_Max(int index);
  void ShowInterstitialAd_Max(int index);
  void ShowInterstitialAd_Loading_Max(int index);
  void ShowRewardedAd_Max(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_Max(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_Max(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_Loading_Max(int index, AdCallback _reward, AdCallback _failed);
  void HideAllBanners_Max();
  void ShowBannerAd_Max(int index);
  void HideBannerAd_Max(int index);
  void ShowInterstitialAd_Max();
  void ShowInterstitialAd_Loading_Max();
  void ShowRewardedAd_Max(AdCallback _reward);
  void ShowRewardedAd_Max(AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_Max(AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_Max(AdCallback _reward);
  void ShowRewardedInterstitialAd_Max(AdCallback _reward, AdCallback _failed);

  // --- Third network: not in this game --------------------------------------------------------------
  void ShowBanner_Network3(int index);
  void HideBanner_Network3(int index);
  void DestroyBanner_Network3(int index);
  void ShowInterstitial_Network3(int index);
  void ShowInterstitial_Loading_Network3(int index);
  void ShowRewardedAd_Network3(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewarded_Loading_Network3(int index, AdCallback _reward, AdCallback _failed);
  void ShowBannerAd_Network3(int index);
  void HideBannerAd_Network3(int index);
  void DestroyBannerAd_Network3(int index);
  void ShowInterstitialAd_Network3();
  void ShowInterstitialAd_Loading_Network3();
  void ShowRewardedAd_Network3(AdCallback _reward);
  void ShowRewardedAd_Network3(AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_Network3(AdCallback _reward, AdCallback _failed);
  engine::Task Countdown_Network3(int index);
  engine::Task Countdown_Network3(int index, AdCallback _reward, AdCallback _failed);

  // --- Test hooks -------------------------------------------------------------------------------------
  void Test_ShowReward_Admob();
  void Test_ShowRewardLoading_Admob();
  void Test_ShowRewardInter_Admob();
  void Test_ShowRewardInterLoading_Admob();
  void Test_Reward();
  void Test_ShowReward_Max();
  void Test_ShowRewardedAd_Loading_Max();
  void Test_ShowRewardedInsterstitialAd_Max();
  void Test_Reward_Max();
  void Test_ShowReward_Network3();
  void Test_ShowRewardedAd_Loading_Network3();
  void Test_Reward_Network3();
  void Test_ShowReward_All();
  void Test_ShowRewardedAd_Loading_All();
  void Test_ShowRewardedInsterstitialAd_All();
  void Test_Reward_All();

 private:
  enum class FullScreenKind { Interstitial, Rewarded, RewardedInterstitial };
  // The shared steps of the six countdowns; the AdMob family keeps a paused game paused.
  engine::Task RunCountdown(bool admobFamily, std::function<void()> requestLoads,
                            std::function<bool()> loaded, std::function<void()> finalAction);
  void ShowCountdownValue(std::int32_t seconds);
  bool ShowPriority(FullScreenKind kind, const AdCallback& reward, const AdCallback& failed);
  bool InterstitialReady(int index) const;
  bool RewardedReady(int index) const;
  bool RewardedInterstitialReady(int index) const;
  bool InterstitialHoldsAd(int index) const;
  bool RewardedHoldsAd(int index) const;
  bool RewardedInterstitialHoldsAd(int index) const;
  // A self-reference for the callbacks the facade hands out.
  AdCallback Bind(void (AdsController::*operation)());

  bool subscribed_ = false;
};
