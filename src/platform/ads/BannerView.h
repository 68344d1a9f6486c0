#pragma once
// The simulated SDK's banner view: created with an ad-unit id, a size and a screen position; it
// loads a request (a later load replaces an earlier one still in flight), raises its loaded or
// load-failed event once per load, and is on screen once loaded unless hidden. Destroy removes it.

#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/ads/AdTypes.h"

namespace platform::ads {

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  // Views are shared with the network, which lists the banners on screen.
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  Event<> OnBannerAdLoaded;
  Event<LoadAdError> OnBannerAdLoadFailed;
  Event<std::optional<AdValue>> OnAdPaid;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  // Size in pixels on this screen; known from creation, before any ad has loaded.
  float GetHeightInPixels() const;
  float GetWidthInPixels() const;
  // Empty until an ad has loaded.
  std::optional<ResponseInfo> GetResponseInfo() const { return response_; }

  const std::string& AdUnitId() const { return adUnitId_; }
  const AdSize& Size() const { return size_; }
  AdPosition Position() const { return position_; }
  bool IsLoaded() const { return loaded_; }
  bool IsHidden() const { return hidden_; }
  bool IsDestroyed() const { return destroyed_; }
  bool OnScreen() const { return loaded_ && !hidden_ && !destroyed_; }
  // The "collapsible" extra of the last request ("top", "bottom" or empty).
  const std::string& Collapsible() const { return collapsible_; }

 private:
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  bool registered_ = false;
  std::uint64_t loadToken_ = 0;
  std::string collapsible_;
  std::optional<ResponseInfo> response_;
};

}  // namespace platform::ads
