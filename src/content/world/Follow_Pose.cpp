/*
 * Runs on enabling and in every late update; when no target is active, the object keeps its last
 * pose.
 */
#include "content/world/Follow_Pose.h"

#include "content/world/World_Kit.h"
#include "engine/GameObject.h"

namespace content {

void Follow_Pose::Follow() {
  for (const auto& ref : targets) {
    engine::GameObject* target = ref.TryGet();
    if (!target || !target->ActiveInHierarchy()) continue;
    const engine::Quat rotation = target->Rotation();
    // The offset turns with the target's full rotation, even when keepUpright is set.
    Object().SetPosition(target->Position() + rotation * offset);
    if (keepUpright) {
      const engine::Vec3 f = target->Forward();
      Object().SetRotation(engine::QuatFromEulerDegrees({0, YawOf({f.x, f.z}), 0}));
    } else {
      Object().SetRotation(rotation);
    }
    return;
  }
}

}  // namespace content
