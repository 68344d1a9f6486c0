/*
 * Builds full-screen ads from load answers and passes their shows to the simulated network. The
 * four static Load methods share one template, which turns an answer into an ad, an error or
 * neither. An ad records the launch and expiry time at construction, and CanShowAd compares them
 * with the network's present state. The network itself sets the used flag when a show begins.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::ads {

FullScreenAd::FullScreenAd(AdKind kind, std::string adUnitId, ResponseInfo response)
    : kind_(kind), adUnitId_(std::move(adUnitId)), response_(std::move(response)) {
  SimulatedAdNetwork& network = SimulatedAdNetwork::Instance();
  generation_ = network.Generation();
  // The lifetime counts from when the load answer is delivered, not from the request, and later
  // changes to the expiry setting don't affect this ad.
  expiresAt_ = network.LocalNow() + network.ExpiryFor(kind);
}

bool FullScreenAd::CanShowAd() const {
  const SimulatedAdNetwork& network = SimulatedAdNetwork::Instance();
  // This doesn't look at whether another ad is showing or shows are set to fail, so true is no
  // promise that a show will open.
  return !destroyed_ && !used_ && generation_ == network.Generation() && network.LocalNow() < expiresAt_;
}

void FullScreenAd::Destroy() {
  destroyed_ = true;
}

// No check is made here: a refused show is reported through OnAdFullScreenContentFailed.
// shared_from_this needs the ad to be owned by a shared_ptr, as LoadFullScreen makes it.
void FullScreenAd::ShowAd(std::function<void(Reward)> onReward) {
  SimulatedAdNetwork::Instance().BeginShow(shared_from_this(), std::move(onReward));
}

namespace detail {

template <class T>
void LoadFullScreen(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                    std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)> done) {
  SimulatedAdNetwork::Instance().RequestLoad(
      kind, adUnitId, request,
      [adUnitId, done = std::move(done)](const SimulatedAdNetwork::LoadAnswer& answer) {
        if (!done) return;
        if (answer.error) {
          done(nullptr, answer.error);
        } else if (answer.nullResponse) {
          // Neither ad nor error: callers must test the pointer, not just the error.
          done(nullptr, std::nullopt);
        } else {
          done(std::make_shared<T>(adUnitId, answer.response), std::nullopt);
        }
      });
}

}  // namespace detail

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  detail::LoadFullScreen<InterstitialAd>(AdKind::Interstitial, adUnitId, request, std::move(done));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  detail::LoadFullScreen<RewardedAd>(AdKind::Rewarded, adUnitId, request, std::move(done));
}

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  detail::LoadFullScreen<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, request,
                                                 std::move(done));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  detail::LoadFullScreen<AppOpenAd>(AdKind::AppOpen, adUnitId, request, std::move(done));
}

}  // namespace platform::ads
