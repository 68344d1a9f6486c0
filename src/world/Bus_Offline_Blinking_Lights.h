#pragma once
// Blinking vehicle lights: when the scene starts the head lights go on and the indicator sides start to
// blink, each side inverting its own active state every `blinkInterval` seconds of game time (the first
// inversion at once). Two sides that start alike blink together; two that start opposite take turns.
// The blinking starts once, at scene start: deactivating the object stops it for good. A side that is
// not set is left out.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

class Bus_Offline_Blinking_Lights : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Head_Lights;
  engine::Ref<engine::GameObject> Right_Lights;
  engine::Ref<engine::GameObject> Left_Lights;
  float blinkInterval = 1;  // seconds

  void Start() override;
  engine::Task BlinkLights();
};
