/*
 * Forwards the SDK's static entry points to the network of the running World, keeping no state of
 * its own. A call made after the running World changes therefore reaches another network.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::ads {

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
  SimulatedAdNetwork::Instance().SetPauseOnBackground(pause);
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  SimulatedAdNetwork::Instance().SetRaiseEventsOnMainThread(onMainThread);
}

// Attaching the network resets these options, the initialisation and the request configuration, so
// they must be set again for each launch.
void MobileAds::Initialize(std::function<void(std::optional<InitializationStatus>)> done) {
  SimulatedAdNetwork::Instance().Initialize(std::move(done));
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  SimulatedAdNetwork::Instance().SetRequestConfiguration(configuration);
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
  return SimulatedAdNetwork::Instance().GetRequestConfiguration();
}

// The subscription lasts until Unsubscribe or the next attach, which clears all handlers.
int AppStateEventNotifier::Subscribe(Handler handler) {
  return SimulatedAdNetwork::Instance().SubscribeAppState(std::move(handler));
}

void AppStateEventNotifier::Unsubscribe(int id) {
  SimulatedAdNetwork::Instance().UnsubscribeAppState(id);
}

}  // namespace platform::ads
