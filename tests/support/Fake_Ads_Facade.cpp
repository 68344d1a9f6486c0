#include "support/Fake_Ads_Facade.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "ads/RewardReadyCheck.h"
#include "engine/World.h"
#include "level/Level_Platform.h"

namespace testing_support {

int Fake_Ads_Facade::Count(Kind kind) const {
  return static_cast<int>(
      std::count_if(requests.begin(), requests.end(), [kind](const Request& r) { return r.kind == kind; }));
}

int Fake_Ads_Facade::CountBanner(int index) const {
  return static_cast<int>(std::count_if(requests.begin(), requests.end(), [index](const Request& r) {
    return r.kind == Kind::Banner && r.index == index;
  }));
}

Fake_Ads_Facade& Fake_Ads_Facade::Install(engine::World& world) {
  auto fake = std::make_shared<Fake_Ads_Facade>();
  // Both are services of the same World, so the fake is there whenever the stand-in is called.
  Fake_Ads_Facade* f = fake.get();
  engine::World* w = &world;
  auto standIn = std::make_shared<level_platform::Ads_Stand_In>();
  standIn->ShowBannerAd_Admob = [f](int index) { f->requests.push_back({Kind::Banner, index}); };
  standIn->ShowInterstitialAd_Admob = [f] { f->requests.push_back({Kind::Interstitial, 0}); };
  standIn->ShowRewardedInterstitialAd_Admob = [f, w](int index, std::function<void()> reward,
                                                     std::function<void()> /*failed*/) {
    f->requests.push_back({Kind::RewardedInterstitial, index});
    if (f->grantRewards && reward) w->Post(std::move(reward));
  };
  world.SetService(std::move(standIn));
  // The level's rewarded buttons ask whether a rewarded ad is ready; the fake says what rewardedReady says.
  auto ready = std::make_shared<Reward_Ready_Stand_In>();
  ready->ready = [f] { return f->rewardedReady; };
  world.SetService(std::move(ready));
  return world.SetService(std::move(fake));
}

}  // namespace testing_support
