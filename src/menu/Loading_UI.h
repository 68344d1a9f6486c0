#pragma once
// The splash pictures, the profile and loading panels, and the engine start-up animator of the
// splash and profile scene.

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

struct Loading_UI {
  engine::Ref<engine::GameObject> Pofile;   // the profile panel
  engine::Ref<engine::GameObject> Loading;  // the loading panel
  engine::Ref<engine::GameObject> Splash_1;
  engine::Ref<engine::GameObject> Splash_2;
  engine::Ref<engine::GameObject> Splash_3;
  engine::Ref<engine::Animator> Engine_S;  // bool parameter "Start_Up"
};
