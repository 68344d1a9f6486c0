#pragma once
// The simulated SDK's full-screen ads: interstitial, rewarded, rewarded interstitial and app-open.
// Each kind loads through a static Load with a completion callback that carries either the ad or a
// load error (or, when the network misbehaves, neither). A loaded ad can be shown once; it raises
// opened, paid and closed events, or failed-to-open; the rewarded kinds report the earned reward
// through the callback passed to Show. An ad expires on the local clock (1 h, app-open 4 h).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/ads/AdTypes.h"

namespace platform::ads {

class SimulatedAdNetwork;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  Event<std::optional<AdValue>> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<AdError> OnAdFullScreenContentFailed;

  AdKind Kind() const { return kind_; }
  const std::string& AdUnitId() const { return adUnitId_; }
  // Loaded in this launch, not shown yet, not destroyed and not expired.
  bool CanShowAd() const;
  // Releases the ad; it cannot be shown afterwards.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  bool WasShown() const { return used_; }
  const ResponseInfo& GetResponseInfo() const { return response_; }
  double ExpiresAtLocal() const { return expiresAt_; }

 protected:
  FullScreenAd(AdKind kind, std::string adUnitId, ResponseInfo response);
  void ShowAd(std::function<void(Reward)> onReward);

 private:
  friend class SimulatedAdNetwork;
  AdKind kind_;
  std::string adUnitId_;
  ResponseInfo response_;
  std::uint64_t generation_ = 0;
  double expiresAt_ = 0;
  bool used_ = false;
  bool destroyed_ = false;
};

namespace detail {
// Sends the load to the network and builds the ad of type T when it is filled.
template <class T>
void LoadFullScreen(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                    std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)> done);
}  // namespace detail

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  void Show() { ShowAd(nullptr); }

  InterstitialAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdKind::Interstitial, std::move(adUnitId), std::move(response)) {}
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  void Show(std::function<void(Reward)> onUserEarnedReward) { ShowAd(std::move(onUserEarnedReward)); }

  RewardedAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdKind::Rewarded, std::move(adUnitId), std::move(response)) {}
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using LoadCallback =
      std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  void Show(std::function<void(Reward)> onUserEarnedReward) { ShowAd(std::move(onUserEarnedReward)); }

  RewardedInterstitialAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdKind::RewardedInterstitial, std::move(adUnitId), std::move(response)) {}
};

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  void Show() { ShowAd(nullptr); }

  AppOpenAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdKind::AppOpen, std::move(adUnitId), std::move(response)) {}
};

}  // namespace platform::ads
