#pragma once
// The test scene's button handlers: each calls the ad facade (AdsController::Instance) with fixed
// arguments, so a tester can fire every request and watch the ad network answer. REWARD logs
// "REWARDED" whatever the facade's debug mode says; the MAX handlers reach the facade's stubs, which
// only write their status.

#include "ads/AdCallback.h"
#include "engine/Component.h"

class Testingads : public engine::Component {
 public:
  void ShowBanner_Admob(int index);
  void HideBanner_Admob(int index);
  void DestroyBanner_Admob(int index);
  void ShowInterStitial_Admob();
  void ShowInterStitialLoading_Admob();
  void ShowRewarded_Admob();
  void ShowRewardedLoading_Admob();
  void ShowRewardedInterstitial_Admob();
  void ShowRewardedInterstitialLoading_Admob();
  void REWARD();

  void ShowBanner_MAX(int index);
  void HideBanner_MAX(int index);
  void ShowInterStitial_MAX();
  void ShowRewarded_MAX();

 private:
  // REWARD, for as long as this handler exists.
  AdCallback Reward();
};
