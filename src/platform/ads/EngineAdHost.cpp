/*
 * Builds the set of callbacks through which the simulated network reaches the game, then attaches
 * the network with them. Each callback captures the World by pointer and asks it afresh on every
 * call, so nothing is cached here.
 */
#include "platform/ads/EngineAdHost.h"

#include "engine/World.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::ads {

void AttachSimulatedAds(engine::World& world, std::uint64_t seed) {
  // The network lives inside the World, so the World outlives every call through this host.
  engine::World* w = &world;
  AdHost host;
  host.realNow = [w] { return w->time().unscaledTime; };
  host.localNow = [w] { return w->clock().NowEpochSeconds(); };
  host.postToMain = [w](std::function<void()> fn) { w->Post(std::move(fn)); };
  host.online = [w] { return w->device().Reachability() != engine::NetworkReachability::NotReachable; };
  // A missing key gives nullopt, which keeps "never stored" distinct from a stored 0.
  host.readInt = [w](std::string_view key) -> std::optional<int> {
    if (!w->store().HasKey(key)) return std::nullopt;
    return w->store().GetInt(key);
  };
  host.writeInt = [w](std::string_view key, int value) { w->store().SetInt(key, value); };
  // Attaching again starts a new launch: queued work, banners and the current show are dropped.
  SimulatedAdNetwork::Of(world).Attach(std::move(host), seed);
}

bool SimulatedAdsAttachedTo(engine::World& world) {
  const SimulatedAdNetwork* network = world.FindService<SimulatedAdNetwork>();
  return network && network->Attached();
}

}  // namespace platform::ads
