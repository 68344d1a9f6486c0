#pragma once
// On its first frame, loads scene index 1 in place of the boot scene.

#include "engine/Component.h"

class SceneLoad : public engine::Component {
 public:
  void Start() override;
};
