#pragma once
// The sounds of the splash and profile scene. Music is held for the scene; no operation plays it.

#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"

struct Audio_Elements {
  engine::Ref<engine::AudioSource> Button_Sound;
  engine::Ref<engine::AudioSource> Music;
  engine::Ref<engine::AudioSource> Selected_Sound;
  engine::Ref<engine::AudioSource> Engine_Start;
  engine::Ref<engine::AudioSource> Engine_Idle;
};
