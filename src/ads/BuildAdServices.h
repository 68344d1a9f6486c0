#pragma once
// The ad services of the boot scene: the facade AdsController with its AdmobManager on one service
// object, the consent controller, the remote-configuration holder, the empty components of the ad
// networks this game does not carry, and the facade's UI (black backdrop and loading countdown).
// Called by the boot scene builder with its kept service root.

#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/AdmobManager.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

// The scene's configuration of the ad services. Production ad-unit ids are used only when testMode is
// off; in test mode every unit uses the network's published test ids.
struct AdServicesConfig {
  bool testMode = true;
  bool debugMode = true;  // status lines in the log: automation checks them
  std::vector<AdNetwork> adPriority{AdNetwork::AdMob};
  bool stopShowingAdsOnLowEndDevices = true;
  int minRamSize_GB = 1;
  bool hideBannerWhenShowingFullScreenAd = true;
  bool hideTopBannersWhenShowingAppOpen = true;
  bool canShowAppOpen = true;
  bool canShowAppOpenAtStartup = true;
  bool useRemoteConfig = false;
  std::vector<AdmobManager::_bannerAd> banners;
  std::vector<AdmobManager::_InterstitialAd> interstitials;
  std::vector<AdmobManager::_RewardedAd> rewarded;
  std::vector<AdmobManager::_RewardedInterstitalAd> rewardedInterstitials;
  AdmobManager::_appOpen appOpen;
};

// Banner 0 at the top (adaptive, full width), banner 1 at the bottom (standard); one unit of each
// full-screen kind. The production ids here are placeholders of the right form: a release build puts
// the studio's own ids in this configuration.
AdServicesConfig DefaultAdServicesConfig();

void BuildAdServices(engine::World& world, engine::GameObject& keptRoot);
void BuildAdServices(engine::World& world, engine::GameObject& keptRoot, const AdServicesConfig& config);
