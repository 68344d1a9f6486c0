#pragma once
// Holds its object's world orientation: the one it had when it was created is set back after every
// frame's updates, so its parent's turning never turns it (a nameplate on a turning bus).

#include "engine/Component.h"
#include "engine/Math.h"

class LockRotation : public engine::Component {
 public:
  engine::Quat rotation = engine::IdentityQuat();  // set when the object is created

  void Awake() override;
  void LateUpdate() override;
};
