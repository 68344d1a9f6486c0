#pragma once
// The two notices of the ad gate and how long they stay up (both modes).

#include "engine/GameObject.h"
#include "engine/Ref.h"

struct Internet_C {
  engine::Ref<engine::GameObject> No_Internet_Panel;
  engine::Ref<engine::GameObject> AdNotAvailablePanel;
  float displayTime = 2;  // seconds of game time
};
