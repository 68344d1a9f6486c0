#pragma once
// Keeps its object at the pose of the first active object among its targets (the selected bus), so a
// set of seated passengers rides inside whichever bus is driven, and the fanfare goes off over it.
// Works only while its object is on.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

class Follow_Pose : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;
  engine::Vec3 offset{0, 0, 0};  // in the target's frame
  bool keepUpright = false;      // follow the heading only (effects)

  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow();
};

}  // namespace content
