#pragma once
// The value types of the mobile ad SDK as the game calls it: screen positions, sizes, requests,
// errors, rewards, paid values, the initialisation status, the request configuration and app states.
// The SDK behind them is the simulated ad network (SimulatedAdNetwork.h).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ads {

// Where a banner sits on the screen.
enum class AdPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};
std::string_view AdPositionName(AdPosition position);

// A banner size in density-independent units. An anchored adaptive size takes its height from its
// width; width kFullWidth means the whole screen width.
struct AdSize {
  enum class Type { Standard, AnchoredAdaptive };
  static constexpr int kFullWidth = -1;

  int Width = 320;
  int Height = 50;
  Type AdType = Type::Standard;

  static AdSize Banner() { return {320, 50, Type::Standard}; }
  static AdSize MediumRectangle() { return {300, 250, Type::Standard}; }
  static AdSize IABBanner() { return {468, 60, Type::Standard}; }
  static AdSize Leaderboard() { return {728, 90, Type::Standard}; }
  // The anchored adaptive banner for the current orientation at this width (kFullWidth: full width).
  static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
  static AdSize FullWidthAnchoredAdaptive() {
    return GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(kFullWidth);
  }
  bool operator==(const AdSize&) const = default;
};

// One ad request. Extras are passed to the network with the request ("collapsible" = "top"/"bottom").
struct AdRequest {
  std::map<std::string, std::string> Extras;
};

// What the network says about the ad it served.
struct ResponseInfo {
  std::string ResponseId;
  std::string AdapterClassName;
  std::string ToString() const;
};

// SDK error codes.
enum class AdErrorCode : std::int32_t {
  InternalError = 0,
  InvalidRequest = 1,
  NetworkError = 2,
  NoFill = 3,
  Timeout = 4,
  AlreadyUsed = 5,
  AnotherAdShowing = 6,
  Expired = 7,
  ShowFailed = 8,
};

// An error of a load or of a show.
struct AdError {
  AdErrorCode Code = AdErrorCode::InternalError;
  std::string Message;
  std::string Domain = "org.busline.ads.simulated";

  int GetCode() const { return static_cast<int>(Code); }
  const std::string& GetMessage() const { return Message; }
  // The SDK's text for the error, as status lines quote it.
  std::string ToString() const;
};
using LoadAdError = AdError;

// The revenue of one impression.
struct AdValue {
  enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
  std::int64_t Value = 0;  // micros of the currency unit
  std::string CurrencyCode = "USD";
  PrecisionType Precision = PrecisionType::Estimated;
};

// The reward of a rewarded ad; the game ignores type and amount.
struct Reward {
  std::string Type = "coins";
  double Amount = 1;
};

// Handed to the initialisation callback when the SDK has started.
struct InitializationStatus {
  std::map<std::string, std::string> AdapterStatusMap;  // adapter name -> "Ready"
};

enum class TagForChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };
enum class TagForUnderAgeOfConsent { Unspecified = -1, False = 0, True = 1 };

// Settings that apply to every later request. Unset members are left at the SDK's own defaults.
struct RequestConfiguration {
  std::optional<TagForChildDirectedTreatment> ChildDirectedTreatment;
  std::optional<TagForUnderAgeOfConsent> UnderAgeOfConsent;
  std::optional<bool> PublisherFirstPartyIdEnabled;
  std::optional<std::string> MaxAdContentRating;
  std::vector<std::string> TestDeviceIds;
};

// The app's state as the app-state notifier reports it.
enum class AppState : std::int32_t { Background = 0, Foreground = 1 };
std::string_view AppStateName(AppState state);

// The kinds of ad the network serves; the names are those of the automation conditions.
enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kAdKindCount = 5;
std::string_view AdKindName(AdKind kind);
std::optional<AdKind> ParseAdKind(std::string_view name);

}  // namespace platform::ads
