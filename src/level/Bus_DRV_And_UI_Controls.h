#pragma once
// City: the driving camera, the on-screen controls, the run's panels and the controller's eight sound
// slots (0 seatbelt warning, 1 seatbelt fastened, 2 bus door, 3 brake, 4 reverse warning, 5 driving
// loop, 6 instruction narration, 7 engine start).

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"

struct Bus_DRV_And_UI_Controls {
  engine::Ref<engine::GameObject> Engine_Startup;   // engine-start prompt
  engine::Ref<engine::GameObject> RC_Camera;        // object with the driving camera
  engine::Ref<engine::GameObject> RC_Camera_Cover;  // object with the vehicle camera rig
  engine::Ref<engine::GameObject> RC_Control;       // on-screen driving controls
  engine::RefArray<engine::GameObject> Telling_Instruction{"Telling_Instruction"};  // by level
  engine::Ref<engine::GameObject> Skip;
  engine::Ref<engine::GameObject> Bus_Sound;
  engine::Ref<engine::GameObject> Seatbelt_ON;
  engine::Ref<engine::GameObject> Seatbelt_OFF;
  engine::Ref<engine::GameObject> Black_Screen;
  engine::RefArray<engine::AudioSource> Sound{"Sound"};  // fixed slots 0-7
  engine::Ref<engine::GameObject> Pause_Panel;
  engine::Ref<engine::GameObject> Complete_Panel;
  engine::Ref<engine::GameObject> Loading;
};
