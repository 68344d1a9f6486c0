#pragma once
// The menu controller. It owns the cross-scene selection: which City level, which Off-road level and
// which bus the next level scene plays. The three integers live for the whole process, start at 0 and
// are never stored. (The menu scene's own operations arrive with the menu scene.)

#include <cstdint>

#include "engine/Component.h"

class Bus_Offline_Main_Menu : public engine::Component {
 public:
  static inline std::int32_t Level_No = 0;    // City level 0-4
  static inline std::int32_t Offroad_No = 0;  // Off-road level 0-4
  static inline std::int32_t B_Choice = 0;    // bus 0-4
};
