#pragma once
// The bus door, the door panel with its two buttons and the sounds of a stop (City).

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Sprite.h"

struct Door_Animation {
  engine::Ref<engine::Animator> Door;  // bool "Door_Open"
  engine::Ref<engine::GameObject> Main_Door_Panel;
  engine::Ref<engine::GameObject> Middel_Door;  // carries an image whose face Button_Ui picks
  engine::Ref<engine::GameObject> End_Door;
  engine::ui::SpritePtr Door_Icon;
  engine::ui::SpritePtr Fuel_Icon;
  engine::ui::SpritePtr Money_Icon;
  engine::Ref<engine::AudioSource> Door_Open;
  engine::Ref<engine::AudioSource> Thank_You_Sound;
};
