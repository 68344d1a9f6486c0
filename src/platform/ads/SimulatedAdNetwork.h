#pragma once
// The simulated ad network: the object behind the ad SDK and the consent SDK, one per World (a World
// service, so every run and every test starts with a fresh network).
//
// It answers loads after a latency of real time, fills them by seeded draws, serves banners and
// full-screen ads, plays a full-screen ad for its length, reports rewards, lets ads expire on the local
// clock, delivers app-state changes and keeps the consent status in the game's store. It runs on
// clocks it is handed (AdHost), so it can be driven without the engine: every pending answer is
// handled in a pump that posts itself to the main thread while work is pending.
//
// It survives scene loads. Attach() starts a new launch: runtime state (pending answers, ads on
// screen, SDK initialisation, subscribers) is cleared; settings and request counters are kept.
//
// The SDK classes (BannerView, FullScreenAd, MobileAds, the consent SDK) are static in shape, as the
// real SDK is: they reach the network of the World that runs through Instance().

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdTypes.h"

namespace engine {
class World;
}

namespace platform::consent {
class SimulatedConsent;
}

namespace platform::ads {

class BannerView;
class FullScreenAd;

// What the simulated SDKs need from their surroundings.
struct AdHost {
  std::function<double()> realNow;                              // seconds of real (unscaled) time
  std::function<double()> localNow;                             // the local clock, seconds since 1970
  std::function<void(std::function<void()>)> postToMain;        // run between frames, on the main thread
  std::function<bool()> online;                                 // the network is reachable
  std::function<std::optional<int>(std::string_view)> readInt;  // the store: absent key -> nullopt
  std::function<void(std::string_view, int)> writeInt;
};

// A banner as it is on screen, for the window's drawing.
struct VisibleBanner {
  std::string adUnitId;
  AdPosition position = AdPosition::Bottom;
  int widthPx = 0;
  int heightPx = 0;
  std::string collapsible;  // "top", "bottom" or empty
};

// The full-screen ad on screen, for the window's overlay.
struct ShowingAd {
  AdKind kind = AdKind::Interstitial;
  std::string adUnitId;
  double elapsed = 0;  // seconds of real time since it opened
  double length = 0;
  bool complete = false;  // played its whole length (a rewarded ad has earned its reward)
};

// One load request as the network received it.
struct ReceivedRequest {
  AdKind kind = AdKind::Banner;
  std::string adUnitId;
  std::map<std::string, std::string> extras;
  double realTime = 0;
};

class SimulatedAdNetwork {
 public:
  // Unattached, with the default settings and no requests counted.
  SimulatedAdNetwork();
  ~SimulatedAdNetwork();
  // Answers in flight hold on to the network: it never moves.
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // The World's network (created on first use).
  static SimulatedAdNetwork& Of(engine::World& world);
  // The network of the World that runs (World::Current()), for the SDK's static surface.
  static SimulatedAdNetwork& Instance();

  // A new launch on these clocks, with this seed for the fill draws (the settings' seed wins).
  void Attach(AdHost host, std::uint64_t seed);
  bool Attached() const { return attached_; }
  // The consent SDK served with this network's settings, clocks and store.
  consent::SimulatedConsent& Consent() { return *consent_; }

  // Settings ("key=value,..."). Returns "" or the error; on an error nothing changes.
  std::string Configure(std::string_view text);
  const AdNetworkSettings& Settings() const { return settings_; }
  std::string DescribeSettings() const { return DescribeAdSettings(settings_); }

  // --- Automation -------------------------------------------------------------------------------
  int TotalRequestCount(AdKind kind) const;
  // Load requests of this kind since the last Mark().
  int RequestCount(AdKind kind) const;
  // The same by kind name; nullopt for an unknown name.
  std::optional<int> RequestCount(std::string_view kindName) const;
  void Mark();
  // "none" when no full-screen ad is on screen, else its kind name.
  std::string ShowingName() const;
  // kindName "none": no full-screen ad is up; "banner": a banner is on screen; else that kind is up.
  bool IsShowing(std::string_view kindName) const;
  std::optional<ShowingAd> Showing() const;
  // The close button of the full-screen ad on screen (AdClose). False when none is up.
  bool CloseShowing();
  std::vector<VisibleBanner> VisibleBanners() const;
  // The most recent load requests (at most 256), oldest first.
  const std::deque<ReceivedRequest>& Requests() const { return requests_; }
  std::optional<ReceivedRequest> LastRequest(AdKind kind) const;
  void SetAppState(AppState state);

  // --- Screen ---------------------------------------------------------------------------------
  // The window that draws the network's banners, ads and consent dialog gives its screen here, every
  // frame. Headless, nobody does: the screen keeps its default size and no player can answer a dialog.
  void SetScreen(int widthPx, int heightPx, double density);
  // The density a screen of this height reports: one step per 720 pixels, never below 1.
  static double DensityFor(int heightPx) { return heightPx > 720 ? heightPx / 720.0 : 1.0; }
  bool HasWindow() const { return hasWindow_; }
  // The screen as a whole, for a recorded run to keep and a replay to put back (window or not).
  struct Screen_State {
    int widthPx = 1280;
    int heightPx = 720;
    double density = 1.0;
    bool hasWindow = false;
    bool operator==(const Screen_State&) const = default;
  };
  Screen_State GetScreen() const { return {screenWidthPx_, screenHeightPx_, density_, hasWindow_}; }
  void RestoreScreen(const Screen_State& screen);
  int ScreenWidthDp() const;
  int ToPixels(int dp) const;

  // --- The ad SDK's global state (MobileAds.h) --------------------------------------------------
  void SetRaiseEventsOnMainThread(bool on) { raiseOnMain_ = on; }
  bool RaiseEventsOnMainThread() const { return raiseOnMain_; }
  void SetPauseOnBackground(bool on) { pauseOnBackground_ = on; }
  bool PauseOnBackground() const { return pauseOnBackground_; }
  void Initialize(std::function<void(std::optional<InitializationStatus>)> done);
  bool Initialized() const { return initialized_; }
  int InitializeCount() const { return initializeCount_; }
  void SetRequestConfiguration(const RequestConfiguration& config);
  const RequestConfiguration& GetRequestConfiguration() const { return requestConfiguration_; }
  int RequestConfigurationCount() const { return requestConfigurationCount_; }
  int SubscribeAppState(std::function<void(AppState)> handler);
  void UnsubscribeAppState(int id);
  std::size_t AppStateSubscriberCount() const { return appStateHandlers_.size(); }

  // --- Used by the SDK classes ----------------------------------------------------------------------
  // A load request: counted and logged, then answered after the latency with an error, nothing (the
  // null answer) or success. The answer runs as an ad event.
  struct LoadAnswer {
    std::optional<AdError> error;
    bool nullResponse = false;
    ResponseInfo response;
  };
  void RequestLoad(AdKind kind, std::string_view adUnitId, const AdRequest& request,
                   std::function<void(const LoadAnswer&)> answer);
  // Sees (and may change) each answer as it is decided, in request order: a recorded run keeps them, a
  // replay gives the recorded ones back. Empty: none.
  using Answer_Hook = std::function<void(AdKind kind, std::string_view adUnitId, LoadAnswer& answer)>;
  void SetAnswerHook(Answer_Hook hook) { answerHook_ = std::move(hook); }
  void BeginShow(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onReward);
  void RegisterBanner(const std::shared_ptr<BannerView>& view);
  double ExpiryFor(AdKind kind) const;

  double RealNow() const;
  double LocalNow() const;
  bool Online() const;
  std::uint64_t Generation() const { return generation_; }
  // Runs fn after `seconds` of real time (in the pump, between frames).
  void After(double seconds, std::function<void()> fn);
  // An ad event: posted to the main thread when the SDK was told so, else run at once.
  void Deliver(std::function<void()> fn);
  // Always posted to the main thread (consent answers).
  void PostToMain(std::function<void()> fn);
  std::optional<int> ReadInt(std::string_view key) const;
  void WriteInt(std::string_view key, int value);

 private:
  struct Pending {
    double due = 0;
    std::uint64_t order = 0;
    std::function<void()> fn;
  };
  struct Show {
    std::shared_ptr<FullScreenAd> ad;
    std::function<void(Reward)> onReward;
    double openedAt = 0;
    bool complete = false;
    std::uint64_t token = 0;
  };

  void ClearRuntime();
  void SchedulePump();
  void Pump(std::uint64_t generation);
  double Draw();
  LoadAnswer DecideAnswer(AdKind kind, std::string_view adUnitId);
  std::optional<AdError> ShowRefusal(const FullScreenAd& ad) const;
  void CompleteShow(std::uint64_t token);
  void CloseShow();
  static bool IsRewardedKind(AdKind kind);

  engine::World* world_ = nullptr;  // whose service this is (set by Of), for the input journal
  AdHost host_;
  Answer_Hook answerHook_;
  bool attached_ = false;
  std::uint64_t generation_ = 0;
  AdNetworkSettings settings_;
  std::mt19937_64 rng_{1};
  std::uint64_t launchSeed_ = 1;

  std::vector<Pending> pending_;
  std::uint64_t nextOrder_ = 0;
  bool pumpPosted_ = false;

  std::array<int, kAdKindCount> totals_{};
  std::array<int, kAdKindCount> marks_{};
  std::deque<ReceivedRequest> requests_;
  std::uint64_t responseCounter_ = 0;

  std::optional<Show> showing_;
  std::uint64_t nextShowToken_ = 1;
  std::vector<std::weak_ptr<BannerView>> banners_;

  bool raiseOnMain_ = false;
  bool pauseOnBackground_ = false;
  bool initialized_ = false;
  bool initializing_ = false;
  int initializeCount_ = 0;
  std::vector<std::function<void(std::optional<InitializationStatus>)>> initWaiters_;
  RequestConfiguration requestConfiguration_;
  int requestConfigurationCount_ = 0;
  std::map<int, std::function<void(AppState)>> appStateHandlers_;
  int nextAppStateId_ = 1;

  int screenWidthPx_ = 1280;
  int screenHeightPx_ = 720;
  double density_ = 1.0;
  bool hasWindow_ = false;

  std::unique_ptr<consent::SimulatedConsent> consent_;
};

}  // namespace platform::ads
