#pragma once
// The profile form: the avatar and flag choices (each choice image's first child is its selection
// marker), the name and age fields with their echoes, the gender toggles (each toggle's object name is
// the stored "Gender" value), the two previews, and the licence-card avatars in the order of the avatar
// choices.

#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"

struct Profile_Bus_UI {
  engine::RefArray<engine::ui::Image> Avatar_Image{"Avatar_Image"};    // the avatar choices
  engine::Ref<engine::ui::Text> UN;                                    // echoes the name
  engine::RefArray<engine::ui::Image> Country_Image{"Country_Image"};  // the flag choices
  engine::Ref<engine::ui::Text> UA;                                    // echoes the age
  engine::Ref<engine::ui::ToggleGroup> Gender;
  std::vector<engine::ui::SpritePtr> A_Pic_Set;  // licence-card avatars, by avatar index
  engine::Ref<engine::ui::InputField> User_Name;
  std::vector<engine::ui::SpritePtr> Coun_Pic_Set;  // held for the scene, not read
  engine::Ref<engine::ui::InputField> User_Age;
  engine::Ref<engine::ui::Image> C_R;        // avatar preview
  engine::Ref<engine::ui::Image> Country_R;  // flag preview
};
