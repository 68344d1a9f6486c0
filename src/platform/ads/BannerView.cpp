/*
 * Implements a banner as a small state machine whose loads are answered later by the simulated
 * network. LoadAd sends a request tagged with a token, and the answer changes the view only if
 * that token is still current. The loaded, hidden and destroyed flags are independent, and
 * together they decide whether the network lists the view as on screen. Hiding before or during a
 * load therefore still holds when the ad arrives.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::ads {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  // The view has to be owned by a shared_ptr for weak_from_this in LoadAd to work. The network
  // keeps only a weak reference, so the caller must hold on to the result.
  auto view = std::make_shared<BannerView>(std::move(adUnitId), size, position);
  SimulatedAdNetwork::Instance().RegisterBanner(view);
  return view;
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  auto it = request.Extras.find("collapsible");
  collapsible_ = it == request.Extras.end() ? std::string() : it->second;
  const std::uint64_t token = ++loadToken_;
  // A weak reference keeps a waiting load from prolonging the view's life.
  std::weak_ptr<BannerView> weak = weak_from_this();
  SimulatedAdNetwork::Instance().RequestLoad(
      AdKind::Banner, adUnitId_, request, [weak, token](const SimulatedAdNetwork::LoadAnswer& answer) {
        auto view = weak.lock();
        // A destroyed view, or one that has since been asked for another ad, ignores the answer.
        if (!view || view->destroyed_ || view->loadToken_ != token) return;
        if (answer.error || answer.nullResponse) {
          // A failed reload also takes the previous ad off screen, though response_ still
          // describes that ad.
          view->loaded_ = false;
          view->OnBannerAdLoadFailed.Raise(
              answer.error.value_or(AdError{AdErrorCode::InternalError, "Internal error."}));
          return;
        }
        view->loaded_ = true;
        view->response_ = answer.response;
        view->OnBannerAdLoaded.Raise();
      });
}

void BannerView::Show() {
  hidden_ = false;
}

void BannerView::Hide() {
  hidden_ = true;
}

void BannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  ++loadToken_;
}

float BannerView::GetHeightInPixels() const {
  return static_cast<float>(SimulatedAdNetwork::Instance().ToPixels(size_.Height));
}

float BannerView::GetWidthInPixels() const {
  const SimulatedAdNetwork& network = SimulatedAdNetwork::Instance();
  // The full width is resolved on each call, so it follows a later screen change.
  const int dp = size_.Width == AdSize::kFullWidth ? network.ScreenWidthDp() : size_.Width;
  return static_cast<float>(network.ToPixels(dp));
}

}  // namespace platform::ads
