#pragma once
// The menu controller. It owns the cross-scene selection (which City level, which Off-road level and
// which bus the next level scene plays); the three integers themselves live in the World's game state,
// and the names here are the menu's handles on them. (The menu scene's own operations arrive with the
// menu scene.)

#include <cstdint>

#include "engine/Component.h"
#include "state/Cross_Scene_Selection.h"

class Bus_Offline_Main_Menu : public engine::Component {
 public:
  static constexpr const auto& Level_No = Cross_Scene_Selection::Level_No;      // City level 0-4
  static constexpr const auto& Offroad_No = Cross_Scene_Selection::Offroad_No;  // Off-road level 0-4
  static constexpr const auto& B_Choice = Cross_Scene_Selection::B_Choice;      // bus 0-4
};
