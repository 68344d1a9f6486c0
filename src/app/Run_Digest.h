#pragma once
// A digest of where a World stands, for recorded runs: two runs that went through the same frames have
// the same digest, bit for bit, and a replay that went astray shows at the first check that differs.
// It covers the frame count, both clocks and the time scale, the active scene, every object's id, own
// active flag and world position, and every value of the store.

#include <cstdint>

namespace engine {
class World;
}

namespace app {

std::uint64_t StateDigest(engine::World& world);

}  // namespace app
