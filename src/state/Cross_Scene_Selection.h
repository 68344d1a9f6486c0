#pragma once
// The cross-scene selection: which City level, which Off-road level and which bus the next level scene
// plays. The menu sets them, the level scenes read them. The three integers live for the whole process,
// start at 0, keep their values across scene loads and are never stored.

#include <cstdint>

namespace Cross_Scene_Selection {

inline std::int32_t Level_No = 0;    // City level 0-4
inline std::int32_t Offroad_No = 0;  // Off-road level 0-4
inline std::int32_t B_Choice = 0;    // bus 0-4

}  // namespace Cross_Scene_Selection
