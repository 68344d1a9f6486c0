#pragma once
// Connects the World's simulated ad network and consent SDK to the running game: real time, the local
// clock, main-thread posting, reachability and the store all come from that World. The network is a
// service of the World, so the connection never outlives what it reaches: once the World is gone, so
// are the network and its queued work.

#include <cstdint>

namespace engine {
class World;
}

namespace platform::ads {

// A new launch of the World's simulated network, with the game's seed for its fill draws.
void AttachSimulatedAds(engine::World& world, std::uint64_t seed);
// The World's network is attached (to this World's clocks and store).
bool SimulatedAdsAttachedTo(engine::World& world);

}  // namespace platform::ads
