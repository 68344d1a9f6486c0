#pragma once
// The spoken direction hints played at the hint volumes before turns.

#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

struct Direction_System {
  engine::Ref<engine::AudioSource> Direction_Sound;
  engine::AudioClipPtr Left_Direction;
  engine::AudioClipPtr Right_Direction;
  engine::AudioClipPtr Straight_Direction;
};
