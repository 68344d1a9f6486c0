#pragma once
// City: the heads-up display (play time, coins) and the minimap with its two destinations per level.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

struct Mini_Map {
  engine::RefArray<engine::GameObject> Extra_Scene{"Extra_Scene"};  // fixed 0-3: en-route cut-scenes
  float Play_Time = 0;                                              // seconds played in this run
  engine::RefArray<engine::GameObject> Player_Inside_Hostess{"Player_Inside_Hostess"};  // by bus
  engine::Ref<engine::ui::Text> Display_Time;
  engine::RefArray<engine::GameObject> Level_People{"Level_People"};  // by level
  engine::Ref<engine::ui::Text> Coins;
  engine::RefArray<engine::GameObject> First_Item{"First_Item"};    // by level: first destination
  engine::RefArray<engine::GameObject> Second_Item{"Second_Item"};  // by level: second destination
  // The object carrying the minimap's route component (its destination is set by On_Start/On_Middel).
  engine::Ref<engine::GameObject> Routes;
  engine::Ref<engine::GameObject> Minimap;
};
