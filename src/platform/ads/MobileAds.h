#pragma once
// The ad SDK's global entry points: start-up options, initialisation, the request configuration and
// the app-state notifier. All of it is served by the simulated ad network.

#include <functional>
#include <optional>

#include "platform/ads/AdTypes.h"

namespace platform::ads {

class MobileAds {
 public:
  // iOS only: pause the app while an ad is in the foreground. Recorded, no effect here.
  static void SetiOSAppPauseOnBackground(bool pause);
  // Ad events (load answers, opened/closed/failed, rewards, app-state changes) are queued and
  // delivered between frames on the main thread, instead of at the moment the network raises them.
  static void SetRaiseAdEventsOnMainThread(bool onMainThread);
  // Starts the SDK; done receives the status, or nothing when initialisation failed.
  static void Initialize(std::function<void(std::optional<InitializationStatus>)> done);
  static void SetRequestConfiguration(const RequestConfiguration& configuration);
  static RequestConfiguration GetRequestConfiguration();
};

class AppStateEventNotifier {
 public:
  using Handler = std::function<void(AppState)>;
  // Returns an id for Unsubscribe.
  static int Subscribe(Handler handler);
  static void Unsubscribe(int id);
};

}  // namespace platform::ads
