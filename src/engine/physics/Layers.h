#pragma once
// Object layers as physics reads them. A collider's layer is its object's layer (GameObject::Layer) as
// it was at the last fixed step (or when the collider was built, if that is later): ray queries use that
// copy. Ray queries never hit colliders on kLayerIgnoreRaycast, whatever mask they pass.

#include <cstdint>

namespace engine {

inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerIgnoreRaycast = 2;
inline constexpr int kLayerUI = 5;

inline constexpr std::uint32_t LayerBit(int layer) {
  return (layer >= 0 && layer < 32) ? (1u << static_cast<unsigned>(layer)) : 0u;
}
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
// The mask most queries want: every layer but the ignored one.
inline constexpr std::uint32_t kDefaultRaycastLayers = kAllLayers & ~LayerBit(kLayerIgnoreRaycast);

}  // namespace engine
