#pragma once
// Keeps its object at the pose of the first active object among its targets, so riders set inside one
// of several vehicles ride in whichever of them is switched on, and an effect goes off over it. Works
// only while its object is on.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

class Follow_Pose : public Component {
 public:
  std::vector<Ref<GameObject>> targets;
  Vec3 offset{0, 0, 0};      // in the target's frame
  bool keepUpright = false;  // follow the heading only (effects)

  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow();
};

}  // namespace engine
