#include "platform/ads/EngineAdHost.h"

#include <memory>

#include "engine/World.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::ads {
namespace {

// Held by the World as a service; the host's functions check it before touching the World.
struct AdHostToken {};

std::weak_ptr<AdHostToken>& CurrentToken() {
  static std::weak_ptr<AdHostToken> token;
  return token;
}

}  // namespace

void AttachSimulatedAds(engine::World& world, std::uint64_t seed) {
  auto token = std::make_shared<AdHostToken>();
  world.SetService(token);
  CurrentToken() = token;
  std::weak_ptr<AdHostToken> alive = token;
  engine::World* w = &world;
  AdHost host;
  host.realNow = [alive, w] { return alive.expired() ? 0.0 : w->time().unscaledTime; };
  host.localNow = [alive, w] { return alive.expired() ? 0.0 : w->clock().NowEpochSeconds(); };
  host.postToMain = [alive, w](std::function<void()> fn) {
    if (!alive.expired()) w->Post(std::move(fn));
  };
  host.online = [alive, w] {
    return !alive.expired() && w->device().Reachability() != engine::NetworkReachability::NotReachable;
  };
  host.readInt = [alive, w](std::string_view key) -> std::optional<int> {
    if (alive.expired() || !w->store().HasKey(key)) return std::nullopt;
    return w->store().GetInt(key);
  };
  host.writeInt = [alive, w](std::string_view key, int value) {
    if (!alive.expired()) w->store().SetInt(key, value);
  };
  SimulatedAdNetwork::Instance().Attach(std::move(host), seed);
}

bool SimulatedAdsAttachedTo(engine::World& world) {
  auto current = CurrentToken().lock();
  return current && world.FindService<AdHostToken>() == current.get();
}

}  // namespace platform::ads
