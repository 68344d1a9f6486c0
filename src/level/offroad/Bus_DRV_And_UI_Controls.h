#pragma once
// Off-road: as the City group, with the vegetation switch (hidden on low-memory devices) after the
// on-screen controls. The eight sound slots are the same in both modes.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"

namespace offroad {

struct Bus_DRV_And_UI_Controls {
  engine::Ref<engine::GameObject> Engine_Startup;
  engine::Ref<engine::GameObject> RC_Camera;
  engine::Ref<engine::GameObject> RC_Camera_Cover;
  engine::Ref<engine::GameObject> RC_Control;
  engine::Ref<engine::GameObject> Trees_Grass;
  engine::RefArray<engine::GameObject> Telling_Instruction{"Telling_Instruction"};
  engine::Ref<engine::GameObject> Skip;
  engine::Ref<engine::GameObject> Bus_Sound;
  engine::Ref<engine::GameObject> Seatbelt_ON;
  engine::Ref<engine::GameObject> Seatbelt_OFF;
  engine::Ref<engine::GameObject> Black_Screen;
  engine::RefArray<engine::AudioSource> Sound{"Sound"};
  engine::Ref<engine::GameObject> Pause_Panel;
  engine::Ref<engine::GameObject> Complete_Panel;
  engine::Ref<engine::GameObject> Loading;
};

}  // namespace offroad
