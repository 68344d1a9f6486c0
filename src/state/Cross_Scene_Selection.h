#pragma once
// The cross-scene selection: which City level, which Off-road level and which bus the next level scene
// plays. The menu sets them, the level scenes read them. The three integers belong to the World (a
// service): they start at 0 with it, keep their values across scene loads and are never stored. The
// names below reach the running World's; code with its World at hand uses Of(world).

#include <cstdint>

#include "engine/WorldForward.h"

namespace Cross_Scene_Selection {

struct Selection {
  std::int32_t Level_No = 0;    // City level 0-4
  std::int32_t Offroad_No = 0;  // Off-road level 0-4
  std::int32_t B_Choice = 0;    // bus 0-4
};

inline Selection& Of(engine::World& world) {
  return world.GetOrCreateService<Selection>();
}

inline constexpr engine::WorldForward<&Selection::Level_No> Level_No{};
inline constexpr engine::WorldForward<&Selection::Offroad_No> Offroad_No{};
inline constexpr engine::WorldForward<&Selection::B_Choice> B_Choice{};

}  // namespace Cross_Scene_Selection
