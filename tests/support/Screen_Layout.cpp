/*
 * Computes banner rectangles from the simulated network's own sizes and density, and tests
 * rectangles for overlap.
 */
#include "support/Screen_Layout.h"

#include "platform/ads/AdTypes.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace testing_support {

using engine::ui::UiRect;

// Strict comparisons keep touching edges apart: a box ending at x = 10 does not overlap one
// starting there.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<UiRect> Banners(engine::World& world, engine::Vec2 screen) {
  auto& network = platform::ads::SimulatedAdNetwork::Of(world);
  // Must precede ToPixels, which converts with the density set here; the network keeps this screen
  // afterwards.
  network.SetScreen(static_cast<int>(screen.x), static_cast<int>(screen.y),
                    platform::ads::SimulatedAdNetwork::DensityFor(static_cast<int>(screen.y)));
  const auto top = platform::ads::AdSize::FullWidthAnchoredAdaptive();
  const auto bottom = platform::ads::AdSize::Banner();
  const auto px = [&](int dp) { return static_cast<float>(network.ToPixels(dp)); };
  // The bottom banner is centred by halving the spare width: 640 px on a 1080 px screen starts at
  // 220.
  return {
      {0, 0, screen.x, px(top.Height)},
      {(screen.x - px(bottom.Width)) / 2, screen.y - px(bottom.Height), px(bottom.Width), px(bottom.Height)}};
}

}  // namespace testing_support
