#pragma once
// Off-road: as the City group without the en-route cut-scenes, with the hostess button and its counter.

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace offroad {

struct Mini_Map {
  float Play_Time = 0;
  engine::RefArray<engine::GameObject> Player_Inside_Hostess{"Player_Inside_Hostess"};
  engine::Ref<engine::ui::Button> Hostess_B;
  std::int32_t Hostess_B_clickCount = 0;
  engine::Ref<engine::ui::Text> Display_Time;
  engine::RefArray<engine::GameObject> Level_People{"Level_People"};
  engine::Ref<engine::ui::Text> Coins;
  engine::RefArray<engine::GameObject> First_Item{"First_Item"};
  engine::RefArray<engine::GameObject> Second_Item{"Second_Item"};
  engine::Ref<engine::GameObject> Routes;
  engine::Ref<engine::GameObject> Minimap;
};

}  // namespace offroad
