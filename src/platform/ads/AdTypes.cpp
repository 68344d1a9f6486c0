/*
 * Gives the ad value types their text forms and computes adaptive banner sizes. Most of it is
 * plain lookup between enumerators and names, where AdKindName and ParseAdKind share one table so
 * that the two directions agree. The adaptive size alone depends on outside state: it reads the
 * screen width from the running World's network, so a World must be running when it is called.
 */
#include "platform/ads/AdTypes.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::ads {

std::string_view AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Center:
      return "Center";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  // Adaptive banners scale their height with the width, between the standard 50 and the
  // leaderboard's 90, as the real network's anchored sizes do.
  const int screenWidth = SimulatedAdNetwork::Instance().ScreenWidthDp();
  // kFullWidth is -1, so it is tested before the clamp that would turn it into 1.
  const int w = width == kFullWidth ? screenWidth : std::max(1, width);
  // Adding 0.5 before the cast rounds to the nearest unit: width 400 gives 62.5 and so 63, while
  // 728 gives 113.75 and is held at 90.
  const int h = std::clamp(static_cast<int>(w * 50.0 / 320.0 + 0.5), 50, 90);
  // The marker, not the resolved width, is kept for a full-width banner, so BannerView looks the
  // screen width up again; the height is fixed here.
  return {width == kFullWidth ? kFullWidth : w, h, Type::AnchoredAdaptive};
}

std::string ResponseInfo::ToString() const {
  // A JSON object as the network prints it; the library escapes whatever the ids hold.
  const nlohmann::ordered_json info = {{"Response ID", ResponseId},
                                       {"Mediation Adapter Class Name", AdapterClassName}};
  return info.dump();
}

std::string AdError::ToString() const {
  return fmt::format("Code: {}, Message: {}, Domain: {}", GetCode(), Message, Domain);
}

std::string_view AppStateName(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

namespace {
constexpr std::array<std::string_view, kAdKindCount> kKindNames = {"banner", "interstitial", "rewarded",
                                                                   "rewarded-interstitial", "app-open"};
}

std::string_view AdKindName(AdKind kind) {
  // The cast relies on the table having the enumerators' order; at() throws for a value outside
  // it.
  return kKindNames.at(static_cast<std::size_t>(kind));
}

std::optional<AdKind> ParseAdKind(std::string_view name) {
  for (std::size_t i = 0; i < kKindNames.size(); ++i)
    if (kKindNames[i] == name) return static_cast<AdKind>(i);
  return std::nullopt;
}

}  // namespace platform::ads
