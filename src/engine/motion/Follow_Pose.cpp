/*
 * Copies the pose of the first target that exists and is active onto its object, which stays where
 * it is when there is none.
 */
#include "engine/motion/Follow_Pose.h"

#include "engine/GameObject.h"

namespace engine {

void Follow_Pose::Follow() {
  for (const auto& ref : targets) {
    GameObject* target = ref.TryGet();
    if (!target || !target->ActiveInHierarchy()) continue;
    const Quat rotation = target->Rotation();
    // The offset turns with the target's full rotation even when keepUpright is set.
    Object().SetPosition(target->Position() + rotation * offset);
    if (keepUpright) {
      const Vec3 f = target->Forward();
      Object().SetRotation(QuatFromEulerDegrees({0, YawOf({f.x, f.z}), 0}));
    } else {
      Object().SetRotation(rotation);
    }
    return;
  }
}

}  // namespace engine
