#pragma once
// A stand-in for the ad facade, for a level built without the boot scene's services: it keeps every ad
// request the level makes, in order, and (with grantRewards) delivers the reward of a rewarded request
// between frames, as the facade would; the level's rewarded buttons find a rewarded ad ready unless
// rewardedReady is cleared. It is a service of the World it was put on.

#include <vector>

namespace engine {
class World;
}

namespace testing_support {

struct Fake_Ads_Facade {
  enum class Kind { Banner, Interstitial, RewardedInterstitial };
  struct Request {
    Kind kind;
    int index;
  };
  std::vector<Request> requests;
  bool grantRewards = false;
  // What the level's rewarded buttons (RewardReadyCheck) hear when they ask whether an ad is ready.
  bool rewardedReady = true;

  int Count(Kind kind) const;
  int CountBanner(int index) const;

  // Puts a fake on the World: the level's ad requests come to it from then on.
  static Fake_Ads_Facade& Install(engine::World& world);
};

}  // namespace testing_support
