#pragma once
// The door, door panel and stop sounds of an Off-road bus: one face for the middle-stop button.

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Sprite.h"

namespace offroad {

struct Door_Animation {
  engine::Ref<engine::Animator> Door;  // bool "Door_Open"
  engine::Ref<engine::GameObject> Main_Door_Panel;
  engine::Ref<engine::GameObject> Middel_Door;
  engine::Ref<engine::GameObject> End_Door;
  engine::ui::SpritePtr Door_Icon;
  engine::Ref<engine::AudioSource> Door_Open;
  engine::Ref<engine::AudioSource> Thank_You_Sound;
};

}  // namespace offroad
