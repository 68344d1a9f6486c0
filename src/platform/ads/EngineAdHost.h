#pragma once
// Connects the simulated ad network and consent SDK to a running game: real time, the local clock,
// main-thread posting, reachability and the store all come from the World. The connection lives as
// long as the World: once it is gone, the network's queued work is dropped, never run.

#include <cstdint>

namespace engine {
class World;
}

namespace platform::ads {

// A new launch of the simulated network on this World, with the game's seed for its fill draws.
void AttachSimulatedAds(engine::World& world, std::uint64_t seed);
// The network is attached to this World (and not to an earlier or later one).
bool SimulatedAdsAttachedTo(engine::World& world);

}  // namespace platform::ads
