/*
 * Passes button presses on to the ad facade and keeps no state of its own between them. Rewarded
 * requests carry a callback made afresh by Reward(), so a payout comes back to REWARD on this
 * component, while hiding or destroying an AdMob banner goes past the facade to its manager.
 */
#include "ads/Testingads.h"

#include "ads/Ad_Gate.h"
#include "ads/AdmobManager.h"
#include "ads/AdsController.h"
#include "engine/Log.h"

namespace {

// Looked up again on every press, so no handler holds on to the facade.
AdsController& Facade() {
  return AdsController::Instance.Get();
}

}  // namespace

AdCallback Testingads::Reward() {
  return ad_gate::Bound_To(*this, &Testingads::REWARD);
}

void Testingads::ShowBanner_Admob(int index) {
  Facade().ShowBannerAd_Admob(index);
}

void Testingads::HideBanner_Admob(int index) {
  // Reaches through the facade, so its _admobManager has to be set by the time the button is
  // pressed.
  Facade()._admobManager->Hide_BannerAd(index);
}

void Testingads::DestroyBanner_Admob(int index) {
  Facade()._admobManager->Destroy_BannerAd(index);
}

void Testingads::ShowInterStitial_Admob() {
  Facade().ShowInterstitialAd_Admob();
}

void Testingads::ShowInterStitialLoading_Admob() {
  Facade().ShowInterstitialAd_Loading_Admob();
}

void Testingads::ShowRewarded_Admob() {
  Facade().ShowRewardedAd_Admob(0, Reward(), nullptr);
}

void Testingads::ShowRewardedLoading_Admob() {
  Facade().ShowRewarded_Loading_Admob(0, Reward(), nullptr);
}

void Testingads::ShowRewardedInterstitial_Admob() {
  Facade().ShowRewardedInterstitialAd_Admob(0, Reward(), nullptr);
}

void Testingads::ShowRewardedInterstitialLoading_Admob() {
  Facade().ShowRewardedInterstitial_Loading_Admob(0, Reward(), nullptr);
}

void Testingads::REWARD() {
  engine::Log::Info("REWARDED");
}

void Testingads::ShowBanner_MAX(int index) {
  Facade().ShowBannerAd_Max(index);
}

void Testingads::HideBanner_MAX(int index) {
  Facade().HideBanner_Max(index);
}

void Testingads::ShowInterStitial_MAX() {
  Facade().ShowInterstitialAd_Max();
}

void Testingads::ShowRewarded_MAX() {
  Facade().ShowRewardedAd_Max(Reward());
}
