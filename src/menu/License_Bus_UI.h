#pragma once
// The driver's licence card, filled from the stored profile, and the profile form's save button.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct License_Bus_UI {
  engine::Ref<engine::GameObject> Save_B;  // the save button
  engine::Ref<engine::ui::Text> Driver_Name;
  engine::Ref<engine::ui::Text> Driver_Age;
  engine::Ref<engine::ui::Image> Avatar_P;
};
