#pragma once
// The dashboard: gear, headlight and indicator buttons with their sprite cycles, and the markers of the
// selected control mode (both modes).

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

struct Music_Indicator_Headlight_Warning_Change {
  std::vector<engine::ui::SpritePtr> DB_Sprites;  // [0] drive not selected, [1] selected
  engine::Ref<engine::ui::Button> Drive_B;
  engine::Ref<engine::ui::Button> Light_Button;
  std::int32_t Headlight_clickCount = 0;
  std::vector<engine::ui::SpritePtr> Light_Button_Sprites;  // [0] the reset sprite
  engine::Ref<engine::ui::Button> Left_I;
  std::int32_t Left_Indicator_clickCount = 0;
  std::vector<engine::ui::SpritePtr> Indicator_Left;  // [0] the reset sprite
  engine::Ref<engine::ui::Button> Right_I;
  std::int32_t Right_Indicator_clickCount = 0;
  std::vector<engine::ui::SpritePtr> Indicator_Right;  // [0] the reset sprite
  engine::Ref<engine::ui::Button> Reverse_B;
  std::vector<engine::ui::SpritePtr> RB_Sprites;  // [0] reverse not selected, [1] selected
  engine::Ref<engine::GameObject> St_Active;      // steering wheel marker
  engine::Ref<engine::GameObject> Ar_Active;      // arrow buttons marker
  engine::Ref<engine::GameObject> Ti_Active;      // tilt marker
};
