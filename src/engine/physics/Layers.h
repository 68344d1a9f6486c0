#pragma once
// Object layers as physics reads them. A collider's layer is its object's layer (GameObject::Layer) as
// it was at the last fixed step (or when the collider was built, if that is later): ray queries use that
// copy. Ray queries never hit colliders on kLayerIgnoreRaycast, whatever mask they pass.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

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

// The engine's named layers; the others (up to 31) are the game's to give meaning to.
inline constexpr std::array<std::pair<std::string_view, int>, 5> kLayerNames{{
    {"Default", kLayerDefault},
    {"TransparentFX", 1},
    {"Ignore Raycast", kLayerIgnoreRaycast},
    {"Water", 4},
    {"UI", kLayerUI},
}};
// The layer of that name, or -1 when no layer has it.
inline constexpr int NameToLayer(std::string_view name) {
  for (const auto& [n, layer] : kLayerNames)
    if (n == name) return layer;
  return -1;
}

}  // namespace engine
