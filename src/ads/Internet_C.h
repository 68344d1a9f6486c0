#pragma once
// The two notices of an ad gate and how long either stays up (the level controllers' and the menu's
// `IC` group).

#include "engine/GameObject.h"
#include "engine/Ref.h"

struct Internet_C {
  engine::Ref<engine::GameObject> No_Internet_Panel;
  engine::Ref<engine::GameObject> AdNotAvailablePanel;
  float displayTime = 2;  // seconds of game time
};
